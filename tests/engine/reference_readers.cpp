/*
 * Folds a text into an Mpz one byte at a time, with no failure path: unexpected bytes are skipped
 * or weigh in as -1.
 */
#include "tests/engine/reference_readers.h"

#include <cstdint>
#include <string>

namespace enginetest {

Mpz ReferenceDecimal(std::string_view text) {
    // The leading 0 keeps the string parseable when the text holds no digit.
    std::string digits = "0";
    bool negative = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
        if (c == '-') negative = true;
    }
    const Mpz magnitude(digits);
    return negative ? -magnitude : magnitude;
}

Mpz ReferenceDigits(std::string_view text, std::string_view alphabet, Occurrence occurrence) {
    const Mpz base(static_cast<int64_t>(alphabet.size()));
    Mpz value;
    for (char c : text) {
        const auto position = occurrence == Occurrence::First ? alphabet.find(c) : alphabet.rfind(c);
        // With alphabet "0123456789", "7x" gives 7 * 10 - 1 = 69.
        const int64_t digit = position == std::string_view::npos ? -1 : static_cast<int64_t>(position);
        value = value * base + Mpz(digit);
    }
    return value;
}

}  // namespace enginetest
