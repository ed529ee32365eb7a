#pragma once

// Worker threads of one task, all joined when the group goes, also when an exception
// passes. The bodies must not throw: each catches what it raises and reports it its own way.

#include <exception>
#include <thread>
#include <utility>
#include <vector>

class TThreadGroup
{
public:
    TThreadGroup() = default;
    ~TThreadGroup() { JoinAll(); }
    TThreadGroup(const TThreadGroup &) = delete;
    TThreadGroup &operator=(const TThreadGroup &) = delete;

    // Body runs on a new thread; false, with Body not run, when no thread can be started.
    template <class Body> bool Start(Body &&Work)
    {
        try {
            FThreads.emplace_back(std::forward<Body>(Work));
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
    void JoinAll()
    {
        for (std::thread &thread : FThreads)
            if (thread.joinable())
                thread.join();
        FThreads.clear();
    }

private:
    std::vector<std::thread> FThreads;
};
