#pragma once

#include <chrono>

namespace seven {

// Whether the X display that DISPLAY names can be opened: the connection is
// made and authorised, and the screen it names exists, as Qt's X11 platform
// will need. libxcb, which Qt's X11 platform is built on, waits for the
// server with no time limit; the check waits for it at most the bound it is
// given. A server that has not answered by then (a stopped Xvfb, a host that
// drops packets) counts as one that cannot be opened, and is left to answer
// nobody. What libxcb itself writes to stderr meanwhile (the reason a
// server gives for refusing the login) is not shown.
class XDisplayCheck final {
public:
    XDisplayCheck() = delete;

    static bool Opens(std::chrono::milliseconds bound);
};

}
