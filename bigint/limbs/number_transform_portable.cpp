// The transform passes for any processor, four residues in an array: the
// same values as the AVX2 passes, operation for operation.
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

using Pack = PortableQuad;
#define LANES
#include "bigint/limbs/transform_passes.inc"
#undef LANES

}  // namespace

const TransformKernels PortableTransformKernels = {Forward, Inverse, ForwardSplit, InverseSplit, Scale, Multiply,
    MultiplyScaled, SquareScaled, Combine, Split, TwiddleStep};

}  // namespace bigint
