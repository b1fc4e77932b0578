// Assertions shared by the engine tests: normal form, agreement with GMP,
// and the scratch pool's count before and after an operation.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "bigint/tinteger.h"
#include "tests/engine/gmp_value.h"

namespace enginetest {

// At least one limb, every limb in 0 .. LimbBase - 1, no zero limb on top of
// a non-zero value, zero exactly one limb 0 with Sign 0, otherwise Sign +-1,
// and a radix that is a power of ten from 10 to 1000000.
::testing::AssertionResult IsNormalForm(const bigint::TInteger& x);

// In normal form and equal to expected.
::testing::AssertionResult Matches(const bigint::TInteger& x, const Mpz& expected);

// Sign and limbs exactly as listed (least significant first).
::testing::AssertionResult HasLimbs(const bigint::TInteger& x, int32_t sign,
                                    std::initializer_list<int64_t> limbs);

// Runs operation and tells whether it gave back every scratch entry it took.
template <typename Operation>
::testing::AssertionResult KeepsScratchBalance(Operation&& operation) {
    const int32_t before = bigint::ScratchInUse;
    operation();
    if (bigint::ScratchInUse == before) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "ScratchInUse went from " << before << " to " << bigint::ScratchInUse;
}

}  // namespace enginetest
