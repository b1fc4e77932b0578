// Radix limbs or words to text, each one pass from the least significant
// digit, filling a text sized exactly beforehand from the right: linear. A
// radix limb below the top one gives exactly k digits, leading zeros
// included; a power-of-two digit is the next slice of a window of bits the
// words are streamed through (or, for a width that divides 64, cut from
// each word in turn). Bases up to 16 write two digits per division, from a
// table of digit pairs. Every digit's place is known beforehand, so the
// radix limbs (or digits) are written in pieces side by side
// (conversion_threads.h).
#include "conversion/digit_writing.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "bigint/limbs/reciprocal.h"
#include "conversion/array_arithmetic.h"
#include "conversion/conversion_threads.h"
#include "conversion/decimal_pairs.h"
#include "conversion/fresh_arrays.h"
#include "conversion/nibble_digits.h"

namespace conversion {
namespace {

// Digits two at a time for bases up to this (a table of base^2 pairs, built
// per call for any alphabet but the decimal one, whose table is built in).
// threshold: kind=crossover unit=base rows=none
constexpr uint64_t LargestPairedBase = 16;

// The reciprocals of 10 and 100 made at compile time: decimal text, the
// common output, then costs no 128-bit division per call.
constexpr bigint::Reciprocal TenReciprocal(10);
constexpr bigint::Reciprocal HundredReciprocal(100);

bigint::Reciprocal ReciprocalOf(uint64_t divisor) {
    return divisor == 10 ? TenReciprocal : divisor == 100 ? HundredReciprocal : bigint::Reciprocal(divisor);
}

// Every two-digit string of an alphabet, indexed by its value.
class DigitPairs {
public:
    explicit DigitPairs(std::string_view alphabet) : square_(ReciprocalOf(alphabet.size() * alphabet.size())) {
        if (alphabet == DecimalDigits) {
            pairs_ = DecimalPairs.data();
            return;
        }
        const std::size_t base = alphabet.size();
        for (std::size_t high = 0; high < base; ++high)
            for (std::size_t low = 0; low < base; ++low) {
                built_[2 * (high * base + low)] = alphabet[high];
                built_[2 * (high * base + low) + 1] = alphabet[low];
            }
        pairs_ = built_;
    }
    DigitPairs(const DigitPairs&) = delete;
    DigitPairs& operator=(const DigitPairs&) = delete;

    // The `digits` digits of value, leading zeros included, ending just
    // before `end`; returns where they begin.
    char* Write(uint64_t value, std::size_t digits, char* end) const {
        for (; digits >= 2; digits -= 2) {
            const uint64_t quotient = square_.Quotient(value);
            end -= 2;
            std::memcpy(end, &pairs_[2 * square_.Remainder(value, quotient)], 2);
            value = quotient;
        }
        if (digits == 1) *--end = pairs_[2 * value + 1];  // pair 0v ends in digit v
        return end;
    }

private:
    bigint::Reciprocal square_;
    const char* pairs_ = nullptr;
    char built_[2 * LargestPairedBase * LargestPairedBase];
};

// One digit at a time, for any base.
class SingleDigits {
public:
    SingleDigits(std::string_view alphabet, const bigint::Reciprocal& base) : alphabet_(alphabet), base_(base) {}

