// A failed allocation while the fraction leaf makes the scale of a new
// length: the leaf converts by division instead, exactly, and the cache
// still makes and keeps that scale afterwards.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "conversion/fraction_leaf.h"
#include "conversion/word_leaves.h"
#include "tests/faults/failing_new.h"

namespace faulttest {
namespace {

constexpr uint32_t DecimalRadix = 1000000000;

// The words' value in radix limbs, limbCount of them, by GMP.
std::vector<uint32_t> GmpLimbs(const std::vector<uint64_t>& words, std::size_t limbCount) {
    mpz_t value;
    mpz_init(value);
    mpz_import(value, words.size(), -1, sizeof(uint64_t), 0, 0, words.data());
    std::vector<uint32_t> limbs(limbCount);
    for (uint32_t& limb : limbs) limb = static_cast<uint32_t>(mpz_tdiv_q_ui(value, value, DecimalRadix));
    mpz_clear(value);
    return limbs;
}

// Each fault point on a length no earlier test in this executable used,
// so that every run builds its scale (a cached one would need no memory).
TEST(RadixLeafFaultsTest, ALeafWhoseScaleCannotBeMadeConvertsByDivision) {
    const conversion::RadixLimbLeaf leaf(DecimalRadix);
    std::mt19937_64 generator(3);
    const auto randomWords = [&](std::size_t count) {
        std::vector<uint64_t> words(count);
        for (uint64_t& word : words) word = generator();
        return words;
    };
    std::size_t count = 150;
    std::size_t allocations = 0;
    {
        const std::vector<uint64_t> words = randomWords(count);
        std::vector<uint64_t> working = words;
        std::vector<uint32_t> limbs(3 * count);
        const AllocationFault counting(0);
        leaf.Convert(working.data(), count, limbs.data(), limbs.size());
        allocations = counting.Count();
        EXPECT_EQ(limbs, GmpLimbs(words, limbs.size()));
    }
    ASSERT_GT(allocations, 0u) << "a new length makes its scale";
    for (std::size_t failAt = 1; failAt <= allocations; ++failAt) {
        ++count;
        ASSERT_LE(count, conversion::FractionLeafMaxWords);
        const std::vector<uint64_t> words = randomWords(count);
        std::vector<uint64_t> working = words;
        std::vector<uint32_t> limbs(3 * count);
        {
            const AllocationFault fault(failAt);
            leaf.Convert(working.data(), count, limbs.data(), limbs.size());
            EXPECT_TRUE(fault.Fired()) << "allocation " << failAt;
        }
        SCOPED_TRACE(testing::Message() << "allocation " << failAt << " of " << allocations << " failed");
        EXPECT_EQ(limbs, GmpLimbs(words, limbs.size()));
        const auto scale = conversion::FractionScaleFor(DecimalRadix, count);
        std::vector<uint32_t> again(3 * count);
        scale->Convert(words, again);
        EXPECT_EQ(again, GmpLimbs(words, again.size()));
    }
}

}  // namespace
}  // namespace faulttest
