// Text in an arbitrary digit alphabet, in and out (byte i of the alphabet is
// the digit of value i; its length is the base).
//
// AssignDigits: one MultiplyInt64 and one AddInt64 per byte, the digit found
// through a 256-entry table (a byte outside the alphabet counts as -1); the
// ten decimal digits go to the linear decimal reader instead. ConvertBase:
// one DivModInt64 per output digit, quotient and remainder together, on a
// pool copy of the receiver. Both are quadratic in the length; every 4096
// steps they report how far they are and let the host process pending
// messages.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "bigint/progress.h"
#include "bigint/scratch.h"
#include "bigint/tinteger.h"

namespace bigint {
namespace {

constexpr std::string_view DecimalAlphabet = "0123456789";

// Entry c is 1 + the position of byte c in the alphabet, or 0 when absent; a
// repeated byte keeps its last position (which may pass 2^31).
std::array<int64_t, 256> DigitTable(std::string_view alphabet) {
    std::array<int64_t, 256> table{};
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int64_t>(i) + 1;
    return table;
}

}  // namespace

void TInteger::AssignDigits(std::string_view text, std::string_view alphabet) {
    if (alphabet.size() < 2) {
        AssignZero();
        return;
    }
    if (alphabet == DecimalAlphabet) {
        AssignDecimal(text);
        Trim();
        return;
    }
    const std::array<int64_t, 256> table = DigitTable(alphabet);
    const auto base = static_cast<int64_t>(alphabet.size());
    AssignZero();  // keeps the receiver's radix, as AssignDecimal does
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if ((i & YieldMask) == 0) Yield(GrowingProgress(i - 1, text.size()));
        MultiplyInt64(base);
        AddInt64(table[static_cast<unsigned char>(text[i - 1])] - 1);
    }
    Trim();
}

std::string TInteger::ConvertBase(std::string_view alphabet) const {
    std::string result;
    if (alphabet.size() < 2 || Sign < 0) return result;
    if (IsZero()) return std::string(1, alphabet[0]);
    const auto base = static_cast<int64_t>(alphabet.size());
    // Two digits of head-room over the estimate: it rounds down, and the top
    // digit of a D-digit decimal may add one more.
    result.reserve(static_cast<std::size_t>(DigitCount() / std::log10(static_cast<double>(base))) + 2);
    const Scratch value(*this, LimbBase);
    const auto startLimbs = static_cast<std::size_t>(value->LimbCount());
    for (std::size_t count = 1; value->IsPositive(); ++count) {
        int64_t digit = 0;
        value->DivModInt64(base, digit);
        result.push_back(alphabet[static_cast<std::size_t>(digit)]);
        if ((count & YieldMask) == 0)
            Yield(ShrinkingProgress(static_cast<std::size_t>(value->LimbCount()), startLimbs));
    }
    std::reverse(result.begin(), result.end());
    return result;
}

}  // namespace bigint
