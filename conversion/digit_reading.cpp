// Text to chunks, one pass each, linear in the text.
//
// Digit by digit: each chunk of k bytes (the top one shorter) is read by
// Horner's rule twice at once, into the sum P of its non-negative digits and
// the sum N of the weights of its -1 digits, so that the chunk's value is
// P - N; a borrow carries into the next chunk, keeping every chunk in
// 0 .. Q - 1, and a borrow out of the top chunk means a negative value.
// Decimal: TInteger::AssignDecimal (the lenient rules), then its limbs are
// packed k to a chunk and the integer is freed.
#include "conversion/digit_reading.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "bigint/tinteger.h"
#include "conversion/limb_arithmetic.h"

namespace conversion {
namespace {

constexpr int64_t NotADigit = -1;

// Entry c is the first position of byte c in the alphabet, or -1.
std::array<int64_t, 256> DigitTable(std::string_view alphabet) {
    std::array<int64_t, 256> table;
    table.fill(NotADigit);
    for (std::size_t i = alphabet.size(); i-- > 0;)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int64_t>(i);
    return table;
}

// chunk := P - N - borrow (mod Q), borrow := whether that went below zero.
// N + borrow <= (Q - 1) / (b - 1) + 1 <= Q, so nothing overflows.
uint64_t SubtractWithBorrow(uint64_t positive, uint64_t negative, uint64_t radix, uint64_t& borrow) {
    const uint64_t subtrahend = negative + borrow;
    borrow = positive < subtrahend ? 1 : 0;
    return borrow ? positive + (radix - subtrahend) : positive - subtrahend;
}

void Trim(std::vector<uint64_t>& chunks) { chunks.resize(TrimmedLength(chunks.data(), chunks.size())); }

}  // namespace

ChunkedValue ReadDigits(std::string_view text, std::string_view alphabet) {
    const std::array<int64_t, 256> table = DigitTable(alphabet);
    ChunkedValue value;
    value.radix = ChunkRadixOf(alphabet.size());
    const uint64_t base = value.radix.base;
    const auto digits = static_cast<std::size_t>(value.radix.digits);
    value.chunks.resize((text.size() + digits - 1) / digits);
    uint64_t borrow = 0;
    std::size_t end = text.size();
    for (uint64_t& chunk : value.chunks) {
        const std::size_t begin = end >= digits ? end - digits : 0;
        uint64_t positive = 0;
        uint64_t negative = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const int64_t digit = table[static_cast<unsigned char>(text[i])];
            positive = positive * base + static_cast<uint64_t>(digit < 0 ? 0 : digit);
            negative = negative * base + (digit < 0 ? 1 : 0);
        }
        chunk = SubtractWithBorrow(positive, negative, value.radix.radix, borrow);
        end = begin;
    }
    value.negative = borrow != 0;
    Trim(value.chunks);
    return value;
}

ChunkedValue ReadDecimal(std::string_view text) {
    ChunkedValue value;
    bigint::TInteger integer;
    integer.AssignDecimal(text);
    value.negative = integer.Sign < 0;
    if (integer.Sign <= 0) return value;
    value.radix = ChunkRadixOf(static_cast<uint64_t>(integer.LimbBase));
    const auto group = static_cast<std::size_t>(value.radix.digits);
    const std::size_t limbs = integer.Limbs.size();
    value.chunks.resize((limbs + group - 1) / group);
    for (std::size_t c = 0; c < value.chunks.size(); ++c) {
        uint64_t chunk = 0;
        for (std::size_t j = std::min(limbs, (c + 1) * group); j-- > c * group;)
            chunk = chunk * value.radix.base + static_cast<uint64_t>(integer.Limbs[j]);
        value.chunks[c] = chunk;
    }
    Trim(value.chunks);
    return value;
}

}  // namespace conversion
