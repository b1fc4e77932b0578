// The fraction leaf (fraction_leaf.h): x of n words to 2m radix limbs,
// D = R^2 < 2^64 and m the least count with D^m >= 2^(64 n), so x < D^m.
//
// Why every radix limb is right. Write f_k = frac(x / D^(m - k)), the fraction
// after k steps (f_0 = x / D^m); the step k + 1 integer part
// floor(f_k D) is the pair of radix limbs m - 1 - k. Since D^(m - k) f_k is an
// integer, f_k <= 1 - D^-(m - k). The leaf keeps an upper approximation
// f_k + d_k with 0 < d_k < D^-(m - k); then f_k D + D d_k stays below the
// next integer above f_k D (the gap is at least D^-(m - k - 1)), so the
// integer part is exact and the rest is f_(k+1) + D d_k.
// The bound, with F_k = 1 + words(D^(m - k)) words of fraction at step k
// (so 2^(-64 F_k) < 2^-64 D^-(m - k)) and u_k = 2^(-64 F_k) its ulp:
// - start: C = floor(2^(64 P) / D^m) + 1, P = 2n + 2, so
//   x C / 2^(64 P) - x / D^m <= x / 2^(64 P) < 2^(-64 (n + 2)) = u_0
//   (F_0 = n + 2, since D^m has n + 1 words). The short product leaves out
//   partial products worth less than one ulp; the leaf adds two: d_0 < 3 u_0.
// - step j >= 1: the low words a step no longer needs are cut off and one
//   ulp added (the carry D that starts the step), so d_j = D d_(j-1) + r_j
//   with 0 < r_j <= u_j.
// Hence d_k < D^k 3 u_0 + sum_j D^(k - j) u_j < (3 + k) 2^-64 D^-(m - k),
// below D^-(m - k) while 3 + k <= 2^64.
#include "conversion/fraction_leaf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <mutex>
#include <utility>

#include "conversion/array_arithmetic.h"
#include "conversion/word_leaves.h"

