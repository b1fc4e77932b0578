// Limbs or words to text, each one pass from the least significant digit,
// filling a text sized exactly beforehand from the right: linear. A radix-R
// limb below the top one gives exactly k digits, leading zeros included; a
// power-of-two digit is the next slice of a window of bits the words are
// streamed through.
#include "conversion/digit_writing.h"

#include <algorithm>
#include <bit>

#include "bigint/limbs/reciprocal.h"
#include "conversion/limb_arithmetic.h"

namespace conversion {

std::string LimbsToText(const uint32_t* limbs, std::size_t count, const LimbRadix& radix,
                        std::string_view alphabet) {
    const bigint::Reciprocal base(radix.base);
    std::size_t topDigits = 0;
    for (uint64_t rest = limbs[count - 1]; rest != 0; rest = base.Quotient(rest)) ++topDigits;
    std::string text((count - 1) * static_cast<std::size_t>(radix.digits) + topDigits, '\0');
    std::size_t position = text.size();
    for (std::size_t i = 0; i < count; ++i) {
        uint64_t rest = limbs[i];
        const std::size_t digits = i + 1 < count ? static_cast<std::size_t>(radix.digits) : topDigits;
        for (std::size_t d = 0; d < digits; ++d) {
            const uint64_t quotient = base.Quotient(rest);
            text[--position] = alphabet[base.Remainder(rest, quotient)];
            rest = quotient;
        }
    }
    return text;
}

std::string WordsToText(const uint64_t* words, std::size_t count, int bitsPerDigit, std::string_view alphabet) {
    const auto width = static_cast<std::size_t>(bitsPerDigit);
    const std::size_t bits = 64 * (count - 1) + static_cast<std::size_t>(std::bit_width(words[count - 1]));
    std::string text((bits + width - 1) / width, '\0');
    const uint64_t mask = (uint64_t{1} << width) - 1;
    // The bits not yet written, lowest first: fewer than 64 + width of them.
    UInt128 window = 0;
    std::size_t held = 0;
    std::size_t next = 0;
    for (std::size_t position = text.size(); position-- > 0;) {
        if (held < width && next < count) {
            window |= UInt128{words[next++]} << held;
            held += 64;
        }
        text[position] = alphabet[static_cast<uint64_t>(window) & mask];
        window >>= width;
        held -= std::min(held, width);
    }
    return text;
}

}  // namespace conversion
