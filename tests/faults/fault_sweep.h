// The sweep every fault test makes: the work once to count its allocations,
// then with the k-th allocation failing for k over all of them (or a dense
// sample where there are many), each failed run followed by the same work
// without faults, whose result must be the one GMP confirmed. The scratch
// pool must be balanced after every run. Caches start cold on every run
// when asked, so that the faults also hit the building of the twiddle
// tables and the work arrays, which a warm cache would skip.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>

#include "bigint/limbs/long_product.h"
#include "bigint/tinteger.h"
#include "tests/faults/failing_new.h"

namespace faulttest {

enum class Caches { Warm, Cold };

// At most this many fault points per sweep, spread evenly.
inline constexpr std::size_t MaxFaultPoints = 400;

// work() returns a result; expected is the result GMP confirmed.
template <typename Work, typename Result>
void SweepAllocationFaults(Work work, const Result& expected, Caches caches) {
    const auto coldStart = [caches] {
        if (caches == Caches::Cold) bigint::ReleaseProductCaches();
    };
    const int32_t scratch = bigint::ScratchInUse;
    std::size_t allocations = 0;
    // Once first for what stays built for good (the twists of a length).
    ASSERT_TRUE(work() == expected) << "the work without faults";
    coldStart();
    {
        const AllocationFault counting(0);
        ASSERT_TRUE(work() == expected) << "the work without faults";
        allocations = counting.Count();
    }
    ASSERT_GT(allocations, 0u);
    const std::size_t stride = (allocations + MaxFaultPoints - 1) / MaxFaultPoints;
    std::size_t failures = 0;
    for (std::size_t k = 1; k <= allocations; k += stride) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(allocations) + " failing");
        coldStart();
        bool fired = false;
        try {
            const AllocationFault fault(k);
            const Result result = work();
            fired = fault.Fired();
            // A fault the work survived (a nothrow request that had a way
            // round) must not change its result.
            ASSERT_TRUE(result == expected) << "the run with the fault";
        } catch (const std::bad_alloc&) {
            fired = true;
            ++failures;
        }
        ASSERT_TRUE(fired) << "the allocation was never made";
        ASSERT_EQ(bigint::ScratchInUse, scratch) << "after the fault";
        ASSERT_TRUE(work() == expected) << "the same work after the fault";
        ASSERT_EQ(bigint::ScratchInUse, scratch) << "after the repeat";
    }
    EXPECT_GT(failures, 0u);
}

}  // namespace faulttest
