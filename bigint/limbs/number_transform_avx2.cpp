// The transform passes compiled for AVX2 and FMA, four residues per register.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "bigint/limbs/quad_lanes.h"
#include "bigint/limbs/transform_kernels.h"
#include "bigint/limbs/worker_threads.h"

namespace bigint {
namespace {

using Pack = Avx2Quad;
#define LANES BASELORE_AVX2_FMA
#include "bigint/limbs/transform_passes.inc"
#undef LANES

}  // namespace

const TransformKernels Avx2TransformKernels = {Forward, Inverse, ForwardSplit, InverseSplit, Scale, Multiply,
    MultiplyScaled, SquareScaled, Combine, Split, TwiddleStep};

}  // namespace bigint
