// Binary words to radix limbs of radix R by divide and conquer (level_join.h).
//
// A leaf turns its words into radix limbs two at a time (word_leaves.h), by
// multiplying a fraction by R^2 or, below a few words, by dividing by R^2:
// O(leaf^2) word steps either way. A join is low + high * 2^(64 M) in
// radix R, the power kept in radix limbs and squared level by level, the
// products made by the radix-limb kernel. A block of n words needs at most
// floor(64 n / log2 R) + 2 radix limbs, which covers 2^(64 n) itself and a leaf
// that writes its radix limbs in pairs.
#include "conversion/words_to_radix_limbs.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "bigint/limbs/array_passes.h"
#include "bigint/limbs/long_product.h"
#include "bigint/limbs/worker_threads.h"
#include "conversion/array_arithmetic.h"
#include "conversion/conversion_threads.h"
#include "conversion/digit_writing.h"
#include "conversion/level_join.h"
#include "conversion/word_leaves.h"

namespace conversion {
namespace {

// A sum of at least SideBySideSumUnits * ParallelUnits() radix limbs runs
// in pieces of SumPieceUnits * ParallelUnits() side by side: the joins of
// the levels with fewer pairs than threads and the last join's sums, which
// would otherwise keep one thread busy while the others wait (at 10^9
// digits hex to decimal, 0.37 s of sums on one thread).
// threshold: kind=parallel unit=radix-limbs rows=none
constexpr std::size_t SumPieceUnits = 64;
// threshold: kind=parallel unit=radix-limbs rows=none
constexpr std::size_t SideBySideSumUnits = 8 * SumPieceUnits;

// The places first .. end - 1 of v that it has.
bigint::View<uint32_t> PlacesOf(bigint::View<uint32_t> v, std::size_t first, std::size_t end) {
    const std::size_t begin = std::min(first, v.size());
    return v.subspan(begin, std::min(end, v.size()) - begin);
}

// out := x + y as bigint::AddRadixLimbs (out may start at x or y), long sums
// in pieces side by side: each piece adds from a carry of 0, then the
// carries go up in order, each through the radix limbs of radix - 1 at the
// bottom of the next piece (most stop at its first).
void AddRadixLimbsSideBySide(bigint::View<uint32_t> x, bigint::View<uint32_t> y, uint32_t radix,
                             bigint::WritableView<uint32_t> out) {
    if (bigint::WorkerThreads() == 1 || out.size() < SideBySideSumUnits * ParallelUnits()) {
        bigint::AddRadixLimbs(x, y, radix, out);
        return;
    }
    const std::size_t piece = SumPieceUnits * ParallelUnits();
    const std::size_t pieces = (out.size() + piece - 1) / piece;
    std::vector<uint8_t> carries(pieces);
    bigint::ParallelFor(pieces, 1, [&](std::size_t first, std::size_t end) {
        for (std::size_t k = first; k < end; ++k) {
            const std::size_t begin = k * piece, stop = std::min(out.size(), begin + piece);
            carries[k] = static_cast<uint8_t>(bigint::AddRadixLimbsWithCarry(
                PlacesOf(x, begin, stop), PlacesOf(y, begin, stop), radix, out.subspan(begin, stop - begin), 0));
        }
    });
    // The carry into piece k; a carry through all of a piece joins the
    // piece's own (at most one of the two is 1: the sum of two pieces and a
    // carry is below twice the piece's radix power).
    uint64_t carry = 0;
    for (std::size_t k = 0; k < pieces; ++k) {
        const std::size_t stop = std::min(out.size(), (k + 1) * piece);
        for (std::size_t i = k * piece; carry != 0 && i < stop; ++i) {
            carry = out[i] == radix - 1 ? 1 : 0;
            out[i] = carry != 0 ? 0 : out[i] + 1;
        }
        carry |= carries[k];
    }
    assert(carry == 0);
}

class RadixSide {
public:
    using Element = uint32_t;
    using Factor = bigint::RadixFactor;

    RadixSide(std::vector<uint64_t> words, const OutputRadix& radix)
        : words_(std::move(words)),
          radix_(radix.radix),
          bitsPerRadixLimb_(std::log2(static_cast<double>(radix.radix))),
          leaf_(radix.radix),
          leafUnits_(WordLeafSize()) {}

