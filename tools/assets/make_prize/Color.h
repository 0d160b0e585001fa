/*
 * Component-wise arithmetic on colours, without clamping, usable in constant expressions.
 */
#pragma once

namespace seven {

// A linear-light colour; values above 1 are allowed until the film look maps them.
struct Color {
    double r { 0.0 };
    double g { 0.0 };
    double b { 0.0 };

    constexpr Color& operator+=(Color const& other)
    {
        r += other.r;
        g += other.g;
        b += other.b;
        return *this;
    }

    // The left operand is a copy, so += leaves the caller's colour unchanged.
    friend constexpr Color operator+(Color a, Color const& b) { return a += b; }
    friend constexpr Color operator*(Color const& a, Color const& b) { return { a.r * b.r, a.g * b.g, a.b * b.b }; }
    friend constexpr Color operator*(Color const& a, double s) { return { a.r * s, a.g * s, a.b * s }; }
    friend constexpr Color operator*(double s, Color const& a) { return a * s; }
};

// t runs from 0 (from) to 1 (to): 2 and 4 at 0.25 give 2.5.
constexpr Color Mix(Color const& from, Color const& to, double t)
{
    return from * (1.0 - t) + to * t;
}

}
