// The run's high-resolution counter: a monotonic tick count and its ticks per
// second, read from std::chrono::steady_clock.
#pragma once

#include <cstdint>

namespace app {

int64_t PerformanceFrequency();
int64_t PerformanceCounter();

// Milliseconds between two readings, in floating point.
double ElapsedMilliseconds(int64_t start, int64_t end, int64_t frequency);

}  // namespace app
