// Chunks of radix Q = odd * 2^twos to binary words.
//
// Q a power of two: the chunks' bits are regrouped into words, linear.
// Otherwise divide and conquer (level_join.h): a leaf runs Horner's rule,
// words := words * Q + chunk from the top chunk down, O(leaf^2) word
// products; a join is low + (high * odd^M) * 2^(twos * M), the power of two
// done as a shift inside the addition, so the cached factor odd^M is
// shorter than Q^M by the factor log(odd) / log(Q) (0.70 for Q = 10^15).
// Every slot holds ceil(bits * units / 64) words: Q^units < 2^(bits * units).
#include "conversion/chunks_to_words.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

#include "bigint/limbs/long_product.h"
#include "bigint/limbs/uint128.h"
#include "bigint/limbs/word_rows.h"
#include "bigint/limbs/worker_threads.h"
#include "conversion/array_arithmetic.h"
#include "conversion/conversion_threads.h"
#include "conversion/fresh_arrays.h"
#include "conversion/level_join.h"

namespace conversion {
namespace {

// The two words above a sweep of words[0 .. length) join them, trimmed.
void AppendTop(uint64_t* words, std::size_t& length, const uint64_t (&top)[2]) {
    if (top[1] != 0) {
        words[length++] = top[0];
        words[length++] = top[1];
    } else if (top[0] != 0) {
        words[length++] = top[0];
    }
}

class BinarySide {
public:
    using Element = uint64_t;
    using Factor = bigint::WordFactor;

    BinarySide(std::vector<uint64_t> chunks, const ChunkRadix& radix)
        : chunks_(std::move(chunks)), radix_(radix), leafUnits_(ChunkLeafSize()) {}

    std::size_t MaxLeafUnits() const { return leafUnits_; }

    std::size_t SlotElements(std::size_t units) const {
        return (static_cast<std::size_t>(radix_.bits) * units + 63) / 64;
    }

    // Horner's rule two chunks at a time, the top one alone when the count
    // is odd. Only the value's words are written, so they stay in the slot.
    void Leaf(std::size_t first, std::size_t count, uint64_t* slot, std::size_t slotElements) const {
        std::size_t c = first + count;
        std::size_t length = 0;
        if (count % 2 != 0) slot[length++] = chunks_[--c];
        for (; c > first; c -= 2) {
            uint64_t top[2];
            bigint::MultiplyAddTwice(slot, length, radix_.radix, chunks_[c - 1], chunks_[c - 2], top);
            AppendTop(slot, length, top);
        }
        std::fill(slot + length, slot + slotElements, uint64_t{0});
    }

    void InputDone() { chunks_ = {}; }

    // odd^units by the leaves' sweep with no chunks to add: two factors
    // of odd a sweep, one to start with when units is odd.
    std::vector<uint64_t> LeafPower(std::size_t units) const {
        std::vector<uint64_t> power(SlotElements(units), 0);
        power[0] = units % 2 != 0 ? radix_.odd : 1;
        std::size_t length = 1;
        for (std::size_t i = units % 2; i < units; i += 2) {
            uint64_t top[2];
            bigint::MultiplyAddTwice(power.data(), length, radix_.odd, 0, 0, top);
            AppendTop(power.data(), length, top);
        }
        power.resize(length);
        return power;
    }

    Factor MakeFactor(const uint64_t* power, std::size_t count, std::size_t maxOther) const {
        return Factor({power, count}, maxOther);
    }

    void MultiplyPlain(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb,
                       uint64_t* product) const {
        bigint::MultiplyWords({a, na}, {b, nb}, {product, na + nb});
    }

    void AddInPlace(const uint64_t* part, std::size_t partCount, uint64_t* out, std::size_t outCount) const {
        [[maybe_unused]] const uint64_t carry = bigint::AddWords({out, outCount}, {part, partCount});
        assert(carry == 0);
    }

    std::size_t ProductOffset(std::size_t blockUnits) const {
        return static_cast<std::size_t>(radix_.twos) * blockUnits / 64;
    }

    void Join(const uint64_t* low, std::size_t lowCount, std::size_t productCount, std::size_t blockUnits,
              uint64_t* out, std::size_t outCount) const {
        AddShiftedWordsInPlace({low, lowCount}, productCount, static_cast<uint64_t>(radix_.twos) * blockUnits,
                               {out, outCount});
    }

private:
    std::vector<uint64_t> chunks_;
    ChunkRadix radix_;
    std::size_t leafUnits_;  // read once: one leaf size for the whole tree
};

// Chunks first .. end - 1 of radix 2^twos into the words from bit
// twos * first on, which must be a word's first bit; returns the bits left
// over above the last whole word (zero when twos * end is one's first bit
// too).
uint64_t RegroupChunks(const uint64_t* chunks, std::size_t first, std::size_t end, int twos, uint64_t* words) {
    std::size_t word = first * static_cast<std::size_t>(twos) / 64;
    UInt128 pending = 0;
    int pendingBits = 0;
    for (std::size_t c = first; c < end; ++c) {
        // pendingBits < 64 and twos <= 63 keep the bits within 128.
        pending |= UInt128{chunks[c]} << pendingBits;
        pendingBits += twos;
        if (pendingBits >= 64) {
            words[word++] = static_cast<uint64_t>(pending);
            pending >>= 64;
            pendingBits -= 64;
        }
    }
    return static_cast<uint64_t>(pending);
}

// Q = 2^twos: chunk i's bits go to bit twos * i onward. On several threads
// in pieces side by side, each of a whole number of periods of chunks (a
// period's bits fill whole words), so that every piece starts on a word of
// its own.
std::vector<uint64_t> RegroupBits(const uint64_t* chunks, std::size_t count, int twos) {
    std::vector<uint64_t> words;
    ResizeFresh(words, (count * static_cast<std::size_t>(twos) + 63) / 64 + 1);
    const std::size_t period = 64 / std::gcd(static_cast<std::size_t>(twos), std::size_t{64});
    const std::size_t piece = (ParallelUnits() + period - 1) / period * period;
    if (ConversionThreads() == 1 || count <= piece) {
        words[count * static_cast<std::size_t>(twos) / 64] = RegroupChunks(chunks, 0, count, twos, words.data());
    } else {
        const std::size_t pieces = (count + piece - 1) / piece;
        bigint::ParallelFor(pieces, 1, [&](std::size_t firstPiece, std::size_t endPiece) {
            for (std::size_t k = firstPiece; k < endPiece; ++k) {
                const std::size_t end = std::min(count, (k + 1) * piece);
                const uint64_t rest = RegroupChunks(chunks, k * piece, end, twos, words.data());
                if (end == count) words[count * static_cast<std::size_t>(twos) / 64] = rest;
            }
        });
    }
    words.resize(TrimmedLength(words.data(), words.size()));
    return words;
}

}  // namespace

std::vector<uint64_t> ChunksToWords(std::vector<uint64_t> chunks, const ChunkRadix& radix) {
    if (radix.IsPowerOfTwo()) return RegroupBits(chunks.data(), chunks.size(), radix.twos);
    const std::size_t count = chunks.size();
    BinarySide side(std::move(chunks), radix);
    return JoinLevels(side, count).ToVector();
}

}  // namespace conversion
