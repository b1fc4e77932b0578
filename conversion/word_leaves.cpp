// Words to radix limbs of radix R by repeated division by R^2 (< 2^64),
// each remainder giving two radix limbs: O(n^2) steps of a division by an
// invariant divisor (WideDivisor, two multiplications per word). One pass
// is a chain: each word's step waits for the remainder of the word above.
// So the passes go three at a time in one loop, each dividing the quotient
// word of the one before as soon as it is out: independent chains that the
// processor overlaps. Convert hands all but the shortest inputs to the
// fraction leaf, which needs no division on its chain.
#include "conversion/word_leaves.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <new>

#include "conversion/array_arithmetic.h"
#include "conversion/fraction_leaf.h"

namespace conversion {
namespace {

// Passes of the division run side by side. ConvertFast hex_to_dec of 1,000
// digits on core 14 (a loop of calls, the variants alternating three times):
// 12.7-14.5 us with 1 pass, 8.6-9.6 with 2, 9.5-9.8 with 3, 10.2-10.7 with 4;
// two and three are even within the noise.
// threshold: kind=unroll unit=passes rows=ConvertFast/hex_to_dec
constexpr int LeafPasses = 3;

// Decimal output's radix 10^9 and its square, made at compile time.
constexpr uint32_t NineDigits = 1000000000;
constexpr bigint::WideDivisor NineDigitDivisor(NineDigits);
constexpr bigint::WideDivisor EighteenDigitDivisor(uint64_t{NineDigits} * NineDigits);

// The scale this thread used last: the leaves of a level are of one length,
// so each leaf after the first takes the scale with no lock and without
// touching the shared count that other threads' leaves touch too. A failed
// lookup leaves the held scale as it was.
const FractionScale* ThreadScale(uint32_t radix, std::size_t words) {
    thread_local std::shared_ptr<const FractionScale> last;
    if (!last || last->Radix() != radix || last->Words() != words) last = FractionScaleFor(radix, words);
    return last.get();
}

}  // namespace

RadixLimbLeaf::RadixLimbLeaf(uint32_t radix)
    : radix_(radix),
      square_(radix == NineDigits ? EighteenDigitDivisor : bigint::WideDivisor(uint64_t{radix} * radix)),
      single_(radix == NineDigits ? NineDigitDivisor : bigint::WideDivisor(radix)) {}

void RadixLimbLeaf::Convert(uint64_t* words, std::size_t count, uint32_t* radixLimbs,
                            std::size_t radixLimbCount) const {
    // A power-of-two radix (no output of ConvertFast has one) has no
    // fraction leaf: its D^m can be 2^(64 n) itself.
    const bool powerOfTwo = (radix_ & (radix_ - 1)) == 0;
    if (count >= FractionLeafWords && count <= FractionLeafMaxWords && !powerOfTwo) {
        const FractionScale* scale = nullptr;
        try {
            scale = ThreadScale(radix_, count);
        } catch (const std::bad_alloc&) {
            // No memory for a new scale: the division needs none.
        }
        // 2m radix limbs fit every slot the divide and conquer gives (its
        // radixLimbCount covers 2^(64 count)); checked, since the slot size
        // comes from a floating-point logarithm.
        if (scale && 2 * scale->Pairs() <= radixLimbCount) {
            scale->Convert({words, count}, {radixLimbs, radixLimbCount});
            return;
        }
    }
    Divide(words, count, radixLimbs, radixLimbCount);
}

void RadixLimbLeaf::Divide(uint64_t* words, std::size_t count, uint32_t* radixLimbs,
                           std::size_t radixLimbCount) const {
    std::size_t written = 0;
    // A remainder below R^2 is two radix limbs.
    const auto put = [&](uint64_t remainder) {
        SplitRadixLimbPair(single_, remainder, radixLimbs + written);
        written += 2;
    };
    std::size_t length = TrimmedLength(words, count);
    // n words or more: the value is at least 2^(64 (n - 1)) >= R^(2 (n - 1)),
    // so it has at least 2n - 1 radix limbs, and n passes write none beyond
    // the even count that covers them.
    while (length >= LeafPasses) {
        uint64_t remainders[LeafPasses];
        DivideInPasses(words, length, square_, remainders);
        for (const uint64_t remainder : remainders) put(remainder);
        length = TrimmedLength(words, length);
    }
    while (length > 0) {
        uint64_t remainder[1];
        DivideInPasses(words, length, square_, remainder);
        put(remainder[0]);
        length = TrimmedLength(words, length);
    }
    assert(written <= radixLimbCount);
    std::fill(radixLimbs + written, radixLimbs + radixLimbCount, uint32_t{0});
}

}  // namespace conversion
