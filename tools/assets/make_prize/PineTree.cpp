/*
 * Draws a conifer silhouette from the distance to its nearest bough or trunk. NearestBough() does
 * the geometry for one point, Coverage() frays that signed distance with noise and turns it into
 * soft opacity, and Shade() uses the position along the bough for the rim light. Both start from
 * the same geometry, so outline and lighting agree.
 */
#include "PineTree.h"

#include "Shaping.h"

#include <algorithm>
#include <cmath>

namespace seven {

namespace {

constexpr int BoughsPerSide = 26;
// The lowest part of the trunk is bare.
constexpr double CrownBottom = 0.88;

}

PineTree::PineTree(SceneLayout const& layout, PineTreePlacement const& placement, std::uint64_t seed)
    : m_layout(layout)
    , m_placement(placement)
    , m_noise(seed)
{
}

double PineTree::BoughSpacing() const
{
    // A tree 1.10 high gets a bough about every 0.037 on each side.
    return m_placement.height * CrownBottom / BoughsPerSide;
}

PineTree::Nearest PineTree::NearestBough(double x, double y) const
{
    double const offset = x - m_placement.x;
    double const reachOut = std::abs(offset);
    double const side = offset >= 0.0 ? 1.0 : -1.0;
    double const spacing = BoughSpacing();
    // The two sides grow out of step with each other.
    double const firstY = TopY() + spacing * (side > 0.0 ? 0.5 : 1.0);

    double const trunkHalf = 0.0035 * m_placement.height + 0.0015;
    double const trunkTop = TopY() + 0.03 * m_placement.height;
    // Above or below the trunk, 1.0 stands for far away, so a bough in reach wins. The tip value 0
    // keeps the trunk free of rim light.
    Nearest nearest { y >= trunkTop && y <= m_placement.baseY ? reachOut - trunkHalf : 1.0, 0.0 };

    // A bough droops below where it leaves the trunk, so only those attached a little above y can reach it.
    int const last = static_cast<int>(std::floor((y - firstY) / spacing)) + 1;
    // Seven candidates at most: the first bough attached below y, whose thickness may reach up to
    // it, and the six above. Well above the crown the upper bound is negative and the loop does
    // not run.
    for (int index = std::max(last - 6, 0); index <= std::min(last, BoughsPerSide - 1); ++index) {
        double const attachY = firstY + index * spacing;
        double const down = (attachY - TopY()) / m_placement.height;
        double const vigour = Clamp01(0.5 + 0.9 * m_noise.At(index * 0.77 + 0.5, side * 13.0 + 0.5));
        // Boughs lengthen towards the ground, and vigour varies them from 0.35 to 1.15 of that
        // reach.
        double const length = m_placement.width * (down / CrownBottom) * (0.35 + 0.8 * vigour) + 0.004;
        double const along = reachOut / length;
        if (along > 1.0)
            continue;
        // The sag grows with the square of the way out, reaching 0.6 of the bough's length at the
        // tip.
        double const sagY = attachY + 0.6 * length * along * along;
        double const thickness = spacing * (0.72 - 0.4 * along) + 0.001;
        double const outside = std::abs(y - sagY) - thickness;
        if (outside < nearest.outside)
            nearest = { outside, along };
    }
    return nearest;
}

double PineTree::Coverage(double x, double y, double blur) const
{
    // Skips the noise for distant points. The longest bough reaches about 1.15 widths plus 0.004,
    // well within the 1.8 allowed here.
    if (y < TopY() - blur || y > m_placement.baseY + blur || std::abs(x - m_placement.x) > 1.8 * m_placement.width)
        return 0.0;
    // Clumps of needles fray every outline.
    double const needles = 0.0045 * m_noise.Fractal(x * 520.0, y * 420.0, 4);
    // The reversed edges give 1 at blur inside the outline, 0.5 on it and 0 at blur outside.
    return SmoothStep(blur, -blur, NearestBough(x, y).outside + needles);
}

Color PineTree::Shade(double x, double y) const
{
    auto const nearest = NearestBough(x, y);
    double const needles = Clamp01(0.5 + 0.8 * m_noise.Fractal(x * 700.0, y * 500.0, 3));
    double const sunSide = x > m_placement.x ? 1.0 : 0.35;
    // Only the outer 45 per cent of a bough lights up. Squaring below leaves the left side about
    // 0.12 of the right side's light.
    double const rim = SmoothStep(0.55, 1.0, nearest.tip) * needles * sunSide;

    Color const body = Color { 0.012, 0.022, 0.014 } * (0.6 + 0.8 * needles);
    return body + m_layout.sunColor * (0.25 * rim * rim);
}

}
