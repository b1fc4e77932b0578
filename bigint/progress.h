// How far a long loop is, as a fraction of its work that moves about evenly
// in time, and the yield that reports it. A loop that reads digit i of n
// into a growing value pays about i limb steps for it, so after i digits
// (i/n)^2 of the work is done; a loop that writes digits by repeated
// division pays about the limbs still left, so with r of s limbs left
// 1 - (r/s)^2 is done; a loop of equal steps is i/n.
#pragma once

#include <cstddef>

#include "bigint/platform.h"

namespace bigint {

inline double LinearProgress(std::size_t done, std::size_t total) {
    return static_cast<double>(done) / static_cast<double>(total);
}

inline double GrowingProgress(std::size_t done, std::size_t total) {
    const double share = LinearProgress(done, total);
    return share * share;
}

inline double ShrinkingProgress(std::size_t left, std::size_t start) {
    const double share = LinearProgress(left, start);
    return 1.0 - share * share;
}

// Reports how far the loop is, then lets the host process pending messages.
inline void Yield(double fraction) {
    ReportProgress(fraction);
    ProcessMessages();
}

}  // namespace bigint
