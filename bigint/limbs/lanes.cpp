// Whether the AVX2 lane passes run: where the processor has AVX2, unless
// they have been turned off; and the same for the eight-lane transform
// passes and AVX-512. The switches are atomic so that products running on
// other threads read them without a race.
#include "bigint/limbs/lanes.h"

#include <atomic>

namespace bigint {
namespace {

std::atomic<bool>& LanesEnabled() {
    static std::atomic<bool> enabled{__builtin_cpu_supports("avx2") != 0};
    return enabled;
}

bool HasWideLanes() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("fma");
    return has;
}

std::atomic<bool>& WideLanesEnabled() {
    static std::atomic<bool> enabled{HasWideLanes()};
    return enabled;
}

}  // namespace

bool LanesAvailable() { return LanesEnabled().load(std::memory_order_relaxed); }

void UseLanes(bool enabled) {
    LanesEnabled().store(enabled && __builtin_cpu_supports("avx2"), std::memory_order_relaxed);
}

bool WideLanesAvailable() { return WideLanesEnabled().load(std::memory_order_relaxed); }

void UseWideLanes(bool enabled) { WideLanesEnabled().store(enabled && HasWideLanes(), std::memory_order_relaxed); }

}  // namespace bigint
