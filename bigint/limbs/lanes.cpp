// Whether the AVX2 lane passes run: where the processor has AVX2, unless
// they have been turned off. The switch is atomic so that products running
// on other threads read it without a race.
#include "bigint/limbs/lanes.h"

#include <atomic>

namespace bigint {
namespace {

std::atomic<bool>& LanesEnabled() {
    static std::atomic<bool> enabled{__builtin_cpu_supports("avx2") != 0};
    return enabled;
}

}  // namespace

bool LanesAvailable() { return LanesEnabled().load(std::memory_order_relaxed); }

void UseLanes(bool enabled) {
    LanesEnabled().store(enabled && __builtin_cpu_supports("avx2"), std::memory_order_relaxed);
}

}  // namespace bigint
