// Operands for the GMP comparisons, the same on every run (fixed seeds):
// random values from one limb to a few thousand digits, and values that
// stress carries and borrows at radix 100000 (runs of 99999, exact powers of
// the radix, top limbs of 1 and 99999, limbs of 0 and 99999 mixed), each with
// both signs, plus zero.
#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "tests/engine/gmp_value.h"

namespace enginetest {

inline constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
inline constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();

// A positive value of exactly `digits` decimal digits.
Mpz RandomDigits(std::mt19937_64& generator, int digits);

// A positive value of `count` limbs at limbBase, each limb one of 0, 1,
// limbBase / 2, limbBase - 2, limbBase - 1 or random, the top one non-zero.
Mpz RandomLimbs(std::mt19937_64& generator, int count, int64_t limbBase);

// Zero and every value above with both signs.
const std::vector<Mpz>& SignedOperands();

// Int64 arguments: the small and radix-sized values, powers of two, the 2^31
// boundary of multiplication, both ends of the Int64 range, and random
// values of every bit length.
const std::vector<int64_t>& Int64Operands();

}  // namespace enginetest
