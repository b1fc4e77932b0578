// Operands for the long-product kernel and their values through GMP: limb
// and word arrays drawn at random, with every limb largest, or mixed, and
// the checks that a product array holds the product of two operands.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/engine/gmp_value.h"

namespace enginetest {

// How the limbs of an operand are drawn.
enum class Fill { Random, AllLargest, Mixed };

std::vector<uint32_t> RadixOperand(std::mt19937_64& generator, std::size_t count, uint32_t radix, Fill fill);
std::vector<uint64_t> WordOperand(std::mt19937_64& generator, std::size_t count, Fill fill);

// The value of limbs[0 .. count) at `radix`.
Mpz RadixValue(const uint32_t* limbs, std::size_t count, uint32_t radix);
Mpz WordValue(const std::vector<uint64_t>& words);

// Every limb below the radix, and the value a * b.
::testing::AssertionResult IsRadixProduct(const std::vector<uint32_t>& product, const std::vector<uint32_t>& a,
                                          const std::vector<uint32_t>& b, uint32_t radix);
::testing::AssertionResult IsWordProduct(const std::vector<uint64_t>& product, const std::vector<uint64_t>& a,
                                         const std::vector<uint64_t>& b);

}  // namespace enginetest