    std::size_t MaxLeafUnits() const { return leafUnits_; }

    std::size_t SlotElements(std::size_t units) const {
        return static_cast<std::size_t>(64.0 * static_cast<double>(units) / bitsPerRadixLimb_) + 2;
    }

    void Leaf(std::size_t first, std::size_t count, uint32_t* slot, std::size_t slotElements) {
        leaf_.Convert(words_.data() + first, count, slot, slotElements);
    }

    void InputDone() { words_ = {}; }

    // 2^(64 units) by the leaf's faster method (the fraction leaf from a few
    // words on, its scale kept like the leaves' own).
    std::vector<uint32_t> LeafPower(std::size_t units) const {
        std::vector<uint64_t> words(units + 1, 0);
        words[units] = 1;
        std::vector<uint32_t> power(SlotElements(units + 1));
        leaf_.Convert(words.data(), words.size(), power.data(), power.size());
        power.resize(TrimmedLength(power.data(), power.size()));
        return power;
    }

    Factor MakeFactor(const uint32_t* power, std::size_t count, std::size_t maxOther) const {
        return Factor({power, count}, radix_, maxOther);
    }

    void MultiplyPlain(const uint32_t* a, std::size_t na, const uint32_t* b, std::size_t nb,
                       uint32_t* product) const {
        bigint::MultiplyRadixLimbs({a, na}, {b, nb}, radix_, {product, na + nb});
    }

    void AddInPlace(const uint32_t* part, std::size_t partCount, uint32_t* out, std::size_t outCount) const {
        AddRadixLimbsSideBySide({part, partCount}, {out, outCount}, radix_, {out, outCount});
    }

    std::size_t ProductOffset(std::size_t) const { return 0; }

    // In place: each radix limb of the sum needs only the same radix limb
    // of the product. The product's radix limbs above the low block stay as
    // they are, past the first that a carry out of the low block cannot
    // pass (one below R - 1): only the zeros above the product remain.
    void Join(const uint32_t* low, std::size_t lowCount, std::size_t productCount, std::size_t, uint32_t* out,
              std::size_t outCount) const {
        const std::size_t lowLength = TrimmedLength(low, lowCount);
        std::size_t end = lowLength;
        while (end < productCount && out[end] == radix_ - 1) ++end;
        if (productCount == 0 || end >= productCount) {
            AddRadixLimbsSideBySide({low, lowCount}, {out, productCount}, radix_, {out, outCount});
            return;
        }
        // low < R^lowLength and out[end] < R - 1: the sum fits end + 1 radix limbs.
        AddRadixLimbsSideBySide({low, lowLength}, {out, end + 1}, radix_, {out, end + 1});
        std::fill(out + productCount, out + outCount, uint32_t{0});
    }

private:
    // The leaves divide their blocks in place, side by side.
    std::vector<uint64_t> words_;
    uint32_t radix_;
    double bitsPerRadixLimb_;
    RadixLimbLeaf leaf_;
    std::size_t leafUnits_;  // read once: one leaf size for the whole tree
};

JoinedElements<uint32_t> JoinRadixLimbs(std::vector<uint64_t> words, const OutputRadix& radix) {
    const std::size_t count = words.size();
    RadixSide side(std::move(words), radix);
    return JoinLevels(side, count);
}

}  // namespace

std::vector<uint32_t> WordsToRadixLimbs(std::vector<uint64_t> words, const OutputRadix& radix) {
    return JoinRadixLimbs(std::move(words), radix).ToVector();
}

std::string WordsToAlphabet(std::vector<uint64_t> words, std::string_view alphabet) {
    if (const int bits = PowerOfTwoExponent(alphabet.size()))
        return WordsToText(words.data(), words.size(), bits, alphabet);
    const OutputRadix radix = OutputRadixOf(static_cast<uint32_t>(alphabet.size()));
    // The radix limbs read where the last level left them, not copied out.
    const JoinedElements<uint32_t> radixLimbs = JoinRadixLimbs(std::move(words), radix);
    return RadixLimbsToText(radixLimbs.elements.get(), radixLimbs.count, radix, alphabet);
}

}  // namespace conversion
