// Preloaded into the real program, makes Qt's X11 or Wayland platform hang
// on its way down, as Qt 6.4's Wayland platform was seen to: once Qt's
// application is closing down, xcb_disconnect and wl_display_disconnect
// never return. (The program's own X display check disconnects before Qt
// starts, and goes through.)

#include <QCoreApplication>

#include <dlfcn.h>
#include <unistd.h>

struct xcb_connection_t;
struct wl_display;

namespace {

template <class Connection>
void DisconnectUnlessClosingDown(char const* name, Connection* connection)
{
    if (QCoreApplication::closingDown()) {
        for (;;)
            pause();
    }
    using Disconnect = void (*)(Connection*);
    reinterpret_cast<Disconnect>(dlsym(RTLD_NEXT, name))(connection);
}

}

extern "C" void xcb_disconnect(xcb_connection_t* connection)
{
    DisconnectUnlessClosingDown("xcb_disconnect", connection);
}

extern "C" void wl_display_disconnect(wl_display* display)
{
    DisconnectUnlessClosingDown("wl_display_disconnect", display);
}
