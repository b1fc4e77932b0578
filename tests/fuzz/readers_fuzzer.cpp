// Differential fuzzing of the readers and the alphabet conversions against
// plainly written models on GMP, at the radix the program runs at.
//
// An input is a settings byte (lanes on or off), an input and an output
// alphabet (a standard one, or 0 .. 256 bytes taken from the input, repeats
// allowed), a text mode and the text: its bytes as they are, or mapped into
// the input alphabet (all of them, or all but a few left as strays). Checked:
// AssignDecimal and ToDecimalString against the lenient decimal model;
// AssignDigits and ConvertBase against the digit model (a byte outside the
// alphabet is -1, a repeated byte counts at its last position); ConvertToBase,
// ConvertToBase2 and ConvertFast against the same model with a repeated byte
// at its first position, and ConvertFast byte for byte against ConvertToBase
// (with leaves of a few units when the input asks, so that its levels join
// even at these sizes).
// Every routine is quadratic, so the text is capped at MaxValueBits of value.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bigint/limbs/lanes.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"
#include "conversion/convert_fast.h"
#include "conversion/leaf_sizes.h"
#include "tests/engine/alphabets.h"
#include "tests/engine/checks.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/reference_readers.h"
#include "tests/fuzz/fuzz_harness.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using bigint::TInteger;
using enginetest::Mpz;
using enginetest::Occurrence;
using fuzz::Require;
using fuzz::RunBalanced;

// 2048 bits (617 decimal digits, 124 limbs, at most 2048 output digits)
// keep each input to milliseconds under the sanitizers, and are still long
// enough for the lane passes (16 limbs) and the table remainder (64 limbs).
constexpr double MaxValueBits = 2048;
constexpr double BitsPerLimbAbove = 17;  // 100000 < 2^17
static_assert(MaxValueBits >= 64 * BitsPerLimbAbove, "a capped text still reaches 64 limbs");
constexpr std::size_t MaxTextBytes = 2000;

std::string DecodeAlphabet(fuzz::FuzzInput& input) {
    switch (input.Byte() % 8) {
        case 0: return std::string(enginetest::Base10);
        case 1: return std::string(enginetest::Base2);
        case 2: return std::string(enginetest::Base16);
        case 3: return enginetest::Base256();
        case 4: return std::string(enginetest::Base36);
        default: return std::string(input.Bytes(input.Word() % 257));
    }
}

// Mode 0 keeps the bytes; mode 1 maps every byte to a digit of the alphabet;
// modes 2 and 3 map all bytes below 0xf0 and keep the others as strays.
std::string DecodeText(fuzz::FuzzInput& input, std::string_view alphabet) {
    const uint8_t mode = input.Byte() % 4;
    const double bitsPerByte = alphabet.size() < 2 ? 8 : std::log2(static_cast<double>(alphabet.size()));
    const auto limit = std::min(MaxTextBytes, static_cast<std::size_t>(MaxValueBits / bitsPerByte));
    std::string text(input.Bytes(limit));
    if (mode == 0 || alphabet.empty()) return text;
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (mode == 1 || byte < 0xf0) c = alphabet[byte % alphabet.size()];
    }
    return text;
}

// The byte after the text picks ConvertFast's leaf sizes: 0, as for any
// input that ends first, keeps the defaults; any other gives leaves of 1 to
// 8 chunks and 1 to 8 words, deep trees for a text of a few hundred bytes.
conversion::ScopedLeafSizes DecodeLeaves(fuzz::FuzzInput& input) {
    const uint8_t byte = input.Byte();
    if (byte == 0) return {conversion::ChunkLeafSize(), conversion::WordLeafSize()};
    return {std::size_t{1} + (byte & 7u), std::size_t{1} + (byte >> 3 & 7u)};
}

// The digits of a non-negative value in alphabet, most significant first;
// zero is the first byte. Divides by the largest power of the base that
// fits 64 bits, so that the model stays fast for long values.
std::string DigitsIn(const Mpz& value, std::string_view alphabet) {
    const unsigned long base = alphabet.size();
    unsigned long chunk = base;
    int chunkDigits = 1;
    while (chunk <= ~0UL / base) {
        chunk *= base;
        ++chunkDigits;
    }
    std::string reversed;
    Mpz rest = value;
    while (rest.Sign() != 0) {
        unsigned long part = mpz_tdiv_q_ui(rest.get(), rest.get(), chunk);
        for (int digit = 0; digit < chunkDigits && (part != 0 || rest.Sign() != 0); ++digit) {
            reversed += alphabet[part % base];
            part /= base;
        }
    }
    if (reversed.empty()) reversed = alphabet.substr(0, 1);
    return {reversed.rbegin(), reversed.rend()};
}

