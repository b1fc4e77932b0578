// The worker threads: both pieces run, a loop's ranges cover it exactly once,
// one thread keeps everything on the caller, exceptions reach the caller, and
// the platform hooks ignore calls from workers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "bigint/limbs/worker_threads.h"
#include "bigint/platform.h"
#include "tests/engine/engine_fixture.h"

namespace enginetest {
namespace {

// Checks how RunBoth and ParallelFor share work between the caller and the worker threads, and how
// the platform hooks behave inside the pieces. The thread count outlives a test, so the fixture
// sets it back to 1; the first two tests depend on that, as they start without setting it. Pieces
// note what they did in counters or lists owned by the test, which are read only after the call
// has returned, so both calls must wait for their pieces.
class WorkerThreadsTest : public EngineTest {
protected:
    void TearDown() override {
        bigint::SetWorkerThreads(1);
        EngineTest::TearDown();
    }
};

TEST_F(WorkerThreadsTest, CountIsClampedAndStartsAtOne) {
    EXPECT_EQ(bigint::WorkerThreads(), 1);
    // Requests below 1 are raised to 1, and one above the maximum is lowered to it.
    const std::vector<std::pair<int, int>> cases = {
        {0, 1}, {-5, 1}, {1, 1}, {7, 7}, {bigint::MaxWorkerThreads + 1, bigint::MaxWorkerThreads}};
    for (const auto& [asked, kept] : cases) {
        bigint::SetWorkerThreads(asked);
        EXPECT_EQ(bigint::WorkerThreads(), kept) << "asked " << asked;
    }
    EXPECT_GE(bigint::AvailableCores(), 1);
}

TEST_F(WorkerThreadsTest, OneThreadRunsEverythingOnTheCallerInOrder) {
    const auto caller = std::this_thread::get_id();
    std::vector<int> order;
    // The plain vectors here need no lock only because one thread runs it all; with more threads
    // these push_back calls could race.
    bigint::RunBoth([&] { order.push_back(1); }, [&] { order.push_back(2); });
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    bigint::ParallelFor(1000, 10, [&](std::size_t begin, std::size_t end) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_FALSE(bigint::OnWorkerThread());
        ranges.emplace_back(begin, end);
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Although 1000 items at a setting of 10 could be cut up, one thread gets them as a single
    // range, with the end exclusive.
    EXPECT_EQ(ranges, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1000}}));
}

TEST_F(WorkerThreadsTest, RangesCoverTheLoopExactlyOnceWithNesting) {
    for (int threads : {2, 7}) {
        bigint::SetWorkerThreads(threads);
        // The first piece counts in 0 to 2499 and the second adds 2500 to its index, so its item 0
        // lands in hits[2500]. A skipped item would leave 0 and a repeated one 2.
        std::vector<std::atomic<int>> hits(5000);
        bigint::RunBoth(
            [&] {
                bigint::ParallelFor(2500, 16, [&](std::size_t begin, std::size_t end) {
                    for (std::size_t i = begin; i < end; ++i) hits[i].fetch_add(1);
                });
            },
            [&] {
                bigint::ParallelFor(2500, 16, [&](std::size_t begin, std::size_t end) {
                    for (std::size_t i = begin; i < end; ++i) hits[2500 + i].fetch_add(1);
                });
            });
        for (std::size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i].load(), 1) << "index " << i;
    }
}

TEST_F(WorkerThreadsTest, AnExceptionInEitherPieceReachesTheCaller) {
    for (int threads : {1, 2, 7}) {
        bigint::SetWorkerThreads(threads);
        EXPECT_THROW(bigint::RunBoth([] {}, [] { throw std::bad_alloc(); }), std::bad_alloc);
        EXPECT_THROW(bigint::RunBoth([] { throw std::bad_alloc(); }, [] {}), std::bad_alloc);
        EXPECT_THROW(bigint::ParallelFor(100, 1,
                                         [](std::size_t begin, std::size_t) {
                                             // Some range starts at 0 however the loop is cut, so
                                             // exactly one piece throws at each thread count.
                                             if (begin == 0) throw std::bad_alloc();
                                         }),
                     std::bad_alloc);
        // The threads are still usable afterwards.
        std::atomic<int> done{0};
        bigint::RunBoth([&] { ++done; }, [&] { ++done; });
        EXPECT_EQ(done.load(), 2);
    }
}

TEST_F(WorkerThreadsTest, HooksCalledFromWorkersDoNothing) {
    bigint::SetWorkerThreads(4);
    const auto caller = std::this_thread::get_id();
    std::mutex seen;
    int callerPieces = 0;
    bigint::ParallelFor(64, 1, [&](std::size_t, std::size_t) {
        // Each piece waits a little so that several threads take part.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The hooks are called before the lock is taken, so calls from different threads may
        // overlap.
        bigint::ProcessMessages();
        bigint::ReportProgress(0.5);
        bigint::ShowMessage("Subtract error");
        // The lock lets one piece at a time do the checks and touch the counter.
        const std::lock_guard lock(seen);
        if (std::this_thread::get_id() == caller) {
            EXPECT_FALSE(bigint::OnWorkerThread());
            ++callerPieces;
        } else {
            EXPECT_TRUE(bigint::OnWorkerThread());
        }
    });
    // Each piece calls each hook once. If the caller ran 16 of the pieces, the recorder must hold
    // 16 of each; a worker's call that got through would make it more.
    EXPECT_EQ(platform.yields, callerPieces);
    EXPECT_EQ(platform.progress.size(), static_cast<std::size_t>(callerPieces));
    EXPECT_EQ(platform.messages.size(), static_cast<std::size_t>(callerPieces));
    EXPECT_FALSE(bigint::OnWorkerThread());
}

}  // namespace
}  // namespace enginetest
