// Limb arrays read as digits of a larger radix C, the coefficients every
// product method works in: radix limbs k at a time (C = R^k), binary words
// b bits at a time (C = 2^b), as many as the transform primes allow for the
// shorter operand: a product coefficient, a sum of at most that operand's
// count of products of two coefficients, must stay below p0 p1.
// coefficient_carries.h turns product coefficients back into limbs. Cost:
// one or two multiplications per coefficient.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bigint {

// ceil(a / b) for b >= 1: how many coefficients of b limbs (or bits) hold a.
constexpr std::size_t CeilDivide(std::size_t a, std::size_t b) { return (a + b - 1) / b; }

// Coefficients stay below this (the transforms' input bound).
inline constexpr uint64_t CoefficientLimit = uint64_t{1} << 40;

// The most limbs of `radix` per coefficient (R^k <= CoefficientLimit) for
// which every coefficient of a product with an operand of shortLimbs limbs
// stays below the product of the transform primes.
int LimbsPerCoefficient(uint32_t radix, std::size_t shortLimbs);
// The same for words, in bits per coefficient (32 .. 40; 32 bits fit any
// operand within one transform).
int BitsPerCoefficient(std::size_t shortWords);

// True when count coefficients below `limit` keep every product coefficient
// (a sum of at most count products) below the product of the transform primes.
bool CoefficientsFitPrimes(std::size_t count, uint64_t limit);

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

// Radix limbs, perCoefficient at a time.
class RadixCoefficients final : public CoefficientSource {
public:
    RadixCoefficients(const uint32_t* limbs, std::size_t count, uint32_t radix, int perCoefficient);
    void Read(std::size_t first, std::size_t count, uint64_t* out) const override;
    // Whole pairs of limbs straight to doubles, the rest through Read.
    void ReadResidues(std::size_t first, std::size_t count, double* out) const override;

private:
    uint64_t Coefficient(std::size_t i) const;

    const uint32_t* limbs_;
    std::size_t limbCount_;
    uint64_t radix_;
    int perCoefficient_;
};

// Words, `bits` bits at a time.
class BitCoefficients final : public CoefficientSource {
public:
    BitCoefficients(const uint64_t* words, std::size_t count, int bits);
    void Read(std::size_t first, std::size_t count, uint64_t* out) const override;
    // The pieces that span two words straight to doubles, the rest through Read.
    void ReadResidues(std::size_t first, std::size_t count, double* out) const override;

private:
    // The piece at `bit`, which starts before the last word.
    uint64_t Piece(std::size_t bit) const;
    // How many of count pieces from `first` on start before the last word.
    std::size_t Inside(std::size_t first, std::size_t count) const;

    const uint64_t* words_;
    std::size_t wordCount_;
    std::size_t bits_;
    uint64_t mask_;
    // Pieces below this start before the last word, so two words hold them.
    std::size_t inside_;
};

}  // namespace bigint
