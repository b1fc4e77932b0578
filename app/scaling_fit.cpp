// Ordinary least squares on (log n, log t), centred on the means so that
// sizes of a million digits lose no precision in the sums of squares.
#include "app/scaling_fit.h"

#include <cmath>
#include <vector>

namespace app {

std::optional<TScalingFit> FitScaling(std::span<const TScalingPoint> points) {
    std::vector<TScalingPoint> logs;
    for (const TScalingPoint& point : points) {
        if (point.size > 0.0 && point.seconds > 0.0)
            logs.push_back({std::log(point.size), std::log(point.seconds)});
    }
    if (logs.size() < 2) return std::nullopt;
    double meanX = 0.0;
    double meanY = 0.0;
    for (const TScalingPoint& point : logs) {
        meanX += point.size;
        meanY += point.seconds;
    }
    meanX /= static_cast<double>(logs.size());
    meanY /= static_cast<double>(logs.size());
    double spreadX = 0.0;
    double covariance = 0.0;
    for (const TScalingPoint& point : logs) {
        spreadX += (point.size - meanX) * (point.size - meanX);
        covariance += (point.size - meanX) * (point.seconds - meanY);
    }
    if (spreadX <= 0.0) return std::nullopt;
    const double exponent = covariance / spreadX;
    return TScalingFit{exponent, std::exp(meanY - exponent * meanX)};
}

}  // namespace app
