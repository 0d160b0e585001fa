#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace seven {

// A bound on the process's way down. Once the event loop has returned and
// the program's own windows are gone, what is left is Qt's: the application
// object and its platform plugin come down, and Qt 6.4's Wayland plugin was
// seen to wait there for good (on its event thread, inside libwayland). From
// when this is made until it is destroyed, at most Bound may pass; after
// that the process ends there, with the exit code it was going to have.
// A teardown that completes in time is the whole teardown, as before: it
// takes a few milliseconds, some 150 ms under valgrind.
class TeardownBound final {
public:
    static constexpr std::chrono::seconds Bound { 2 };

    explicit TeardownBound(int exitCode);
    ~TeardownBound();
    TeardownBound(TeardownBound const&) = delete;
    TeardownBound& operator=(TeardownBound const&) = delete;

private:
    void EndProcessUnlessDone(int exitCode);

    std::mutex m_lock;
    std::condition_variable m_doneChanged;
    bool m_done { false };
    std::thread m_watch;
};

}
