#pragma once

#include "Color.h"
#include "GradientNoise.h"
#include "SceneLayout.h"

#include <cstdint>

namespace seven {

struct PineTreePlacement {
    double x; // of the trunk
    double baseY; // where the trunk meets the ground
    double height;
    double width; // the reach of the lowest boughs
};

// A spruce against the light: drooping boughs in a dark ragged silhouette,
// with a warm rim where the sun catches their tips.
class PineTree {
public:
    PineTree(SceneLayout const& layout, PineTreePlacement const& placement, std::uint64_t seed);

    // How much of the point the tree hides, 0 to 1, softened over about `blur` frame units.
    double Coverage(double x, double y, double blur) const;

    Color Shade(double x, double y) const;

private:
    struct Nearest {
        double outside; // distance outside the nearest bough or the trunk, negative inside
        double tip; // 0 at the trunk to 1 at the bough's tip
    };

    Nearest NearestBough(double x, double y) const;
    double BoughSpacing() const;
    double TopY() const { return m_placement.baseY - m_placement.height; }

    SceneLayout m_layout;
    PineTreePlacement m_placement;
    GradientNoise m_noise;
};

}
