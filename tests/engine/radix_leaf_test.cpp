// The leaves of words to radix limbs, against GMP: the fraction leaf and the
// leaf's choice of method, for the limb radix of every base from 3 to 256
// that is not a power of two (and a few larger bases), 1 to 64 words,
// values at the edges of the fraction's bounds; then ConvertFast through
// them at a table of sizes, and the scales' cache from several threads.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "conversion/convert_fast.h"
#include "conversion/digit_radix.h"
#include "conversion/fraction_leaf.h"
#include "conversion/word_leaves.h"
#include "tests/engine/alphabets.h"
#include "tests/engine/gmp_value.h"

namespace enginetest {
namespace {

constexpr std::size_t LongestLeaf = 64;

// The limb radices that reach the leaves: every base that is not a power
// of two has one.
std::vector<uint32_t> LeafRadices() {
    std::set<uint32_t> radices;
    for (uint32_t base = 3; base <= 256; ++base)
        if ((base & (base - 1)) != 0) radices.insert(conversion::OutputRadixOf(base).radix);
    for (const uint32_t base : {257u, 65535u, 65537u, 2147483647u, 4294967295u})
        radices.insert(conversion::OutputRadixOf(base).radix);
    return {radices.begin(), radices.end()};
}

Mpz FromWords(const std::vector<uint64_t>& words) {
    Mpz value;
    mpz_import(value.get(), words.size(), -1, sizeof(uint64_t), 0, 0, words.data());
    return value;
}

// The value (below 2^(64 count)) as count words, least significant first.
std::vector<uint64_t> ToWords(const Mpz& value, std::size_t count) {
    std::vector<uint64_t> words(count, 0);
    std::size_t written = 0;
    mpz_export(words.data(), &written, -1, sizeof(uint64_t), 0, 0, value.get());
    return words;
}

// Empty when the radix limbs are the value's places in the radix (each below it,
// zeros above), else what is wrong.
std::string LimbsMismatch(const std::vector<uint32_t>& limbs, uint32_t radix, const Mpz& expected) {
    Mpz value;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        if (*limb >= radix) return "a limb at or above the radix";
        mpz_mul_ui(value.get(), value.get(), radix);
        mpz_add_ui(value.get(), value.get(), *limb);
    }
    return value == expected ? "" : "value " + Describe(value);
}

bool Below(const Mpz& a, const Mpz& b) { return mpz_cmp(a.get(), b.get()) < 0; }

// Values of `count` words around the bounds the fraction leaf's exactness
// rests on, with D = radix^2: zero and one, all ones, powers of two at the
// top, the largest powers of the radix and of D that fit and their
// neighbours (fractions that come out exact, or one ulp short), and two
// random values.
std::vector<Mpz> EdgeValues(uint32_t radix, std::size_t count, std::mt19937_64& generator) {
    const Mpz limit = Power(2, 64 * count);
    std::vector<Mpz> values{Mpz(0), Mpz(1), limit - Mpz(1), Power(2, 64 * count - 1), Power(2, 64 * (count - 1))};
    Mpz power(1);
    Mpz square(1);
    unsigned long exponent = 0;
    while (true) {
        Mpz next = power * Mpz(radix);
        if (!Below(next, limit)) break;
        power = next;
        if (++exponent % 2 == 0) square = power;
    }
    for (const Mpz& edge : {power, square}) {
        values.insert(values.end(), {edge - Mpz(1), edge});
        if (Below(edge + Mpz(1), limit)) values.push_back(edge + Mpz(1));
    }
    for (int i = 0; i < 2; ++i) {
        std::vector<uint64_t> words(count);
        for (uint64_t& word : words) word = generator();
        values.push_back(FromWords(words));
    }
    return values;
}

TEST(RadixLeafTest, FractionLeafAndTheLeafsChoiceEqualGmpForEveryRadixAndLength) {
    std::mt19937_64 generator(2024);
    for (const uint32_t radix : LeafRadices()) {
        const conversion::RadixLimbLeaf leaf(radix);
        for (std::size_t count = 1; count <= LongestLeaf; ++count) {
            const auto scale = conversion::FractionScaleFor(radix, count);
            ASSERT_EQ(scale->Words(), count);
            // A slot as the divide and conquer sizes it, two radix limbs to spare.
            const std::size_t limbCount = 2 * scale->Pairs() + 2;
            for (const Mpz& value : EdgeValues(radix, count, generator)) {
                const std::vector<uint64_t> words = ToWords(value, count);
                std::vector<uint32_t> fraction(limbCount, ~uint32_t{0});
                scale->Convert(words, fraction);
                std::vector<uint64_t> consumed = words;
                std::vector<uint32_t> chosen(limbCount, ~uint32_t{0});
                leaf.Convert(consumed.data(), count, chosen.data(), chosen.size());
                SCOPED_TRACE(testing::Message() << "radix " << radix << ", " << count << " words, "
                                                << Describe(value));
                EXPECT_EQ(LimbsMismatch(fraction, radix, value), "");
                EXPECT_EQ(chosen, fraction);
            }
        }
    }
}

// Hex texts to bases 3, 7, 10 and 36 around one leaf, a few, and the
// lengths where the blocks change size; a zero word on top of an inner
// block (one hex text ends in many zeros).
TEST(RadixLeafTest, ConvertFastThroughTheLeavesEqualsGmpAtATableOfSizes) {
    std::mt19937_64 generator(17);
    std::uniform_int_distribution<int> digit(0, 15);
    const std::size_t wordDigits = 16;
    std::vector<std::string> texts;
    for (const std::size_t words : {1, 2, 3, 4, 7, 33, 52, 63, 64, 65, 100, 128, 129, 300, 520, 1031}) {
        for (const std::size_t length : {words * wordDigits - 1, words * wordDigits}) {
            std::string text(length, '0');
            for (char& c : text) c = Base16[static_cast<std::size_t>(digit(generator))];
            text[0] = 'f';
            texts.push_back(text);
        }
    }
    texts.push_back("1" + std::string(64 * wordDigits, '0'));
    texts.push_back(std::string(65 * wordDigits, 'f'));
    for (const std::string& text : texts) {
        const Mpz value = GmpValue(text, Base16);
        for (const int base : {3, 7, 10, 36}) {
            const std::string_view out = AlphabetOfBase(base);
            SCOPED_TRACE(testing::Message() << text.size() << " hex digits to base " << base);
            EXPECT_EQ(conversion::ConvertFast(text, Base16, out), GmpDigits(value, out));
        }
    }
}

// Threads asking for the same scales (even rounds) and for different ones
// at once, more of them than the cache has slots, so that scales are
// replaced while others use them; each converts with what it got.
TEST(RadixLeafTest, ScalesFromSeveralThreadsAtOnceConvertExactly) {
    const std::vector<uint32_t> radices = LeafRadices();
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (std::size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&, t] {
            std::mt19937_64 generator(t);
            for (std::size_t round = 0; round < 300; ++round) {
                const std::size_t own = round % 2 == 0 ? 0 : 7 * t + 1;
                const uint32_t radix = radices[(round + own) % radices.size()];
                const std::size_t count = 1 + (13 * round + own) % LongestLeaf;
                const auto scale = conversion::FractionScaleFor(radix, count);
                std::vector<uint64_t> words(count);
                for (uint64_t& word : words) word = generator();
                std::vector<uint32_t> limbs(2 * scale->Pairs());
                scale->Convert(words, limbs);
                if (!LimbsMismatch(limbs, radix, FromWords(words)).empty()) ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const int failed : failures) EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace enginetest
