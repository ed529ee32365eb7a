#pragma once

// A full disk without mount rights: while a TFullDisk lives, this process may not write a file
// beyond Bytes (writes past it fail with EFBIG instead of raising SIGXFSZ), as a disk that fills
// up while the program writes. The limit and the signal's handling come back at the end.

#include <csignal>
#include <sys/resource.h>

class TFullDisk
{
public:
    explicit TFullDisk(rlim_t Bytes)
    {
        FValid = ::getrlimit(RLIMIT_FSIZE, &FOld) == 0;
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (!FValid)
            return;
        rlimit full = FOld;
        full.rlim_cur = Bytes;
        FValid = ::setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    ~TFullDisk()
    {
        if (FValid)
            ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFullDisk(const TFullDisk &) = delete;
    TFullDisk &operator=(const TFullDisk &) = delete;

    // False when the limit could not be set (the test cannot fill the disk then).
    bool Valid() const { return FValid; }

private:
    rlimit FOld{};
    bool FValid = false;
    void (*FOldHandler)(int) = SIG_DFL;
};
