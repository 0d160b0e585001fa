#pragma once

#include "platform/TPaletteMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QImage;
struct xcb_connection_t;

namespace seven {

// An X screen of 8 bits a pixel, reached through Qt's own connection: puts
// a window's picture on it through the window's colour map (the screen's
// default one for a window of the default visual), each colour as the
// nearest the map holds. A fixed map (TrueColor, StaticColor, StaticGray) is
// used whole; in one whose cells are handed out (PseudoColor, GrayScale) a
// palette is allocated once and freed at the end.
class TPaletteScreen final {
public:
    // Null unless Qt runs on X and its pixmaps of depth 8 take a byte a pixel.
    static std::unique_ptr<TPaletteScreen> OfApplication();

    TPaletteScreen(xcb_connection_t* connection, int scanlinePadBytes);
    ~TPaletteScreen();
    TPaletteScreen(TPaletteScreen const&) = delete;
    TPaletteScreen& operator=(TPaletteScreen const&) = delete;

    // Puts the picture at the top left of the X window.
    void Put(std::uint32_t window, QImage const& picture);

private:
    struct Colours {
        std::vector<std::uint32_t> allocated;
        TPaletteMap map;
    };

    Colours const& ColoursOf(std::uint32_t window);
    // The map the window is put on, and whether its colours are fixed.
    std::pair<std::uint32_t, bool> SharedColourMap(std::uint32_t window);
    Colours FixedColours(std::uint32_t colourMap);
    Colours Allocate(std::uint32_t colourMap);
    void PutRows(std::uint32_t window, std::vector<std::uint8_t> const& pixels, int width, int height, int bytesPerLine);

    xcb_connection_t* m_connection;
    int m_scanlinePadBytes;
    std::uint32_t m_context { 0 };
    std::map<std::uint32_t, Colours> m_coloursByMap;
};

}