// What every alphabet conversion writes for a value: nothing for a negative
// value or an alphabet of fewer than two bytes.
std::string ExpectedText(const Mpz& value, std::string_view alphabet) {
    if (alphabet.size() < 2 || value.Sign() < 0) return {};
    return DigitsIn(value, alphabet);
}

// ToDecimalString's form: an optional "-", then the digits, with a
// separator before every group of three from the right when grouped.
std::string ExpectedDecimal(const Mpz& value, bool grouped) {
    const std::string digits = enginetest::Abs(value).ToString();
    std::string text = value.Sign() < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

void RequireSameText(const char* operation, const std::string& actual, const std::string& expected) {
    if (actual == expected) return;
    const auto difference = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    fuzz::Finding(operation, std::to_string(actual.size()) + " bytes, expected " + std::to_string(expected.size()) +
                                 ", first difference at byte " +
                                 std::to_string(difference.first - actual.begin()));
}

void CheckDecimalText(std::string_view text) {
    const Mpz expected = enginetest::ReferenceDecimal(text);
    TInteger value(7);
    RunBalanced("AssignDecimal", [&] { value.AssignDecimal(text); });
    Require(enginetest::Matches(value, expected), "AssignDecimal");
    for (const uint8_t flag : {0, 1}) {
        std::string written = "stale";
        RunBalanced("ToDecimalString", [&] { value.ToDecimalString(flag, written); });
        RequireSameText("ToDecimalString", written, ExpectedDecimal(expected, flag == 1));
    }
}

void CheckOwnAlphabets(std::string_view text, std::string_view in, std::string_view out) {
    const Mpz expected = in.size() < 2               ? Mpz()
                         : in == enginetest::Base10 ? enginetest::ReferenceDecimal(text)
                                                    : enginetest::ReferenceDigits(text, in, Occurrence::Last);
    TInteger value(7);
    RunBalanced("AssignDigits", [&] { value.AssignDigits(text, in); });
    Require(enginetest::Matches(value, expected), "AssignDigits");
    std::string written;
    RunBalanced("ConvertBase", [&] { written = value.ConvertBase(out); });
    RequireSameText("ConvertBase", written, ExpectedText(expected, out));
    Require(enginetest::Matches(value, expected), "ConvertBase changed its receiver");
}

void CheckConversions(std::string_view text, std::string_view in, std::string_view out) {
    const bool nothing = text.empty() || in.size() < 2 || out.size() < 2;
    const Mpz digitValue = in.size() < 2 ? Mpz() : enginetest::ReferenceDigits(text, in, Occurrence::First);
    const Mpz value = in == enginetest::Base10 ? enginetest::ReferenceDecimal(text) : digitValue;
    std::string converted;
    RunBalanced("ConvertToBase", [&] { converted = conversion::ConvertToBase(text, in, out); });
    RequireSameText("ConvertToBase", converted, nothing ? "" : ExpectedText(value, out));
    std::string convertedDigitByDigit;
    RunBalanced("ConvertToBase2", [&] { convertedDigitByDigit = conversion::ConvertToBase2(text, in, out); });
    RequireSameText("ConvertToBase2", convertedDigitByDigit, nothing ? "" : ExpectedText(digitValue, out));
    // The two differ only where ConvertToBase takes its decimal shortcut.
    if (in != enginetest::Base10)
        RequireSameText("ConvertToBase2 against ConvertToBase", convertedDigitByDigit, converted);
    std::string fast;
    RunBalanced("ConvertFast", [&] { fast = conversion::ConvertFast(text, in, out); });
    RequireSameText("ConvertFast against ConvertToBase", fast, converted);
}

std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += Digits[byte >> 4];
        hex += Digits[byte & 15];
    }
    return hex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool started = [] {
        fuzz::StartEngine();
        conversion::CreateWorkIntegers();
        return true;
    }();
    (void)started;
    fuzz::FuzzInput input(data, size);
    fuzz::UseLanesFor(input.Byte());
    const std::string in = DecodeAlphabet(input);
    const std::string out = DecodeAlphabet(input);
    const std::string text = DecodeText(input, in);
    const conversion::ScopedLeafSizes leaves = DecodeLeaves(input);
    fuzz::SetContext([&] {
        return std::string(bigint::LanesAvailable() ? "" : "lanes off\n") + "input alphabet (hex) " + Hex(in) + "\noutput alphabet (hex) " + Hex(out) + "\ntext (hex) " + Hex(text) + "\nleaves of " + std::to_string(conversion::ChunkLeafSize()) + " chunks, " + std::to_string(conversion::WordLeafSize()) + " words";
    });
    CheckDecimalText(text);
    CheckOwnAlphabets(text, in, out);
    CheckConversions(text, in, out);
    fuzz::SetContext({});
    return 0;
}
