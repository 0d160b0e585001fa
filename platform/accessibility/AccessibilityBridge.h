#pragma once

namespace seven {

// Settles, before Qt starts, which D-Bus buses Qt may use (BusChoice, within
// half a second, in a child process given 0.1 s more), and hands Qt only
// those; a check that fails or overruns leaves Qt no bus. The session bus
// checked is named in DBUS_SESSION_BUS_ADDRESS. When the accessibility bus
// passed too, Qt's AT-SPI bridge is kept on, so it joins that bus at start
// and a screen reader that starts later finds the window. A bus that failed the check is
// named by an address that fails at once: on Qt 6.8 the platform
// integration joins the session bus as it is made, before any accessibility
// code, and a bridge given such an accessibility bus stays off.
void PrepareAccessibilityBridge();

}
