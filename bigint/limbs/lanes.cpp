// Whether the AVX2 lane passes run: where the processor has AVX2, unless
// they have been turned off.
#include "bigint/limbs/lanes.h"

namespace bigint {
namespace {

bool& LanesEnabled() {
    static bool enabled = __builtin_cpu_supports("avx2");
    return enabled;
}

}  // namespace

bool LanesAvailable() { return LanesEnabled(); }

void UseLanes(bool enabled) { LanesEnabled() = enabled && __builtin_cpu_supports("avx2"); }

}  // namespace bigint
