// Whether the processor runs the AVX2 lane passes.
#include "bigint/lanes.h"

namespace bigint {

bool LanesAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

}  // namespace bigint
