// Text to chunks, one pass each, linear in the text.
//
// Digit by digit: a power-of-two base with no byte outside its alphabet is
// plain bit fields; otherwise each chunk of k bytes (the top one shorter) is
// read by Horner's rule twice at once, into the sum P of its non-negative
// digits and the sum N of the weights of its -1 digits, so that the chunk's
// value is P - N; a borrow carries into the next chunk, keeping every chunk in
// 0 .. Q - 1, and a borrow out of the top chunk means a negative value.
// Decimal (the lenient rules of TInteger::AssignDecimal, without the
// integer): one pass finds the first non-zero digit, counts the digits from
// there and notes any "-"; a second packs them into chunks of 10^19, eight
// bytes at a time where eight digits stand in a row (decimal_swar.h). Leading
// zeros cost no chunk, and every count is a size_t: the text may hold more
// digits than an integer's limb count allows.
#include "conversion/digit_reading.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <optional>

#include "bigint/limbs/checks.h"
#include "bigint/limbs/radix.h"
#include "bigint/limbs/worker_threads.h"
#include "bigint/progress.h"
#include "conversion/array_arithmetic.h"
#include "conversion/conversion_threads.h"
#include "conversion/decimal_swar.h"
#include "conversion/fresh_arrays.h"
#include "conversion/nineteen_digits.h"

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

// A power-of-two base, 2^twos: a chunk's digits are bit fields, so Horner's
// rule is shifts and ors. Returns false, with the chunks half written, when
// a byte is not in the alphabet (its digit -1 needs the borrows of the
// general reader).
bool ReadPowerOfTwoChunks(std::string_view text, const std::array<int64_t, 256>& table, const ChunkRadix& radix,
                          std::vector<uint64_t>& chunks) {
    const auto digits = static_cast<std::size_t>(radix.digits);
    const int shift = radix.twos / radix.digits;
    // Chunk c is text[size - (c + 1) digits .. size - c digits), the top one
    // shorter: the chunks are independent, read in pieces side by side.
    PieceValues<int64_t> seen(PieceCount(chunks.size()));  // the or of every digit: negative once a -1 is among them
    ForEachPiece(chunks.size(), [&](std::size_t index, std::size_t first, std::size_t last) {
        int64_t any = 0;
        std::size_t end = text.size() - first * digits;
        for (std::size_t c = first; c < last; ++c) {
            const std::size_t begin = end >= digits ? end - digits : 0;
            uint64_t bits = 0;
            std::size_t i = begin;
            // Four digits joined off the chain, then one shift into the chunk.
            for (; i + 4 <= end; i += 4) {
                const int64_t d0 = table[static_cast<unsigned char>(text[i])];
                const int64_t d1 = table[static_cast<unsigned char>(text[i + 1])];
                const int64_t d2 = table[static_cast<unsigned char>(text[i + 2])];
                const int64_t d3 = table[static_cast<unsigned char>(text[i + 3])];
                any |= d0 | d1 | d2 | d3;
                const uint64_t four = (static_cast<uint64_t>(d0) << (3 * shift)) |
                                      (static_cast<uint64_t>(d1) << (2 * shift)) |
                                      (static_cast<uint64_t>(d2) << shift) | static_cast<uint64_t>(d3);
                bits = (bits << (4 * shift)) | four;
            }
            for (; i < end; ++i) {
                const int64_t digit = table[static_cast<unsigned char>(text[i])];
                any |= digit;
                bits = (bits << shift) | static_cast<uint64_t>(digit);
            }
            chunks[c] = bits;
            end = begin;
        }
        seen[index] = any;
    });
    for (std::size_t index = 0; index < PieceCount(chunks.size()); ++index)
        if (seen[index] < 0) return false;
    return true;
}

constexpr uint64_t DecimalBase = 10;
// The decimal reader yields once per stride of this many bytes.
constexpr std::size_t YieldStrideBytes = std::size_t{1} << 16;
// The first pass looks for the first non-zero digit a stride at a time.
constexpr std::size_t ScanStrideBytes = 64;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

struct DecimalCensus {
    std::size_t firstDigit = 0;  // the position of the first non-zero digit
    std::size_t digits = 0;      // the digits from there on
    bool minus = false;
};

// Counts of bytes in text[begin .. end), eight at a time.
struct ByteCounts {
    std::size_t digits = 0;
    std::size_t nonZeroDigits = 0;
    std::size_t minus = 0;
};

