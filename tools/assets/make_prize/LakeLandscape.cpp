/*
 * Computes the light seen at any point of the lake scene. Radiance() asks BehindTrees() which of
 * bank, water or far shore owns the point, then lays the trees over that colour. Water() calls
 * AboveWater() again at a mirrored point, so reflections show ranges and sky but neither trees nor
 * bank. One seed feeds all the randomness, and after construction the members are only read.
 */
#include "LakeLandscape.h"

#include "Shaping.h"
#include "SplitMix64.h"

#include <cmath>

namespace seven {

namespace {

std::vector<MountainRange> RaiseRanges(SceneLayout const& layout, SplitMix64& seeds)
{
    // Order matters, because AboveWater() stops at the first range that covers a point. Down the
    // list the ranges stand higher and fade more: base height goes from 0.030 to 0.200 and haze
    // from 0.12 to 0.52.
    std::vector<MountainRangeShape> const shapes {
        { 0.030, 0.030, 6.0, 0.12, { 0.05, 0.075, 0.035 }, true, false },
        { 0.075, 0.060, 3.2, 0.28, { 0.07, 0.09, 0.06 }, true, false },
        { 0.120, 0.100, 2.1, 0.42, { 0.17, 0.16, 0.16 }, false, false },
        { 0.200, 0.150, 1.3, 0.52, { 0.30, 0.30, 0.33 }, false, true },
    };
    std::vector<MountainRange> ranges;
    for (auto const& shape : shapes)
        ranges.emplace_back(layout, shape, seeds.Next());
    return ranges;
}

std::vector<PineTree> PlantTrees(SceneLayout const& layout, SplitMix64& seeds)
{
    // Radiance() paints these in list order, so a later tree covers an earlier one. The first has
    // its trunk just left of the frame and its top at 0.97 - 1.10 = -0.13, so the frame crops it.
    std::vector<PineTreePlacement> const placements {
        { -0.010, 0.97, 1.10, 0.115 },
        { 0.105, 0.93, 0.92, 0.095 },
        { 0.215, 0.90, 0.66, 0.075 },
        { 0.300, 0.88, 0.42, 0.052 },
        { 0.352, 0.875, 0.24, 0.032 },
        { 1.310, 0.93, 0.52, 0.065 },
    };
    std::vector<PineTree> trees;
    for (auto const& placement : placements)
        trees.emplace_back(layout, placement, seeds.Next());
    return trees;
}

}

// The sky's initialiser reads m_layout, which must therefore stay declared before m_sky in the
// class.
LakeLandscape::LakeLandscape(std::uint64_t seed)
    : m_sky(m_layout, SplitMix64::Mix(seed))
    , m_waterNoise(SplitMix64::Mix(seed + 1))
    , m_bankNoise(SplitMix64::Mix(seed + 2))
{
    SplitMix64 seeds(seed);
    // Both calls draw from one generator, so swapping them or adding a range gives every tree a
    // different seed.
    m_ranges = RaiseRanges(m_layout, seeds);
    m_trees = PlantTrees(m_layout, seeds);
}

Color LakeLandscape::Radiance(double x, double y, double blur) const
{
    Color color = BehindTrees(x, y);
    for (auto const& tree : m_trees) {
        double const coverage = tree.Coverage(x, y, blur);
        if (coverage > 0.0)
            color = Mix(color, tree.Shade(x, y), coverage);
    }
    return color;
}

Color LakeLandscape::BehindTrees(double x, double y) const
{
    // The bank is tested first because it hides the water behind it. A point exactly on the
    // horizon goes to AboveWater(), since Water() divides by the depth below it.
    if (y >= BankY(x))
        return Bank(x, y);
    if (y > m_layout.horizonY)
        return Water(x, y);
    return AboveWater(x, y);
}

Color LakeLandscape::AboveWater(double x, double y) const
{
    for (auto const& range : m_ranges) {
        if (range.Covers(x, y))
            return range.Shade(x, y, m_sky);
    }
    return m_sky.At(x, y);
}

Color LakeLandscape::Water(double x, double y) const
{
    // Positive here, thanks to the test in BehindTrees(). A point 0.05 under the horizon gets
    // distance 1 and one 0.25 under it gets 0.2.
    double const below = y - m_layout.horizonY;
    // Ground-plane coordinates: waves further away crowd together towards the horizon.
    double const distance = 0.05 / below;
    double const u = (x - 0.5 * m_layout.aspect) * distance;
    double const v = distance;

    constexpr double step = 0.01;
    auto wave = [&](double pu, double pv) { return m_waterNoise.Fractal(pu * 2.5, pv * 9.0, 7, 0.55); };
    double const centre = wave(u, v);
    // Forward differences give the slope of the water, which bends the mirrored ray below.
    double const slopeU = (wave(u + step, v) - centre) / step;
    double const slopeV = (wave(u, v + step) - centre) / step;

    // Ripples smear the mirror image mostly up and down.
    double const mirrorY = m_layout.horizonY - below * (1.0 + 0.012 * slopeV);
    double const mirrorX = x + 0.02 * slopeU * below;
    // A strong negative slopeV could push the mirrored point under the horizon, where there is no
    // far shore to reflect; the limit holds it just above.
    Color const reflected = AboveWater(mirrorX, std::min(mirrorY, m_layout.horizonY - 1e-4));

    // Grazing views reflect most: 0.95 at the horizon, 0.425 at 0.15 below it, and a constant 0.35
    // from 0.3 down.
    double const steepness = Clamp01(below / 0.3);
    double const reflectance = 0.35 + 0.6 * std::pow(1.0 - steepness, 3.0);
    Color const depths = Color { 0.006, 0.016, 0.02 } + m_sky.Haze(x) * 0.02;
    Color water = Mix(depths, reflected * 0.92, reflectance);

    // The sun's track widens towards the viewer, from 0.015 at the horizon to 0.105 at 0.2 below
    // it.
    double const column = std::exp(-std::pow((x - m_layout.sunX) / (0.015 + 0.45 * below), 2.0));
    // The 14th power below leaves only rare sparkles: a glint of 0.9 keeps about 0.23, while 0.5
    // keeps almost nothing.
    double const glint = Clamp01(0.5 + 0.5 * m_waterNoise.Fractal(u * 220.0 + 3.0, v * 700.0, 2));
    water += m_layout.sunColor * (18.0 * column * std::pow(glint, 14.0));
    return water;
}

double LakeLandscape::BankY(double x) const
{
    // The reversed edges make the first term fall from 0.11 at the left side to 0 at x = 0.6; the
    // second climbs to 0.05 at the right. Both are subtracted because y grows downwards.
    double const rise = 0.11 * SmoothStep(0.6, 0.0, x) + 0.05 * SmoothStep(1.0, m_layout.aspect, x);
    double const lay = 0.012 * m_bankNoise.Fractal(x * 4.0, 0.5, 3);
    // Grass heads stick up above the line of the bank.
    double const heads = 0.022 * std::pow(Clamp01(0.5 + 0.6 * m_bankNoise.Fractal(x * 700.0, 1.5, 3)), 3.0);
    return 0.875 - rise + lay - heads;
}

Color LakeLandscape::Bank(double x, double y) const
{
    double const bankY = BankY(x);
    // Runs from 0 at the bank's edge to 1 at 0.12 below it, dimming the grass and its rim with
    // depth.
    double const intoBank = Clamp01((y - bankY) / 0.12);
    double const blades = Clamp01(0.5 + 0.7 * m_bankNoise.Fractal(x * 520.0 + 0.3 * y * 100.0, y * 38.0, 4));
    double const clumps = Clamp01(0.55 + 0.6 * m_bankNoise.Fractal(x * 30.0, y * 30.0, 3));

    Color const shade = Color { 0.028, 0.032, 0.012 };
    Color const dryGrass = Color { 0.30, 0.20, 0.07 };
    double const sunlit = blades * clumps * (1.0 - 0.6 * intoBank);
    Color color = Mix(shade, dryGrass, sunlit * sunlit);
    // Blade tips against the light catch a bright rim.
    color += m_layout.sunColor * (0.25 * std::pow(blades, 6.0) * (1.0 - intoBank));
    return color;
}

}
