// Number-theoretic transforms of lengths 2^k and 3 * 2^k modulo each of the
// two primes of prime_field.h, the pointwise steps between them, and the
// Chinese remaindering of the two residues of each coefficient.
//
// An array of `length` residues (doubles) is transformed in place. Forward
// takes coefficients below MaxCoefficient and leaves its values in an order
// of its own; Inverse takes that order back to coefficients, multiplied by
// the length, which the pointwise step divides out. Cost: one MulMod per
// element and level and two per element for a 3 * 2^k length's first level,
// four elements per AVX2 operation. Residues are never reduced inside; the
// bound chain below shows every value stays exact.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/prime_field.h"

namespace bigint {

struct TransformLength {
    std::size_t length;
    int levels;   // the length is 2^levels, or 3 * 2^levels when thirds
    bool thirds;
};

inline constexpr int MinTransformLevels = 6;
inline constexpr std::size_t MinTransformLength = std::size_t{1} << MinTransformLevels;
inline constexpr std::size_t MaxTransformLength = std::size_t{1} << 27;
// Transform inputs are integers in [0, MaxCoefficient).
inline constexpr double MaxCoefficient = 1099511627776.0;  // 2^40

// The shortest length of either form that holds `count` values
// (count <= MaxTransformLength).
TransformLength SmallestTransformLength(std::size_t count);

void ForwardTransform(double* x, const TransformLength& shape, int prime);
void InverseTransform(double* x, const TransformLength& shape, int prime);

// 1 / length modulo the prime, reduced: the scale of the pointwise steps.
double LengthInverse(const TransformLength& shape, int prime);

// The pointwise steps, on count (a multiple of 4) residues of forward transforms.
// x := x * scale.
void ScaleResidues(double* x, std::size_t count, double scale, int prime);
// x := x * y, for y already scaled.
void MultiplyResidues(double* x, const double* y, std::size_t count, int prime);
// x := x * y * scale.
void MultiplyResiduesScaled(double* x, const double* y, std::size_t count, double scale, int prime);
// x := x * x * scale.
void SquareResiduesScaled(double* x, std::size_t count, double scale, int prime);

// The coefficient c with residues r0 and r1 after the inverse transforms, as
// c = low + p0 * high (low < p0, high < p1), for count a multiple of 4.
void CombineResidues(const double* r0, const double* r1, std::size_t count, uint64_t* low, uint64_t* high);

// --- Bounds, in units of the prime --------------------------------------------
// Every level multiplies one operand by a twiddle (|w| <= p/2) before it adds:
// b -> b + MulModBound(b, 1/2). The first pass of each power-of-two block
// adds without multiplying (its inputs are far below p), a 3 * 2^k length's
// first and last level add three values. The pointwise step multiplies a
// forward value by another already multiplied by the scale.
namespace transformbound {

constexpr double Max(double a, double b) { return a > b ? a : b; }
constexpr double Level(double b) { return b + MulModBound(b, TwiddleBound); }

constexpr double Forward(double b, int levels, bool thirds) {
    if (thirds) b = Max(3 * b, MulModBound(2 * b + MulModBound(2 * b, TwiddleBound), TwiddleBound));
    if (levels % 2 == 1) {
        b = 2 * b;
        levels -= 1;
    } else {
        b = Max(4 * b, 2 * b + MulModBound(2 * b, TwiddleBound));
        levels -= 2;
    }
    for (int level = 0; level < levels; ++level) b = Level(b);
    return b;
}

constexpr double Inverse(double b, int levels, bool thirds) {
    for (int level = 0; level < levels; ++level) b = Level(b);
    if (thirds) {
        const double untwisted = MulModBound(b, TwiddleBound);
        b = Max(b + 2 * untwisted, b + untwisted + MulModBound(2 * untwisted, TwiddleBound));
    }
    return b;
}

// Forward, pointwise product and inverse stay exact at this length.
constexpr bool Holds(int levels, bool thirds) {
    const double input = MaxCoefficient / static_cast<double>(TransformPrimes[1].modulus);
    const double forward = Forward(input, levels, thirds);
    const double scaled = MulModBound(forward, TwiddleBound);
    const double product = MulModBound(forward, scaled);
    const double inverse = Inverse(product, levels, thirds);
    return IsExactResidue(forward) && MulModIsExact(forward, TwiddleBound) && MulModIsExact(forward, scaled) &&
           IsExactResidue(inverse) && MulModIsExact(inverse, TwiddleBound);
}

constexpr bool HoldsUpToMaxLength() {
    for (int levels = MinTransformLevels; (std::size_t{1} << levels) <= MaxTransformLength; ++levels) {
        if (!Holds(levels, false)) return false;
        if ((std::size_t{3} << levels) <= MaxTransformLength && !Holds(levels, true)) return false;
    }
    return true;
}

}  // namespace transformbound

static_assert(transformbound::HoldsUpToMaxLength(), "a transform up to MaxTransformLength must stay exact");

// A product coefficient is a sum of at most min(na, nb) <= MaxTransformLength
// products of two coefficients; with coefficients below 2^32 (one limb of
// any radix, or 32 bits) it stays below p0 p1, so the remaindering is exact.
static_assert(UInt128{MaxTransformLength} * 0xFFFFFFFFu * 0xFFFFFFFFu < ProductOfPrimes);
static_assert(MaxCoefficient >= 4294967296.0);

}  // namespace bigint
