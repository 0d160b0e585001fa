/*
 * Starts a thread that waits on m_doneChanged and calls _exit after Bound unless the destructor
 * has set m_done under m_lock; the destructor then wakes and joins it.
 */
#include "platform/startup/TeardownBound.h"

#include <unistd.h>

#include <cstdio>

namespace seven {

TeardownBound::TeardownBound(int exitCode)
{
    // What the program wrote is out before anything can end the process.
    std::fflush(nullptr);
    m_watch = std::thread([this, exitCode] { EndProcessUnlessDone(exitCode); });
}

TeardownBound::~TeardownBound()
{
    {
        std::lock_guard const lock(m_lock);
        m_done = true;
    }
    m_doneChanged.notify_one();
    m_watch.join();
}

void TeardownBound::EndProcessUnlessDone(int exitCode)
{
    std::unique_lock lock(m_lock);
    // The predicate is tested before waiting, so a notification sent before this thread waits is
    // not lost.
    if (!m_doneChanged.wait_for(lock, Bound, [this] { return m_done; }))
        _exit(exitCode);
}

}
