#pragma once

#include <cstdint>

// Version and sub-version of the layout file being read. The layout loader and the paste set
// them before reading records; every record reader chooses its generation by them. For files
// below version 11 the sub-version equals the version. Main thread only.
extern int32_t LoadVersion;
extern int32_t LoadSubVersion;

// The generation this program writes.
constexpr int32_t CurrentLayoutVersion = 12;
constexpr int32_t CurrentLayoutSubVersion = 32;

// Sets both for the duration of a read and puts the old values back afterwards.
class TLoadVersionScope {
public:
  TLoadVersionScope(int32_t version, int32_t subVersion);
  ~TLoadVersionScope();
  TLoadVersionScope(const TLoadVersionScope &) = delete;
  TLoadVersionScope &operator=(const TLoadVersionScope &) = delete;

private:
  int32_t FOldVersion;
  int32_t FOldSubVersion;
};
