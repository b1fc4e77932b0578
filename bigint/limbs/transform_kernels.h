// The tables of transform passes that number_transform.cpp calls through:
// one built for AVX-512 (eight residues a register), one for AVX2 and FMA
// (four), one portable, from the same passes (transform_passes.inc), all
// giving the same residues. Internal to the transform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/number_transform.h"
#include "bigint/limbs/prime_field.h"
#include "bigint/limbs/twiddle_tables.h"

namespace bigint {

// Nodes up to this many residues (32 KiB, the first-level data cache) run
// level by level; longer ones are split four ways first. A power of four;
// bench NumberTransform finds 1024, 4096 and 16384 within 3% of each other
// from 2^12 to 2^20 residues.
// threshold: kind=leaf unit=residues rows=NumberTransform
inline constexpr std::size_t InCacheLength = 4096;
struct TransformTables {
    const TransformPrime* prime;
    TwiddleView twiddles;
    TwistView twists;  // only for lengths 3 * 2^k and 5 * 2^k
};

struct TransformKernels {
    void (*forward)(double*, const TransformLength&, const TransformTables&);
    void (*inverse)(double*, const TransformLength&, const TransformTables&);
    // The same, split across the worker threads.
    void (*forwardSplit)(double*, const TransformLength&, const TransformTables&);
    void (*inverseSplit)(double*, const TransformLength&, const TransformTables&);
    void (*scale)(double*, std::size_t, double, const TransformPrime&);
    void (*multiply)(double*, const double*, std::size_t, const TransformPrime&);
    void (*multiplyScaled)(double*, const double*, std::size_t, double, const TransformPrime&);
    void (*squareScaled)(double*, std::size_t, double, const TransformPrime&);
    void (*combine)(const double*, const double*, std::size_t, uint64_t*, uint64_t*);
    void (*split)(const double*, const double*, std::size_t, const CoefficientDivision&, uint64_t*, uint64_t*);
    // out[j] = in[j] * step mod p in [-(p-1)/2, (p-1)/2], for such in[j] and
    // step (count entries): a doubling of the node twiddles.
    void (*twiddleStep)(const double*, std::size_t, double, const TransformPrime&, double*);
};

extern const TransformKernels Avx512TransformKernels;
extern const TransformKernels Avx2TransformKernels;
extern const TransformKernels PortableTransformKernels;

// The widest kernels the processor runs and the lane switches allow
// (lanes.h): AVX-512, else AVX2 and FMA, else the portable ones.
const TransformKernels& ActiveTransformKernels();

}  // namespace bigint
