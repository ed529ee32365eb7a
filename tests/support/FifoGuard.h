#pragma once

// A named pipe for tests of code that must refuse it, and a guard that keeps such a test from
// hanging: should the code under test block opening or reading the pipe, the guard (after a
// generous wait) opens the other end and closes it again, which releases the reader, and
// records that it had to.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Makes a pipe under Path; fails the test when that is not possible.
inline void MakeFifo(const QString &Path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path).constData(), 0600), 0) << qPrintable(Path);
}

class TFifoGuard
{
public:
    explicit TFifoGuard(const QString &Path) : FPath(QFile::encodeName(Path))
    {
        FThread = std::thread([this] { Watch(); });
    }
    TFifoGuard(const TFifoGuard &) = delete;
    TFifoGuard &operator=(const TFifoGuard &) = delete;
    ~TFifoGuard()
    {
        {
            const std::lock_guard lock(FMutex);
            FDone = true;
        }
        FWake.notify_all();
        FThread.join();
    }
    // true when the code under test blocked on the pipe and had to be released.
    bool Fired() const { return FFired; }

private:
    void Watch()
    {
        std::unique_lock lock(FMutex);
        if (FWake.wait_for(lock, std::chrono::seconds(20), [this] { return FDone; }))
            return;
        FFired = true;
        // Keep releasing until the test is over: a reader may block again after the first.
        while (!FDone) {
            const int fd = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            FWake.wait_for(lock, std::chrono::milliseconds(50), [this] { return FDone; });
        }
    }

    QByteArray FPath;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FDone = false;
    std::atomic<bool> FFired = false;
    std::thread FThread;
};
