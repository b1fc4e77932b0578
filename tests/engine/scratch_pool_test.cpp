// The unit-wide radix and the scratch pool: how SetLimbBase picks the radix
// and rebuilds the pool, how the pool grows, and what a release leaves.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"

namespace enginetest {
namespace {

using bigint::ScratchInUse;
using bigint::ScratchPool;
using bigint::TInteger;

// Number of entries after SetLimbBase or StartUp, whatever the pool had grown to before.
constexpr std::size_t FreshPoolSize = 20;
// Compared as a whole string, so the carriage return in the middle is part of what is expected.
const char* const RadixWarning = "Warning - Base value changed,\rall scratchpad variables have been released";

// Every test starts from a fresh pool at radix 100000 and leaves one behind.
class ScratchPoolTest : public EngineTest {
protected:
    // The radix and the pool are process-wide, so a change made by one test would reach the next.
    // The reset sits outside the base fixture's own set-up and tear-down, which therefore enclose
    // just the test body.
    void SetUp() override {
        bigint::SetLimbBase(100000);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        bigint::SetLimbBase(100000);
    }
};

TEST_F(ScratchPoolTest, SetLimbBaseClampsAndPicksAPowerOfTen) {
    struct Case {
        int32_t requested;
        int32_t limbBase;
        int32_t limbDigits;
    };
    // A power of ten p serves requests below 1.1 * p; from there the next power is taken. So 109
    // gives 100 but 110 gives 1000, and 1099 gives 1000 but 1100 gives 10000. Requests under 10
    // end at 10 and large ones at 1000000.
    const Case cases[] = {
        {std::numeric_limits<int32_t>::min(), 10, 1},
        {-5, 10, 1},
        {0, 10, 1},
        {5, 10, 1},
        {10, 10, 1},
        {11, 100, 2},
        {50, 100, 2},
        {99, 100, 2},
        {100, 100, 2},
        {109, 100, 2},
        {110, 1000, 3},
        {999, 1000, 3},
        {1000, 1000, 3},
        {1099, 1000, 3},
        {1100, 10000, 4},
        {10999, 10000, 4},
        {11000, 100000, 5},
        {100000, 100000, 5},
        {109999, 100000, 5},
        {110000, 1000000, 6},
        {999999, 1000000, 6},
        {1000000, 1000000, 6},
        {2000000, 1000000, 6},
        {std::numeric_limits<int32_t>::max(), 1000000, 6},
    };
    for (const auto& [requested, limbBase, limbDigits] : cases) {
        SCOPED_TRACE(requested);
        bigint::SetLimbBase(requested);
        EXPECT_EQ(bigint::DefaultLimbBase, limbBase);
        EXPECT_EQ(bigint::DefaultLimbDigits, limbDigits);
        EXPECT_EQ(ScratchPool.size(), FreshPoolSize);
        EXPECT_EQ(ScratchInUse, 0);
        // Entries carry a radix of their own, so the rebuild has to give each of them the new one.
        for (const auto& entry : ScratchPool) EXPECT_EQ(entry->LimbBase, limbBase);
        EXPECT_EQ(TInteger(7).LimbBase, limbBase);
    }
    // No entry was out during any of these changes, so none of them had a reason to warn.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ScratchPoolTest, StartUpSetsRadix100000AndAPoolOf20AndShutDownReleasesIt) {
    bigint::SetLimbBase(1000);
    // One entry is deliberately left out, to show that ShutDown resets the count and, unlike a
    // radix change, shows no message about it.
    bigint::GetScratchZero();
    bigint::ShutDown();
    EXPECT_TRUE(ScratchPool.empty());
    EXPECT_EQ(ScratchInUse, 0);
    bigint::StartUp();
    EXPECT_EQ(bigint::DefaultLimbBase, 100000);
    EXPECT_EQ(bigint::DefaultLimbDigits, 5);
    EXPECT_EQ(ScratchPool.size(), FreshPoolSize);
    EXPECT_EQ(ScratchInUse, 0);
    // Fresh entries hold a normalised zero, whereas released ones may not.
    for (const auto& entry : ScratchPool) EXPECT_TRUE(HasLimbs(*entry, 0, {0}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ScratchPoolTest, IntegersMadeBeforeARadixChangeKeepTheirRadix) {
    const TInteger before(123456789);
    bigint::SetLimbBase(1000);
    EXPECT_EQ(before.LimbBase, 100000);
    EXPECT_TRUE(HasLimbs(before, 1, {56789, 1234}));
    // The same number made after the change is split in threes instead of fives, so both layouts
    // exist side by side and LimbBase tells which one applies.
    EXPECT_TRUE(HasLimbs(TInteger(123456789), 1, {789, 456, 123}));
}

TEST_F(ScratchPoolTest, PoolGrowsByOneEntryWhenEveryEntryIsOut) {
    std::vector<TInteger*> taken;
    taken.push_back(&bigint::GetScratchInt64(12345));
    // Together with the entry above, these 19 use up the pool exactly; the next take is the first
    // that needs a new entry.
    for (std::size_t i = 1; i < FreshPoolSize; ++i) taken.push_back(&bigint::GetScratchZero());
    EXPECT_EQ(ScratchPool.size(), FreshPoolSize);
    taken.push_back(&bigint::GetScratch(TInteger(-6)));
    EXPECT_EQ(ScratchPool.size(), FreshPoolSize + 1);
    EXPECT_EQ(ScratchInUse, 21);
    // Entries handed out before the growth are still the same objects.
    EXPECT_TRUE(Matches(*taken.front(), Mpz(12345)));
    EXPECT_TRUE(Matches(*taken.back(), Mpz(-6)));
    // The new entry is appended at the end, which keeps the position of an entry equal to the
    // number taken before it.
    EXPECT_EQ(taken.back(), ScratchPool.back().get());
    // Entries go back last taken first, as the pool is a stack. Releasing lowers the count but
    // does not shrink the pool, so the 21st entry stays for later use.
    for (auto entry = taken.rbegin(); entry != taken.rend(); ++entry) bigint::ReleaseScratch(**entry);
    EXPECT_EQ(ScratchPool.size(), FreshPoolSize + 1);
    EXPECT_EQ(ScratchInUse, 0);
}

TEST_F(ScratchPoolTest, GetScratchHandsOutTheNextEntryWithTheValueAsked) {
    const TInteger source = FromDecimal("-98765432109876543210");
    TInteger& copy = bigint::GetScratch(source);
    TInteger& small = bigint::GetScratchInt64(-100000);
    TInteger& zero = bigint::GetScratchZero();
    TInteger& lowest = bigint::GetScratchInt64(std::numeric_limits<int64_t>::min());
    // The next entry is the one at index ScratchInUse, so four takes from an unused pool give
    // indices 0 to 3 in order.
    EXPECT_EQ(&copy, ScratchPool[0].get());
    EXPECT_EQ(&small, ScratchPool[1].get());
    EXPECT_EQ(&zero, ScratchPool[2].get());
    EXPECT_EQ(&lowest, ScratchPool[3].get());
    EXPECT_EQ(ScratchInUse, 4);
    EXPECT_TRUE(Matches(copy, Mpz("-98765432109876543210")));
    EXPECT_TRUE(HasLimbs(small, -1, {0, 1}));
    EXPECT_TRUE(HasLimbs(zero, 0, {0}));
    EXPECT_TRUE(Matches(lowest, Mpz(std::numeric_limits<int64_t>::min())));
    bigint::ReleaseScratch(lowest);
    bigint::ReleaseScratch(zero);
    bigint::ReleaseScratch(small);
    bigint::ReleaseScratch(copy);
}

// Checks the entry on top and gives it back.
void ExpectEntryOnTop(TInteger& entry, const Mpz& value, int32_t limbBase) {
    // The checks come before the release, since releasing cuts the entry to one limb and would
    // destroy the value.
    EXPECT_TRUE(Matches(entry, value));
    EXPECT_EQ(entry.LimbBase, limbBase);
    bigint::ReleaseScratch(entry);
}

TEST_F(ScratchPoolTest, EntriesTakeTheRadixAskedForWhateverTheLastBorrowerLeft) {
    const Mpz value("-98765432109876543210");
    // Radix 1000 differs both from the default 100000 and from the 10 left behind, so each result
    // shows where its radix came from.
    const TInteger source = FromMpz(value, 1000);
    // Before each take, the entry handed out next is left at radix 10.
    auto leaveAtRadix10 = [&] { bigint::ReleaseScratch(bigint::GetScratch(source, 10)); };
    leaveAtRadix10();
    // With no radix given, GetScratch follows its source, so the result is at 1000 and not at the
    // default.
    ExpectEntryOnTop(bigint::GetScratch(source), value, 1000);
    leaveAtRadix10();
    ExpectEntryOnTop(bigint::GetScratch(source, 1000000), value, 1000000);
    leaveAtRadix10();
    // An int64 has no radix to follow, so without an argument the unit-wide default applies.
    ExpectEntryOnTop(bigint::GetScratchInt64(-987654321), Mpz(-987654321), 100000);
    leaveAtRadix10();
    ExpectEntryOnTop(bigint::GetScratchInt64(-987654321, 1000), Mpz(-987654321), 1000);
}

TEST_F(ScratchPoolTest, ReleaseCutsTheEntryOnTopToOneLimb) {
    TInteger& first = bigint::GetScratchInt64(3);
    // A 3001-digit number, 601 limbs at radix 100000, so that the cut to one limb is plain to see.
    TInteger& second = bigint::GetScratch(FromMpz(-Power(10, 3000)));
    bigint::ReleaseScratch(second);
    EXPECT_EQ(ScratchInUse, 1);
    EXPECT_EQ(second.LimbCount(), 1);
    // Release shortens the entry without normalising it: Sign stays -1 over a single 0 limb. A
    // released entry is therefore not a proper zero, and taking one has to set its sign, limbs and
    // radix anew.
    EXPECT_EQ(second.Sign, -1);
    EXPECT_EQ(second.Limbs[0], 0);
    EXPECT_TRUE(HasLimbs(first, 1, {3}));
    bigint::ReleaseScratch(first);
    EXPECT_EQ(ScratchInUse, 0);
}

// Giving back an entry that is not on top breaks the pool's order: a build
// with assertions stops there; without them the entry on top is given back
// whatever the argument names.
TEST_F(ScratchPoolTest, ReleaseOutOfOrderStopsAssertingBuildsAndOtherwiseGivesBackTheTop) {
    TInteger& first = bigint::GetScratchInt64(3);
    TInteger& second = bigint::GetScratch(FromMpz(-Power(10, 3000)));
    // With assertions on, the statement runs in a child process, so the pool here is untouched and
    // both entries are still out. With NDEBUG it runs in this process and really releases the top,
    // which is second.
    EXPECT_DEBUG_DEATH(bigint::ReleaseScratch(first), "reverse order of taking");
#ifdef NDEBUG
    EXPECT_EQ(ScratchInUse, 1);
    EXPECT_EQ(second.LimbCount(), 1);
    EXPECT_TRUE(HasLimbs(first, 1, {3}));
#else
    // Needed just in this branch, where second is still on top; first can then be released below
    // in either build.
    bigint::ReleaseScratch(second);
#endif
    bigint::ReleaseScratch(first);
    EXPECT_EQ(ScratchInUse, 0);
}

TEST_F(ScratchPoolTest, ReleaseWithNothingInUseDoesNothing) {
    // This integer never came from the pool. With the count at 0 the call has to return before
    // touching it, or the count would go negative and the value would be cut.
    TInteger stray(5);
    bigint::ReleaseScratch(stray);
    EXPECT_EQ(ScratchInUse, 0);
    EXPECT_EQ(ScratchPool.size(), FreshPoolSize);
    EXPECT_TRUE(HasLimbs(stray, 1, {5}));
}

TEST_F(ScratchPoolTest, RadixChangeWithEntriesOutWarnsOnceAndRebuildsThePool) {
    TInteger& first = bigint::GetScratchInt64(11);
    TInteger& second = bigint::GetScratchInt64(22);
    // Records ScratchInUse at the moment of each message, which shows the order of the warning and
    // the reset, something the final state cannot reveal.
    std::vector<int32_t> inUseWhenWarned;
    bigint::Platform hooks;
    hooks.ShowMessage = [&](const std::string& text) {
        // The replacement hook still fills the fixture's list, so the text and the number of
        // warnings can be checked as in the other tests.
        platform.messages.push_back(text);
        inUseWhenWarned.push_back(ScratchInUse);
    };
    bigint::SetPlatform(hooks);
    bigint::SetLimbBase(1000);
    EXPECT_EQ(platform.messages, std::vector<std::string>{RadixWarning});
    // The box comes before the pool is touched.
    EXPECT_EQ(inUseWhenWarned, std::vector<int32_t>{2});
    // The count falls to 0 although neither entry was given back. Both have left the pool's
    // accounting, so the test does not release them afterwards.
    EXPECT_EQ(ScratchInUse, 0);
    EXPECT_EQ(ScratchPool.size(), FreshPoolSize);
    for (const auto& entry : ScratchPool) EXPECT_EQ(entry->LimbBase, 1000);
    // What the callers still hold stays readable.
    EXPECT_TRUE(HasLimbs(first, 1, {11}));
    EXPECT_TRUE(HasLimbs(second, 1, {22}));
}

TEST_F(ScratchPoolTest, RadixChangeWithNothingOutShowsNoWarning) {
    // The radix really changes both times, so the silence comes from having no entry out and not
    // from an unchanged radix.
    bigint::SetLimbBase(1000);
    bigint::SetLimbBase(100000);
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace enginetest
