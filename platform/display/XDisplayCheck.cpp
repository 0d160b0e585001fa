/*
 * Tries the X connection on a thread of its own, because xcb_connect can block without limit, and
 * waits for the result no longer than the bound. The thread and the waiting caller share an
 * Outcome, read and written under its mutex, while stderr points at /dev/null until Opens returns.
 */
#include "platform/display/XDisplayCheck.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace seven {

namespace {

bool ConnectsToItsScreen()
{
    int screen = 0;
    xcb_connection_t* const connection = xcb_connect(nullptr, &screen);
    // xcb_connect returns an object even on failure, so the error is asked for first and the setup
    // is read only without one. With two screens, numbers 0 and 1 pass and 2 fails.
    bool const opens = xcb_connection_has_error(connection) == 0 && screen >= 0
        && screen < xcb_setup_roots_length(xcb_get_setup(connection));
    // A failed connection has to be released this way too.
    xcb_disconnect(connection);
    return opens;
}

// libxcb writes an X server's reason for refusing a connection straight to
// stderr; the program says in its own one line that the display did not open.
class ErrorOutputSilenced final {
public:
    ErrorOutputSilenced()
        : m_saved(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3))
    {
        int const null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null != -1) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~ErrorOutputSilenced()
    {
        if (m_saved != -1) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
    }
    ErrorOutputSilenced(ErrorOutputSilenced const&) = delete;
    ErrorOutputSilenced& operator=(ErrorOutputSilenced const&) = delete;

private:
    int m_saved;
};

// Shared with a connecting thread that may outlive the wait.
struct Outcome {
    std::mutex lock;
    std::condition_variable known;
    // Empty until the attempt has ended, which keeps "no answer yet" apart from "does not open".
    std::optional<bool> opens;
};

}

bool XDisplayCheck::Opens(std::chrono::milliseconds bound)
{
    ErrorOutputSilenced const silenced;
    auto const outcome = std::make_shared<Outcome>();
    // The shared pointer is captured by value, so the Outcome lives on for a thread that finishes
    // after Opens has returned.
    std::thread connecting([outcome] {
        bool const opens = ConnectsToItsScreen();
        {
            std::lock_guard const lock(outcome->lock);
            outcome->opens = opens;
        }
        outcome->known.notify_one();
    });
    std::unique_lock lock(outcome->lock);
    // The predicate is tested before sleeping, so an answer given before the wait began is not
    // missed.
    if (!outcome->known.wait_for(lock, bound, [&] { return outcome->opens.has_value(); })) {
        // Destroying a thread that is still joinable would end the program.
        connecting.detach();
        return false;
    }
    bool const opens = outcome->opens.value_or(false);
    lock.unlock();
    connecting.join();
    return opens;
}

}
