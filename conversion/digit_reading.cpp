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

#include "bigint/progress.h"
#include "conversion/decimal_swar.h"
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

// A power-of-two base, 2^twos: a chunk's digits are bit fields, so Horner's
// rule is shifts and ors. Returns false, with the chunks half written, when
// a byte is not in the alphabet (its digit -1 needs the borrows of the
// general reader).
bool ReadPowerOfTwoChunks(std::string_view text, const std::array<int64_t, 256>& table, const ChunkRadix& radix,
                          std::vector<uint64_t>& chunks) {
    const auto digits = static_cast<std::size_t>(radix.digits);
    const int shift = radix.twos / radix.digits;
    int64_t seen = 0;  // the or of every digit: negative once a -1 is among them
    std::size_t end = text.size();
    for (uint64_t& chunk : chunks) {
        const std::size_t begin = end >= digits ? end - digits : 0;
        uint64_t bits = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const int64_t digit = table[static_cast<unsigned char>(text[i])];
            seen |= digit;
            bits = (bits << shift) | static_cast<uint64_t>(digit);
        }
        chunk = bits;
        end = begin;
    }
    return seen >= 0;
}

constexpr uint64_t DecimalBase = 10;
// The decimal reader yields once per block of this many bytes.
constexpr std::size_t ReadBlockBytes = std::size_t{1} << 16;
// The first pass looks for the first non-zero digit a stretch at a time.
constexpr std::size_t ScanStretch = 64;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

struct DecimalCensus {
    std::size_t firstDigit = 0;  // the position of the first non-zero digit
    std::size_t digits = 0;      // the digits from there on
    bool minus = false;
};

// Counts of bytes in text[begin .. end): each a plain sum of comparisons,
// which the compiler vectorises.
struct ByteCounts {
    std::size_t digits = 0;
    std::size_t nonZeroDigits = 0;
    std::size_t minus = 0;
};

ByteCounts CountBytes(std::string_view text, std::size_t begin, std::size_t end) {
    std::size_t digits = 0;
    std::size_t nonZero = 0;
    std::size_t minus = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        digits += static_cast<unsigned char>(byte - '0') < 10 ? 1 : 0;
        nonZero += static_cast<unsigned char>(byte - '1') < 9 ? 1 : 0;
        minus += byte == '-' ? 1 : 0;
    }
    return {digits, nonZero, minus};
}

DecimalCensus TakeCensus(std::string_view text) {
    DecimalCensus census;
    std::size_t position = 0;
    for (; position < text.size(); position += ScanStretch) {
        const ByteCounts counts = CountBytes(text, position, std::min(text.size(), position + ScanStretch));
        census.minus |= counts.minus > 0;
        if (counts.nonZeroDigits > 0) break;
    }
    while (position < text.size() && static_cast<unsigned char>(text[position] - '1') >= 9) ++position;
    census.firstDigit = position;
    const ByteCounts rest = CountBytes(text, position, text.size());
    census.digits = rest.digits;
    census.minus |= rest.minus > 0;
    return census;
}

// Fills chunks from the top down, Horner's rule within each chunk: the top
// chunk takes its share of the digits, every other chunk exactly perChunk.
class DecimalChunkReader {
public:
    DecimalChunkReader(std::vector<uint64_t>& chunks, std::size_t topDigits, std::size_t perChunk)
        : next_(chunks.data() + chunks.size()), wanted_(topDigits), perChunk_(perChunk) {
        assert(perChunk == WholeChunk);
    }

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
    // A chunk of 10^19 from 19 digit bytes in a row: the groups of eight at
    // 0 and 8 and the last three digits of the group at 11, which overlaps.
    static constexpr std::size_t WholeChunk = 19;
    static constexpr uint64_t LastThree = 1000;

    bool TakeWholeChunk(const char* byte) {
        const uint64_t first = LoadEightBytes(byte);
        const uint64_t second = LoadEightBytes(byte + 8);
        const uint64_t third = LoadEightBytes(byte + 11);
        if (!EightDigits(first) || !EightDigits(second) || !EightDigits(third)) return false;
        *--next_ = (EightDigitValue(first) * EighthPower + EightDigitValue(second)) * LastThree +
                   EightDigitValue(third) % LastThree;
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
    value.chunks.resize((text.size() + digits - 1) / digits);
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

ChunkedValue ReadDecimal(std::string_view text) {
    ChunkedValue value;
    value.radix = ChunkRadixOf(DecimalBase);
    const DecimalCensus census = TakeCensus(text);
    value.negative = census.minus && census.digits > 0;
    if (census.digits == 0 || value.negative) return value;
    const auto perChunk = static_cast<std::size_t>(value.radix.digits);
    value.chunks.resize((census.digits + perChunk - 1) / perChunk);
    DecimalChunkReader reader(value.chunks, census.digits - (value.chunks.size() - 1) * perChunk, perChunk);
    const std::size_t firstByte = census.firstDigit;
    for (std::size_t position = firstByte; position < text.size();) {
        position = reader.Read(text, position, std::min(text.size(), position + ReadBlockBytes));
        if (text.size() - firstByte > ReadBlockBytes)
            bigint::Yield(bigint::LinearProgress(position - firstByte, text.size() - firstByte));
    }
    return value;
}

}  // namespace conversion
