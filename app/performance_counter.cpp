/*
 * Reads the steady clock as raw ticks and turns the difference of two readings into milliseconds.
 */
#include "app/performance_counter.h"

#include <chrono>

namespace app {

using Clock = std::chrono::steady_clock;

int64_t PerformanceFrequency() {
    return static_cast<int64_t>(Clock::period::den / Clock::period::num);
}

int64_t PerformanceCounter() {
    return static_cast<int64_t>(Clock::now().time_since_epoch().count());
}

double ElapsedMilliseconds(int64_t start, int64_t end, int64_t frequency) {
    // For example, 5000000 ticks at 1000000000 per second are 0.005 s, or 5.0 ms.
    return static_cast<double>(end - start) / static_cast<double>(frequency) * 1000.0;
}

}  // namespace app
