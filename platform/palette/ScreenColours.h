#pragma once

#include <QRgb>

#include <vector>

namespace seven {

// What the program knows of its screen's colours: the depth, read once as
// the platform opens, and, on a screen of 256 colours or fewer, the colours
// its picture was reduced to and those its windows' controls are drawn in.
// The decoder chooses the picture's colours, once, and the controls note
// theirs as they paint; the palette display then shows them all exactly.
class ScreenColours final {
public:
    explicit ScreenColours(int bitsPerPixel);

    // The primary screen's depth; 24 where there is no screen.
    static ScreenColours OfPrimaryScreen();
    int BitsPerPixel() const { return m_bitsPerPixel; }
    // The one test of a screen's depth: of 8 bits a pixel or fewer, pictures
    // are decoded to a palette and windows are shown through the colour map.
    bool HasPalette() const { return m_bitsPerPixel <= 8; }

    // Adds the colours a picture is drawn in; each is kept once.
    void AddPictureColours(std::vector<QRgb> const& colours);
    std::vector<QRgb> const& PictureColours() const { return m_pictureColours; }

    // Adds colours the windows' controls fill and write in, as their
    // descriptions give them; each is kept once.
    void AddWindowColours(std::vector<QRgb> const& colours);
    std::vector<QRgb> const& WindowColours() const { return m_windowColours; }

private:
    int m_bitsPerPixel;
    std::vector<QRgb> m_pictureColours;
    std::vector<QRgb> m_windowColours;
};

}
