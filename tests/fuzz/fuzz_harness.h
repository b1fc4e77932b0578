// What every fuzz target shares: the integer unit, started once, with hooks
// that make any message from the engine a finding; the radix an input picks;
// and the report of a finding. A finding prints what failed and on which
// operands, then aborts, which libFuzzer records as a crash together with
// the input that caused it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/engine/checks.h"

namespace fuzz {

// Starts the unit and installs the hooks (once; later calls do nothing).
void StartEngine();

// Sets the unit's radix to the power of ten the selector picks: 100000, the
// radix the program runs at and the lane passes need, for eleven selectors
// in sixteen, and 10, 100, 1000, 10000 or 1000000 for the others. True when
// the radix changed: integers made before then are at the old radix.
bool UseRadixFor(uint8_t selector);

// Turns the AVX2 lane passes off when bit 4 of the selector is set, so that
// the scalar passes beside them meet long operands too, and the eight-lane
// transform passes off (the four-lane ones run) when bit 5 is.
void UseLanesFor(uint8_t selector);

// Describes the current input's operands in a finding; empty for none.
void SetContext(std::function<std::string()> describe);

[[noreturn]] void Finding(const std::string& operation, const std::string& detail);

// A finding unless result holds.
inline void Require(const ::testing::AssertionResult& result, const char* operation) {
    if (!result) Finding(operation, result.message());
}

// Runs operation; a finding when it does not give back every scratch entry.
template <typename Operation>
void RunBalanced(const char* operation, Operation&& run) {
    Require(enginetest::KeepsScratchBalance(run), operation);
}

}  // namespace fuzz
