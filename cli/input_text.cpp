// Input validation and the canonical form of the value read.
//
// PrepareInput: one pass that finds the first non-digit (a case-insensitive
// look-up in a 256-entry table) and lowers letters in place, then one erase of
// the surrounding whitespace. CanonicalDigits models the engine's readers
// without its arithmetic: base 10 keeps the digits; other bases take digit
// values in -1 .. base - 1 and propagate borrows from the lowest digit up,
// after which every digit is in 0 .. base - 1 and a borrow out of the top
// digit means the value is negative.
#include "cli/input_text.h"

#include <array>
#include <cstddef>
#include <cstdio>

#include "cli/alphabet.h"

namespace cli {
namespace {

constexpr int NotADigit = -1;

bool IsAsciiWhitespace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Entry c: the value of byte c as a digit of base (letters in either case), or NotADigit.
std::array<int, 256> DigitValues(int base) {
    std::array<int, 256> values;
    values.fill(NotADigit);
    const std::string_view alphabet = DigitAlphabet(base);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        const auto byte = static_cast<unsigned char>(alphabet[i]);
        values[byte] = static_cast<int>(i);
        if (IsTextBase(base) && byte >= 'a' && byte <= 'z') values[byte - 'a' + 'A'] = static_cast<int>(i);
    }
    return values;
}

// 'c' for a printable byte, \xHH for any other (and for the quote and backslash).
std::string DescribeByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\'' && c != '\\') return std::string("'") + c + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}

std::string NotADigitMessage(char c, std::size_t offset, int base) {
    return "byte " + DescribeByte(c) + " at offset " + std::to_string(offset) + " is not a digit of base " +
           std::to_string(base);
}

std::string WithoutLeadingZeros(std::string digits, char zero) {
    const std::size_t first = digits.find_first_not_of(zero);
    if (first == std::string::npos) return std::string(1, zero);
    digits.erase(0, first);
    return digits;
}

std::string CanonicalDecimal(std::string_view text) {
    std::string digits;
    bool minus = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits.push_back(c);
        minus = minus || c == '-';
    }
    digits = WithoutLeadingZeros(std::move(digits), '0');
    return minus && digits != "0" ? std::string() : digits;
}

// Digits of value -1 .. base - 1 brought into 0 .. base - 1 by borrowing.
std::string CanonicalByBorrows(std::string_view text, int base) {
    const std::array<int, 256> values = DigitValues(base);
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

PreparedInput PrepareInput(std::string raw, int base, bool lenient) {
    if (!IsTextBase(base)) {
        if (raw.empty()) return {{}, "the input is empty"};
        return {std::move(raw), {}};
    }
    std::size_t begin = 0;
    std::size_t end = raw.size();
    while (begin < end && IsAsciiWhitespace(raw[begin])) ++begin;
    while (end > begin && IsAsciiWhitespace(raw[end - 1])) --end;
    if (begin == end) return {{}, raw.empty() ? "the input is empty" : "the input holds only whitespace"};
    const std::array<int, 256> values = DigitValues(base);
    for (std::size_t i = begin; i < end; ++i) {
        if (!lenient && values[static_cast<unsigned char>(raw[i])] == NotADigit)
            return {{}, NotADigitMessage(raw[i], i, base)};
        raw[i] = LowerCase(raw[i]);
    }
    raw.erase(end);
    raw.erase(0, begin);
    return {std::move(raw), {}};
}

std::string CanonicalDigits(std::string_view text, int base) {
    if (text.empty()) return {};
    return base == DecimalBase ? CanonicalDecimal(text) : CanonicalByBorrows(text, base);
}

}  // namespace cli
