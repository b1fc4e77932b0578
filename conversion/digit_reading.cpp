// Text to chunks, one pass each, linear in the text.
//
// Digit by digit: each chunk of k bytes (the top one shorter) is read by
// Horner's rule twice at once, into the sum P of its non-negative digits and
// the sum N of the weights of its -1 digits, so that the chunk's value is
// P - N; a borrow carries into the next chunk, keeping every chunk in
// 0 .. Q - 1, and a borrow out of the top chunk means a negative value.
// The chunks are read in pieces side by side (conversion_threads.h), each
// piece's borrow then carried into the next on the calling thread: a
// borrow out of a piece needs P < N there, and then the piece's chunks are
// not all zero, so a borrow carried in stops inside it and at most one
// borrow leaves any piece.
// Decimal: a text of nothing but digits reads into chunks of 10^19, eight
// digits at a time by word arithmetic (the digit test in the same pass);
// any other goes through TInteger::AssignDecimal (the lenient rules), whose
// limbs are then packed k to a chunk and the integer freed.
#include "conversion/digit_reading.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

#include "bigint/limbs/worker_threads.h"
#include "bigint/tinteger.h"
#include "conversion/conversion_threads.h"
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

// chunks[first .. end) from their digits of the text, a borrow of zero
// carried in; returns the borrow out of chunk end - 1.
uint64_t ReadChunks(std::string_view text, const std::array<int64_t, 256>& table, const ChunkRadix& radix,
                    std::size_t first, std::size_t end, uint64_t* chunks) {
    const auto digits = static_cast<std::size_t>(radix.digits);
    uint64_t borrow = 0;
    for (std::size_t c = first; c < end; ++c) {
        const std::size_t top = text.size() - c * digits;
        const std::size_t begin = top >= digits ? top - digits : 0;
        uint64_t positive = 0;
        uint64_t negative = 0;
        for (std::size_t i = begin; i < top; ++i) {
            const int64_t digit = table[static_cast<unsigned char>(text[i])];
            positive = positive * radix.base + static_cast<uint64_t>(digit < 0 ? 0 : digit);
            negative = negative * radix.base + (digit < 0 ? 1 : 0);
        }
        chunks[c] = SubtractWithBorrow(positive, negative, radix.radix, borrow);
    }
    return borrow;
}

// Subtracts a borrow carried into chunks[first .. end); returns the borrow
// that leaves them.
uint64_t CarryBorrowIn(uint64_t* chunks, std::size_t first, std::size_t end, uint64_t radix) {
    for (std::size_t c = first; c < end; ++c) {
        if (chunks[c] != 0) {
            --chunks[c];
            return 0;
        }
        chunks[c] = radix - 1;
    }
    return 1;
}

// Eight digit bytes at once, the first the most significant: their value,
// or NotEightDigits when a byte is not a decimal digit. Little-endian
// words: the first byte is the lowest (the form for other byte orders goes
// a byte at a time).
constexpr uint64_t NotEightDigits = ~uint64_t{0};

uint64_t EightDigits(const char* bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        // Each byte in '0' .. '9' (0x30 .. 0x39): its high nibble is 3, and
        // adding 6 leaves it 3.
        const uint64_t high = word & 0xF0F0F0F0F0F0F0F0u;
        const uint64_t carried = ((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4;
        if ((high | carried) != 0x3333333333333333u) return NotEightDigits;
        word -= 0x3030303030303030u;
        word = word * 10 + (word >> 8);  // each 16 bits: a pair of digits in the low byte
        return (((word & 0x000000FF000000FFu) * (100 + (uint64_t{1000000} << 32))) +
                (((word >> 16) & 0x000000FF000000FFu) * (1 + (uint64_t{10000} << 32)))) >>
               32;
    } else {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            const auto digit = static_cast<unsigned char>(bytes[i] - '0');
            if (digit > 9) return NotEightDigits;
            value = value * 10 + digit;
        }
        return value;
    }
}

// text[begin .. end) as a number, or NotEightDigits when a byte is not a
// decimal digit; end - begin <= 19.
uint64_t DigitsValue(std::string_view text, std::size_t begin, std::size_t end) {
    uint64_t value = 0;
    for (; (end - begin) % 8 != 0; ++begin) {
        const auto digit = static_cast<unsigned char>(text[begin] - '0');
        if (digit > 9) return NotEightDigits;
        value = value * 10 + digit;
    }
    for (; begin < end; begin += 8) {
        const uint64_t eight = EightDigits(text.data() + begin);
        if (eight == NotEightDigits) return NotEightDigits;
        value = value * 100000000 + eight;
    }
    return value;
}

// A text of decimal digits alone in chunks of 10^19, side by side; nothing
// when some byte is not a digit.
std::optional<ChunkedValue> ReadDecimalDigits(std::string_view text) {
    ChunkedValue value;
    value.radix = ChunkRadixOf(10);
    const auto digits = static_cast<std::size_t>(value.radix.digits);
    value.chunks.resize((text.size() + digits - 1) / digits);
    std::atomic<bool> clean{true};
    ForEachPiece(value.chunks.size(), [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t c = first; c < end; ++c) {
            const std::size_t top = text.size() - c * digits;
            value.chunks[c] = DigitsValue(text, top >= digits ? top - digits : 0, top);
            if (value.chunks[c] == NotEightDigits) {
                clean.store(false, std::memory_order_relaxed);
                return;
            }
        }
    });
    if (!clean.load(std::memory_order_relaxed)) return std::nullopt;
    Trim(value.chunks);
    return value;
}

}  // namespace

ChunkedValue ReadDigits(std::string_view text, std::string_view alphabet) {
    const std::array<int64_t, 256> table = DigitTable(alphabet);
    ChunkedValue value;
    value.radix = ChunkRadixOf(alphabet.size());
    const auto digits = static_cast<std::size_t>(value.radix.digits);
    value.chunks.resize((text.size() + digits - 1) / digits);
    const std::size_t count = value.chunks.size();
    const std::size_t pieces = PieceCount(count);
    PieceValues<uint64_t> borrows(pieces);
    ForEachPiece(count, [&](std::size_t index, std::size_t first, std::size_t end) {
        borrows[index] = ReadChunks(text, table, value.radix, first, end, value.chunks.data());
    });
    uint64_t borrow = 0;
    for (std::size_t index = 0; index < pieces; ++index) {
        const std::size_t first = index * ParallelUnits();
        const std::size_t end = std::min(count, first + ParallelUnits());
        const uint64_t carried = borrow != 0 ? CarryBorrowIn(value.chunks.data(), first, end, value.radix.radix) : 0;
        borrow = borrows[index] | carried;
    }
    value.negative = borrow != 0;
    Trim(value.chunks);
    return value;
}

ChunkedValue ReadDecimal(std::string_view text) {
    if (!text.empty())
        if (std::optional<ChunkedValue> digits = ReadDecimalDigits(text)) return *std::move(digits);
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
