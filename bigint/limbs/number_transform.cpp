// Chooses transform lengths and runs the transform passes: the AVX-512 ones
// where the processor has AVX-512F/DQ/VL and both lane switches are on, the
// AVX2 ones where it has AVX2 and FMA and the lane passes are on, the
// portable ones otherwise (they all give the same residues).
#include "bigint/limbs/number_transform.h"

#include <atomic>
#include <cassert>

#include "bigint/limbs/lanes.h"
#include "bigint/limbs/transform_kernels.h"
#include "bigint/limbs/twiddle_tables.h"
#include "bigint/limbs/worker_threads.h"

namespace bigint {

// FMA support is asked once and kept, but the lane switches are read at each call, so changing
// them takes effect from the next kernel call on.
const TransformKernels& ActiveTransformKernels() {
    static const bool hasFma = __builtin_cpu_supports("fma");
    if (!hasFma || !LanesAvailable()) return PortableTransformKernels;
    return WideLanesAvailable() ? Avx512TransformKernels : Avx2TransformKernels;
}

namespace {

const TransformKernels& Kernels() { return ActiveTransformKernels(); }

// The tables follow the power-of-two part, not the full length: for 320 = 5 * 2^6, node is 64,
// with 32 twiddles requested and the twists for 64 and 5. A plain power of two leaves the twists
// empty.
TransformTables TablesFor(const TransformLength& shape, int prime) {
    const std::size_t node = std::size_t{1} << shape.levels;
    TransformTables tables{&TransformPrimes[prime], TwiddlesFor(prime, node / 2), {}};
    if (shape.thirds) tables.twists = TwistsFor(prime, node, 3);
    if (shape.fifths) tables.twists = TwistsFor(prime, node, 5);
    return tables;
}

// Relaxed order is enough, as no other data is published through this value and both paths give
// the same residues.
std::atomic<std::size_t> parallelLength{ParallelTransformLength};

TransformLength PowerOfTwo(int levels) { return {std::size_t{1} << levels, levels, false}; }
TransformLength ThreeTimesPowerOfTwo(int levels) { return {std::size_t{3} << levels, levels, true}; }
TransformLength FiveTimesPowerOfTwo(int levels) { return {std::size_t{5} << levels, levels, false, true}; }

}  // namespace

// Candidates are tried in ascending order, so the first that fits is the shortest. A count of 300
// stops at levels = 9 (512) and takes 5 * 2^6 = 320; 330 takes 3 * 2^7 = 384; 400 needs all 512. A
// count of 0 gives 64.
TransformLength SmallestTransformLength(std::size_t count) {
    assert(count <= MaxTransformLength);
    int levels = MinTransformLevels;
    while ((std::size_t{1} << levels) < count) ++levels;
    // 2^(levels - 1) < 5 * 2^(levels - 3) < 3 * 2^(levels - 2) < 2^levels.
    if (levels - 3 >= MinTransformLevels && (std::size_t{5} << (levels - 3)) >= count)
        return FiveTimesPowerOfTwo(levels - 3);
    // The guard keeps the power-of-two part at MinTransformLevels or more: for 150, 5 * 2^5 = 160
    // is ruled out and 3 * 2^6 = 192 is taken.
    if (levels - 2 >= MinTransformLevels && (std::size_t{3} << (levels - 2)) >= count)
        return ThreeTimesPowerOfTwo(levels - 2);
    return PowerOfTwo(levels);
}

std::size_t ParallelLength() { return parallelLength.load(std::memory_order_relaxed); }

void SetParallelLengthForTests(std::size_t length) {
    parallelLength.store(length == 0 ? ParallelTransformLength : length, std::memory_order_relaxed);
}

bool SplitsWork(std::size_t length) { return WorkerThreads() > 1 && length >= ParallelLength(); }

void ForwardTransform(double* x, const TransformLength& shape, int prime) {
    const TransformTables tables = TablesFor(shape, prime);
    if (SplitsWork(shape.length))
        Kernels().forwardSplit(x, shape, tables);
    else
        Kernels().forward(x, shape, tables);
}

// Needs the shape and prime of the forward call, whose order it undoes. Whether to split is
// decided afresh here and may differ from the forward call without changing the result.
void InverseTransform(double* x, const TransformLength& shape, int prime) {
    const TransformTables tables = TablesFor(shape, prime);
    if (SplitsWork(shape.length))
        Kernels().inverseSplit(x, shape, tables);
    else
        Kernels().inverse(x, shape, tables);
}

double LengthInverse(const TransformLength& shape, int prime) {
    const TransformPrime& p = TransformPrimes[prime];
    // Every length divides p - 1, so n (p - (p - 1) / n) = 1 mod p: a division,
    // not the exponentiation of InverseModulo (a tenth of a short product).
    assert((p.modulus - 1) % shape.length == 0);
    // In small numbers, p = 13 and n = 4 give 13 - 12 / 4 = 10, and 4 * 10 = 40 = 1 mod 13.
    return Symmetric(p.modulus - (p.modulus - 1) / shape.length, p);
}

// Scaling one operand once lets MultiplyResidues use it for several products.
void ScaleResidues(double* x, std::size_t count, double scale, int prime) {
    Kernels().scale(x, count, scale, TransformPrimes[prime]);
}

void MultiplyResidues(double* x, const double* y, std::size_t count, int prime) {
    Kernels().multiply(x, y, count, TransformPrimes[prime]);
}

void MultiplyResiduesScaled(double* x, const double* y, std::size_t count, double scale, int prime) {
    Kernels().multiplyScaled(x, y, count, scale, TransformPrimes[prime]);
}

void SquareResiduesScaled(double* x, std::size_t count, double scale, int prime) {
    Kernels().squareScaled(x, count, scale, TransformPrimes[prime]);
}

// Takes no prime, as it needs both: r0 is modulo TransformPrimes[0], r1 modulo TransformPrimes[1].
// With primes 5 and 7, residues 2 and 3 mean 17 = 2 + 5 * 3, so low is 2 and high 3.
void CombineResidues(const double* r0, const double* r1, std::size_t count, uint64_t* low, uint64_t* high) {
    Kernels().combine(r0, r1, count, low, high);
}

// Divisors up to 2^40 convert to double exactly. 10^9 and 10^12 are in range, 10^8 is too small.
CoefficientDivision DivisionBy(uint64_t divisor) {
    assert(divisor > uint64_t{1} << 29 && divisor <= uint64_t{1} << 40);
    const auto s = static_cast<double>(divisor);
    return {s, TransformPrimes[0].value / s, 1.0 / s};
}

void SplitResidues(const double* r0, const double* r1, std::size_t count, const CoefficientDivision& division,
                   uint64_t* quotients, uint64_t* remainders) {
    Kernels().split(r0, r1, count, division, quotients, remainders);
}

}  // namespace bigint
