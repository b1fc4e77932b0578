// How a routine's time grows with its input: the exponent p and factor c of
// time = c * n^p, fitted by least squares to the points' logarithms
// (log t = log c + p log n), so that every decade of n weighs alike.
#pragma once

#include <optional>
#include <span>

namespace app {

struct TScalingPoint {
    double size = 0.0;     // n, input digits
    double seconds = 0.0;  // t
};

struct TScalingFit {
    double exponent = 0.0;     // p
    double coefficient = 0.0;  // c, in seconds at n = 1
};

// The fit over the points whose size and time are both positive; none when
// fewer than two distinct sizes remain.
std::optional<TScalingFit> FitScaling(std::span<const TScalingPoint> points);

}  // namespace app
