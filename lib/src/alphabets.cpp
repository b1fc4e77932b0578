// Alphabet checks: a linear pass over at most 256 bytes, with a table of the
// bytes already seen to find a repeated one.
#include "lib/src/alphabets.h"

#include <stdexcept>
#include <string>

#include "baselore/baselore.h"
#include "lib/src/byte_names.h"

namespace baselore {

std::string_view BaseAlphabet(int base) {
    if (base < MinBase || base > MaxBase)
        throw std::invalid_argument("baselore: base " + std::to_string(base) + " is outside 2 .. 36");
    // The view points into a string literal, which lives for the whole program, so the part
    // returned stays valid after the call; base 16 gives "0123456789abcdef".
    constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    return digits.substr(0, static_cast<std::size_t>(base));
}

void CheckAlphabet(std::string_view alphabet) {
    if (alphabet.size() < 2 || alphabet.size() > 256)
        throw std::invalid_argument("baselore: an alphabet needs 2 to 256 bytes, not " +
                                    std::to_string(alphabet.size()));
    std::array<bool, 256> seen{};
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        // Without the unsigned cast, a byte above 0x7f could become a negative index where char is
        // signed.
        const auto byte = static_cast<unsigned char>(alphabet[i]);
        // The offset reported is that of the second occurrence: "abca" fails at offset 3.
        if (seen[byte])
            throw std::invalid_argument("baselore: the alphabet repeats " + ByteName(byte) + " at offset " +
                                        std::to_string(i));
        seen[byte] = true;
    }
}

DigitValues::DigitValues(std::string_view alphabet, bool foldCase) {
    // Zero is a real digit value, so unused entries need the marker instead.
    values_.fill(NotADigit);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        const auto byte = static_cast<unsigned char>(alphabet[i]);
        values_[byte] = static_cast<int16_t>(i);
        // Folding overwrites the upper-case entry, so it suits only alphabets without upper-case
        // digits of their own.
        if (foldCase && byte >= 'a' && byte <= 'z') values_[byte - 'a' + 'A'] = static_cast<int16_t>(i);
    }
}

}  // namespace baselore
