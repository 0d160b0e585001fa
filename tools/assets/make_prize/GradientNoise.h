#pragma once

#include <array>
#include <cstdint>

namespace seven {

// Two-dimensional gradient noise on a hashed lattice, with fractal sums of it.
class GradientNoise {
public:
    explicit GradientNoise(std::uint64_t seed);

    // Roughly in [-1, 1], zero at every lattice point.
    double At(double x, double y) const;

    // Octaves of At() at doubling frequency and falling amplitude, normalised to roughly [-1, 1].
    double Fractal(double x, double y, int octaves, double gain = 0.5) const;

    // Sharp-crested octaves in [0, 1], for mountain ridges and gullies.
    double Ridged(double x, double y, int octaves) const;

private:
    struct Direction {
        double x;
        double y;
    };

    double Slope(std::int64_t ix, std::int64_t iy, double dx, double dy) const;

    static constexpr int DirectionCount = 16;

    std::uint64_t m_seed;
    std::array<Direction, DirectionCount> m_directions {};
};

}
