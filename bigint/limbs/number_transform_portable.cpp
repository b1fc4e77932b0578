// The transform passes for any processor, four residues in an array: the
// same values as the AVX2 passes, operation for operation.
#include <cstddef>
#include <cstdint>

#include "bigint/limbs/quad_lanes.h"
#include "bigint/limbs/transform_kernels.h"

namespace bigint {
namespace {

using Quad = PortableQuad;
#define LANES
#include "bigint/limbs/transform_passes.inc"
#undef LANES

}  // namespace

const TransformKernels PortableTransformKernels = {Forward,        Inverse,      Scale,  Multiply,
                                                   MultiplyScaled, SquareScaled, Combine, Split};

}  // namespace bigint
