// One pass over the text through a 256-entry digit table; the first byte
// that is not a digit ends it with a message naming the byte and its offset
// in the caller's text. Upper-case digits cost a second pass (a lower-case
// copy) only when there are some.
#include "lib/src/checked_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "lib/src/alphabets.h"
#include "lib/src/byte_names.h"

namespace baselore {
namespace {

// Throws at the first byte of digits (which start at offset in the text)
// that has no value.
void CheckDigits(std::string_view digits, std::size_t offset, const DigitValues& values,
                 const std::string& alphabetName) {
    if (digits.empty())
        throw std::invalid_argument(offset == 0 ? "baselore: the text is empty"
                                                : "baselore: the text has a sign but no digits");
    const auto bad = std::find_if(digits.begin(), digits.end(), [&values](char c) {
        return values[static_cast<unsigned char>(c)] == DigitValues::NotADigit;
    });
    if (bad == digits.end()) return;
    const auto at = offset + static_cast<std::size_t>(bad - digits.begin());
    throw std::invalid_argument("baselore: " + ByteName(static_cast<unsigned char>(*bad)) + " at offset " +
                                std::to_string(at) + " is not a digit of " + alphabetName);
}

std::string LowerCase(std::string_view digits) {
    std::string lower(digits);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

CheckedText CheckBaseText(std::string_view text, int base) {
    const std::string_view alphabet = BaseAlphabet(base);
    const bool hasSign = !text.empty() && (text.front() == '-' || text.front() == '+');
    const bool negative = hasSign && text.front() == '-';
    const std::size_t offset = hasSign ? 1 : 0;
    const std::string_view digits = text.substr(offset);
    CheckDigits(digits, offset, DigitValues(alphabet, true), "base " + std::to_string(base));
    const bool folded = base > 10 && std::any_of(digits.begin(), digits.end(),
                                                 [](char c) { return c >= 'A' && c <= 'Z'; });
    return CheckedText(digits, negative, folded ? LowerCase(digits) : std::string());
}

CheckedText CheckAlphabetText(std::string_view text, std::string_view alphabet) {
    CheckDigits(text, 0, DigitValues(alphabet, false), "the alphabet");
    return CheckedText(text, false, std::string());
}

}  // namespace baselore
