#pragma once

#include "Color.h"
#include "GradientNoise.h"
#include "MountainRange.h"
#include "PineTree.h"
#include "SceneLayout.h"
#include "Sky.h"

#include <cstdint>
#include <vector>

namespace seven {

// A mountain lake at sunset seen from a grassy bank with pines on the left.
class LakeLandscape {
public:
    explicit LakeLandscape(std::uint64_t seed);

    SceneLayout const& Layout() const { return m_layout; }

    // The light arriving from the point (x, y) of the frame; `blur` is about half a sample's width.
    Color Radiance(double x, double y, double blur) const;

private:
    Color BehindTrees(double x, double y) const;
    Color AboveWater(double x, double y) const;
    Color Water(double x, double y) const;
    Color Bank(double x, double y) const;
    double BankY(double x) const;

    SceneLayout m_layout;
    Sky m_sky;
    std::vector<MountainRange> m_ranges; // nearest first
    std::vector<PineTree> m_trees;
    GradientNoise m_waterNoise;
    GradientNoise m_bankNoise;
};

}
