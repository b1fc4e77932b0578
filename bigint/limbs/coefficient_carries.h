// The carry passes that turn product coefficients back into radix limbs or
// words: carried coefficients of radix C = R^k split into k radix limbs, of
// radix 2^b packed into words. A product coefficient is an exact sum of
// coefficient products, below p0 p1; a pass takes them lowest first, as
// quotient and remainder by a divisor of its own, and writes exactly the
// product's places (what lies above is zero, since the product is below
// R^(na + nb)). Cost: a few multiplications per coefficient, only a short
// sum carried from one position to the next.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "bigint/limbs/prime_field.h"
#include "bigint/limbs/reciprocal.h"
#include "bigint/limbs/wide_divisor.h"

namespace bigint {

// Product coefficients reach a carry pass as pairs c = q S + r, 0 <= r < S,
// for the pass's own divisor S > 2^29 (so q < 2^63: see SmallestSplitDivisor): the
// division by S, which does not depend on any other coefficient, is done
// before the carries, four at a time in the transform's remaindering step
// (SplitResidues) where S <= 2^40.
class StretchedSink;

class CoefficientSink {
public:
    virtual ~CoefficientSink() = default;
    virtual uint64_t Divisor() const = 0;
    // The next count coefficients, lowest first.
    virtual void Take(const uint64_t* quotients, const uint64_t* remainders, std::size_t count) = 0;
    // The same sink where it also takes stretches (below), else null.
    virtual StretchedSink* Stretched() { return nullptr; }
};

// Where a carry pass stands: the coefficients it has taken, the radix limbs
// (or words) it has written, and what the positions above receive from below.
struct CarryState {
    std::size_t position = 0;
    std::size_t written = 0;
    uint64_t next = 0;       // what the next position receives from below
    uint64_t afterNext = 0;  // and the one after it (RadixCarry with S = C^2)
    uint64_t pending = 0;    // bits not yet written (BitCarry), pendingBits of them
    int pendingBits = 0;
};

// A carry pass that can also take the coefficients still to come in
// consecutive stretches side by side: each stretch is carried from zero at
// its own place (StretchAt, then TakeInStretch, from any thread, each
// stretch by one thread), writing its own places; then, on one thread,
// JoinStretches adds the pass's carry where the first stretch starts and
// each stretch's carry out where the next one starts, rippling up, and the
// pass goes on from the end of the last. The places come out as if taken in
// order: the value is the same, and its places follow from it. A stretch
// starts at a multiple of StretchAlignment() (a multiple of 4).
class StretchedSink : public CoefficientSink {
public:
    StretchedSink* Stretched() override { return this; }
    std::size_t Taken() const { return state_.position; }
    virtual std::size_t StretchAlignment() const = 0;
    virtual CarryState StretchAt(std::size_t position) const = 0;
    virtual void TakeInStretch(CarryState& stretch, const uint64_t* quotients, const uint64_t* remainders,
                               std::size_t count) const = 0;
    // ends[0 .. count): the states at the ends of the stretches, the first
    // starting at Taken(), each next one where the one before ends.
    virtual void JoinStretches(const CarryState* ends, std::size_t count) = 0;

