// The unsigned 128-bit integer of the limb kernels: a full 64x64-bit
// product, or a sum of such products. GCC and clang both have it, and both
// accept it under -Wpedantic behind __extension__.
#pragma once

namespace bigint {

__extension__ typedef unsigned __int128 UInt128;

}  // namespace bigint
