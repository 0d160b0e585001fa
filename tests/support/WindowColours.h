#pragma once

#include <QRgb>

namespace seven::test {

// The colours the window description gives, written down as the pixel tests
// expect them: red, green and blue, without alpha (compare `pixel & RGB_MASK`).
class WindowColours {
public:
    // The window's clGradientActiveCaption, around and under the controls.
    static constexpr QRgb Window = 0xA6CAF0;
    // clWindowText: the window's font, and so the buttons' captions.
    static constexpr QRgb Text = 0x000000;
    // clRed: the digits and the banner's text.
    static constexpr QRgb Red = 0xFF0000;
    // clYellow: the banner.
    static constexpr QRgb Yellow = 0xFFFF00;

    // Red text antialiased on the yellow banner blends the two: full red, no blue.
    static constexpr bool OfTheBanner(QRgb colour) { return qRed(colour) == 255 && qBlue(colour) == 0; }
};

}
