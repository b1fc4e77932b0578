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
// Decimal: a text of nothing but digits reads as above in the decimal
// alphabet; any other goes through TInteger::AssignDecimal (the lenient
// rules), whose limbs are then packed k to a chunk and the integer freed.
#include "conversion/digit_reading.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

bool AllDecimalDigits(std::string_view text) {
    std::vector<char> clean(PieceCount(text.size()));
    ForEachPiece(text.size(), [&](std::size_t index, std::size_t first, std::size_t end) {
        clean[index] = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first),
                                   text.begin() + static_cast<std::ptrdiff_t>(end),
                                   [](char c) { return c >= '0' && c <= '9'; });
    });
    return std::all_of(clean.begin(), clean.end(), [](char c) { return c != 0; });
}

}  // namespace

ChunkedValue ReadDigits(std::string_view text, std::string_view alphabet) {
    const std::array<int64_t, 256> table = DigitTable(alphabet);
    ChunkedValue value;
    value.radix = ChunkRadixOf(alphabet.size());
    const auto digits = static_cast<std::size_t>(value.radix.digits);
    value.chunks.resize((text.size() + digits - 1) / digits);
    const std::size_t count = value.chunks.size();
    std::vector<uint64_t> borrows(PieceCount(count));
    ForEachPiece(count, [&](std::size_t index, std::size_t first, std::size_t end) {
        borrows[index] = ReadChunks(text, table, value.radix, first, end, value.chunks.data());
    });
    uint64_t borrow = 0;
    for (std::size_t index = 0; index < borrows.size(); ++index) {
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
    if (!text.empty() && AllDecimalDigits(text)) return ReadDigits(text, "0123456789");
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
