// Preloaded into the real program, makes Qt's X11 platform hang on its way
// down, as Qt 6.4's Wayland platform was seen to: once Qt's application is
// closing down, xcb_disconnect never returns. (The program's own display
// check disconnects before Qt starts, and goes through.)

#include <QCoreApplication>

#include <dlfcn.h>
#include <unistd.h>

struct xcb_connection_t;

extern "C" void xcb_disconnect(xcb_connection_t* connection)
{
    if (QCoreApplication::closingDown()) {
        for (;;)
            pause();
    }
    using Disconnect = void (*)(xcb_connection_t*);
    static auto const real = reinterpret_cast<Disconnect>(dlsym(RTLD_NEXT, "xcb_disconnect"));
    real(connection);
}
