// ConvertFast: text to text through binary words, multiplications only.
//
// Read (linear): the text becomes chunks of its chunk radix Q (digit_reading).
// In: chunks to binary words (chunks_to_words): regrouped bits for a
// power-of-two base, else divide and conquer, O(M(n) log n).
// Out: a power-of-two base slices the words' bits (linear); any other base b
// goes to radix limbs of radix b^k < 2^32 by divide and conquer
// (words_to_radix_limbs), O(M(n) log n), each radix limb then giving k digits
// (digit_writing).
// Each stage frees its input before the next starts where it can (the text
// too, when the caller hands it over). Progress
// and yields come from the two divide-and-conquer stages (level_join.h),
// each given a share of the bar by its rough cost. On several threads the
// reading, the leaves and joins of both divide-and-conquer stages and the
// writing run in pieces side by side; the stage boundaries, reports and
// yields stay on the calling thread.
#include "conversion/convert_fast.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bigint/platform.h"
#include "conversion/chunks_to_words.h"
#include "conversion/decimal_pairs.h"
#include "conversion/digit_radix.h"
#include "conversion/digit_reading.h"
#include "conversion/words_to_radix_limbs.h"

namespace conversion {
namespace {

// Radix limbs of radix b^k < 2^32 need b < 2^32.
constexpr std::size_t LargestBase = std::numeric_limits<uint32_t>::max();
// Shares of the progress bar: reading the text (linear: the decimal reader
// reports its own progress inside it) takes a sliver; writing a decimal
// costs about twice as much as reading one (ConvertFast/hex_to_dec against
// dec_to_hex); regrouping bits is free.
constexpr double TextShare = 0.02;
constexpr double InShareOfBoth = 0.35;

double InShare(std::string_view inAlphabet, std::string_view outAlphabet) {
    if (PowerOfTwoExponent(inAlphabet.size()) != 0) return 0.0;
    if (PowerOfTwoExponent(outAlphabet.size()) != 0) return 1.0;
    return InShareOfBoth;
}

// The end of a stage: a report and a yield, so that even a conversion with
// no divide-and-conquer stage (power of two to power of two) lets the
// host in.
void StageDone(double fraction) {
    bigint::ReportProgress(fraction);
    bigint::ProcessMessages();
}

ChunkedValue ReadText(std::string_view text, std::string_view alphabet) {
    const bigint::ProgressSpan reading(0.0, TextShare);
    return alphabet == DecimalDigits ? ReadDecimal(text) : ReadDigits(text, alphabet);
}

// True when the text has no value to read: the empty result. Throws for
// an alphabet too long for the radix limbs.
bool NothingToRead(std::string_view text, std::string_view inAlphabet, std::string_view outAlphabet) {
    if (text.empty() || inAlphabet.size() < 2 || outAlphabet.size() < 2) return true;
    if (inAlphabet.size() > LargestBase || outAlphabet.size() > LargestBase)
        throw std::length_error("ConvertFast: an alphabet longer than 2^32 - 1 bytes");
    return false;
}

// The stages after the reading.
std::string ConvertChunks(ChunkedValue value, std::string_view inAlphabet, std::string_view outAlphabet) {
    StageDone(TextShare);
    if (value.negative) return {};
    if (value.chunks.empty()) return std::string(1, outAlphabet[0]);
    const double middle = TextShare + (1.0 - TextShare) * InShare(inAlphabet, outAlphabet);
    std::vector<uint64_t> words;
    {
        const bigint::ProgressSpan in(TextShare, middle);
        words = ChunksToWords(std::move(value.chunks), value.radix);
    }
    StageDone(middle);
    std::string result;
    {
        const bigint::ProgressSpan out(middle, 1.0);
        result = WordsToAlphabet(std::move(words), outAlphabet);
    }
    StageDone(1.0);
    return result;
}

}  // namespace

std::string ConvertFast(std::string_view text, std::string_view inAlphabet, std::string_view outAlphabet) {
    if (NothingToRead(text, inAlphabet, outAlphabet)) return {};
    return ConvertChunks(ReadText(text, inAlphabet), inAlphabet, outAlphabet);
}

std::string ConvertFastTakingText(std::string&& text, std::string_view inAlphabet, std::string_view outAlphabet) {
    if (NothingToRead(text, inAlphabet, outAlphabet)) {
        std::string().swap(text);
        return {};
    }
    ChunkedValue value = ReadText(text, inAlphabet);
    std::string().swap(text);
    return ConvertChunks(std::move(value), inAlphabet, outAlphabet);
}

}  // namespace conversion
