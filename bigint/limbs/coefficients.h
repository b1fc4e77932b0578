// Limb arrays read as digits of a larger radix C, the coefficients every
// product method works in, and the carry pass that turns product
// coefficients back into limbs:
//   - radix limbs k at a time, C = R^k: carrying divides by C (WideDivisor)
//     and splits each digit into k limbs (Reciprocal);
//   - binary words b bits at a time, C = 2^b: carrying masks and shifts.
// A product coefficient is an exact UInt128 sum of coefficient products; the
// carry pass takes them lowest first and writes exactly the product's limbs
// (what lies above is zero, since the product is below R^(na + nb)).
// Cost: a few multiplications per coefficient each way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/reciprocal.h"
#include "bigint/limbs/wide_divisor.h"

namespace bigint {

// Coefficients stay below this (the transforms' input bound).
inline constexpr uint64_t CoefficientLimit = uint64_t{1} << 40;

// The most limbs of `radix` per coefficient (R^k <= CoefficientLimit) for
// which every coefficient of a product with an operand of shortLimbs limbs
// stays below the product of the transform primes.
int LimbsPerCoefficient(uint32_t radix, std::size_t shortLimbs);
// The same for words, in bits per coefficient (16 .. 40).
int BitsPerCoefficient(std::size_t shortWords);

// True when count coefficients below `limit` keep every product coefficient
// (a sum of at most count products) below the product of the transform primes.
bool CoefficientsFitPrimes(std::size_t count, uint64_t limit);

class CoefficientSource {
public:
    virtual ~CoefficientSource() = default;
    virtual std::size_t Count() const = 0;
    // out[0 .. count) := coefficients first .. first + count - 1, zero past Count().
    virtual void Read(std::size_t first, std::size_t count, uint64_t* out) const = 0;
    virtual void Read(std::size_t first, std::size_t count, double* out) const = 0;
};

class RadixCoefficients final : public CoefficientSource {
public:
    RadixCoefficients(const uint32_t* limbs, std::size_t count, uint32_t radix, int perCoefficient);
    std::size_t Count() const override { return coefficients_; }
    void Read(std::size_t first, std::size_t count, uint64_t* out) const override;
    void Read(std::size_t first, std::size_t count, double* out) const override;

private:
    template <typename Value>
    void ReadAs(std::size_t first, std::size_t count, Value* out) const;
    uint64_t Coefficient(std::size_t i) const;

    const uint32_t* limbs_;
    std::size_t count_;
    uint64_t radix_;
    int perCoefficient_;
    std::size_t coefficients_;
};

class BitCoefficients final : public CoefficientSource {
public:
    BitCoefficients(const uint64_t* words, std::size_t count, int bits);
    std::size_t Count() const override { return coefficients_; }
    void Read(std::size_t first, std::size_t count, uint64_t* out) const override;
    void Read(std::size_t first, std::size_t count, double* out) const override;

private:
    template <typename Value>
    void ReadAs(std::size_t first, std::size_t count, Value* out) const;
    uint64_t Coefficient(std::size_t i) const;

    const uint64_t* words_;
    std::size_t count_;
    int bits_;
    std::size_t coefficients_;
};

class CoefficientSink {
public:
    virtual ~CoefficientSink() = default;
    // The next count product coefficients, lowest first.
    virtual void Take(const UInt128* coefficients, std::size_t count) = 0;
};

// Carries product coefficients of radix C = R^k into limbs of radix R. The
// sum at position i is c_i mod C, plus c_(i-1) div C, plus the carry out of
// position i - 1: the quotients of the coefficients depend on nothing before
// them, and only the short sum runs from one position to the next. For
// C >= 2^31 (every power of ten SetLimbBase chooses, 3^20, 2^32 - 1) the
// quotients are below 2^63 and everything stays in 64 bits
// (CoefficientDivisor, Reciprocal); smaller radices carry in 128 bits
// (WideDivisor).
class RadixCarry final : public CoefficientSink {
public:
    RadixCarry(uint32_t* product, std::size_t limbs, uint32_t radix, int perCoefficient);
    void Take(const UInt128* coefficients, std::size_t count) override;
    // Writes what the carry still holds and zeros up to the product's end.
    void Finish();

private:
    // On the 64-bit path: the digit of the next position from its coefficient
    // and `pending`, all that lower positions pass up to it (updated).
    uint64_t NextDigit(UInt128 coefficient, uint64_t& pending) const;
    void Write(uint64_t digit);

    uint32_t* product_;
    std::size_t limbs_;
    std::size_t written_ = 0;
    uint32_t radix_;
    int perCoefficient_;
    uint64_t coefficientRadix_;
    bool narrow_;  // C >= 2^31: the 64-bit path
    CoefficientDivisor byCoefficient_;
    WideDivisor byCoefficientWide_;
    Reciprocal byCoefficientBelow63_;
    Reciprocal byRadix_;
    UInt128 pending_ = 0;  // all that position `written_ / k` receives from below
};

// Carries product coefficients of radix 2^b into 64-bit words.
class BitCarry final : public CoefficientSink {
public:
    BitCarry(uint64_t* product, std::size_t words, int bits);
    void Take(const UInt128* coefficients, std::size_t count) override;
    void Finish();

private:
    void Write(uint64_t word);

    uint64_t* product_;
    std::size_t words_;
    std::size_t written_ = 0;
    int bits_;
    uint64_t mask_;
    UInt128 carry_ = 0;
    UInt128 pending_ = 0;  // bits not yet written, pendingBits_ of them
    int pendingBits_ = 0;
};

}  // namespace bigint
