#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <ostream>

namespace seven::test {

// The window's layout on screens of four densities, as the stored 96-dpi
// layout scales (tests/ui/TestScreenDensity.cpp says how the numbers were
// worked out) and as the real program measures under Xvfb.
struct DensityLayout {
    int dotsPerInch;
    // Font heights in pixels.
    int windowFont;
    int digitFont;
    int bannerFont;
    // Image1, Label1, Label2, Label3, Label4, Button1, Button2.
    std::array<QRect, 7> boxes;
    // The smallest client area that shows every visible control.
    QSize extentPictureHidden;
    QSize extentPictureShown;
    // At the window's own size, with the picture hidden.
    bool horizontalScrollBar;
    bool verticalScrollBar;

    static std::array<DensityLayout, 4> const& All()
    {
        static std::array<DensityLayout, 4> const layouts {
            DensityLayout { 96, 11, 64, 32,
                { QRect(384, 128, 441, 321), QRect(408, 0, 100, 121), QRect(536, 0, 150, 113), QRect(696, 0, 150, 100),
                    QRect(8, 296, 423, 38), QRect(48, 56, 145, 65), QRect(48, 184, 177, 57) },
                { 846, 334 }, { 846, 449 }, false, false },
            DensityLayout { 120, 13, 73, 36,
                { QRect(443, 147, 508, 371), QRect(470, 0, 116, 139), QRect(618, 0, 173, 130), QRect(803, 0, 173, 115),
                    QRect(9, 341, 476, 42), QRect(55, 64, 167, 75), QRect(55, 212, 204, 66) },
                { 976, 383 }, { 976, 518 }, true, false },
            DensityLayout { 144, 16, 93, 46,
                { QRect(561, 187, 644, 469), QRect(596, 0, 146, 176), QRect(783, 0, 219, 165), QRect(1017, 0, 219, 146),
                    QRect(11, 432, 608, 54), QRect(70, 81, 212, 95), QRect(70, 268, 258, 84) },
                { 1236, 486 }, { 1236, 656 }, true, true },
            DensityLayout { 192, 22, 123, 61,
                { QRect(738, 246, 848, 617), QRect(784, 0, 192, 232), QRect(1030, 0, 289, 217), QRect(1338, 0, 288, 192),
                    QRect(15, 569, 806, 72), QRect(92, 107, 279, 125), QRect(92, 353, 340, 110) },
                { 1626, 641 }, { 1626, 863 }, true, true },
        };
        return layouts;
    }
};

inline void PrintTo(DensityLayout const& layout, std::ostream* out)
{
    *out << layout.dotsPerInch << " dpi";
}

}
