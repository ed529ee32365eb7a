/*
 * Holds the version pair that record readers consult; a scope saves both values before overwriting
 * them, so nested scopes unwind correctly.
 */
#include "LoadVersions.h"

int32_t LoadVersion = CurrentLayoutVersion;
int32_t LoadSubVersion = CurrentLayoutSubVersion;

TLoadVersionScope::TLoadVersionScope(int32_t version, int32_t subVersion)
    : FOldVersion(LoadVersion), FOldSubVersion(LoadSubVersion) {
  LoadVersion = version;
  LoadSubVersion = subVersion;
}

TLoadVersionScope::~TLoadVersionScope() {
  LoadVersion = FOldVersion;
  LoadSubVersion = FOldSubVersion;
}
