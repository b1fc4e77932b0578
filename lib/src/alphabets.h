// The digit alphabets the library reads and writes: the standard one of a
// base 2 .. 36, and the caller's own, checked once on entry.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace baselore {

// "0123456789abcdefghijklmnopqrstuvwxyz" cut to base digits.
// Throws std::invalid_argument for a base outside MinBase .. MaxBase.
std::string_view BaseAlphabet(int base);

// Throws std::invalid_argument unless alphabet holds 2 to 256 distinct bytes.
void CheckAlphabet(std::string_view alphabet);

// Byte c's digit value in an alphabet, or NotADigit.
class DigitValues {
public:
    static constexpr int16_t NotADigit = -1;

    // Upper-case letters read as their lower-case digits when foldCase is true.
    DigitValues(std::string_view alphabet, bool foldCase);
    int16_t operator[](unsigned char byte) const { return values_[byte]; }

private:
    std::array<int16_t, 256> values_;
};

}  // namespace baselore
