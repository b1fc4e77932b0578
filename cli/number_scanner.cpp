// The scanner: a state per part of the syntax, and in the digits, where
// nearly every byte is, a tight loop over a 256-entry table.
#include "cli/number_scanner.h"

#include <cstdio>

#include "cli/alphabet.h"

namespace cli {
namespace {

bool IsAsciiWhitespace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The base a prefix letter names (after a '0'), or 0.
int PrefixBase(char c) {
    switch (LowerCase(c)) {
    case 'x': return 16;
    case 'o': return 8;
    case 'b': return 2;
    default: return 0;
    }
}

}  // namespace

// Entries start at -1, so a byte outside the alphabet reads as no digit. In a text base a
// lower-case letter also fills its upper-case slot: in base 16 both 'a' and 'A' give 10.
std::array<short, 256> DigitValues(int base) {
    std::array<short, 256> values;
    values.fill(-1);
    const std::string_view alphabet = DigitAlphabet(base);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        const auto byte = static_cast<unsigned char>(alphabet[i]);
        values[byte] = static_cast<short>(i);
        if (IsTextBase(base) && byte >= 'a' && byte <= 'z') values[byte - 'a' + 'A'] = static_cast<short>(i);
    }
    return values;
}

std::string DescribeByte(char c) {
    // Unsigned, so that a byte of 0x80 or more prints as two hex digits instead of a sign-extended
    // int.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\'' && c != '\\') return std::string("'") + c + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}

NumberScanner::NumberScanner(int base, bool lenient, std::size_t origin) : lenient_(lenient), origin_(origin) {
    number_.base = base;
}

// begin == end means no digits yet, which Finish checks; ScanDigits moves only end.
void NumberScanner::StartDigits(int base, std::size_t at) {
    number_.base = base;
    number_.begin = number_.end = at;
    digitValues_ = DigitValues(base);
    state_ = State::Digits;
}

// Positions inside the scanner count from its own first byte; origin_ is added only for messages.
// The base named is the one StartDigits settled, so it is never AutoBase here.
void NumberScanner::Fail(char byte, std::size_t at) {
    number_.error = "byte " + DescribeByte(byte) + " at offset " + std::to_string(origin_ + at) +
                    " is not a digit of base " + std::to_string(number_.base);
    state_ = State::Failed;
}

// The digits from bytes[i] on, until the block ends or the digits do.
bool NumberScanner::ScanDigits(char* bytes, std::size_t size, std::size_t& i) {
    // Lenient text has no bad byte and never leaves Digits. Whitespace moves nothing, so inner
    // blanks are kept and trailing ones fall outside: "12 34 " ends at 5.
    if (lenient_) {
        for (; i < size; ++i) {
            if (IsAsciiWhitespace(bytes[i])) continue;
            bytes[i] = LowerCase(bytes[i]);
            number_.end = scanned_ + i + 1;
        }
        return true;
    }
    for (; i < size; ++i) {
        const char c = bytes[i];
        if (digitValues_[static_cast<unsigned char>(c)] >= 0) {
            bytes[i] = LowerCase(c);
            continue;
        }
        number_.end = scanned_ + i;
        if (!IsAsciiWhitespace(c)) {
            Fail(c, scanned_ + i);
            return false;
        }
        // Whitespace ends the digits but is not yet an error. It is remembered because a later
        // block may show that more text follows.
        trailing_ = scanned_ + i;
        trailingByte_ = c;
        state_ = State::Trailing;
        ++i;
        return true;
    }
    // The digits may go on in the next block, so end is provisional and moves again there.
    number_.end = scanned_ + size;
    return true;
}

bool NumberScanner::Scan(char* bytes, std::size_t size) {
    std::size_t i = 0;
    // A pass may change the state without advancing i; the same byte is then handled again in the
    // new state.
    while (i < size && state_ != State::Failed) {
        const char c = bytes[i];
        const std::size_t at = scanned_ + i;
        switch (state_) {
        case State::Leading:
            if (IsAsciiWhitespace(c)) {
                ++i;
                break;
            }
            if (c == '-' || c == '+') {
                number_.negative = c == '-';
                signAt_ = at;
                state_ = State::AfterSign;
                ++i;
                break;
            }
            [[fallthrough]];
        case State::AfterSign:
            // Under auto a first '0' may open a prefix whose letter arrives in the next block, so
            // the choice waits in Zero. With a fixed base the '0' is an ordinary digit.
            if (number_.base == AutoBase && c == '0') {
                number_.begin = at;
                state_ = State::Zero;
                ++i;
                break;
            }
            StartDigits(number_.base == AutoBase ? DecimalBase : number_.base, at);
            break;
        case State::Zero:
            // For "-0x1F" the letter is at 2, so the prefix is at 1 and the digits are [3, 5) in
            // base 16.
            if (const int base = PrefixBase(c)) {
                prefixed_ = true;
                prefixAt_ = at - 1;
                StartDigits(base, at + 1);
                ++i;
            } else {
                // No prefix: the number starts back at the '0', and the current byte is left for
                // Digits, so "07" is [0, 2) in base 10.
                StartDigits(DecimalBase, number_.begin);
            }
            break;
        case State::Digits:
            if (!ScanDigits(bytes, size, i)) return false;
            break;
        case State::Trailing:
            if (!IsAsciiWhitespace(c)) {
                // The blame falls on the whitespace that broke the number, not on the byte after
                // it: "12 34" reports the space at offset 2.
                Fail(trailingByte_, trailing_);
                return false;
            }
            ++i;
            break;
        case State::Failed:
            break;
        }
    }
    // Added only after the block is done, since every position above is scanned_ + i.
    scanned_ += size;
    return state_ != State::Failed;
}

ScannedNumber NumberScanner::Finish() {
    switch (state_) {
    case State::Leading:
        number_.error = scanned_ == 0 ? "the input is empty" : "the input holds only whitespace";
        break;
    case State::AfterSign:
        number_.error = "the sign at offset " + std::to_string(origin_ + signAt_) + " has no digits after it";
        break;
    // The input ended right after a lone '0', before StartDigits ran, so base and end are set
    // here.
    case State::Zero:
        number_.base = DecimalBase;
        number_.end = number_.begin + 1;
        break;
    case State::Digits:
    case State::Trailing:
        // Only a sign or a prefix can come before no digits.
        if (number_.begin == number_.end)
            number_.error = prefixed_ ? "the prefix at offset " + std::to_string(origin_ + prefixAt_) +
                                            " has no digits after it"
                                      : "the sign at offset " + std::to_string(origin_ + signAt_) +
                                            " has no digits after it";
        break;
    case State::Failed:
        break;
    }
    return number_;
}

}  // namespace cli
