// Number-theoretic transforms of lengths 2^k, 3 * 2^k and 5 * 2^k modulo
// each of the two primes of prime_field.h, the pointwise steps between
// them, and the Chinese remaindering of the two residues of each coefficient.
//
// An array of `length` residues (doubles) is transformed in place. Forward
// takes coefficients below MaxCoefficient and leaves its values in an order
// of its own; Inverse takes that order back to coefficients, multiplied by
// the length, which the pointwise step divides out. Cost: one MulMod per
// residue and level, five per three residues for a 3 * 2^k length's first
// level and fourteen per five for a 5 * 2^k length's, eight residues per
// AVX-512 operation (four per AVX2 one). The forward transform lets its
// residues grow, the inverse reduces one value in four a pass; the bound
// chain below shows every value stays exact.
// Forward's order is worked through in docs/design.md.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/prime_field.h"

namespace bigint {

struct TransformLength {
    std::size_t length;
    int levels;   // the length is 2^levels, 3 * 2^levels when thirds, 5 * 2^levels when fifths
    bool thirds;
    bool fifths = false;
};

inline constexpr int MinTransformLevels = 6;
inline constexpr std::size_t MinTransformLength = std::size_t{1} << MinTransformLevels;
inline constexpr std::size_t MaxTransformLength = std::size_t{1} << 27;
// The pointwise steps and the remaindering take whole groups of this many
// residues, the widest pack's (octet_lanes.h); every length is a multiple.
inline constexpr std::size_t ResidueGroup = 8;
static_assert(MinTransformLength % ResidueGroup == 0);
// Transform inputs are integers in [0, MaxCoefficient).
inline constexpr double MaxCoefficient = 1099511627776.0;  // 2^40

// The shortest length of any of the three forms that holds `count` values
// (count <= MaxTransformLength).
TransformLength SmallestTransformLength(std::size_t count);

// From ParallelTransformLength up, and when there are several worker
// threads, a transform splits its passes across them (the same residues).
void ForwardTransform(double* x, const TransformLength& shape, int prime);
void InverseTransform(double* x, const TransformLength& shape, int prime);

// Shorter transforms, and the products made of them, stay on one thread:
// splitting them costs more than it saves.
// threshold: kind=parallel unit=residues rows=none set=SetParallelLengthForTests
inline constexpr std::size_t ParallelTransformLength = std::size_t{1} << 17;
// The length in force (ParallelTransformLength unless a test lowered it),
// and a way for tests to split short transforms too; 0 restores the default.
std::size_t ParallelLength();
void SetParallelLengthForTests(std::size_t length);
// True when a transform or product of this length splits its work.
bool SplitsWork(std::size_t length);

// 1 / length modulo the prime, reduced: the scale of the pointwise steps.
double LengthInverse(const TransformLength& shape, int prime);

// The pointwise steps, on count (a multiple of ResidueGroup) residues of
// forward transforms.
// x := x * scale.
void ScaleResidues(double* x, std::size_t count, double scale, int prime);
// x := x * y, for y already scaled.
void MultiplyResidues(double* x, const double* y, std::size_t count, int prime);
// x := x * y * scale.
void MultiplyResiduesScaled(double* x, const double* y, std::size_t count, double scale, int prime);
// x := x * x * scale.
void SquareResiduesScaled(double* x, std::size_t count, double scale, int prime);

// The coefficient c with residues r0 and r1 after the inverse transforms, as
// c = low + p0 * high (low < p0, high < p1), for count a multiple of
// ResidueGroup (and so for SplitResidues).
void CombineResidues(const double* r0, const double* r1, std::size_t count, uint64_t* low, uint64_t* high);

// A divisor S in (2^29, 2^40] and the doubles SplitResidues divides by; the
// coefficients split must be below 2^63 S (any below p0 p1 from S = 2^31 on).
struct CoefficientDivision {
    double divisor;     // S, exact
    double primeRatio;  // fl(p0 / S)
    double inverse;     // fl(1 / S)
};
CoefficientDivision DivisionBy(uint64_t divisor);

// The same coefficients as c = q S + r, 0 <= r < S: an estimate of c / S from
// low and high rounded to a multiple of 2^12 (within 2^12 of it, as its
// error is below 2^11), the rest c - q' S exactly by split products (below
// 2^52), then that rest's own quotient, corrected by one either way.
void SplitResidues(const double* r0, const double* r1, std::size_t count, const CoefficientDivision& division,
                   uint64_t* quotients, uint64_t* remainders);

// --- Bounds, as multiples of the prime ----------------------------------------
// Twiddles are reduced (|w| <= p/2) or products of two reduced ones (the
// twists): TwiddleBound covers both. The forward transform multiplies one
// operand by a twiddle before it adds, b -> b + MulModBound(b, w) a level;
// its first pass adds without multiplying (b -> 4b, or 2b for a single
// level), a 3 * 2^k length's first level adds three values, and a 5 * 2^k
// length's sums five, multiplies sums of two and four by constants and adds
// those products to x0 (FifthSums) before it twists.
// The pointwise step multiplies a forward value by another already
// multiplied by the scale. Each inverse pass takes four values of bound b to
// a reduced sum, two sums of two products, and products; its last pass and
// a 3 * 2^k length's last level add without reducing.
namespace transformbound {

inline constexpr double ReduceBound = 0.5 + 1.0 / (1 << 20);

constexpr double Max(double a, double b) { return a > b ? a : b; }
constexpr double Times(double b) { return MulModBound(b, TwiddleBound); }
constexpr double Level(double b) { return b + Times(b); }

// The largest value of a radix-5 step on values of bound b (before any twist):
// x0 + q + r + B with q, r products of sums of four and B two products of
// differences of two; y0 = x0 + s1 + s2 is at most 5b.
constexpr double FifthSums(double b) { return Max(5 * b, b + 2 * Times(4 * b) + 2 * Times(2 * b)); }

constexpr double Forward(double b, int levels, bool thirds, bool fifths) {
    if (thirds) b = Max(3 * b, Times(2 * b + Times(2 * b)));
    if (fifths) b = Max(5 * b, Times(FifthSums(b)));
    if (levels % 2 == 1) {
        b = 2 * b;
        levels -= 1;
    } else {
        b = Max(4 * b, 2 * b + Times(2 * b));
        levels -= 2;
    }
    for (int level = 0; level < levels; ++level) b = Level(b);
    return b;
}

constexpr double InversePass(double b) {
    const double pairs = 2 * Times(2 * b);
    return Max(Max(ReduceBound, Times(4 * b)), Max(pairs, Times(pairs)));
}

constexpr double Inverse(double b, int levels, bool thirds, bool fifths) {
    for (int level = levels % 2 == 1 ? 1 : 2; level < levels; level += 2) b = InversePass(b);
    b = levels % 2 == 1 ? 2 * b : 4 * Max(b, Times(2 * b));
    if (thirds) {
        const double untwisted = Times(b);
        b = Max(b + 2 * untwisted, b + untwisted + Times(2 * untwisted));
    }
    if (fifths) {
        // y0 of bound b and four untwisted values; the sums as forward.
        const double untwisted = Times(b);
        b = Max(b + 4 * untwisted, b + 2 * Times(4 * untwisted) + 2 * Times(2 * untwisted));
    }
    return b;
}

// Forward, pointwise product and inverse stay exact at this length: every
// multiplication's operands (at most the largest bound on either side) keep
// it exact, and every value stays below 2^53.
constexpr bool Holds(int levels, bool thirds, bool fifths) {
    const double input = MaxCoefficient / static_cast<double>(TransformPrimes[1].modulus);
    const double forward = Forward(input, levels, thirds, fifths);
    const double scaled = Times(forward);
    const double product = MulModBound(forward, scaled);
    const double inverse = Inverse(product, levels, thirds, fifths);
    // The radix-5 step multiplies its sums before the levels below grow them.
    const double fifthSums = fifths ? FifthSums(input) : 0;
    return IsExactResidue(fifthSums) && MulModIsExact(fifthSums, TwiddleBound) && IsExactResidue(forward) &&
           MulModIsExact(forward, TwiddleBound) && MulModIsExact(forward, scaled) &&
           IsExactResidue(4 * inverse) && MulModIsExact(4 * inverse, TwiddleBound);
}

constexpr bool HoldsUpToMaxLength() {
    for (int levels = MinTransformLevels; (std::size_t{1} << levels) <= MaxTransformLength; ++levels) {
        if (!Holds(levels, false, false)) return false;
        if ((std::size_t{3} << levels) <= MaxTransformLength && !Holds(levels, true, false)) return false;
        if ((std::size_t{5} << levels) <= MaxTransformLength && !Holds(levels, false, true)) return false;
    }
    return true;
}

}  // namespace transformbound

static_assert(transformbound::HoldsUpToMaxLength(), "a transform up to MaxTransformLength must stay exact");
// Products of two reduced twiddles stay within TwiddleBound.
static_assert(MulModBound(0.5, 0.5) <= TwiddleBound && MulModBound(TwiddleBound, TwiddleBound) <= TwiddleBound);

// A product coefficient is a sum of at most min(na, nb) <= MaxTransformLength
// products of two coefficients; with coefficients below 2^32 (one limb of
// any radix, or 32 bits) it stays below p0 p1, so the remaindering is exact.
static_assert(UInt128{MaxTransformLength} * 0xFFFFFFFFu * 0xFFFFFFFFu < ProductOfPrimes);
static_assert(MaxCoefficient >= 4294967296.0);

}  // namespace bigint
