// Splitting coefficients into pairs and carrying them into limbs
// (coefficient_carries.h).
#include "bigint/limbs/coefficient_carries.h"

#include <cassert>

#include "bigint/limbs/prime_field.h"

namespace bigint {

// --- Pairs -------------------------------------------------------------------------

CoefficientSplitter::CoefficientSplitter(uint64_t divisor)
    : divisor_(divisor),
      narrow_(divisor <= CoefficientDivisor::Largest),
      byDivisor_(narrow_ ? divisor : CoefficientDivisor::Largest),
      byDivisorWide_(divisor) {
    assert(divisor >= SmallestSplitDivisor);
}

void CoefficientSplitter::Add(uint64_t& quotient, uint64_t& remainder, uint64_t addendQuotient,
                              uint64_t addendRemainder) const {
    remainder += addendRemainder;  // below 2 S < 2^64
    const uint64_t over = remainder >= divisor_ ? 1 : 0;
    remainder -= over * divisor_;
    quotient += addendQuotient + over;
}

void CoefficientSplitter::Subtract(uint64_t& quotient, uint64_t& remainder, uint64_t subtrahendQuotient,
                                   uint64_t subtrahendRemainder) const {
    const uint64_t under = remainder < subtrahendRemainder ? 1 : 0;
    remainder += under * divisor_ - subtrahendRemainder;
    quotient -= subtrahendQuotient + under;
}

void TakeExact(CoefficientSink& sink, const UInt128* coefficients, std::size_t count) {
    const CoefficientSplitter splitter(sink.Divisor());
    constexpr std::size_t Block = 256;
    uint64_t quotients[Block], remainders[Block];
    for (std::size_t begin = 0; begin < count; begin += Block) {
        const std::size_t size = count - begin < Block ? count - begin : Block;
        for (std::size_t j = 0; j < size; ++j) splitter.Split(coefficients[begin + j], quotients[j], remainders[j]);
        sink.Take(quotients, remainders, size);
    }
}

// --- Carrying into radix limbs ------------------------------------------------------

namespace {

uint64_t PowerOf(uint32_t radix, int exponent) {
    uint64_t power = 1;
    for (int k = 0; k < exponent; ++k) power *= radix;
    return power;
}

}  // namespace

RadixCarry::RadixCarry(uint32_t* product, std::size_t limbs, uint32_t radix, int perCoefficient)
    : product_(product),
      limbs_(limbs),
      radix_(radix),
      perCoefficient_(perCoefficient),
      coefficientRadix_(PowerOf(radix, perCoefficient)),
      squared_(coefficientRadix_ < SmallestSplitDivisor),
      divisor_(squared_ ? coefficientRadix_ * coefficientRadix_ : coefficientRadix_),
      byCoefficient_(coefficientRadix_),
      byRadix_(radix) {
    assert(divisor_ >= SmallestSplitDivisor);
}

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

// Every sum stays below 2^63: a share below 2^40 plus what is passed up, a
// quotient below p0 p1 / 2^31 (or, by C^2 >= 2^40, a remainder's high digit
// below 2^31 and a quotient below p0 p1 / 2^40) and a carry below 2^33.
static_assert(ProductOfPrimes / SmallestSplitDivisor + (uint64_t{1} << 33) + LargestVectorSplitDivisor <
              UInt128{1} << 63);

uint64_t RadixCarry::NextDigit(uint64_t share, uint64_t& next) const {
    const uint64_t sum = share + next;
    const uint64_t carry = byCoefficient_.Quotient(sum);
    next = carry;
    return byCoefficient_.Remainder(sum, carry);
}

void RadixCarry::Take(const uint64_t* quotients, const uint64_t* remainders, std::size_t count) {
    std::size_t i = 0;
    if (squared_) {
        for (; i < count; ++i) {
            const uint64_t high = byCoefficient_.Quotient(remainders[i]);
            const uint64_t digit = NextDigit(remainders[i] - high * coefficientRadix_, next_);
            next_ += high + afterNext_;
            afterNext_ = quotients[i];
            Write(digit);
        }
        return;
    }
    // Two limbs per digit (radix 100000) while they all land inside the product.
    if (perCoefficient_ == 2)
        for (; i < count && written_ + 2 <= limbs_; ++i, written_ += 2) {
            const uint64_t digit = NextDigit(remainders[i], next_);
            next_ += quotients[i];
            const uint64_t high = byRadix_.Quotient(digit);
            product_[written_] = static_cast<uint32_t>(digit - high * radix_);
            product_[written_ + 1] = static_cast<uint32_t>(high);
        }
    for (; i < count; ++i) {
        const uint64_t digit = NextDigit(remainders[i], next_);
        next_ += quotients[i];
        Write(digit);
    }
}

void RadixCarry::Finish() {
    // What is left is next_ + afterNext_ C, below 2^64 C.
    UInt128 rest = next_ + UInt128{afterNext_} * coefficientRadix_;
    const WideDivisor byCoefficient(coefficientRadix_);
    while (rest != 0) {
        uint64_t digit = 0;
        rest = byCoefficient.DivMod(rest, digit);
        Write(digit);
    }
    for (; written_ < limbs_; ++written_) product_[written_] = 0;
}

// --- Carrying into words ------------------------------------------------------------

BitCarry::BitCarry(uint64_t* product, std::size_t words, int bits)
    : product_(product), words_(words), bits_(bits), mask_((uint64_t{1} << bits) - 1) {
    assert(bits >= 32 && bits <= 40);
}

void BitCarry::Write(uint64_t word) {
    if (written_ < words_) product_[written_] = word;
    assert(written_ < words_ || word == 0);
    ++written_;
}

void BitCarry::Append(uint64_t digit) {
    pending_ |= UInt128{digit} << pendingBits_;
    pendingBits_ += bits_;
    if (pendingBits_ >= 64) {
        Write(static_cast<uint64_t>(pending_));
        pending_ >>= 64;
        pendingBits_ -= 64;
    }
}

void BitCarry::Take(const uint64_t* quotients, const uint64_t* remainders, std::size_t count) {
    // The state in locals: the stores into the product (64-bit words) could
    // otherwise alias the members, which would be reloaded every step. The
    // pending bits stay below 64 here, so one word holds them; a digit that
    // fills the word spills its upper bits into the next.
    uint64_t next = next_;
    auto pending = static_cast<uint64_t>(pending_);
    int pendingBits = pendingBits_;
    std::size_t written = written_;
    std::size_t i = 0;
    for (; i < count && written < words_; ++i) {
        const uint64_t sum = remainders[i] + next;
        next = (sum >> bits_) + quotients[i];
        const uint64_t digit = sum & mask_;
        pending |= digit << pendingBits;
        pendingBits += bits_;
        if (pendingBits >= 64) {
            product_[written++] = pending;
            pendingBits -= 64;
            // The digit's bits above the word (none when pendingBits is 0).
            pending = digit >> (bits_ - pendingBits);
        }
    }
    next_ = next;
    pending_ = pending;
    pendingBits_ = pendingBits;
    written_ = written;
    // The last words of the product (bounds checked).
    for (; i < count; ++i) {
        const uint64_t sum = remainders[i] + next_;
        next_ = (sum >> bits_) + quotients[i];
        Append(sum & mask_);
    }
}

void BitCarry::Finish() {
    while (next_ != 0) {
        Append(next_ & mask_);
        next_ >>= bits_;
    }
    if (pendingBits_ > 0) Write(static_cast<uint64_t>(pending_));
    for (; written_ < words_; ++written_) product_[written_] = 0;
}

}  // namespace bigint
