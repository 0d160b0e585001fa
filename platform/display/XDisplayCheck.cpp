#include "platform/display/XDisplayCheck.h"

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
    bool const opens = xcb_connection_has_error(connection) == 0 && screen >= 0
        && screen < xcb_setup_roots_length(xcb_get_setup(connection));
    xcb_disconnect(connection);
    return opens;
}

// Shared with a connecting thread that may outlive the wait.
struct Outcome {
    std::mutex lock;
    std::condition_variable known;
    std::optional<bool> opens;
};

}

bool XDisplayCheck::Opens(std::chrono::milliseconds bound)
{
    auto const outcome = std::make_shared<Outcome>();
    std::thread connecting([outcome] {
        bool const opens = ConnectsToItsScreen();
        {
            std::lock_guard const lock(outcome->lock);
            outcome->opens = opens;
        }
        outcome->known.notify_one();
    });
    std::unique_lock lock(outcome->lock);
    if (!outcome->known.wait_for(lock, bound, [&] { return outcome->opens.has_value(); })) {
        connecting.detach();
        return false;
    }
    bool const opens = *outcome->opens;
    lock.unlock();
    connecting.join();
    return opens;
}

}
