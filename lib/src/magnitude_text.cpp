// Out: a power-of-two base slices the words' bits (linear); any other base
// goes through limbs of a power of the base (divide and conquer, O(M(n) log n)),
// as ConvertFast's own output half does. In: the digits become chunks
// (linear), the chunks words (divide and conquer). Each stage frees its
// input before the next one starts.
#include "lib/src/magnitude_text.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "conversion/chunks_to_words.h"
#include "conversion/digit_reading.h"
#include "conversion/words_to_radix_limbs.h"

namespace baselore {

std::string MagnitudeToDigits(std::vector<std::uint64_t> words, std::string_view alphabet) {
    while (!words.empty() && words.back() == 0) words.pop_back();
    if (words.empty()) return std::string(1, alphabet[0]);
    // A word gives at most 64 digits (base 2).
    if (words.size() > std::numeric_limits<std::size_t>::max() / 64 / 2)
        throw std::length_error("baselore: the digits would not fit in a string");
    return conversion::WordsToAlphabet(std::move(words), alphabet);
}

std::vector<std::uint64_t> DigitsToMagnitude(std::string_view digits, std::string_view alphabet) {
    conversion::ChunkedValue value = conversion::ReadDigits(digits, alphabet);
    if (value.chunks.empty()) return {};
    return conversion::ChunksToWords(std::move(value.chunks), value.radix);
}

}  // namespace baselore
