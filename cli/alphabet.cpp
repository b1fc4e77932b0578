// The digit alphabets: a prefix of the 36 text digits, or all 256 bytes.
#include "cli/alphabet.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace cli {
namespace {

// Both kinds of alphabet are views of static storage, so no caller owns or frees one;
// DigitAlphabet picks by base, and the table of raw bytes is filled on the first call for base
// 256.
constexpr std::string_view TextDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
static_assert(TextDigits.size() == MaxTextBase);

const std::array<char, RawBase>& EveryByte() {
    static const std::array<char, RawBase> bytes = [] {
        std::array<char, RawBase> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<char>(static_cast<unsigned char>(i));
        return all;
    }();
    return bytes;
}

}  // namespace

bool IsTextBase(int base) { return base >= MinTextBase && base <= MaxTextBase; }

bool IsSupportedBase(int base) { return IsTextBase(base) || base == RawBase; }

std::string_view DigitAlphabet(int base) {
    assert(IsSupportedBase(base));
    // The length is passed explicitly because byte 0 is itself a digit here; a view made from the
    // pointer alone would stop there and be empty.
    if (base == RawBase) return {EveryByte().data(), EveryByte().size()};
    return TextDigits.substr(0, static_cast<std::size_t>(base));
}

}  // namespace cli
