#pragma once

#include "Color.h"

#include <array>
#include <cstdint>

namespace seven {

// Turns scene light into 8-bit sRGB the way a camera and its film would:
// lens fall-off, a soft shoulder for highlights, and fine grain.
class FilmLook {
public:
    FilmLook(double exposure, double grainStrength, std::uint64_t grainSeed);

    // `centreX` and `centreY` run from -1 to 1 across the frame; the pixel
    // position picks the grain, so the same pixel always gets the same grain.
    std::array<std::uint8_t, 3> Develop(Color light, double centreX, double centreY, int pixelX, int pixelY) const;

private:
    double Grain(int pixelX, int pixelY, int channel) const;
    static double ToneCurve(double value);
    static double EncodeSrgb(double linear);

    double m_exposure;
    double m_grainStrength;
    std::uint64_t m_grainSeed;
};

}
