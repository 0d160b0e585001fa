/*
 * Turns one linear light value into three 8-bit sRGB bytes. Develop() darkens the light towards
 * the corners, sends each channel through ToneCurve() and then EncodeSrgb(), and adds grain last,
 * on the encoded value. The grain depends only on seed, pixel and channel, so pixels can be
 * developed in any order with the same result.
 */
#include "FilmLook.h"

#include "Shaping.h"
#include "SplitMix64.h"

#include <cmath>

namespace seven {

FilmLook::FilmLook(double exposure, double grainStrength, std::uint64_t grainSeed)
    : m_exposure(exposure)
    , m_grainStrength(grainStrength)
    , m_grainSeed(grainSeed)
{
}

double FilmLook::Grain(int pixelX, int pixelY, int channel) const
{
    // Channel takes bits 0 and 1, x bits 2 to 33 and y the bits from 34 up, so the parts do not
    // overlap: x = 1, y = 0, channel 3 gives 4 ^ 3 = 7.
    auto const key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelY)) << 34)
        ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelX)) << 2)
        ^ static_cast<std::uint64_t>(channel);
    SplitMix64 random(key ^ m_grainSeed);
    // Four uniform draws add up to a near-Gaussian bump, centred on zero.
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
        sum += SplitMix64::ToUnit(random.Next());
    // Four draws from 0 to 1 have mean 2 and variance 4/12, so sqrt(3) scales the deviation to 1.
    return (sum - 2.0) * std::sqrt(3.0);
}

double FilmLook::ToneCurve(double value)
{
    // A filmic curve: a gentle toe, nearly linear middle and a long highlight shoulder.
    double const x = std::max(value, 0.0);
    return Clamp01((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14));
}

double FilmLook::EncodeSrgb(double linear)
{
    if (linear <= 0.0031308)
        return 12.92 * linear;
    return 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

std::array<std::uint8_t, 3> FilmLook::Develop(Color light, double centreX, double centreY, int pixelX, int pixelY) const
{
    // The weights make the radius exactly 1 at a corner, since 0.8 and 0.6 are the legs of a unit
    // triangle.
    double const radius = std::hypot(centreX * 0.8, centreY * 0.6);
    double const vignette = 1.0 - 0.55 * SmoothStep(0.25, 1.05, radius);
    light = light * (m_exposure * vignette);

    std::array<double, 3> const channels { light.r, light.g, light.b };
    // Channel number 3 is free for grain common to red, green and blue; its larger share keeps the
    // grain mostly colourless.
    double const sharedGrain = Grain(pixelX, pixelY, 3);
    std::array<std::uint8_t, 3> out {};
    for (std::size_t c = 0; c < 3; ++c) {
        double const display = EncodeSrgb(ToneCurve(channels[c]));
        // Grain shows most in the mid-tones and hardly at all in clipped highlights.
        double const visibility = 0.35 + 2.6 * display * (1.0 - display);
        double const grain = m_grainStrength * visibility * (0.8 * sharedGrain + 0.35 * Grain(pixelX, pixelY, static_cast<int>(c)));
        out[c] = static_cast<std::uint8_t>(std::lround(255.0 * Clamp01(display + grain)));
    }
    return out;
}

}
