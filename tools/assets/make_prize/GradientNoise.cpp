/*
 * Computes smooth pseudo-random values for any point of the plane from a seed, without storing a
 * lattice. At() has Slope() hash each of the four surrounding corners to one of sixteen directions
 * and blends the results. Fractal() and Ridged() call At() once per octave while an OctaveFrame
 * moves the sample point. After construction the object is only read, so equal inputs give equal
 * values.
 */
#include "GradientNoise.h"

#include "SplitMix64.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace seven {

namespace {

double Fade(double t)
{
    // The first and second derivatives vanish at 0 and 1, so neighbouring cells join without a
    // visible crease.
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// Each octave is turned and shifted so that lattice lines of different octaves do not align.
struct OctaveFrame {
    double x;
    double y;

    // Since 0.8 and 0.6 satisfy 0.64 + 0.36 = 1, the turn keeps lengths and the factor 2 alone
    // doubles the frequency. Both results are computed before either is stored, because turnedY
    // still needs the old x.
    void Advance()
    {
        constexpr double cosine = 0.8;
        constexpr double sine = 0.6;
        double const turnedX = 2.0 * (cosine * x - sine * y) + 17.31;
        double const turnedY = 2.0 * (sine * x + cosine * y) + 5.87;
        x = turnedX;
        y = turnedY;
    }
};

}

GradientNoise::GradientNoise(std::uint64_t seed)
    : m_seed(SplitMix64::Mix(seed))
{
    for (int i = 0; i < DirectionCount; ++i) {
        // The half step keeps directions off the axes: the first lies at 11.25 degrees.
        double const angle = (i + 0.5) * 2.0 * std::numbers::pi / DirectionCount;
        m_directions[static_cast<std::size_t>(i)] = { std::cos(angle), std::sin(angle) };
    }
}

double GradientNoise::Slope(std::int64_t ix, std::int64_t iy, double dx, double dy) const
{
    // Unsigned products wrap by definition, so negative lattice indices hash as well as positive
    // ones.
    auto const key = static_cast<std::uint64_t>(ix) * 0x9e3779b97f4a7c15ULL
        ^ static_cast<std::uint64_t>(iy) * 0xc2b2ae3d27d4eb4fULL ^ m_seed;
    auto const& direction = m_directions[SplitMix64::Mix(key) % DirectionCount];
    return direction.x * dx + direction.y * dy;
}

double GradientNoise::At(double x, double y) const
{
    // Rounding must go down, not towards zero: x = -0.25 belongs to cell -1 with fraction 0.75.
    double const floorX = std::floor(x);
    double const floorY = std::floor(y);
    auto const ix = static_cast<std::int64_t>(floorX);
    auto const iy = static_cast<std::int64_t>(floorY);
    double const fx = x - floorX;
    double const fy = y - floorY;

    double const bottom = Lerp(Slope(ix, iy, fx, fy), Slope(ix + 1, iy, fx - 1.0, fy), Fade(fx));
    double const top = Lerp(Slope(ix, iy + 1, fx, fy - 1.0), Slope(ix + 1, iy + 1, fx - 1.0, fy - 1.0), Fade(fx));
    // Plain 2-D gradient noise peaks near +-0.7; this spreads it over about [-1, 1].
    return 1.4 * Lerp(bottom, top, Fade(fy));
}

double GradientNoise::Fractal(double x, double y, int octaves, double gain) const
{
    OctaveFrame frame { x, y };
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * At(frame.x, frame.y);
        total += amplitude;
        amplitude *= gain;
        frame.Advance();
    }
    // Dividing by the summed amplitudes keeps the range independent of the octave count; three
    // octaves at gain 0.5 add up to 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / total;
}

double GradientNoise::Ridged(double x, double y, int octaves) const
{
    OctaveFrame frame { x, y };
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    double weight = 1.0;
    for (int octave = 0; octave < octaves; ++octave) {
        double crest = 1.0 - std::abs(At(frame.x, frame.y));
        crest *= crest;
        // Finer detail grows mostly on the crests, as erosion leaves it.
        crest *= weight;
        // A crest of 0.625 or more passes the next octave at full weight, while one of 0.25 passes
        // only 0.4 of it.
        weight = std::clamp(crest * 1.6, 0.0, 1.0);
        sum += amplitude * crest;
        total += amplitude;
        amplitude *= 0.5;
        frame.Advance();
    }
    return sum / total;
}

}