    char* Write(uint64_t value, std::size_t digits, char* end) const {
        for (; digits > 0; --digits) {
            const uint64_t quotient = base_.Quotient(value);
            *--end = alphabet_[base_.Remainder(value, quotient)];
            value = quotient;
        }
        return end;
    }

private:
    std::string_view alphabet_;
    const bigint::Reciprocal& base_;
};

// Each radix limb below the top one gives exactly perRadixLimb digits.
template <typename Writer>
void WriteRadixLimbs(const uint32_t* radixLimbs, std::size_t count, std::size_t perRadixLimb,
                     std::size_t topDigits, const Writer& writer, std::string& text) {
    ForEachPiece(count - 1, [&](std::size_t, std::size_t first, std::size_t end) {
        char* place = text.data() + text.size() - first * perRadixLimb;
        for (std::size_t i = first; i < end; ++i) place = writer.Write(radixLimbs[i], perRadixLimb, place);
    });
    writer.Write(radixLimbs[count - 1], topDigits, text.data() + topDigits);
}

// A digit width that divides 64: each word below the top one gives exactly
// 64 / Width digits, and no digit straddles two words.
template <unsigned Width>
void WriteWholeWords(const uint64_t* words, std::size_t count, std::string_view alphabet, std::string& text) {
    constexpr uint64_t mask = (uint64_t{1} << Width) - 1;
    constexpr std::size_t perWord = 64 / Width;
    ForEachPiece(count - 1, [&](std::size_t, std::size_t first, std::size_t end) {
        char* place = text.data() + text.size() - first * perWord;
        if constexpr (Width == 4) {
            WriteNibbleWords(words + first, end - first, alphabet, place);
            return;
        }
        for (std::size_t i = first; i < end; ++i) {
            uint64_t word = words[i];
            for (std::size_t d = 0; d < perWord; ++d, word >>= Width) *--place = alphabet[word & mask];
        }
    });
    char* place = text.data() + text.size() - (count - 1) * perWord;
    for (uint64_t word = words[count - 1]; place > text.data(); word >>= Width) *--place = alphabet[word & mask];
}

// Any width: the words stream through a window of bits; digit j (from the
// lowest) is bits j * width onward, so a piece starts its window there.
void WriteStreamedBits(const uint64_t* words, std::size_t count, std::size_t width, std::string_view alphabet,
                       std::string& text) {
    const uint64_t mask = (uint64_t{1} << width) - 1;
    ForEachPiece(text.size(), [&](std::size_t, std::size_t first, std::size_t end) {
        // The bits not yet written, lowest first: fewer than 64 + width of them.
        std::size_t next = first * width / 64;
        const auto offset = static_cast<unsigned>(first * width % 64);
        UInt128 window = words[next++] >> offset;
        std::size_t held = 64 - offset;
        for (std::size_t j = first; j < end; ++j) {
            if (held < width && next < count) {
                window |= UInt128{words[next++]} << held;
                held += 64;
            }
            text[text.size() - 1 - j] = alphabet[static_cast<uint64_t>(window) & mask];
            window >>= width;
            held -= std::min(held, width);
        }
    });
}

}  // namespace

std::string RadixLimbsToText(const uint32_t* radixLimbs, std::size_t count, const OutputRadix& radix,
                        std::string_view alphabet) {
    const bigint::Reciprocal base = ReciprocalOf(radix.base);
    std::size_t topDigits = 0;
    for (uint64_t rest = radixLimbs[count - 1]; rest != 0; rest = base.Quotient(rest)) ++topDigits;
    std::string text;
    ResizeFresh(text, (count - 1) * static_cast<std::size_t>(radix.digits) + topDigits);
    const auto perRadixLimb = static_cast<std::size_t>(radix.digits);
    if (radix.base <= LargestPairedBase)
        WriteRadixLimbs(radixLimbs, count, perRadixLimb, topDigits, DigitPairs(alphabet), text);
    else
        WriteRadixLimbs(radixLimbs, count, perRadixLimb, topDigits, SingleDigits(alphabet, base), text);
    return text;
}

std::string WordsToText(const uint64_t* words, std::size_t count, int bitsPerDigit, std::string_view alphabet) {
    const auto width = static_cast<std::size_t>(bitsPerDigit);
    const std::size_t bits = 64 * (count - 1) + static_cast<std::size_t>(std::bit_width(words[count - 1]));
    std::string text;
    ResizeFresh(text, (bits + width - 1) / width);
    switch (width) {
        case 1: WriteWholeWords<1>(words, count, alphabet, text); break;
        case 2: WriteWholeWords<2>(words, count, alphabet, text); break;
        case 4: WriteWholeWords<4>(words, count, alphabet, text); break;
        case 8: WriteWholeWords<8>(words, count, alphabet, text); break;
        case 16: WriteWholeWords<16>(words, count, alphabet, text); break;
        default: WriteStreamedBits(words, count, width, alphabet, text); break;
    }
    return text;
}

}  // namespace conversion
