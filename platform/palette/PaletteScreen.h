#pragma once

#include "platform/palette/PaletteMap.h"

#include <QHash>
#include <QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct xcb_connection_t;
struct xcb_screen_t;

namespace seven {

class ScreenColours;

// An X screen of 8 bits a pixel, reached through Qt's own connection: puts
// each window's picture on it through one colour map that all the program's
// windows share. The colours asked of the map are, first, the picture's and
// the windows' own: those their controls are drawn in (ScreenColours) and
// those of the style's scheme their palettes hold;
// each pixel is drawn in its own colour where the map holds it, and in the
// nearest one it holds where not. The screen's shared map belongs to every
// client, so it is asked for those colours alone; when they do not fit, the
// cells taken there are given back and the windows move to a map of the
// program's own, which the window manager installs while the window has the
// focus, and which is given the other colours the windows use most as well.
class PaletteScreen final {
public:
    // Null unless Qt runs on X and its pixmaps of depth 8 take a byte a pixel.
    static std::unique_ptr<PaletteScreen> OfApplication(ScreenColours const& colours);

    PaletteScreen(xcb_connection_t* connection, int scanlinePadBytes, ScreenColours const& colours);
    ~PaletteScreen();
    PaletteScreen(PaletteScreen const&) = delete;
    PaletteScreen& operator=(PaletteScreen const&) = delete;

    // Puts the picture at the top left of the X window; ownColours are those
    // the window must show exactly. When the colours the map holds change,
    // every window's last picture is put again.
    void Put(std::uint32_t window, QImage const& picture, std::vector<QRgb> const& ownColours);
    // A window that is no longer shown: its colours are not needed.
    void Forget(std::uint32_t window);

private:
    struct Cell {
        QRgb wanted;
        QRgb shown;
        std::uint32_t pixel;
    };
    struct Shown {
        QImage picture;
        QHash<QRgb, int> counts;
        std::vector<QRgb> ownColours;
    };

    struct Wanted {
        std::vector<QRgb> colours;
        // How many of the first colours the map must hold.
        std::size_t needed { 0 };
    };
    enum class Change {
        None,
        Added,
        // Cells were given back or the windows moved to another map.
        Reassigned
    };

    // Whether the map's cells are the screen's shared ones, which every
    // client takes from.
    bool SharesCells() const;
    Wanted WantedColours() const;
    Change UpdateCells();
    Change FreeUnwanted(std::vector<QRgb> const& wanted);
    std::size_t AllocateMissing(std::vector<QRgb> const& wanted);
    void FreeCells(std::vector<Cell> const& cells);
    void MoveToOwnColourMap();
    void UpdateLookup();
    void PutPixels(std::uint32_t window, QImage const& picture);
    void PutRows(std::uint32_t window, std::vector<std::uint8_t> const& pixels, int width, int height, int bytesPerLine);

    xcb_connection_t* m_connection;
    int m_scanlinePadBytes;
    ScreenColours const& m_colours;
    xcb_screen_t const* m_screen;
    // A map of fixed colours (TrueColor, StaticColor, StaticGray) answers
    // every colour and hands out no cells.
    bool m_fixed { false };
    // A grey map (GrayScale, StaticGray) holds at most 256 greys, so every
    // colour may be asked of it.
    bool m_grey { false };
    std::uint32_t m_colourMap { 0 };
    bool m_ownColourMap { false };
    // How many colours the map gives the program, as far as is known.
    std::size_t m_capacity { 256 };
    std::uint32_t m_context { 0 };
    std::vector<Cell> m_cells;
    // The cells were chosen for every window's colours as they are, and for
    // this many of the picture's and the controls': no window has been
    // forgotten since.
    bool m_cellsCurrent { false };
    std::size_t m_pictureColoursHeld { 0 };
    std::size_t m_windowColoursHeld { 0 };
    // Each colour asked of the map to its pixel, any other to the nearest held.
    PaletteMap m_nearest { {} };
    std::map<std::uint32_t, Shown> m_windows;
};

}
