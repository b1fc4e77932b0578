// The scratch pool under a failed allocation: a radix change that cannot
// build its new pool changes nothing, and giving an entry back never
// allocates, whatever it holds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "bigint/tinteger.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/faults/failing_new.h"

namespace faulttest {
namespace {

class ScratchPoolFaultsTest : public enginetest::EngineTest {
protected:
    void TearDown() override {
        bigint::SetLimbBase(100000);
        EngineTest::TearDown();
    }
};

// With an entry out, so that the change also retires it (and warns). The
// sweep goes on until the change makes it past every allocation.
TEST_F(ScratchPoolFaultsTest, ARadixChangeThatFailsLeavesRadixAndPoolAsTheyWere) {
    bigint::TInteger& out = bigint::GetScratchInt64(7);
    const std::size_t poolSize = bigint::ScratchPool.size();
    bool failed = true;
    std::size_t k = 0;
    while (failed) {
        ++k;
        {
            const AllocationFault fault(k);
            try {
                bigint::SetLimbBase(1000);
                failed = false;
            } catch (const std::bad_alloc&) {
            }
        }
        if (!failed) break;
        SCOPED_TRACE("allocation " + std::to_string(k) + " failing");
        ASSERT_EQ(bigint::DefaultLimbBase, 100000);
        ASSERT_EQ(bigint::DefaultLimbDigits, 5);
        ASSERT_EQ(bigint::ScratchInUse, 1);
        ASSERT_EQ(bigint::ScratchPool.size(), poolSize);
        ASSERT_EQ(bigint::ScratchPool.front().get(), &out);
        ASSERT_EQ(out.Limbs.at(0), 7);
    }
    EXPECT_GT(k, 1u);
    EXPECT_EQ(bigint::DefaultLimbBase, 1000);
    EXPECT_EQ(bigint::ScratchInUse, 0);
    // The retired entry is still there for its borrower; with nothing handed
    // out its release does nothing.
    EXPECT_EQ(out.Limbs.at(0), 7);
    bigint::ReleaseScratch(out);
}

TEST_F(ScratchPoolFaultsTest, GivingBackAnEntryNeverAllocates) {
    for (const int exponent : {3, 300, 30000}) {
        SCOPED_TRACE("an entry of 10^" + std::to_string(exponent));
        bigint::TInteger& entry = bigint::GetScratch(enginetest::FromMpz(enginetest::Power(10, exponent)));
        const AllocationFault counting(0);
        bigint::ReleaseScratch(entry);
        EXPECT_EQ(counting.Count(), 0u);
        EXPECT_LE(entry.Limbs.size(), 1u);
    }
}

}  // namespace
}  // namespace faulttest
