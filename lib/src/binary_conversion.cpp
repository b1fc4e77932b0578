// Binary magnitudes to text and back: the checks of the public entry points,
// then the engine's stages (magnitude_text) under the engine lock, and the
// sign kept beside the magnitude.
#include <utility>

#include "baselore/baselore.h"
#include "lib/src/alphabets.h"
#include "lib/src/byte_words.h"
#include "lib/src/checked_text.h"
#include "lib/src/engine_lock.h"
#include "lib/src/magnitude_text.h"

namespace baselore {
namespace {

// The lock is held until the text is complete, and the words are moved in so that no second copy
// is made.
std::string WordsToText(std::vector<std::uint64_t> words, std::string_view alphabet) {
    const auto lock = LockEngine();
    return MagnitudeToDigits(std::move(words), alphabet);
}

std::string SignedText(std::vector<std::uint64_t> words, int base, bool negative) {
    std::string text = WordsToText(std::move(words), BaseAlphabet(base));
    // Every base alphabet starts with '0', so zero comes back as exactly "0" and never gets a
    // sign.
    if (negative && text != "0") text.insert(0, 1, '-');
    return text;
}

// The digits must have been checked already; nothing here refuses a stray byte.
std::vector<std::uint64_t> TextToWords(std::string_view digits, std::string_view alphabet) {
    const auto lock = LockEngine();
    return DigitsToMagnitude(digits, alphabet);
}

// The engine uses up its input, so it gets a copy and the caller's span stays untouched.
std::vector<std::uint64_t> Copy(std::span<const std::uint64_t> words) { return {words.begin(), words.end()}; }

}  // namespace

std::string WordsToDigits(std::span<const std::uint64_t> words, int base, bool negative) {
    return SignedText(Copy(words), base, negative);
}

std::string BytesToDigits(std::span<const std::uint8_t> bytes, int base, bool negative) {
    return SignedText(BytesToWords(bytes), base, negative);
}

std::string WordsToDigits(std::span<const std::uint64_t> words, std::string_view alphabet) {
    // This comes first because a zero magnitude reads alphabet[0], which an empty alphabet does
    // not have.
    CheckAlphabet(alphabet);
    return WordsToText(Copy(words), alphabet);
}

std::string BytesToDigits(std::span<const std::uint8_t> bytes, std::string_view alphabet) {
    CheckAlphabet(alphabet);
    return WordsToText(BytesToWords(bytes), alphabet);
}

SignedWords DigitsToWords(std::string_view text, int base) {
    // Digits() may view the lower-case copy held inside this object, so it must stay alive through
    // the conversion.
    const CheckedText checked = CheckBaseText(text, base);
    SignedWords value{TextToWords(checked.Digits(), BaseAlphabet(base)), false};
    // Zero has an empty magnitude, so "-0" reads as not negative, while "-ff" in base 16 gives the
    // word 255 and true.
    value.negative = checked.Negative() && !value.magnitude.empty();
    return value;
}

SignedBytes DigitsToBytes(std::string_view text, int base) {
    SignedWords words = DigitsToWords(text, base);
    return SignedBytes{WordsToBytes(words.magnitude), words.negative};
}

std::vector<std::uint64_t> DigitsToWords(std::string_view text, std::string_view alphabet) {
    // The text check does not look for repeated bytes: in the digit table a later one would
    // silently replace the earlier value.
    CheckAlphabet(alphabet);
    const CheckedText checked = CheckAlphabetText(text, alphabet);
    return TextToWords(checked.Digits(), alphabet);
}

std::vector<std::uint8_t> DigitsToBytes(std::string_view text, std::string_view alphabet) {
    return WordsToBytes(DigitsToWords(text, alphabet));
}

}  // namespace baselore
