#pragma once

#include <algorithm>

namespace seven {

constexpr double Clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

constexpr double SmoothStep(double edge0, double edge1, double value)
{
    double const t = Clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

}
