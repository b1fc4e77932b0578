// Reading radix limbs and words as coefficients (coefficient_sources.h).
#include "bigint/limbs/coefficient_sources.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "bigint/limbs/bit_groups.h"
#include "bigint/limbs/lanes.h"
#include "bigint/limbs/number_transform.h"
#include "bigint/limbs/octet_lanes.h"
#include "bigint/limbs/prime_field.h"
#include "bigint/limbs/quad_lanes.h"

namespace bigint {
// At the run radix two radix limbs per coefficient (C = 10^10) fit every shorter
// operand a transform takes: 2^26 (10^10 - 1)^2 < p0 p1 < 2^94.
static_assert(UInt128{MaxTransformLength / 2} * (10000000000u - 1) * (10000000000u - 1) < ProductOfPrimes);

bool CoefficientsFitPrimes(std::size_t count, uint64_t limit) {
    const UInt128 square = UInt128{limit - 1} * (limit - 1);
    return square == 0 || UInt128{count} <= (ProductOfPrimes - 1) / square;
}

int RadixLimbsPerCoefficient(uint32_t radix, std::size_t shortRadixLimbs) {
    int best = 1;
    uint64_t power = radix;
    for (int k = 1; power <= CoefficientLimit; ++k, power *= radix) {
        if (CoefficientsFitPrimes(CeilDivide(shortRadixLimbs, static_cast<std::size_t>(k)), power)) best = k;
        if (power > CoefficientLimit / radix) break;
    }
    return best;
}

int BitsPerCoefficient(std::size_t shortWords) {
    for (int bits = 40; bits > 32; --bits)
        if (CoefficientsFitPrimes(CeilDivide(64 * shortWords, static_cast<std::size_t>(bits)), uint64_t{1} << bits))
            return bits;
    return 32;
}

namespace {

// A coefficient below 2^52 as the mantissa of 2^52 + c, less 2^52: exact,
// and without the branches of a conversion from a full 64 bits.
inline double AsResidue(uint64_t coefficient) {
    constexpr uint64_t Shift = 0x4330000000000000;  // the bits of 2^52
    constexpr double ShiftValue = 4503599627370496.0;
    static_assert(CoefficientLimit <= uint64_t{1} << 52);
    double shifted;
    const uint64_t bits = coefficient | Shift;
    std::memcpy(&shifted, &bits, sizeof shifted);
    return shifted - ShiftValue;
}

// Whole coefficients of one radix limb, or of two as low + high * R:
// integers below CoefficientLimit, exact in doubles (and in a fused
// multiply-add), in loops the compiler turns into vector conversions. They
// are compiled for the baseline processor and, chosen at run time with the
// transform passes, for AVX2 and AVX-512, which convert unsigned lanes in
// one instruction: the same doubles from each.
inline void WholeResidues(const uint32_t* limbs, int perCoefficient, double radix, std::size_t count, double* out) {
    if (perCoefficient == 1)
        for (std::size_t j = 0; j < count; ++j) out[j] = static_cast<double>(limbs[j]);
    else
        for (std::size_t j = 0; j < count; ++j)
            out[j] = static_cast<double>(limbs[2 * j]) + static_cast<double>(limbs[2 * j + 1]) * radix;
}

BASELORE_AVX2_FMA void WholeResiduesAvx2(const uint32_t* limbs, int perCoefficient, double radix, std::size_t count,
                                         double* out) {
    WholeResidues(limbs, perCoefficient, radix, count, out);
}

BASELORE_AVX512 void WholeResiduesAvx512(const uint32_t* limbs, int perCoefficient, double radix, std::size_t count,
                                         double* out) {
    WholeResidues(limbs, perCoefficient, radix, count, out);
}

void WholeResiduesOfKind(const uint32_t* limbs, int perCoefficient, double radix, std::size_t count, double* out) {
    if (!LanesAvailable())
        WholeResidues(limbs, perCoefficient, radix, count, out);
    else if (WideLanesAvailable())
        WholeResiduesAvx512(limbs, perCoefficient, radix, count, out);
    else
        WholeResiduesAvx2(limbs, perCoefficient, radix, count, out);
}

}  // namespace

void CoefficientSource::ReadResidues(std::size_t first, std::size_t count, double* out) const {
    constexpr std::size_t BufferCoefficients = 256;
    uint64_t coefficients[BufferCoefficients];
    for (std::size_t done = 0; done < count; done += BufferCoefficients) {
        const std::size_t size = std::min(BufferCoefficients, count - done);
        Read(first + done, size, coefficients);
        for (std::size_t j = 0; j < size; ++j) out[done + j] = AsResidue(coefficients[j]);
    }
}

// --- Radix limbs ----------------------------------------------------------------

bool TakesTwelveDigits(uint32_t radix, std::size_t shortRadixLimbs) {
    return radix == NineDigitRadix &&
           CoefficientsFitPrimes(TwelveDigitCoefficients(shortRadixLimbs), TwelveDigitRadix);
}

RadixCoefficients::RadixCoefficients(const uint32_t* radixLimbs, std::size_t count, uint32_t radix, int perCoefficient,
                                     bool twelveDigits)
    : CoefficientSource(twelveDigits ? TwelveDigitCoefficients(count)
                                     : CeilDivide(count, static_cast<std::size_t>(perCoefficient))),
      radixLimbs_(radixLimbs),
      radixLimbCount_(count),
      radix_(radix),
      perCoefficient_(perCoefficient),
      twelveDigits_(twelveDigits) {
    assert(!twelveDigits || radix == NineDigitRadix);
}

// Radix limbs a, b, c, d (digits 0 .. 35 of a group) give the coefficients
// of digits 0 .. 11, 12 .. 23 and 24 .. 35.
uint64_t RadixCoefficients::TwelveDigits(std::size_t i) const {
    const std::size_t first = i / 3 * 4 + i % 3;
    const auto limb = [&](std::size_t j) -> uint64_t { return j < radixLimbCount_ ? radixLimbs_[j] : 0; };
    const uint64_t low = limb(first), high = limb(first + 1);
    switch (i % 3) {
        case 0:
            return low + high % 1000 * NineDigitRadix;
        case 1:
            return low / 1000 + high % 1000000 * 1000000;
        default:
            return low / 1000000 + high * 1000;
    }
}

uint64_t RadixCoefficients::Coefficient(std::size_t i) const {
    const std::size_t begin = i * static_cast<std::size_t>(perCoefficient_);
    const std::size_t end = std::min(begin + static_cast<std::size_t>(perCoefficient_), radixLimbCount_);
    uint64_t value = 0;
    for (std::size_t j = end; j-- > begin;) value = value * radix_ + radixLimbs_[j];
    return value;
}

void RadixCoefficients::Read(std::size_t first, std::size_t count, uint64_t* out) const {
    std::size_t j = 0;
    if (twelveDigits_) {
        for (; j < count; ++j) out[j] = first + j < Count() ? TwelveDigits(first + j) : 0;
        return;
    }
    // One radix limb per coefficient (radix 10^9 and the other large radices).
    if (perCoefficient_ == 1)
        for (; j < count && first + j < radixLimbCount_; ++j) out[j] = radixLimbs_[first + j];
    // Whole coefficients of two radix limbs (radix 100000), the common case.
    if (perCoefficient_ == 2)
        for (; j < count && 2 * (first + j) + 1 < radixLimbCount_; ++j) {
            const uint32_t* pair = radixLimbs_ + 2 * (first + j);
            out[j] = pair[0] + uint64_t{pair[1]} * radix_;
        }
    for (; j < count; ++j) out[j] = first + j < Count() ? Coefficient(first + j) : 0;
}

void RadixCoefficients::ReadResidues(std::size_t first, std::size_t count, double* out) const {
    std::size_t j = 0;
    // Twelve digits: whole groups of four radix limbs to three coefficients.
    if (twelveDigits_) {
        for (; j < count && (first + j) % 3 != 0; ++j) out[j] = AsResidue(TwelveDigits(first + j));
        for (; j + 3 <= count && (first + j) / 3 * 4 + 4 <= radixLimbCount_; j += 3) {
            const uint32_t* limbs = radixLimbs_ + (first + j) / 3 * 4;
            out[j] = AsResidue(limbs[0] + uint64_t{limbs[1] % 1000} * NineDigitRadix);
            out[j + 1] = AsResidue(limbs[1] / 1000 + uint64_t{limbs[2] % 1000000} * 1000000);
            out[j + 2] = AsResidue(limbs[2] / 1000000 + uint64_t{limbs[3]} * 1000);
        }
        if (j < count) CoefficientSource::ReadResidues(first + j, count - j, out + j);
        return;
    }
    // One radix limb, or two, while whole ones lie inside.
    if (perCoefficient_ == 1 || perCoefficient_ == 2) {
        const std::size_t inside = radixLimbCount_ / static_cast<std::size_t>(perCoefficient_);
        j = first >= inside ? 0 : std::min(count, inside - first);
        WholeResiduesOfKind(radixLimbs_ + first * static_cast<std::size_t>(perCoefficient_), perCoefficient_,
                            static_cast<double>(radix_), j, out);
    }
    if (j < count) CoefficientSource::ReadResidues(first + j, count - j, out + j);
}

// --- Binary words ---------------------------------------------------------------

BitCoefficients::BitCoefficients(const uint64_t* words, std::size_t count, int bits)
    : CoefficientSource(CeilDivide(64 * count, static_cast<std::size_t>(bits))),
      words_(words),
      wordCount_(count),
      bits_(static_cast<std::size_t>(bits)),
      mask_((uint64_t{1} << bits) - 1),
      inside_(count == 0 ? 0 : CeilDivide(64 * (count - 1), bits_)) {}

uint64_t BitCoefficients::CoefficientAt(std::size_t bit) const {
    const std::size_t word = bit / 64;
    const auto offset = static_cast<unsigned>(bit % 64);
    // The next word's share, by two shifts that stay below 64 (none at offset 0).
    const uint64_t above = (words_[word + 1] << 1) << (63 - offset);
    return ((words_[word] >> offset) | above) & mask_;
}

std::size_t BitCoefficients::Inside(std::size_t first, std::size_t count) const {
    return inside_ <= first ? 0 : std::min(count, inside_ - first);
}

void BitCoefficients::Read(std::size_t first, std::size_t count, uint64_t* out) const {
    const std::size_t direct = Inside(first, count);
    std::size_t j = 0;
    for (std::size_t bit = first * bits_; j < direct; ++j, bit += bits_) out[j] = CoefficientAt(bit);
    // The coefficients in the last word, then zeros.
    for (std::size_t bit = (first + j) * bits_; j < count; ++j, bit += bits_)
        out[j] = first + j < Count() ? (words_[bit / 64] >> (bit % 64)) & mask_ : 0;
}

void BitCoefficients::ReadResidues(std::size_t first, std::size_t count, double* out) const {
    const std::size_t direct = Inside(first, count);
    std::size_t j = 0;
    // The widths of the transform's word products (bit_groups.h): whole
    // groups from a group's first coefficient while they lie inside.
    VisitBitGroup(bits_, [&](auto group) {
        using Group = decltype(group);
        if (first % Group::Coefficients != 0) return;
        for (const std::size_t groups = wordCount_ / Group::Words;
             j + Group::Coefficients <= direct && (first + j) / Group::Coefficients < groups; j += Group::Coefficients)
            Group::Unpack(words_ + (first + j) / Group::Coefficients * Group::Words, mask_,
                          [&, at = out + j](std::size_t k, uint64_t coefficient) { at[k] = AsResidue(coefficient); });
    });
    for (std::size_t bit = (first + j) * bits_; j < direct; ++j, bit += bits_) out[j] = AsResidue(CoefficientAt(bit));
    if (j < count) CoefficientSource::ReadResidues(first + j, count - j, out + j);
}

}  // namespace bigint
