// Another client of the X server, for shared_colour_map.sh: it reads and uses
// the screen's default colour map with libxcb alone and shares nothing with
// the program under test.
//
//   colour_map_probe free          prints how many cells of the default map
//                                  are free: it takes writable cells one at a
//                                  time until the server refuses one, then
//                                  gives them all back
//   colour_map_probe alloc RRGGBB  asks the default map for the colour, as
//                                  any client would; prints the pixel and the
//                                  colour the cell holds, or ends with code 1
//                                  when the map refuses it. Ending, the probe
//                                  gives the cell back with its connection
//   colour_map_probe root X Y      prints the colour the root window shows at
//                                  (X, Y), read through the default map
//
// Colours are printed as #RRGGBB.

#include "tests/support/XcbReplies.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(std::string const& message)
{
    std::fprintf(stderr, "colour_map_probe: %s\n", message.c_str());
    std::exit(2);
}

using seven::test::Own;

struct Connection {
    Connection()
        : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection))
            Fail("cannot open the display");
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    }
    ~Connection() { xcb_disconnect(connection); }
    Connection(Connection const&) = delete;
    Connection& operator=(Connection const&) = delete;

    xcb_connection_t* connection;
    xcb_screen_t* screen;
};

void PrintColour(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    std::printf("#%02X%02X%02X", red >> 8, green >> 8, blue >> 8);
}

int CountFree(Connection const& x)
{
    // A map has at most 256 cells on the screens this is for; the bound
    // keeps a map of fixed colours, which refuses every cell, from mattering.
    constexpr int mostCells = 1 << 16;
    std::vector<std::uint32_t> taken;
    while (static_cast<int>(taken.size()) < mostCells) {
        auto const cookie = xcb_alloc_color_cells(x.connection, 0, x.screen->default_colormap, 1, 0);
        auto const reply = Own(xcb_alloc_color_cells_reply(x.connection, cookie, nullptr));
        if (!reply || xcb_alloc_color_cells_pixels_length(reply.get()) != 1)
            break;
        taken.push_back(xcb_alloc_color_cells_pixels(reply.get())[0]);
    }
    if (!taken.empty()) {
        xcb_void_cookie_t const freed = xcb_free_colors_checked(
            x.connection, x.screen->default_colormap, 0, static_cast<std::uint32_t>(taken.size()), taken.data());
        if (Own(xcb_request_check(x.connection, freed)))
            Fail("cannot give the cells back");
    }
    return static_cast<int>(taken.size());
}

int Allocate(Connection const& x, char const* hex)
{
    unsigned long const rgb = std::strtoul(hex, nullptr, 16);
    if (std::strlen(hex) != 6 || rgb > 0xFFFFFFUL)
        Fail("a colour is six hexadecimal digits");
    auto const channel = [rgb](int shift) { return static_cast<std::uint16_t>(((rgb >> shift) & 0xFFU) * 257U); };
    auto const cookie = xcb_alloc_color(x.connection, x.screen->default_colormap, channel(16), channel(8), channel(0));
    auto const reply = Own(xcb_alloc_color_reply(x.connection, cookie, nullptr));
    if (!reply) {
        std::printf("refused\n");
        return 1;
    }
    std::printf("pixel %u ", reply->pixel);
    PrintColour(reply->red, reply->green, reply->blue);
    std::printf("\n");
    return 0;
}

void PrintRootColour(Connection const& x, int left, int top)
{
    auto const image = xcb_get_image(x.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, x.screen->root, static_cast<std::int16_t>(left),
        static_cast<std::int16_t>(top), 1, 1, ~0U);
    auto const shown = Own(xcb_get_image_reply(x.connection, image, nullptr));
    if (!shown || shown->depth != 8 || xcb_get_image_data_length(shown.get()) < 1)
        Fail("cannot read a pixel of 8 bits from the root window");
    std::uint32_t const pixel = xcb_get_image_data(shown.get())[0];
    auto const query = xcb_query_colors(x.connection, x.screen->default_colormap, 1, &pixel);
    auto const colours = Own(xcb_query_colors_reply(x.connection, query, nullptr));
    if (!colours || xcb_query_colors_colors_length(colours.get()) != 1)
        Fail("cannot read the colour of the root's pixel");
    auto const* colour = xcb_query_colors_colors(colours.get());
    PrintColour(colour->red, colour->green, colour->blue);
    std::printf("\n");
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> const arguments(argv + 1, argv + argc);
    Connection const x;
    if (arguments.size() == 1 && arguments[0] == "free") {
        std::printf("%d\n", CountFree(x));
        return 0;
    }
    if (arguments.size() == 2 && arguments[0] == "alloc")
        return Allocate(x, arguments[1].c_str());
    if (arguments.size() == 3 && arguments[0] == "root") {
        PrintRootColour(x, std::stoi(arguments[1]), std::stoi(arguments[2]));
        return 0;
    }
    Fail("usage: colour_map_probe free | alloc RRGGBB | root X Y");
}
