// Reading limbs as coefficients and carrying product coefficients back into
// limbs (coefficients.h).
#include "bigint/limbs/coefficients.h"

#include <cassert>

#include "bigint/limbs/prime_field.h"

namespace bigint {
namespace {

// Rounds up, for b >= 1: three words hold 192 bits, so at 40 bits each they make (192 + 39) / 40 =
// 5 coefficients, the last one partly filled.
std::size_t CeilDivide(std::size_t a, std::size_t b) { return (a + b - 1) / b; }

}  // namespace

// Dividing the bound by the square, instead of multiplying it by count, keeps the test itself from
// overflowing 128 bits. A limit of 1 allows only zero coefficients, and its zero square must not
// reach the division.
bool CoefficientsFitPrimes(std::size_t count, uint64_t limit) {
    const UInt128 square = UInt128{limit - 1} * (limit - 1);
    return square == 0 || UInt128{count} <= (ProductOfPrimes - 1) / square;
}

// Tries k = 1, 2, ... and keeps the largest that fits, falling back to 1. For radix 100000, k = 2
// gives 10^10, and the next power would pass 2^40, so the loop ends there. The radix must be at
// least 2, or power never grows.
int LimbsPerCoefficient(uint32_t radix, std::size_t shortLimbs) {
    int best = 1;
    uint64_t power = radix;
    for (int k = 1; power <= CoefficientLimit; ++k, power *= radix) {
        if (CoefficientsFitPrimes(CeilDivide(shortLimbs, static_cast<std::size_t>(k)), power)) best = k;
        if (power > CoefficientLimit / radix) break;
    }
    return best;
}

// Wider coefficients mean fewer of them but larger products, so the search runs from the widest
// down and the first fit wins; 16 is returned without a test.
int BitsPerCoefficient(std::size_t shortWords) {
    for (int bits = 40; bits > 16; --bits)
        if (CoefficientsFitPrimes(CeilDivide(64 * shortWords, static_cast<std::size_t>(bits)), uint64_t{1} << bits))
            return bits;
    return 16;
}

// --- Radix limbs ----------------------------------------------------------------

RadixCoefficients::RadixCoefficients(const uint32_t* limbs, std::size_t count, uint32_t radix, int perCoefficient)
    : limbs_(limbs),
      count_(count),
      radix_(radix),
      perCoefficient_(perCoefficient),
      coefficients_(CeilDivide(count, static_cast<std::size_t>(perCoefficient))) {}

// Horner's rule from the top limb down: limbs 3, 2 at radix 100000 give 2 * 100000 + 3 = 200003.
// The last coefficient may have fewer than perCoefficient_ limbs, hence the clipped end.
uint64_t RadixCoefficients::Coefficient(std::size_t i) const {
    const std::size_t begin = i * static_cast<std::size_t>(perCoefficient_);
    std::size_t end = begin + static_cast<std::size_t>(perCoefficient_);
    if (end > count_) end = count_;
    uint64_t value = 0;
    for (std::size_t j = end; j-- > begin;) value = value * radix_ + limbs_[j];
    return value;
}

// One body serves both output types; coefficients below 2^40 convert to double exactly.
template <typename Value>
void RadixCoefficients::ReadAs(std::size_t first, std::size_t count, Value* out) const {
    std::size_t j = 0;
    // Whole coefficients of two limbs (radix 100000), the common case.
    if (perCoefficient_ == 2)
        for (; j < count && 2 * (first + j) + 1 < count_; ++j) {
            const uint32_t* pair = limbs_ + 2 * (first + j);
            out[j] = static_cast<Value>(pair[0] + uint64_t{pair[1]} * radix_);
        }
    // Takes the other widths, an odd last limb (the third coefficient of five limbs, say) and the
    // zero padding.
    for (; j < count; ++j) out[j] = first + j < coefficients_ ? static_cast<Value>(Coefficient(first + j)) : Value{0};
}

void RadixCoefficients::Read(std::size_t first, std::size_t count, uint64_t* out) const { ReadAs(first, count, out); }
void RadixCoefficients::Read(std::size_t first, std::size_t count, double* out) const { ReadAs(first, count, out); }

// --- Binary words ---------------------------------------------------------------

BitCoefficients::BitCoefficients(const uint64_t* words, std::size_t count, int bits)
    : words_(words), count_(count), bits_(bits), coefficients_(CeilDivide(64 * count, static_cast<std::size_t>(bits))) {}

// At 40 bits, coefficient 1 starts at bit 40: word 0 gives its low 24 bits, and word 1, shifted
// left by 24, the other 16.
uint64_t BitCoefficients::Coefficient(std::size_t i) const {
    const std::size_t bit = i * static_cast<std::size_t>(bits_);
    const std::size_t word = bit / 64;
    const unsigned offset = bit % 64;
    uint64_t value = words_[word] >> offset;
    // The first test implies offset > 0, so the shift stays below 64; the second keeps the top
    // coefficient from reading past the array, its absent bits being zero.
    if (offset + static_cast<unsigned>(bits_) > 64 && word + 1 < count_) value |= words_[word + 1] << (64 - offset);
    return value & ((uint64_t{1} << bits_) - 1);
}

template <typename Value>
void BitCoefficients::ReadAs(std::size_t first, std::size_t count, Value* out) const {
    for (std::size_t j = 0; j < count; ++j)
        out[j] = first + j < coefficients_ ? static_cast<Value>(Coefficient(first + j)) : Value{0};
}

void BitCoefficients::Read(std::size_t first, std::size_t count, uint64_t* out) const { ReadAs(first, count, out); }
void BitCoefficients::Read(std::size_t first, std::size_t count, double* out) const { ReadAs(first, count, out); }

// --- Carrying into radix limbs ------------------------------------------------------

namespace {

uint64_t PowerOf(uint32_t radix, int exponent) {
    uint64_t power = 1;
    for (int k = 0; k < exponent; ++k) power *= radix;
    return power;
}


}  // namespace

// The initializers rely on the declaration order of the members: narrow_ must be set before
// byCoefficient_. For a small C that divisor is built on Smallest just to be valid, and Take then
// uses byCoefficientWide_ instead.
RadixCarry::RadixCarry(uint32_t* product, std::size_t limbs, uint32_t radix, int perCoefficient)
    : product_(product),
      limbs_(limbs),
      radix_(radix),
      perCoefficient_(perCoefficient),
      coefficientRadix_(PowerOf(radix, perCoefficient)),
      narrow_(coefficientRadix_ >= CoefficientDivisor::Smallest),
      byCoefficient_(narrow_ ? coefficientRadix_ : CoefficientDivisor::Smallest),
      byCoefficientWide_(coefficientRadix_),
      byCoefficientBelow63_(coefficientRadix_),
      byRadix_(radix) {}

// Splits a digit below R^k into k limbs, lowest first; what is left after k - 1 divisions is the
// top limb. written_ advances even past the end, where limbs are dropped and must be zero, as when
// the top digit covers more limbs than the product has.
void RadixCarry::Write(uint64_t digit) {
    for (int k = 1; k < perCoefficient_; ++k) {
        const uint64_t high = byRadix_.Quotient(digit);
        const auto limb = static_cast<uint32_t>(digit - high * radix_);
        if (written_ < limbs_) product_[written_] = limb;
        assert(written_ < limbs_ || limb == 0);
        ++written_;
        digit = high;
    }
    if (written_ < limbs_) product_[written_] = static_cast<uint32_t>(digit);
    assert(written_ < limbs_ || digit == 0);
    ++written_;
}

// On the 64-bit path a sum is a remainder below 2^40 plus the pending value, a
// quotient below p0 p1 / 2^31 and a carry below (2^40 + 2^63) / 2^31 < 2^33.
static_assert(ProductOfPrimes / CoefficientDivisor::Smallest + (uint64_t{1} << 33) + CoefficientDivisor::Largest <
              UInt128{1} << 63);

// With C = 10^10, coefficient 25 * 10^10 + 7 and pending 9999999999, the sum is 10000000006: the
// digit is 6 and pending becomes 25 + 1 = 26.
uint64_t RadixCarry::NextDigit(UInt128 coefficient, uint64_t& pending) const {
    uint64_t low = 0;
    const uint64_t quotient = byCoefficient_.DivMod(coefficient, low);
    const uint64_t sum = low + pending;
    const uint64_t carry = byCoefficientBelow63_.Quotient(sum);
    pending = quotient + carry;
    return byCoefficientBelow63_.Remainder(sum, carry);
}

// May be called repeatedly with consecutive blocks, since written_ and pending_ carry the position
// and the carry from one call to the next.
void RadixCarry::Take(const UInt128* coefficients, std::size_t count) {
    if (!narrow_) {
        for (std::size_t i = 0; i < count; ++i) {
            uint64_t digit = 0;
            pending_ = byCoefficientWide_.DivMod(coefficients[i] + pending_, digit);
            Write(digit);
        }
        return;
    }
    // The bound asserted above NextDigit lets the pending value fit 64 bits; the loops work on
    // this local copy, which must be stored back at the end.
    auto pending = static_cast<uint64_t>(pending_);
    std::size_t i = 0;
    // Two limbs per digit (radix 100000) while they all land inside the product.
    if (perCoefficient_ == 2)
        for (; i < count && written_ + 2 <= limbs_; ++i, written_ += 2) {
            const uint64_t digit = NextDigit(coefficients[i], pending);
            // The digit is below R^2, so this quotient is already a whole limb and needs no
            // further split.
            const uint64_t high = byRadix_.Quotient(digit);
            product_[written_] = static_cast<uint32_t>(digit - high * radix_);
            product_[written_ + 1] = static_cast<uint32_t>(high);
        }
    // Write checks the product's end for each limb, which the pair loop avoids by stopping early.
    for (; i < count; ++i) Write(NextDigit(coefficients[i], pending));
    pending_ = pending;
}

// Call once after the last Take. The leftover may span several digits, so it is divided by C until
// nothing remains, on either path; the rest is zeroed because the constructor does not clear the
// product.
void RadixCarry::Finish() {
    while (pending_ != 0) {
        uint64_t digit = 0;
        pending_ = byCoefficientWide_.DivMod(pending_, digit);
        Write(digit);
    }
    for (; written_ < limbs_; ++written_) product_[written_] = 0;
}

// --- Carrying into words ------------------------------------------------------------

BitCarry::BitCarry(uint64_t* product, std::size_t words, int bits)
    : product_(product), words_(words), bits_(bits), mask_((uint64_t{1} << bits) - 1) {}

// As in RadixCarry, a word past the end is dropped and has to be zero.
void BitCarry::Write(uint64_t word) {
    if (written_ < words_) product_[written_] = word;
    assert(written_ < words_ || word == 0);
    ++written_;
}

// Each sum leaves its low b bits in pending_ and passes the rest up. Fewer than 64 bits wait
// between steps, so with b <= 40 at most 103 are held and one write per coefficient is enough: at
// b = 40, the second coefficient makes 80 bits, one word goes out and 16 stay.
void BitCarry::Take(const UInt128* coefficients, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const UInt128 sum = coefficients[i] + carry_;
        carry_ = sum >> bits_;
        pending_ |= UInt128{static_cast<uint64_t>(sum) & mask_} << pendingBits_;
        pendingBits_ += bits_;
        if (pendingBits_ >= 64) {
            Write(static_cast<uint64_t>(pending_));
            pending_ >>= 64;
            pendingBits_ -= 64;
        }
    }
}

// Zero coefficients push the remaining carry through Take, b bits at a time. This must come before
// the partial word is written, since those bits belong above the ones already waiting.
void BitCarry::Finish() {
    const UInt128 none = 0;
    while (carry_ != 0) Take(&none, 1);
    if (pendingBits_ > 0) Write(static_cast<uint64_t>(pending_));
    for (; written_ < words_; ++written_) product_[written_] = 0;
}

}  // namespace bigint