// The top bit of each byte of `bytes` that lies in low .. high (both below
// 0x80), every other bit clear. Exact byte by byte: of the low seven bits
// s, s + 0x80 - low stays below 0x100 and 0x80 + high - s above 0, so no
// carry or borrow crosses a byte.
uint64_t BytesBetween(uint64_t bytes, uint8_t low, uint8_t high) {
    const uint64_t seven = bytes & EveryByte(0x7f);
    const uint64_t atLeast = seven + EveryByte(static_cast<uint8_t>(0x80 - low));
    const uint64_t atMost = EveryByte(static_cast<uint8_t>(0x80 + high)) - seven;
    return atLeast & atMost & ~bytes & EveryByte(0x80);
}

// How many bytes of BytesBetween's result are marked: a byte of ones summed
// into the top byte (at most 8, no carry out of any byte).
std::size_t MarkedBytes(uint64_t marks) { return static_cast<std::size_t>(((marks >> 7) * EveryByte(1)) >> 56); }

// nonZero: whether the non-zero digits are counted too (the census from the
// first digit on needs only the digits and the minus signs, and eight
// digits in a row, the common case, hold no minus sign).
template <bool nonZero>
ByteCounts CountBytes(std::string_view text, std::size_t begin, std::size_t end) {
    ByteCounts counts;
    std::size_t i = begin;
    if constexpr (!nonZero) {
        // Sixteen digits in a row, in lanes where there are any.
        while (i + 16 <= end && SixteenDigits(text.data() + i)) {
            counts.digits += 16;
            i += 16;
        }
    }
    for (; i + 8 <= end; i += 8) {
        const uint64_t bytes = LoadEightBytes(text.data() + i);
        const uint64_t digits = BytesBetween(bytes, '0', '9');
        if constexpr (nonZero) {
            counts.nonZeroDigits += MarkedBytes(BytesBetween(bytes, '1', '9'));
        } else if (digits == EveryByte(0x80)) {
            counts.digits += 8;
            continue;
        }
        counts.digits += MarkedBytes(digits);
        counts.minus += MarkedBytes(BytesBetween(bytes, '-', '-'));
    }
    for (; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        counts.digits += static_cast<unsigned char>(byte - '0') < 10 ? 1 : 0;
        counts.nonZeroDigits += static_cast<unsigned char>(byte - '1') < 9 ? 1 : 0;
        counts.minus += byte == '-' ? 1 : 0;
    }
    return counts;
}

// The first non-zero digit and whether a "-" stands before it; the digits
// from there on are left to count.
DecimalCensus FindFirstDigit(std::string_view text) {
    DecimalCensus census;
    // Most texts open with it.
    if (!text.empty() && static_cast<unsigned char>(text[0] - '1') < 9) return census;
    std::size_t position = 0;
    for (; position < text.size(); position += ScanStrideBytes) {
        const ByteCounts counts =
            CountBytes<true>(text, position, std::min(text.size(), position + ScanStrideBytes));
        census.minus |= counts.minus > 0;
        if (counts.nonZeroDigits > 0) break;
    }
    while (position < text.size() && static_cast<unsigned char>(text[position] - '1') >= 9) ++position;
    census.firstDigit = position;
    return census;
}

// The digits of a whole decimal chunk (10^19).
constexpr std::size_t WholeChunk = 19;

// Fills chunks from the top down, Horner's rule within each chunk: the top
// chunk takes its share of the digits, every other chunk exactly perChunk.
class DecimalChunkReader {
public:
    // The first chunk it completes goes at end[-1] (the next lower one at
    // end[-2], ...) once `wanted` more digits have come.
    DecimalChunkReader(uint64_t* end, std::size_t wanted, std::size_t perChunk)
        : next_(end), wanted_(wanted), perChunk_(perChunk) {
        assert(perChunk == WholeChunk);
    }

    // The digits taken since the last chunk was completed, as a number.
    uint64_t Partial() const { return chunk_; }

    // The digits of text[begin .. end) and of up to seven bytes beyond it;
    // returns the position after the last byte read.
    std::size_t Read(std::string_view text, std::size_t begin, std::size_t end) {
        const char* byte = text.data() + begin;
        const char* const stop = text.data() + end;
        const char* const last = text.data() + text.size();
        while (byte < stop) {
            if (wanted_ == WholeChunk && static_cast<std::size_t>(last - byte) >= WholeChunk && TakeWholeChunk(byte)) {
                byte += WholeChunk;
                continue;
            }
            if (wanted_ >= 8 && last - byte >= 8) {
                const uint64_t eight = LoadEightBytes(byte);
                if (EightDigits(eight)) {
                    Take(EightDigitValue(eight), EighthPower, 8);
                    byte += 8;
                    continue;
                }
            }
            if (IsDigit(*byte)) Take(static_cast<uint64_t>(*byte - '0'), DecimalBase, 1);
            ++byte;
        }
        return static_cast<std::size_t>(byte - text.data());
    }

private:
    static constexpr uint64_t EighthPower = 100000000;

