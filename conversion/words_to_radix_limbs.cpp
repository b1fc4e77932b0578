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
#include <cmath>
#include <utility>

#include "bigint/limbs/long_product.h"
#include "conversion/array_arithmetic.h"
#include "conversion/digit_writing.h"
#include "conversion/level_join.h"
#include "conversion/word_leaves.h"

namespace conversion {
namespace {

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

    std::vector<uint32_t> LeafPower(std::size_t units) const {
        std::vector<uint64_t> words(units + 1, 0);
        words[units] = 1;
        std::vector<uint32_t> power(SlotElements(units + 1));
        Divide(words.data(), words.size(), power.data(), power.size());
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
        bigint::AddRadixLimbs({part, partCount}, {out, outCount}, radix_, {out, outCount});
    }

    std::size_t ProductOffset(std::size_t) const { return 0; }

    // In place: each radix limb of the sum needs only the same radix limb of the product.
    void Join(const uint32_t* low, std::size_t lowCount, std::size_t productCount, std::size_t, uint32_t* out,
              std::size_t outCount) const {
        bigint::AddRadixLimbs({low, lowCount}, {out, productCount}, radix_, {out, outCount});
    }

private:
    // words[0 .. count) into radixLimbs[0 .. radixLimbCount), every radix limb written; the
    // words end as zero.
    void Divide(uint64_t* words, std::size_t count, uint32_t* radixLimbs, std::size_t radixLimbCount) const {
        leaf_.Divide(words, count, radixLimbs, radixLimbCount);
    }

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
