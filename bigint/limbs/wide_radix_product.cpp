// Radix-limb products below the transform on wide coefficients of two radix
// limbs (wide_radix_product.h).
#include "bigint/limbs/wide_radix_product.h"

#include <algorithm>
#include <bit>

#include "bigint/limbs/coefficient_convolution.h"
#include "bigint/limbs/reciprocal.h"
#include "bigint/limbs/small_buffer.h"

namespace bigint {
namespace {

constexpr uint32_t SmallestWideRadix = (uint32_t{1} << 20) + 1;
constexpr uint32_t LargestWideRadix = uint32_t{1} << 30;
constexpr uint64_t LargestCoefficient = uint64_t{LargestWideRadix} * LargestWideRadix - 1;

// Every product coefficient is below 2^127: WideShortLimit products below 2^120.
static_assert(~UInt128{0} / 2 / WideShortLimit >= UInt128{LargestCoefficient} * LargestCoefficient);
// A shorter operand of WideShortLimit coefficients takes two Karatsuba
// steps at most (128, 64: their halves' sums below 2^62); a third would
// start at 32.
static_assert(WideShortLimit / 4 < KaratsubaCoefficients);

// out[i] := radix limbs 2i and 2i + 1 of a as one value, zero past the end.
void ReadWide(View<uint32_t> a, uint64_t radix, WritableView<uint64_t> out) {
    const std::size_t pairs = a.size() / 2;
    for (std::size_t i = 0; i < pairs; ++i) out[i] = a[2 * i] + a[2 * i + 1] * radix;
    if (a.size() % 2 != 0) out[pairs] = a[2 * pairs];
}

// Splits a product coefficient c < 2^127 into t C^2 + s C + r (r, s below
// C) for the radix 2^40 < C <= 2^60, 2^e <= C < 2^(e+1). t: the high word of
// c over D = floor(C^2 / 2^64), since c < 128 C^2 at most one above (the
// estimate errs by below c / (2^64 D^2) + 1 < 128 / D + 1). s: rest < C^2 <
// 2^(2e+2), so y = rest >> a fits a word for a = 2e + 2 - 64 < e, and y
// times m = floor(2^(64+a) / C) < 2^64, over 2^64, is at most two below
// rest / C (the neglected terms: below 2^a / C <= 1/4 and y / 2^64 < 1), as
// CoefficientDivisor does it.
class WideSplitter {
public:
    explicit WideSplitter(uint64_t radix)
        : radix_(radix),
          square_(UInt128{radix} * radix),
          bySquareHigh_(static_cast<uint64_t>(square_ >> 64)),
          shift_(2 * (std::bit_width(radix) - 1) + 2 - 64),
          multiplier_(static_cast<uint64_t>((UInt128{1} << (64 + shift_)) / radix)) {}

    void Split(UInt128 c, uint64_t& t, uint64_t& s, uint64_t& r) const {
        uint64_t high = bySquareHigh_.Quotient(static_cast<uint64_t>(c >> 64));
        UInt128 below = UInt128{high} * square_;
        if (below > c) {
            --high;
            below -= square_;
        }
        const UInt128 rest = c - below;
        auto quotient = static_cast<uint64_t>((UInt128{static_cast<uint64_t>(rest >> shift_)} * multiplier_) >> 64);
        uint64_t remainder = static_cast<uint64_t>(rest) - quotient * radix_;  // below 3 C: exact modulo 2^64
        for (int step = 0; step < 2; ++step) {
            const uint64_t over = remainder >= radix_ ? 1 : 0;
            quotient += over;
            remainder -= over * radix_;
        }
        t = high;
        s = quotient;
        r = remainder;
    }

private:
    uint64_t radix_;
    UInt128 square_;
    Reciprocal bySquareHigh_;
    int shift_;
    uint64_t multiplier_;
};

// Product coefficients (exact, below 2^127) of radix C = R^2 carried into
// radix limbs: out[0 .. 2 (count + 2)) takes every place of the value.
// Coefficient j = t C^2 + s C + r (t below WideShortLimit) gives r to
// position j, s to j + 1 and t to j + 2, the splits independent of one
// another; the sum at a position, with what the one below carries, stays
// below 3 C + WideShortLimit < 4 C, so only a carry of 0 .. 3 runs from
// one position to the next.
void CarryWide(View<UInt128> coefficients, uint32_t radix, uint32_t* out) {
    const uint64_t coefficientRadix = uint64_t{radix} * radix;
    const WideSplitter splitter(coefficientRadix);
    const Reciprocal byRadix(radix);
    uint64_t carry = 0, next = 0, afterNext = 0;
    const auto position = [&](uint64_t share) {
        const uint64_t sum = share + carry;
        carry = static_cast<uint64_t>(sum >= coefficientRadix) + static_cast<uint64_t>(sum >= 2 * coefficientRadix) +
                static_cast<uint64_t>(sum >= 3 * coefficientRadix);
        const uint64_t value = sum - carry * coefficientRadix;
        const uint64_t high = byRadix.Quotient(value);
        out[0] = static_cast<uint32_t>(value - high * radix);
        out[1] = static_cast<uint32_t>(high);
        out += 2;
    };
    for (const UInt128 coefficient : coefficients) {
        uint64_t t = 0, s = 0, r = 0;
        splitter.Split(coefficient, t, s, r);
        position(r + next);
        next = afterNext + s;
        afterNext = t;
    }
    position(next);
    position(afterNext);
    BASELORE_ASSERT(carry == 0);
}

}  // namespace

bool WideProductFits(uint32_t radix, std::size_t shortRadixLimbs) {
    return radix >= SmallestWideRadix && radix <= LargestWideRadix &&
           WideCoefficients(shortRadixLimbs) <= WideShortLimit;
}

void MultiplyRadixLimbsWide(ProductMethod method, View<uint32_t> a, View<uint32_t> b, uint32_t radix,
                            WritableView<uint32_t> product) {
    BASELORE_ASSERT(!a.empty() && !b.empty() && product.size() == a.size() + b.size() &&
                    method != ProductMethod::Transform && WideProductFits(radix, std::min(a.size(), b.size())));
    const std::size_t na = WideCoefficients(a.size()), nb = WideCoefficients(b.size());
    SmallBuffer<uint64_t, 512> x(na), y(nb);
    SmallBuffer<UInt128, 1024> coefficients(na + nb - 1);
    ReadWide(a, radix, x.view());
    ReadWide(b, radix, y.view());
    // Equal operands (a power squared for the next level, from its kept
    // copy) convolve as a square, one array twice: about half the products.
    const bool square = a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    const View<uint64_t> other = square ? View<uint64_t>(x.view()) : View<uint64_t>(y.view());
    if (method == ProductMethod::Schoolbook)
        ConvolveBySchoolbook(x.view(), other, coefficients.view());
    else
        ConvolveByKaratsuba(x.view(), other, coefficients.view());
    const std::size_t places = 2 * (na + nb + 1);
    SmallBuffer<uint32_t, 2048> carried(places);
    CarryWide(coefficients.view(), radix, carried.get());
    std::copy(carried.get(), carried.get() + product.size(), product.begin());
    BASELORE_ASSERT(std::all_of(carried.get() + product.size(), carried.get() + places,
                                [](uint32_t radixLimb) { return radixLimb == 0; }));
}

}  // namespace bigint