    bool TakeWholeChunk(const char* byte) {
        uint64_t value = 0;
        if (!NineteenDigits(byte, value)) return false;
        *--next_ = value;
        return true;
    }

    void Take(uint64_t digits, uint64_t weight, std::size_t count) {
        chunk_ = chunk_ * weight + digits;  // below 10^19 < 2^64: at most perChunk digits
        wanted_ -= count;
        if (wanted_ == 0) {
            *--next_ = chunk_;
            chunk_ = 0;
            wanted_ = perChunk_;
        }
    }

    uint64_t* next_;
    uint64_t chunk_ = 0;
    std::size_t wanted_;
    std::size_t perChunk_;
};

}  // namespace

ChunkedValue ReadDigits(std::string_view text, std::string_view alphabet) {
    const std::array<int64_t, 256> table = DigitTable(alphabet);
    ChunkedValue value;
    value.radix = ChunkRadixOf(alphabet.size());
    const uint64_t base = value.radix.base;
    const auto digits = static_cast<std::size_t>(value.radix.digits);
    ResizeFresh(value.chunks, (text.size() + digits - 1) / digits);
    if (value.radix.IsPowerOfTwo() && ReadPowerOfTwoChunks(text, table, value.radix, value.chunks)) {
        Trim(value.chunks);
        return value;
    }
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

// The decimal reader on several threads: the bytes from the first digit on
// in pieces (ForEachPiece's), first each piece's digits counted, side by
// side, then each piece read side by side into the chunks its digits fall
// in, a batch of pieces at a time with a yield on the calling thread
// between batches. A chunk that spans pieces is written by the piece that
// completes it with the value of its own digits only; the digits before
// them, from the pieces before, are added in on the calling thread.
class DecimalPieces {
public:
    static constexpr std::size_t PiecesPerBatch = 1024;

    DecimalPieces(std::string_view text, std::size_t firstByte)
        : text_(text), first_(firstByte), bytes_(text.size() - firstByte), pieces_(PieceCount(bytes_)) {}

    // Counts each piece's digits; the census of the bytes from the first digit on.
    ByteCounts Count() {
        PieceValues<ByteCounts> counts(PieceCount(bytes_));
        ForEachPiece(bytes_, [&, text = text_.substr(first_)](std::size_t index, std::size_t begin, std::size_t end) {
            const ByteCounts piece = CountBytes<false>(text, begin, end);
            counts[index] = piece;
            pieces_[index].digits = piece.digits;
        });
        ByteCounts all;
        for (std::size_t index = 0; index < pieces_.size(); ++index) {
            all.digits += counts[index].digits;
            all.minus += counts[index].minus;
        }
        return all;
    }

    void Read(std::vector<uint64_t>& chunks, std::size_t topDigits) {
        chunks_ = chunks.data();
        chunkCount_ = chunks.size();
        topDigits_ = topDigits;
        std::size_t digitsBefore = 0;
        for (Piece& piece : pieces_) {
            piece.firstDigit = digitsBefore;
            digitsBefore += piece.digits;
        }
        const std::size_t batchBytes = PiecesPerBatch * ParallelUnits();
        for (std::size_t batch = 0; batch < bytes_; batch += batchBytes) {
            const std::size_t size = std::min(batchBytes, bytes_ - batch);
            const std::size_t firstPiece = batch / ParallelUnits();
            ForEachPiece(size, [&](std::size_t index, std::size_t begin, std::size_t end) {
                ReadPiece(pieces_[firstPiece + index], first_ + batch + begin, first_ + batch + end);
            });
            bigint::Yield(bigint::LinearProgress(batch + size, bytes_));
        }
        JoinPieces();
    }

private:
    struct Piece {
        std::size_t digits = 0;
        std::size_t firstDigit = 0;  // the digits before it (from the first digit)
        uint64_t partial = 0;        // its digits after the last chunk it completed
    };

    // Chunks are counted from the top: the top one holds topDigits_ digits.
    std::size_t ChunkFromTop(std::size_t digit) const {
        return digit < topDigits_ ? 0 : 1 + (digit - topDigits_) / WholeChunk;
    }
    std::size_t ChunkStart(std::size_t chunk) const { return chunk == 0 ? 0 : topDigits_ + (chunk - 1) * WholeChunk; }
    std::size_t ChunkEnd(std::size_t chunk) const { return topDigits_ + chunk * WholeChunk; }

    void ReadPiece(Piece& piece, std::size_t begin, std::size_t end) const {
        if (piece.digits == 0) return;
        const std::size_t chunk = ChunkFromTop(piece.firstDigit);
        DecimalChunkReader reader(chunks_ + chunkCount_ - chunk, ChunkEnd(chunk) - piece.firstDigit, WholeChunk);
        // The reader reads no further than the piece's end.
        reader.Read(text_.substr(0, end), begin, end);
        piece.partial = reader.Partial();
    }

    // Adds to each chunk that spans pieces the digits it has before the
    // piece that completed it.
    void JoinPieces() const {
        uint64_t open = 0;  // the digits of the chunk still open, as a number
        std::size_t openDigits = 0;
        for (const Piece& piece : pieces_) {
            if (piece.digits == 0) continue;
            const std::size_t end = piece.firstDigit + piece.digits;
            const std::size_t chunk = ChunkFromTop(piece.firstDigit);
            if (openDigits > 0 && ChunkEnd(chunk) <= end) {
                // The piece completed the open chunk with its own digits.
                const std::size_t own = ChunkEnd(chunk) - piece.firstDigit;
                chunks_[chunkCount_ - 1 - chunk] += open * PowerOfTen(own);
                openDigits = 0;
            }
            if (openDigits > 0) {
                // All the piece's digits fall in the open chunk.
                open = open * PowerOfTen(piece.digits) + piece.partial;
                openDigits += piece.digits;
                continue;
            }
            open = piece.partial;
            openDigits = end - ChunkStart(ChunkFromTop(end));
        }
        assert(openDigits == 0);
    }

    // 10^digits for fewer digits than a whole chunk's.
    static uint64_t PowerOfTen(std::size_t digits) {
        BASELORE_ASSERT(digits < WholeChunk);
        return static_cast<uint64_t>(bigint::PowerOfTen(static_cast<int>(digits)));
    }

    std::string_view text_;
    std::size_t first_;
    std::size_t bytes_;
    std::vector<Piece> pieces_;
    uint64_t* chunks_ = nullptr;
    std::size_t chunkCount_ = 0;
    std::size_t topDigits_ = 0;
};

// The digits of text[firstByte ..) into chunks, on the calling thread, a
// yield after each stride.
void ReadDecimalInStrides(std::string_view text, std::size_t firstByte, std::vector<uint64_t>& chunks,
                          std::size_t topDigits) {
    DecimalChunkReader reader(chunks.data() + chunks.size(), topDigits, WholeChunk);
    for (std::size_t position = firstByte; position < text.size();) {
        position = reader.Read(text, position, std::min(text.size(), position + YieldStrideBytes));
        if (text.size() - firstByte > YieldStrideBytes)
            bigint::Yield(bigint::LinearProgress(position - firstByte, text.size() - firstByte));
    }
}

ChunkedValue ReadDecimal(std::string_view text) {
    ChunkedValue value;
    value.radix = ChunkRadixOf(DecimalBase);
    const auto perChunk = static_cast<std::size_t>(value.radix.digits);
    DecimalCensus census = FindFirstDigit(text);
    // On several threads the digits are counted piece by piece, as the
    // pieces will read them.
    std::optional<DecimalPieces> pieces;
    if (bigint::WorkerThreads() > 1 && PieceCount(text.size()) > 1) pieces.emplace(text, census.firstDigit);
    const ByteCounts rest = pieces ? pieces->Count() : CountBytes<false>(text, census.firstDigit, text.size());
    census.digits = rest.digits;
    census.minus |= rest.minus > 0;
    value.negative = census.minus && census.digits > 0;
    if (census.digits == 0 || value.negative) return value;
    ResizeFresh(value.chunks, (census.digits + perChunk - 1) / perChunk);
    const std::size_t topDigits = census.digits - (value.chunks.size() - 1) * perChunk;
    if (pieces)
        pieces->Read(value.chunks, topDigits);
    else
        ReadDecimalInStrides(text, census.firstDigit, value.chunks, topDigits);
    return value;
}

}  // namespace conversion
