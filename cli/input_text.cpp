// Input preparation and the canonical form of the value read.
//
// PrepareInput: the scanner's one pass (which finds the first non-digit and
// lowers letters in place), then one erase of what surrounds the digits.
// CanonicalDigits models the engine's readers without its arithmetic:
// SkipNonDigits keeps the digits; MinusOne takes digit values in
// -1 .. base - 1 and propagates borrows from the lowest digit up, after
// which every digit is in 0 .. base - 1 and a borrow out of the top digit
// means the value is negative.
#include "cli/input_text.h"

#include <array>
#include <utility>

#include "cli/alphabet.h"

namespace cli {
namespace {

std::string WithoutLeadingZeros(std::string digits, char zero) {
    const std::size_t first = digits.find_first_not_of(zero);
    if (first == std::string::npos) return std::string(1, zero);
    digits.erase(0, first);
    return digits;
}

std::string CanonicalDecimal(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
    digits = WithoutLeadingZeros(std::move(digits), '0');
    return text.find('-') != std::string_view::npos && digits != "0" ? std::string() : digits;
}

// Digits of value -1 .. base - 1 brought into 0 .. base - 1 by borrowing.
std::string CanonicalByBorrows(std::string_view text, int base) {
    const std::array<short, 256> values = DigitValues(base);
    const std::string_view alphabet = DigitAlphabet(base);
    std::string digits(text.size(), alphabet[0]);
    int borrow = 0;  // 0 or -1
    for (std::size_t i = text.size(); i-- > 0;) {
        int digit = values[static_cast<unsigned char>(text[i])] + borrow;  // -2 .. base - 1
        borrow = 0;
        if (digit < 0) {
            digit += base;
            borrow = -1;
        }
        digits[i] = alphabet[static_cast<std::size_t>(digit)];  // 0 <= digit < base
    }
    // A borrow out of the top: the value is the digits minus base^length, below zero.
    if (borrow != 0) return {};
    return WithoutLeadingZeros(std::move(digits), alphabet[0]);
}

}  // namespace

PreparedInput TakeDigits(std::string bytes, const ScannedNumber& number) {
    if (!number.ok()) return {{}, number.error};
    bytes.erase(number.end);
    bytes.erase(0, number.begin);
    return {std::move(bytes), {}, number.negative, number.base, number.begin};
}

PreparedInput PrepareInput(std::string raw, int base, bool lenient) {
    if (base == RawBase) {
        if (raw.empty()) return {{}, "the input is empty"};
        return {std::move(raw), {}, false, RawBase, 0};
    }
    NumberScanner scanner(base, lenient);
    scanner.Scan(raw.data(), raw.size());
    return TakeDigits(std::move(raw), scanner.Finish());
}

std::string CanonicalDigits(std::string_view text, int base, LenientRule rule) {
    if (text.empty()) return {};
    return base == DecimalBase && rule == LenientRule::SkipNonDigits ? CanonicalDecimal(text)
                                                                       : CanonicalByBorrows(text, base);
}

std::size_t NegativeByte(std::string_view text, int base, LenientRule rule) {
    if (CanonicalDigits(text, base, rule) != "" || text.empty()) return std::string_view::npos;
    if (base == DecimalBase && rule == LenientRule::SkipNonDigits) return text.find('-');
    return text.find_first_not_of(DigitAlphabet(base)[0]);
}

}  // namespace cli
