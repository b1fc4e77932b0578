// The text syntax of one number, scanned a block at a time so that a reader
// can stop at the first bad byte: ASCII whitespace, an optional sign, under
// --from auto an optional 0x / 0o / 0b prefix, the digits, ASCII whitespace.
// Strict: every byte between is a digit of the base (either letter case).
// Lenient: every byte from the first after the sign (and prefix) to the last
// that is not whitespace is the number's text, for the routine's own reader.
// Letters are lowered in place as they are scanned, since the routines take
// the engine's lower-case alphabet.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace cli {

// --from auto: the base comes from the prefix, decimal without one.
inline constexpr int AutoBase = 0;

struct ScannedNumber {
    std::size_t begin = 0;  // the digits: [begin, end) of the bytes scanned
    std::size_t end = 0;
    bool negative = false;
    int base = 0;           // the base read in (the prefix's under auto)
    std::string error;      // one line, empty when the number may be converted
    bool ok() const { return error.empty(); }
};

class NumberScanner {
public:
    // base: 2 .. 36 or AutoBase. origin: the offset of the first byte in the
    // input, for the messages.
    NumberScanner(int base, bool lenient, std::size_t origin = 0);

    // Scans the next `size` bytes (lowering letters in place); false from the
    // first bad byte on, when Finish says which.
    bool Scan(char* bytes, std::size_t size);
    // The number after its last byte.
    ScannedNumber Finish();

private:
    enum class State { Leading, AfterSign, Zero, Digits, Trailing, Failed };

    void StartDigits(int base, std::size_t at);
    void Fail(char byte, std::size_t at);
    bool ScanDigits(char* bytes, std::size_t size, std::size_t& i);

    bool lenient_;
    std::size_t origin_;
    State state_ = State::Leading;
    std::size_t scanned_ = 0;   // bytes before the current block
    std::size_t trailing_ = 0;  // the first byte after the digits, in Trailing
    char trailingByte_ = 0;
    std::size_t signAt_ = 0;
    std::size_t prefixAt_ = 0;
    bool prefixed_ = false;
    ScannedNumber number_;
    std::array<short, 256> digitValues_{};
};

// 'c' for a printable byte, \xHH for any other (and for the quote and backslash).
std::string DescribeByte(char c);

// The value of byte c as a digit of base (letters in either case), or -1.
std::array<short, 256> DigitValues(int base);

}  // namespace cli
