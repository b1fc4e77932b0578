// Splitting coefficients into pairs and carrying them into radix limbs and
// words (coefficient_carries.h).
#include "bigint/limbs/coefficient_carries.h"

#include <algorithm>
#include <cassert>

#include "bigint/limbs/bit_groups.h"
#include "bigint/limbs/coefficient_sources.h"
#include "bigint/limbs/number_transform.h"
#include "bigint/limbs/prime_field.h"

namespace bigint {

// --- Pairs -------------------------------------------------------------------------

CoefficientSplitter::CoefficientSplitter(uint64_t divisor)
    : divisor_(divisor),
      narrow_(divisor <= CoefficientDivisor::Largest),
      byDivisor_(narrow_ ? divisor : CoefficientDivisor::Largest),
      byDivisorWide_(divisor) {
    // When the divisor is above CoefficientDivisor::Largest, byDivisor_ is built from Largest just
    // to hold a valid value; Split then goes by narrow_ and uses byDivisorWide_.
    assert(divisor >= SmallestSplitDivisor);
}

// Both remainders are below S, so subtracting S once brings the sum back into range. With S =
// 2^31, remainders S - 1 and 2 give S + 1, which becomes remainder 1 and one more on the quotient.
void CoefficientSplitter::Add(uint64_t& quotient, uint64_t& remainder, uint64_t addendQuotient,
                              uint64_t addendRemainder) const {
    remainder += addendRemainder;  // below 2 S < 2^64
    const uint64_t over = remainder >= divisor_ ? 1 : 0;
    remainder -= over * divisor_;
    quotient += addendQuotient + over;
}

void CoefficientSplitter::Subtract(uint64_t& quotient, uint64_t& remainder, uint64_t subtrahendQuotient,
                                   uint64_t subtrahendRemainder) const {
    // A borrow takes one S from the quotient. With S = 2^31, (5, 1) minus (2, 3) gives remainder S
    // - 2 and quotient 5 - 3 = 2. Without a borrow the added term wraps below zero, and the
    // unsigned sum wraps back to the right difference.
    const uint64_t under = remainder < subtrahendRemainder ? 1 : 0;
    remainder += under * divisor_ - subtrahendRemainder;
    quotient -= subtrahendQuotient + under;
}

void TakeExact(CoefficientSink& sink, const UInt128* coefficients, std::size_t count) {
    const CoefficientSplitter splitter(sink.Divisor());
    // Splitting in batches keeps the pairs on the stack and makes one virtual Take per batch; 600
    // coefficients go as 256, 256 and 88. The sink holds its carry between batches, so the cuts do
    // not show in the result.
    constexpr std::size_t BufferCoefficients = 256;
    uint64_t quotients[BufferCoefficients], remainders[BufferCoefficients];
    for (std::size_t begin = 0; begin < count; begin += BufferCoefficients) {
        const std::size_t size = count - begin < BufferCoefficients ? count - begin : BufferCoefficients;
        for (std::size_t j = 0; j < size; ++j) splitter.Split(coefficients[begin + j], quotients[j], remainders[j]);
        sink.Take(quotients, remainders, size);
    }
}

// --- Carrying into radix limbs ------------------------------------------------------

namespace {

// Nothing here detects overflow: the caller must pass a power that fits 64 bits. Exponent 0 gives
// 1.
uint64_t PowerOf(uint32_t radix, int exponent) {
    uint64_t power = 1;
    for (int k = 0; k < exponent; ++k) power *= radix;
    return power;
}

}  // namespace

// The initializers build on one another, so the members must stay declared in this order: C first,
// then squared_, then S. Radix 100000 with two limbs gives C = 10^10 and S = C; radix 2^15 with
// two limbs gives C = 2^30, below 2^31, so S = 2^60.
RadixCarry::RadixCarry(uint32_t* product, std::size_t radixLimbs, uint32_t radix, int perCoefficient,
                       bool twelveDigits)
    : product_(product),
      radixLimbs_(radixLimbs),
      radix_(radix),
      perCoefficient_(twelveDigits ? 1 : perCoefficient),
      twelveDigits_(twelveDigits),
      coefficientRadix_(twelveDigits ? TwelveDigitRadix : PowerOf(radix, perCoefficient)),
      squared_(coefficientRadix_ < SmallestSplitDivisor),
      divisor_(squared_ ? coefficientRadix_ * coefficientRadix_ : coefficientRadix_),
      byCoefficient_(coefficientRadix_),
      byRadix_(radix) {
    assert(divisor_ >= SmallestSplitDivisor);
}

// The count goes on past the product's end, where nothing is stored, so that written still tells
// the place a limb would have had.
void RadixCarry::Put(uint64_t radixLimb, std::size_t& written) const {
    if (written < radixLimbs_) product_[written] = static_cast<uint32_t>(radixLimb);
    assert(written < radixLimbs_ || radixLimb == 0);
    ++written;
}

// Digits 0 .. 11 of a group of 36 (pendingDigits 0), 12 .. 23 (3) or
// 24 .. 35 (6): the radix limbs of digits 0 .. 8, 9 .. 17, 18 .. 26 and
// 27 .. 35 are finished as their last digits arrive.
void RadixCarry::WriteTwelve(uint64_t carried, uint64_t& pending, int& pendingDigits, std::size_t& written) const {
    // Twelve digits are nine for this limb and three left over: 123456789012 writes 456789012 and
    // leaves 123 pending.
    if (pendingDigits == 0) {
        const uint64_t high = carried / NineDigitRadix;
        Put(carried - high * NineDigitRadix, written);
        pending = high;
        pendingDigits = 3;
    } else if (pendingDigits == 3) {
        // The three pending digits are the low end of this limb, so the six digits taken now are
        // scaled by 1000 above them; the other six wait.
        const uint64_t high = carried / 1000000;
        Put(pending + (carried - high * 1000000) * 1000, written);
        pending = high;
        pendingDigits = 6;
    } else {
        // Six digits are pending, so three more complete this limb and the nine left are a limb of
        // their own. The group of 36 digits ends with nothing pending.
        const uint64_t high = carried / 1000;
        Put(pending + (carried - high * 1000) * 1000000, written);
        Put(high, written);
        pending = 0;
        pendingDigits = 0;
    }
}

// Counts whole limbs, leaving out one whose digits are still pending: with twelve digits, position
// 3 is at limb 4 and position 5 at limb 6.
std::size_t RadixCarry::Place(std::size_t position) const {
    return twelveDigits_ ? position / 3 * 4 + position % 3 : position * static_cast<std::size_t>(perCoefficient_);
}

void RadixCarry::Write(uint64_t carried, std::size_t& written) const {
    // Splits off perCoefficient_ - 1 limbs, lowest first; with radix 100000, 1234567890 gives
    // 67890 and leaves 12345.
    for (int k = 1; k < perCoefficient_; ++k) {
        const uint64_t high = byRadix_.Quotient(carried);
        const auto radixLimb = static_cast<uint32_t>(carried - high * radix_);
        if (written < radixLimbs_) product_[written] = radixLimb;
        assert(written < radixLimbs_ || radixLimb == 0);
        ++written;
        carried = high;
    }
    // What is left is the top limb, already below R because carried was below R^k, so it needs no
    // division.
    if (written < radixLimbs_) product_[written] = static_cast<uint32_t>(carried);
    assert(written < radixLimbs_ || carried == 0);
    ++written;
}

// Every sum stays below 2^63: a share below 2^40 plus what is passed up, a
// quotient below p0 p1 / 2^31 (below MaxTransformLength 2^31 by a divisor
// S = C below 2^31; or, by C^2 >= 2^40, a remainder's high half below 2^31
// and a quotient below p0 p1 / 2^40) and a carry below 2^33.
static_assert(ProductOfPrimes / SmallestFullSplitDivisor + (uint64_t{1} << 33) + LargestVectorSplitDivisor <
              UInt128{1} << 63);
static_assert(UInt128{MaxTransformLength} * SmallestFullSplitDivisor + (uint64_t{1} << 33) +
                  LargestVectorSplitDivisor < UInt128{1} << 63);
static_assert(UInt128{MaxTransformLength} * SmallestFullSplitDivisor * SmallestFullSplitDivisor >> 93 == 0);

// On return next holds the carry alone. The caller must then add the quotient that falls on the
// following position, before the next call.
uint64_t RadixCarry::NextCarried(uint64_t share, uint64_t& next) const {
    const uint64_t sum = share + next;
    const uint64_t carry = byCoefficient_.Quotient(sum);
    next = carry;
    return byCoefficient_.Remainder(sum, carry);
}

CarryState RadixCarry::StretchAt(std::size_t position) const {
    // At an aligned position no limb is half filled, so the stretch can start with zero pending
    // digits and a zero carry; JoinStretches adds the real carry later.
    assert(position % StretchAlignment() == 0);
    CarryState state;
    state.position = position;
    state.written = Place(position);
    return state;
}

void RadixCarry::TakeInStretch(CarryState& stretch, const uint64_t* quotients, const uint64_t* remainders,
                               std::size_t count) const {
    // The state in locals: the stores into the product could otherwise be
    // taken to alias it.
    uint64_t next = stretch.next;
    std::size_t written = stretch.written;
    std::size_t i = 0;
    if (squared_) {
        uint64_t afterNext = stretch.afterNext;
        for (; i < count; ++i) {
            const uint64_t high = byCoefficient_.Quotient(remainders[i]);
            const uint64_t carried = NextCarried(remainders[i] - high * coefficientRadix_, next);
            next += high + afterNext;
            afterNext = quotients[i];
            Write(carried, written);
        }
        stretch.afterNext = afterNext;
    } else if (twelveDigits_) {
        uint64_t pending = stretch.pending;
        int pendingDigits = stretch.pendingBits;
        const auto take = [&](std::size_t j) {
            const uint64_t carried = NextCarried(remainders[j], next);
            next += quotients[j];
            return carried;
        };
        for (; i < count && pendingDigits != 0; ++i) WriteTwelve(take(i), pending, pendingDigits, written);
        // Whole groups inside the product: three coefficients, four radix limbs.
        for (; i + 3 <= count && written + 4 <= radixLimbs_; i += 3, written += 4) {
            const uint64_t first = take(i), second = take(i + 1), third = take(i + 2);
            uint32_t* out = product_ + written;
            out[0] = static_cast<uint32_t>(first % NineDigitRadix);
            out[1] = static_cast<uint32_t>(first / NineDigitRadix + second % 1000000 * 1000);
            out[2] = static_cast<uint32_t>(second / 1000000 + third % 1000 * 1000000);
            out[3] = static_cast<uint32_t>(third / 1000);
        }
        for (; i < count; ++i) WriteTwelve(take(i), pending, pendingDigits, written);
        stretch.pending = pending;
        stretch.pendingBits = pendingDigits;
    } else {
        // Two radix limbs per carried coefficient (radix 100000) while they
        // all land inside the product. Only the carry out of a position runs
        // from one to the next: the quotient from below is added to each
        // share beforehand, in a pass of its own, off that chain. The
        // divisors are copied, as the stores into the product could otherwise
        // be taken to alias them.
        if (perCoefficient_ == 2) {
            const Reciprocal byCoefficient = byCoefficient_, byRadix = byRadix_;
            uint32_t* const product = product_;
            constexpr std::size_t Block = 256;
            uint64_t shares[Block];
            while (i < count && written + 2 <= radixLimbs_) {
                const std::size_t size = std::min({Block, count - i, (radixLimbs_ - written) / 2});
                shares[0] = remainders[i];
                for (std::size_t k = 1; k < size; ++k) shares[k] = remainders[i + k] + quotients[i + k - 1];
                for (std::size_t k = 0; k < size; ++k, written += 2) {
                    const uint64_t sum = shares[k] + next;
                    next = byCoefficient.Quotient(sum);
                    const uint64_t carried = byCoefficient.Remainder(sum, next);
                    const uint64_t high = byRadix.Quotient(carried);
                    product[written] = static_cast<uint32_t>(byRadix.Remainder(carried, high));
                    product[written + 1] = static_cast<uint32_t>(high);
                }
                i += size;
                next += quotients[i - 1];
            }
        }
        for (; i < count; ++i) {
            const uint64_t carried = NextCarried(remainders[i], next);
            next += quotients[i];
            Write(carried, written);
        }
    }
    stretch.next = next;
    stretch.written = written;
    stretch.position += count;
}

UInt128 RadixCarry::Carried(const CarryState& state) const {
    // Without squared_, afterNext stays 0 and this is next alone.
    return state.next + UInt128{state.afterNext} * coefficientRadix_;
}

void RadixCarry::SetCarried(CarryState& state, UInt128 carried) const {
    if (!squared_) {
        // Below 2^63 still: a stretch's carry out plus at most one per stretch.
        assert(carried < UInt128{1} << 63);
        state.next = static_cast<uint64_t>(carried);
        state.afterNext = 0;
        return;
    }
    state.next = 0;
    // DivMod stores the remainder in next and returns the quotient, so Carried gives the same
    // value back.
    state.afterNext = static_cast<uint64_t>(WideDivisor(coefficientRadix_).DivMod(carried, state.next));
}

UInt128 RadixCarry::AddAt(std::size_t place, std::size_t top, UInt128 value) const {
    const WideDivisor byRadix(radix_);
    // Stops as soon as nothing is left to carry. A limb 99999 of radix 100000 plus 1 becomes 0 and
    // passes 1 up. If place is already at top, the value comes back unchanged.
    for (; value != 0 && place < top; ++place) {
        uint64_t radixLimb = 0;
        value = byRadix.DivMod(value + product_[place], radixLimb);
        product_[place] = static_cast<uint32_t>(radixLimb);
    }
    return value;
}

void RadixCarry::JoinStretches(const CarryState* ends, std::size_t count) {
    assert(count >= 1);
    // The radix limbs written whole: with twelve digits the last end may
    // leave one unfinished, its digits pending.
    const std::size_t written = ends[count - 1].written;
    // Limbs counted past the product's end were not stored, so the ripple must stop at whichever
    // end comes first.
    const std::size_t top = std::min(written, radixLimbs_);
    UInt128 over = 0;
    for (std::size_t j = 0; j < count; ++j) {
        // The carry into stretch j is what the stretch before it passed up, or the pass's own
        // state for the first. A ripple may run on through later stretches, whose limbs are all
        // written by now.
        const CarryState& start = j == 0 ? state_ : ends[j - 1];
        assert(start.pendingBits == 0);
        over += AddAt(Place(start.position), top, Carried(start));
    }
    // The state may be replaced only here, since the loop above reads the old one as the first
    // stretch's start.
    state_ = ends[count - 1];
    assert(top == written || over == 0);
    if (twelveDigits_) {
        // over R^written lands on the pending digits; what passes their
        // count goes to the next position.
        uint64_t unit = 1;
        // With three digits pending the unit is 1000: pending 999 plus over 1 leaves 0 and passes
        // 1 on. With none pending the unit is 1 and all of over passes on.
        for (int d = 0; d < state_.pendingBits; ++d) unit *= 10;
        const UInt128 pending = state_.pending + over;
        state_.pending = static_cast<uint64_t>(pending % unit);
        over = pending / unit;
    }
    SetCarried(state_, Carried(state_) + over);
}

void RadixCarry::Finish() {
    // What is left is next + afterNext C, below 2^64 C.
    UInt128 rest = Carried(state_);
    const WideDivisor byCoefficient(coefficientRadix_);
    // Each turn splits off one more carried coefficient of radix C, lowest first, as if zero
    // coefficients followed. The state's carry is not cleared, so Finish must be called once,
    // after the last coefficient.
    while (rest != 0) {
        uint64_t carried = 0;
        rest = byCoefficient.DivMod(rest, carried);
        if (twelveDigits_)
            WriteTwelve(carried, state_.pending, state_.pendingBits, state_.written);
        else
            Write(carried, state_.written);
    }
    // The digits missing from the unfinished limb are zeros at its upper end, so the pending value
    // is already the limb.
    if (state_.pendingBits != 0) {
        Put(state_.pending, state_.written);
        state_.pendingBits = 0;
    }
    for (; state_.written < radixLimbs_; ++state_.written) product_[state_.written] = 0;
}

// --- Carrying into words ------------------------------------------------------------

BitCarry::BitCarry(uint64_t* product, std::size_t words, int bits)
    : product_(product), words_(words), bits_(bits), mask_((uint64_t{1} << bits) - 1) {
    // With at most 40 bits joining fewer than 64 pending ones, a carried coefficient completes at
    // most one word.
    assert(bits >= 32 && bits <= 40);
}

void BitCarry::Write(CarryState& state, uint64_t word) const {
    if (state.written < words_) product_[state.written] = word;
    assert(state.written < words_ || word == 0);
    ++state.written;
}

void BitCarry::Append(CarryState& state, uint64_t carried) const {
    // The sum can take up to 103 bits, hence 128-bit arithmetic. With 40 bits pending and 40 more,
    // one word is written and 16 bits stay.
    UInt128 pending = state.pending | UInt128{carried} << state.pendingBits;
    state.pendingBits += bits_;
    if (state.pendingBits >= 64) {
        Write(state, static_cast<uint64_t>(pending));
        pending >>= 64;
        state.pendingBits -= 64;
    }
    state.pending = static_cast<uint64_t>(pending);
}

CarryState BitCarry::StretchAt(std::size_t position) const {
    assert(position % StretchAlignment() == 0);
    CarryState state;
    state.position = position;
    // The division is exact at an aligned position: 64 coefficients of 40 bits are 40 words, so no
    // bits are pending at the start.
    state.written = position * static_cast<std::size_t>(bits_) / 64;
    return state;
}

void BitCarry::TakeInStretch(CarryState& stretch, const uint64_t* quotients, const uint64_t* remainders,
                             std::size_t count) const {
    // The state in locals: the stores into the product (64-bit words) could
    // otherwise alias it, which would be reloaded every step. The pending
    // bits stay below 64 here, so one word holds them; a carried
    // coefficient that fills the word spills its upper bits into the next.
    uint64_t next = stretch.next;
    uint64_t pending = stretch.pending;
    int pendingBits = stretch.pendingBits;
    std::size_t written = stretch.written;
    std::size_t i = 0;
    // From a word boundary on, at the widths of the transform's word
    // products: a group's carried coefficients packed into its words by
    // shifts fixed at compile time (bit_groups.h), with no branch.
    if (pendingBits == 0)
        VisitBitGroup(bits_, [&](auto group) {
            using Group = decltype(group);
            for (; i + Group::Coefficients <= count && written + Group::Words <= words_;
                 i += Group::Coefficients, written += Group::Words) {
                uint64_t carried[Group::Coefficients];
                for (std::size_t k = 0; k < Group::Coefficients; ++k) {
                    const uint64_t sum = remainders[i + k] + next;
                    next = (sum >> bits_) + quotients[i + k];
                    carried[k] = sum & mask_;
                }
                Group::Pack(carried, product_ + written);
            }
        });
    for (; i < count && written < words_; ++i) {
        const uint64_t sum = remainders[i] + next;
        next = (sum >> bits_) + quotients[i];
        const uint64_t carried = sum & mask_;
        pending |= carried << pendingBits;
        pendingBits += bits_;
        if (pendingBits >= 64) {
            product_[written++] = pending;
            pendingBits -= 64;
            // Its bits above the word (none when pendingBits is 0).
            pending = carried >> (bits_ - pendingBits);
        }
    }
    stretch.next = next;
    stretch.pending = pending;
    stretch.pendingBits = pendingBits;
    stretch.written = written;
    // The last words of the product (bounds checked).
    for (; i < count; ++i) {
        const uint64_t sum = remainders[i] + stretch.next;
        stretch.next = (sum >> bits_) + quotients[i];
        Append(stretch, sum & mask_);
    }
    stretch.position += count;
}

UInt128 BitCarry::AddAt(std::size_t word, std::size_t top, UInt128 value) const {
    for (; value != 0 && word < top; ++word) {
        value += product_[word];
        product_[word] = static_cast<uint64_t>(value);
        value >>= 64;
    }
    return value;
}

void BitCarry::JoinStretches(const CarryState* ends, std::size_t count) {
    // The first stretch must start on a word boundary, because its carry is added at a whole word.
    assert(count >= 1 && state_.pendingBits == 0);
    const std::size_t top = std::min(ends[count - 1].written, words_);
    UInt128 over = 0;
    for (std::size_t j = 0; j < count; ++j) {
        const CarryState& start = j == 0 ? state_ : ends[j - 1];
        assert(start.pendingBits == 0);
        over += AddAt(start.written, top, start.next);
    }
    state_ = ends[count - 1];
    assert(top == state_.written || over == 0);
    // What is carried out of the top lands on the pending bits, and what
    // overflows them on what the next position receives.
    const UInt128 pending = state_.pending + over;
    // With 24 bits pending, all ones, over 1 gives above 1 and pending 0. With none pending, all
    // of over moves up to next.
    const UInt128 above = pending >> state_.pendingBits;
    state_.pending = static_cast<uint64_t>(pending - (above << state_.pendingBits));
    state_.next += static_cast<uint64_t>(above);
}

void BitCarry::Finish() {
    // next is below 2^64 and each turn removes at least 32 bits, so there are at most two turns.
    while (state_.next != 0) {
        Append(state_, state_.next & mask_);
        state_.next >>= bits_;
    }
    if (state_.pendingBits > 0) Write(state_, state_.pending);
    // Clears the words above the last one written, so the caller need not zero the product
    // beforehand.
    for (; state_.written < words_; ++state_.written) product_[state_.written] = 0;
}

}  // namespace bigint
