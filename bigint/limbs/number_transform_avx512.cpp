// The transform passes compiled for AVX-512F/DQ/VL, eight residues per
// register: the same residues as the four-lane passes.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "bigint/limbs/octet_lanes.h"
#include "bigint/limbs/transform_kernels.h"
#include "bigint/limbs/worker_threads.h"

namespace bigint {
namespace {

using Pack = Avx512Octet;
#define LANES BASELORE_AVX512
#include "bigint/limbs/transform_passes.inc"
#undef LANES

}  // namespace

const TransformKernels Avx512TransformKernels = {Forward, Inverse, ForwardSplit, InverseSplit, Scale, Multiply,
    MultiplyScaled, SquareScaled, Combine, Split, TwiddleStep};

}  // namespace bigint
