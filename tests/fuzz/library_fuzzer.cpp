// Differential fuzzing of the library's strict entry points (the shared
// library, as programs link it) against a model on GMP: a text is refused
// with std::invalid_argument exactly when the model finds it bad (and a bad
// digit is named at the model's offset), and otherwise every route gives
// GMP's digits: Convert, and DigitsToWords / DigitsToBytes followed by
// WordsToDigits / BytesToDigits.
//
// An input is a mode byte; in base mode two base selectors (0 .. 39, so
// that bases outside 2 .. 36 come up) and a text mode, in alphabet mode two
// alphabets of 0 .. 299 bytes taken from the input (repeats allowed) and a
// text mode; then the text: its bytes as they are, or mapped onto signs and
// digits (base mode, either case) or onto the alphabet's bytes.
#include <gmp.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "baselore/baselore.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr std::size_t MaxTextBytes = 2000;
constexpr std::string_view Digits = "0123456789abcdefghijklmnopqrstuvwxyz";

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "library finding: %s\n", what.c_str());
    std::abort();
}

class Gmp {
public:
    Gmp() { mpz_init(value_); }
    Gmp(const Gmp&) = delete;
    Gmp& operator=(const Gmp&) = delete;
    ~Gmp() { mpz_clear(value_); }
    mpz_ptr get() { return value_; }

private:
    mpz_t value_;
};

// What the model expects: the digits, or the refusal (with the offset of a
// bad digit when that is the reason).
struct Expected {
    std::optional<std::string> digits;
    std::optional<std::size_t> badOffset;
};

// The digits of value (>= 0) in alphabet, by repeated division.
std::string DigitsIn(Gmp& value, std::string_view alphabet) {
    if (mpz_sgn(value.get()) == 0) return std::string(1, alphabet[0]);
    std::string reversed;
    while (mpz_sgn(value.get()) != 0)
        reversed += alphabet[mpz_tdiv_q_ui(value.get(), value.get(), alphabet.size())];
    return {reversed.rbegin(), reversed.rend()};
}

int DigitValue(char c, int base) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const auto at = Digits.find(lower);
    return at != std::string_view::npos && static_cast<int>(at) < base && c != '\0' ? static_cast<int>(at) : -1;
}

Expected BaseModel(std::string_view text, int from, int to) {
    if (from < 2 || from > 36 || to < 2 || to > 36) return {};
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == start) return {};
    Gmp value;
    for (std::size_t i = start; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], from);
        if (digit < 0) return {std::nullopt, i};
        mpz_mul_ui(value.get(), value.get(), static_cast<unsigned long>(from));
        mpz_add_ui(value.get(), value.get(), static_cast<unsigned long>(digit));
    }
    const bool negative = start == 1 && text[0] == '-' && mpz_sgn(value.get()) != 0;
    return {(negative ? "-" : "") + DigitsIn(value, Digits.substr(0, static_cast<std::size_t>(to))), std::nullopt};
}

bool Distinct(std::string_view alphabet) {
    std::array<bool, 256> seen{};
    for (const char c : alphabet) {
        if (seen[static_cast<unsigned char>(c)]) return false;
        seen[static_cast<unsigned char>(c)] = true;
    }
    return true;
}

Expected AlphabetModel(std::string_view text, std::string_view from, std::string_view to) {
    for (const std::string_view alphabet : {from, to})
        if (alphabet.size() < 2 || alphabet.size() > 256 || !Distinct(alphabet)) return {};
    if (text.empty()) return {};
    Gmp value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto digit = from.find(text[i]);
        if (digit == std::string_view::npos) return {std::nullopt, i};
        mpz_mul_ui(value.get(), value.get(), from.size());
        mpz_add_ui(value.get(), value.get(), digit);
    }
    return {DigitsIn(value, to), std::nullopt};
}

// Runs one route: its result must be the model's digits, or its refusal the
// model's.
template <typename Route>
void Check(const char* route, const Expected& expected, Route&& run) {
    std::string result;
    try {
        result = run();
    } catch (const std::invalid_argument& error) {
        if (expected.digits) Finding(std::string(route) + " refused a good text: " + error.what());
        const std::string message = error.what();
        if (expected.badOffset &&
            message.find(" at offset " + std::to_string(*expected.badOffset) + " ") == std::string::npos)
            Finding(std::string(route) + ": the bad digit is at offset " + std::to_string(*expected.badOffset) +
                    ", not as in: " + message);
        return;
    }
    if (!expected.digits) Finding(std::string(route) + " accepted a bad text, giving " + result);
    if (result != *expected.digits) Finding(std::string(route) + " gave " + result + ", not " + *expected.digits);
}

void FuzzBases(fuzz::FuzzInput& input) {
    const int from = input.Byte() % 40;
    const int to = input.Byte() % 40;
    const bool mapped = input.Byte() % 2 == 1;
    std::string text(input.Bytes(MaxTextBytes));
    if (mapped && from >= 2 && from <= 36) {
        const std::string signsAndDigits = "-+" + std::string(Digits.substr(0, static_cast<std::size_t>(from))) +
                                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (char& c : text) c = signsAndDigits[static_cast<unsigned char>(c) % signsAndDigits.size()];
    }
    const Expected expected = BaseModel(text, from, to);
    Check("Convert(bases)", expected, [&] { return baselore::Convert(text, from, to); });
    Check("DigitsToWords + WordsToDigits", expected, [&] {
        const baselore::SignedWords words = baselore::DigitsToWords(text, from);
        return baselore::WordsToDigits(words.magnitude, to, words.negative);
    });
    Check("DigitsToBytes + BytesToDigits", expected, [&] {
        const baselore::SignedBytes bytes = baselore::DigitsToBytes(text, from);
        return baselore::BytesToDigits(bytes.magnitude, to, bytes.negative);
    });
}

void FuzzAlphabets(fuzz::FuzzInput& input) {
    const std::string from(input.Bytes(input.Word() % 300));
    const std::string to(input.Bytes(input.Word() % 300));
    const bool mapped = input.Byte() % 2 == 1;
    std::string text(input.Bytes(MaxTextBytes));
    if (mapped && !from.empty())
        for (char& c : text) c = from[static_cast<unsigned char>(c) % from.size()];
    const Expected expected = AlphabetModel(text, from, to);
    Check("Convert(alphabets)", expected, [&] { return baselore::Convert(text, from, to); });
    Check("DigitsToWords + WordsToDigits (alphabets)", expected, [&] {
        return baselore::WordsToDigits(baselore::DigitsToWords(text, from), to);
    });
    Check("DigitsToBytes + BytesToDigits (alphabets)", expected, [&] {
        return baselore::BytesToDigits(baselore::DigitsToBytes(text, from), to);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    if (input.Byte() % 2 == 0)
        FuzzBases(input);
    else
        FuzzAlphabets(input);
    return 0;
}