namespace conversion {
namespace {

// Steps of the fraction run side by side in one loop, each its own carry
// chain (as the division leaf runs its passes).
constexpr int StepsPerPass = 3;

// D >= 9, so each step takes more than three bits and a leaf makes at most
// 64 n / 3 steps; the error bound needs 3 + steps <= 2^64.
static_assert(64 * FractionLeafMaxWords + 3 <= std::numeric_limits<uint64_t>::max());

// Scales kept by FractionScaleFor, one per slot: the slot of (radix, n) is
// n plus a number of the radix, modulo the slot count, so the lengths of
// one radix never evict each other (the count is above
// FractionLeafMaxWords). A scale of 52 words takes about 1.2 KiB.
// threshold: kind=cache unit=arrays rows=none
constexpr std::size_t CachedScales = 512;
static_assert(CachedScales > FractionLeafMaxWords);

// out[0 .. na + nb - skipped) := the columns from `skipped` up of a * b,
// every partial product a_i b_j with i + j < skipped left out, column by
// column (a three-word sum per column, no pass over out per row). What is
// left out, at most na products below 2^128 in each column below skipped,
// is below na 2^(64 skipped + 128) / (2^64 - 1): for skipped = na - 2 (and
// na < 2^64 - 1), below one ulp of column na (2^(64 na)).
void ShortProduct(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, std::size_t skipped,
                  uint64_t* out) {
    UInt128 sum = 0;   // the column's sum below 2^128 ...
    uint64_t top = 0;  // ... and its third word
    const std::size_t columns = na + nb - 1;
    for (std::size_t column = skipped; column < columns; ++column) {
        const std::size_t firstA = column >= nb ? column - nb + 1 : 0;
        const std::size_t endA = std::min(column + 1, na);
        for (std::size_t i = firstA; i < endA; ++i) {
            const UInt128 product = UInt128{a[i]} * b[column - i];
            sum += product;
            top += sum < product ? 1 : 0;
        }
        out[column - skipped] = static_cast<uint64_t>(sum);
        sum = (sum >> 64) | (UInt128{top} << 64);
        top = 0;
    }
    out[columns - skipped] = static_cast<uint64_t>(sum);
}

// Steps multiplications of fraction[first[0] .. end) by D in one loop, low
// word first: step p multiplies the word step p - 1 has just written, and
// reads only from first[p] up (first[] grows by at most one a step: the
// cut-off words). Each step's carry starts at D, one ulp added; the carry
// out of step p is its integer part, integers[p] (< D by the bound).
template <int Steps>
void MultiplyInSteps(uint64_t* fraction, std::size_t end, const std::size_t (&first)[Steps], uint64_t square,
                     uint64_t (&integers)[Steps]) {
    for (uint64_t& carry : integers) carry = square;
    std::size_t i = first[0];
    // The words the later steps have cut off.
    for (; i < first[Steps - 1]; ++i) {
        uint64_t word = fraction[i];
        for (int p = 0; p < Steps && i >= first[p]; ++p) {
            const UInt128 t = UInt128{word} * square + integers[p];
            word = static_cast<uint64_t>(t);
            integers[p] = static_cast<uint64_t>(t >> 64);
        }
        fraction[i] = word;
    }
    for (; i < end; ++i) {
        uint64_t word = fraction[i];
        for (uint64_t& carry : integers) {
            const UInt128 t = UInt128{word} * square + carry;
            word = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        fraction[i] = word;
    }
}

}  // namespace

FractionScale::FractionScale(uint32_t radix, std::size_t words)
    : radix_(radix), square_(uint64_t{radix} * radix), single_(radix), words_(words) {
    BASELORE_ASSERT(radix >= 3 && (radix & (radix - 1)) != 0);
    BASELORE_ASSERT(words >= 1 && words <= FractionLeafMaxWords);
    // D^j up to the first with n + 1 words: m, and each one's word count.
    std::vector<uint64_t> power{1};
    std::vector<uint32_t> powerWords{1};
    while (power.size() <= words) {
        const uint64_t carry = bigint::MultiplyAddWord(power, square_, 0);
        if (carry != 0) power.push_back(carry);
        powerWords.push_back(static_cast<uint32_t>(power.size()));
    }
    const std::size_t pairs = powerWords.size() - 1;
    std::vector<uint32_t> fractionWords(pairs);
    for (std::size_t k = 0; k < pairs; ++k) fractionWords[k] = 1 + powerWords[pairs - k];
    // C = floor(2^(64 P) / D^m) + 1 by m exact divisions by D. D^m is above
    // 2^(64 n) (D is no power of two), so C < 2^(64 (n + 2)).
    const std::size_t precision = 2 * words + 2;
    std::vector<uint64_t> reciprocal(precision + 1, 0);
    reciprocal[precision] = 1;
    const bigint::WideDivisor divisor(square_);
    std::size_t length = reciprocal.size();
    std::size_t divided = 0;
    for (; divided + 3 <= pairs; divided += 3) {
        uint64_t remainders[3];
        DivideInPasses(reciprocal.data(), length, divisor, remainders);
        length = TrimmedLength(reciprocal.data(), length);
    }
    for (; divided < pairs; ++divided) {
        uint64_t remainder[1];
        DivideInPasses(reciprocal.data(), length, divisor, remainder);
        length = TrimmedLength(reciprocal.data(), length);
    }
    for (uint64_t& word : reciprocal)
        if (++word != 0) break;
    BASELORE_ASSERT(TrimmedLength(reciprocal.data(), reciprocal.size()) <= words + 2);
    reciprocal.resize(words + 2);
    reciprocal_ = std::move(reciprocal);
    fractionWords_ = std::move(fractionWords);
}

void FractionScale::Convert(View<uint64_t> words, WritableView<uint32_t> radixLimbs) const {
    const std::size_t n = words_;
    const std::size_t pairs = Pairs();
    BASELORE_ASSERT(words.size() == n && radixLimbs.size() >= 2 * pairs);
    // x C from column n - 2 up: two columns below the fraction's n + 2
    // words carry into it.
    const std::size_t skipped = n > 2 ? n - 2 : 0;
    const std::size_t fractionCount = n + 2;
    uint64_t scratch[FractionLeafMaxWords + 4];
    ShortProduct(words.data(), n, reciprocal_.data(), reciprocal_.size(), skipped, scratch);
    uint64_t* fraction = scratch + (n - skipped);
    // One ulp up for what the short product left out (the other comes with
    // the first step); the sum stays below 1 by the bound.
    for (std::size_t i = 0; i < fractionCount; ++i)
        if (++fraction[i] != 0) break;

    // An integer part below D is the pair of radix limbs the step stands for.
    const auto put = [&](std::size_t step, uint64_t integer) {
        SplitRadixLimbPair(single_, integer, radixLimbs.data() + 2 * (pairs - 1 - step));
    };
    std::size_t step = 0;
    for (; step + StepsPerPass <= pairs; step += StepsPerPass) {
        std::size_t first[StepsPerPass];
        uint64_t integers[StepsPerPass];
        for (int p = 0; p < StepsPerPass; ++p) first[p] = fractionCount - fractionWords_[step + p];
        MultiplyInSteps(fraction, fractionCount, first, square_, integers);
        for (int p = 0; p < StepsPerPass; ++p) put(step + p, integers[p]);
    }
    for (; step < pairs; ++step) {
        const std::size_t first[1] = {fractionCount - fractionWords_[step]};
        uint64_t integer[1];
        MultiplyInSteps(fraction, fractionCount, first, square_, integer);
        put(step, integer[0]);
    }
    std::fill(radixLimbs.begin() + static_cast<std::ptrdiff_t>(2 * pairs), radixLimbs.end(), uint32_t{0});
}

std::shared_ptr<const FractionScale> FractionScaleFor(uint32_t radix, std::size_t words) {
    struct Cache {
        std::mutex mutex;
        std::array<std::shared_ptr<const FractionScale>, CachedScales> scales;
    };
    static Cache cache;
    // A radix moves its lengths by a multiple of 61 (prime to the slot
    // count), so nearby radices rarely share slots.
    const std::size_t slot = (words + std::size_t{radix % 509} * 61) % CachedScales;
    const auto held = [&]() -> std::shared_ptr<const FractionScale> {
        const std::shared_ptr<const FractionScale>& scale = cache.scales[slot];
        return scale && scale->Radix() == radix && scale->Words() == words ? scale : nullptr;
    };
    {
        const std::lock_guard lock(cache.mutex);
        if (auto found = held()) return found;
    }
    // Built outside the lock (it may throw: nothing is stored then).
    auto made = std::make_shared<const FractionScale>(radix, words);
    const std::lock_guard lock(cache.mutex);
    if (auto found = held()) return found;  // another thread was first
    cache.scales[slot] = made;              // no allocation: cannot throw
    return made;
}

}  // namespace conversion