    void Take(const uint64_t* quotients, const uint64_t* remainders, std::size_t count) final {
        TakeInStretch(state_, quotients, remainders, count);
    }

protected:
    CarryState state_;
};

// Divisors from 2^31 on split any coefficient below p0 p1; those between
// 2^29 and 2^31 only the coefficients of products of radix C = S, which stay
// below MaxTransformLength C^2 (every one a sum of at most that many
// products of two coefficients below C), so that their quotients stay below
// 2^27 S < 2^58.
inline constexpr uint64_t SmallestSplitDivisor = CoefficientDivisor::Smallest;
inline constexpr uint64_t SmallestFullSplitDivisor = uint64_t{1} << 31;
inline constexpr uint64_t LargestVectorSplitDivisor = uint64_t{1} << 40;

// Splits exact coefficients (below p0 p1, or below 2^93 for a divisor below
// 2^31) into pairs for a divisor S > 2^29: by CoefficientDivisor up to 2^61,
// by WideDivisor above; and adds and subtracts pairs, keeping 0 <= r < S
// (the results must be non-negative).
class CoefficientSplitter {
public:
    explicit CoefficientSplitter(uint64_t divisor);
    uint64_t Divisor() const { return divisor_; }
    // Inline: the transform's remaindering calls it once per coefficient.
    void Split(UInt128 coefficient, uint64_t& quotient, uint64_t& remainder) const {
        assert(coefficient < ProductOfPrimes && coefficient >> CoefficientDivisor::DividendBits(divisor_) == 0);
        quotient = narrow_ ? byDivisor_.DivMod(coefficient, remainder)
                           : static_cast<uint64_t>(byDivisorWide_.DivMod(coefficient, remainder));
    }
    void Add(uint64_t& quotient, uint64_t& remainder, uint64_t addendQuotient, uint64_t addendRemainder) const;
    void Subtract(uint64_t& quotient, uint64_t& remainder, uint64_t subtrahendQuotient,
                  uint64_t subtrahendRemainder) const;

private:
    uint64_t divisor_;
    bool narrow_;
    CoefficientDivisor byDivisor_;
    WideDivisor byDivisorWide_;
};

// Exact coefficients (below p0 p1) split by the sink's divisor and passed on.
void TakeExact(CoefficientSink& sink, const UInt128* coefficients, std::size_t count);

// Carries product coefficients of radix C = R^k into radix limbs of radix
// R. The sum at position i is r_i, plus q_(i-1), plus the carry out of
// position i - 1: only that short sum runs from one position to the next,
// in 64 bits. Radices above 2^29 (every power of ten SetLimbBase chooses,
// 10^9 one to a coefficient, 3^20, 2^32 - 1) take pairs by S = C; the
// others, with 2^20 <= C <= 2^29 (a coefficient holds as many radix limbs as
// fit 2^40), by S = C^2, each remainder falling on two positions and each
// quotient on the one after.
// With twelveDigits (radix 10^9, coefficient_sources.h) the carried
// coefficients are of C = 10^12, four radix limbs to three of them: a
// carried coefficient completes one or two radix limbs, and the digits of a
// radix limb it leaves unfinished wait in the state (pending, their count
// in pendingBits).
class RadixCarry final : public StretchedSink {
public:
    RadixCarry(uint32_t* product, std::size_t radixLimbs, uint32_t radix, int perCoefficient,
               bool twelveDigits = false);
    uint64_t Divisor() const override { return divisor_; }
    // Twelve digits: stretches start at whole groups (and multiples of 4).
    std::size_t StretchAlignment() const override { return twelveDigits_ ? 12 : 4; }
    CarryState StretchAt(std::size_t position) const override;
    void TakeInStretch(CarryState& stretch, const uint64_t* quotients, const uint64_t* remainders,
                       std::size_t count) const override;
    void JoinStretches(const CarryState* ends, std::size_t count) override;
    // Writes what the carry still holds and zeros up to the product's end.
    void Finish();

private:
    // The carried coefficient of the next position, from its share r (below
    // C) and all that lower positions pass up to it (`next`, updated).
    uint64_t NextCarried(uint64_t share, uint64_t& next) const;
    void Write(uint64_t carried, std::size_t& written) const;
    // One radix limb at written (inside the product, or zero).
    void Put(uint64_t radixLimb, std::size_t& written) const;
    // A carried coefficient of twelve digits after pendingDigits (0, 3 or 6)
    // digits of its first radix limb.
    void WriteTwelve(uint64_t carried, uint64_t& pending, int& pendingDigits, std::size_t& written) const;
    // The radix limbs written once position coefficients are taken.
    std::size_t Place(std::size_t position) const;
    // What a state passes up, as a multiple of C^position, and back.
    UInt128 Carried(const CarryState& state) const;
    void SetCarried(CarryState& state, UInt128 carried) const;
    // Adds value R^place to the radix limbs place .. top - 1; returns what is
    // carried out of the top, as a multiple of R^top.
    UInt128 AddAt(std::size_t place, std::size_t top, UInt128 value) const;

    uint32_t* product_;
    std::size_t radixLimbs_;
    uint32_t radix_;
    int perCoefficient_;
    bool twelveDigits_;
    uint64_t coefficientRadix_;
    bool squared_;  // S = C^2
    uint64_t divisor_;
    Reciprocal byCoefficient_;
    Reciprocal byRadix_;
};

// Carries product coefficients of radix 2^b, 32 <= b <= 40, into 64-bit
// words, by S = 2^b.
class BitCarry final : public StretchedSink {
public:
    BitCarry(uint64_t* product, std::size_t words, int bits);
    uint64_t Divisor() const override { return uint64_t{1} << bits_; }
    // 64 coefficients fill whole words.
    std::size_t StretchAlignment() const override { return 64; }
    CarryState StretchAt(std::size_t position) const override;
    void TakeInStretch(CarryState& stretch, const uint64_t* quotients, const uint64_t* remainders,
                       std::size_t count) const override;
    void JoinStretches(const CarryState* ends, std::size_t count) override;
    void Finish();

private:
    void Append(CarryState& state, uint64_t carried) const;
    void Write(CarryState& state, uint64_t word) const;
    // Adds value 2^(64 word) to the words word .. top - 1; returns what is
    // carried out of the top, as a multiple of 2^(64 top).
    UInt128 AddAt(std::size_t word, std::size_t top, UInt128 value) const;

    uint64_t* product_;
    std::size_t words_;
    int bits_;
    uint64_t mask_;
};

}  // namespace bigint
