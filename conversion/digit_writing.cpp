// Limbs or words to text, each one pass from the least significant digit,
// filling a text sized exactly beforehand from the right: linear. A radix-R
// limb below the top one gives exactly k digits, leading zeros included; a
// power-of-two digit is the next slice of a window of bits the words are
// streamed through. Every digit's place is known beforehand, so the limbs
// (or digits) are written in pieces side by side (conversion_threads.h).
#include "conversion/digit_writing.h"

#include <algorithm>
#include <bit>

#include "bigint/limbs/reciprocal.h"
#include "conversion/conversion_threads.h"
#include "conversion/limb_arithmetic.h"

namespace conversion {

namespace {

// Writes `digits` digits of `limb`, the lowest at text[position - 1].
void WriteLimb(uint64_t limb, std::size_t digits, const bigint::Reciprocal& base, std::string_view alphabet,
               std::string& text, std::size_t position) {
    for (std::size_t d = 0; d < digits; ++d) {
        const uint64_t quotient = base.Quotient(limb);
        text[--position] = alphabet[base.Remainder(limb, quotient)];
        limb = quotient;
    }
}

}  // namespace

std::string LimbsToText(const uint32_t* limbs, std::size_t count, const LimbRadix& radix,
                        std::string_view alphabet) {
    const bigint::Reciprocal base(radix.base);
    std::size_t topDigits = 0;
    for (uint64_t rest = limbs[count - 1]; rest != 0; rest = base.Quotient(rest)) ++topDigits;
    const auto digits = static_cast<std::size_t>(radix.digits);
    std::string text((count - 1) * digits + topDigits, '\0');
    ForEachPiece(count - 1, [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            WriteLimb(limbs[i], digits, base, alphabet, text, text.size() - i * digits);
    });
    WriteLimb(limbs[count - 1], topDigits, base, alphabet, text, topDigits);
    return text;
}

std::string WordsToText(const uint64_t* words, std::size_t count, int bitsPerDigit, std::string_view alphabet) {
    const auto width = static_cast<std::size_t>(bitsPerDigit);
    const std::size_t bits = 64 * (count - 1) + static_cast<std::size_t>(std::bit_width(words[count - 1]));
    std::string text((bits + width - 1) / width, '\0');
    const uint64_t mask = (uint64_t{1} << width) - 1;
    // Digit j (from the lowest) is bits j * width onward.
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
    return text;
}

}  // namespace conversion
