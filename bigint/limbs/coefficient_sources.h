// Arrays of radix limbs or words read as places of a larger radix C, the
// coefficients every product method works in: radix limbs k at a time
// (C = R^k) or, at R = 10^9, twelve digits at a time (C = 10^12), binary
// words b bits at a time (C = 2^b), as many as the
// transform primes allow for the shorter operand: a product coefficient, a
// sum of at most that operand's count of products of two coefficients, must
// stay below p0 p1. coefficient_carries.h turns product coefficients back
// into radix limbs or words. Cost: one or two multiplications per
// coefficient.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bigint {

// ceil(a / b) for b >= 1: how many coefficients of b radix limbs (or bits) hold a.
constexpr std::size_t CeilDivide(std::size_t a, std::size_t b) { return (a + b - 1) / b; }

// Coefficients stay below this (the transforms' input bound).
inline constexpr uint64_t CoefficientLimit = uint64_t{1} << 40;

// The most radix limbs of `radix` per coefficient (R^k <= CoefficientLimit)
// for which every coefficient of a product with an operand of
// shortRadixLimbs radix limbs
// stays below the product of the transform primes.
int RadixLimbsPerCoefficient(uint32_t radix, std::size_t shortRadixLimbs);
// The same for words, in bits per coefficient (32 .. 40; 32 bits fit any
// operand within one transform).
int BitsPerCoefficient(std::size_t shortWords);

// True when count coefficients below `limit` keep every product coefficient
// (a sum of at most count products) below the product of the transform primes.
bool CoefficientsFitPrimes(std::size_t count, uint64_t limit);

// Radix limbs of 10^9 (decimal output's radix) fit only one to a
// coefficient, 30 of its 40 bits; read as twelve decimal digits a
// coefficient instead (radix 10^12, four radix limbs to three
// coefficients), a product takes a quarter fewer coefficients, where the
// primes allow it beside the shorter operand.
inline constexpr uint32_t NineDigitRadix = 1000000000;
inline constexpr uint64_t TwelveDigitRadix = 1000000000000;
constexpr std::size_t TwelveDigitCoefficients(std::size_t radixLimbs) { return (3 * radixLimbs + 3) / 4; }
bool TakesTwelveDigits(uint32_t radix, std::size_t shortRadixLimbs);

class CoefficientSource {
public:
    explicit CoefficientSource(std::size_t count) : count_(count) {}
    virtual ~CoefficientSource() = default;
    std::size_t Count() const { return count_; }
    // out[0 .. count) := coefficients first .. first + count - 1, zero past Count().
    virtual void Read(std::size_t first, std::size_t count, uint64_t* out) const = 0;
    // The same as doubles, a transform's input.
    virtual void ReadResidues(std::size_t first, std::size_t count, double* out) const;

private:
    std::size_t count_;
};

// Radix limbs, perCoefficient at a time, or (twelveDigits, radix 10^9)
// twelve digits at a time.
class RadixCoefficients final : public CoefficientSource {
public:
    RadixCoefficients(const uint32_t* radixLimbs, std::size_t count, uint32_t radix, int perCoefficient,
                      bool twelveDigits = false);
    void Read(std::size_t first, std::size_t count, uint64_t* out) const override;
    // Whole pairs of radix limbs straight to doubles, the rest through Read.
    void ReadResidues(std::size_t first, std::size_t count, double* out) const override;

private:
    uint64_t Coefficient(std::size_t i) const;

    // Coefficient i of twelve digits: from radix limbs 4 (i / 3) on.
    uint64_t TwelveDigits(std::size_t i) const;

    const uint32_t* radixLimbs_;
    std::size_t radixLimbCount_;
    uint64_t radix_;
    int perCoefficient_;
    bool twelveDigits_;
};

// Words, `bits` bits at a time.
class BitCoefficients final : public CoefficientSource {
public:
    BitCoefficients(const uint64_t* words, std::size_t count, int bits);
    void Read(std::size_t first, std::size_t count, uint64_t* out) const override;
    // The coefficients that span two words straight to doubles, the rest through Read.
    void ReadResidues(std::size_t first, std::size_t count, double* out) const override;

private:
    // The coefficient at `bit`, which starts before the last word.
    uint64_t CoefficientAt(std::size_t bit) const;
    // How many of count coefficients from `first` on start before the last word.
    std::size_t Inside(std::size_t first, std::size_t count) const;

    const uint64_t* words_;
    std::size_t wordCount_;
    std::size_t bits_;
    uint64_t mask_;
    // Coefficients below this start before the last word, so two words hold them.
    std::size_t inside_;
};

}  // namespace bigint
