// Whether the AVX2 lane passes run: where the processor has AVX2, unless
// they have been turned off; and the same for the eight-lane transform
// passes and AVX-512 (processor_switch.h).
#include "bigint/limbs/lanes.h"

#include "bigint/limbs/processor_switch.h"

namespace bigint {
namespace {

ProcessorSwitch& Lanes() {
    static ProcessorSwitch lanes{__builtin_cpu_supports("avx2") != 0};
    return lanes;
}

ProcessorSwitch& WideLanes() {
    static ProcessorSwitch wide{__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                                __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("fma")};
    return wide;
}

}  // namespace

bool LanesAvailable() { return Lanes().On(); }

void UseLanes(bool enabled) { Lanes().Use(enabled); }

bool WideLanesAvailable() { return WideLanes().On(); }

void UseWideLanes(bool enabled) { WideLanes().Use(enabled); }

}  // namespace bigint
