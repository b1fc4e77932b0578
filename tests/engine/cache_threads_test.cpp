// The kernel's caches used from several threads at once: products of many
// lengths side by side while the twiddle tables grow under them and the
// work arrays go back and forth, and one cached factor shared by every
// thread. Each result is checked against GMP on the test's own thread.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bigint/limbs/long_product.h"
#include "bigint/limbs/worker_threads.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/limb_operands.h"

namespace enginetest {
namespace {

constexpr uint32_t RunLimbRadix = 100000;
constexpr int Threads = 4;

// One product's operands and its result, filled in by whichever thread runs it.
struct RadixJob {
    std::vector<uint32_t> a, b, product;
};
struct WordJob {
    std::vector<uint64_t> a, b, product;
};

class CacheThreadsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cold caches, so that the tables are built while other threads read them.
        bigint::ReleaseProductCaches();
        bigint::SetWorkerThreads(Threads);
    }
    void TearDown() override {
        bigint::SetWorkerThreads(1);
        EngineTest::TearDown();
    }

    std::mt19937_64 generator{20261221};
};

// Balanced lengths from just above the transform threshold to a few
// thousand coefficients, each transform length in turn, twice over.
std::vector<std::size_t> GrowingLengths() {
    std::vector<std::size_t> lengths;
    for (int round = 0; round < 2; ++round)
        for (std::size_t n = 150; n <= 9000; n = n * 3 / 2) lengths.push_back(n + static_cast<std::size_t>(round));
    return lengths;
}

TEST_F(CacheThreadsTest, ProductsOfManyLengthsAtOnceEqualGmp) {
    std::vector<RadixJob> radixJobs;
    std::vector<WordJob> wordJobs;
    for (std::size_t n : GrowingLengths()) {
        radixJobs.push_back({RadixOperand(generator, n, RunLimbRadix, Fill::Mixed),
                             RadixOperand(generator, n - n / 3, RunLimbRadix, Fill::AllLargest), {}});
        wordJobs.push_back({WordOperand(generator, n / 2, Fill::Mixed), WordOperand(generator, n / 2, Fill::Random), {}});
    }
    bigint::RunBoth(
        [&] {
            bigint::ParallelFor(radixJobs.size(), 1, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) {
                    RadixJob& job = radixJobs[i];
                    job.product.resize(job.a.size() + job.b.size());
                    bigint::MultiplyRadixLimbs(job.a, job.b, RunLimbRadix, job.product);
                }
            });
        },
        [&] {
            bigint::ParallelFor(wordJobs.size(), 1, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) {
                    WordJob& job = wordJobs[i];
                    job.product.resize(job.a.size() + job.b.size());
                    bigint::MultiplyWords(job.a, job.b, job.product);
                }
            });
        });
    for (const RadixJob& job : radixJobs)
        EXPECT_TRUE(IsRadixProduct(job.product, job.a, job.b, RunLimbRadix)) << job.a.size() << " x " << job.b.size();
    for (const WordJob& job : wordJobs)
        EXPECT_TRUE(IsWordProduct(job.product, job.a, job.b)) << job.a.size() << " words squared";
}

// Multiply on a const factor only reads what its constructor made; the
// operands take every path: the kept transform, and the plain product for
// those too short or too long for it.
TEST_F(CacheThreadsTest, OneCachedFactorServesEveryThreadAtOnce) {
    constexpr std::size_t FactorLimbs = 2000, MaxOther = 3000;
    const auto factor = RadixOperand(generator, FactorLimbs, RunLimbRadix, Fill::Mixed);
    const auto wordFactor = WordOperand(generator, FactorLimbs / 2, Fill::Mixed);
    const bigint::RadixFactor cached(factor, RunLimbRadix, MaxOther);
    const bigint::WordFactor cachedWords(wordFactor, MaxOther / 2);
    std::vector<RadixJob> radixJobs;
    std::vector<WordJob> wordJobs;
    for (std::size_t n : {40, 700, 1500, 2999, 3000, 3001, 2200, 900, 3000, 1800, 2600, 3000}) {
        radixJobs.push_back({RadixOperand(generator, n, RunLimbRadix, Fill::Mixed), factor, {}});
        wordJobs.push_back({WordOperand(generator, n / 2, Fill::Mixed), wordFactor, {}});
    }
    bigint::ParallelFor(radixJobs.size(), 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            radixJobs[i].product.resize(radixJobs[i].a.size() + FactorLimbs);
            cached.Multiply(radixJobs[i].a, radixJobs[i].product);
            wordJobs[i].product.resize(wordJobs[i].a.size() + wordFactor.size());
            cachedWords.Multiply(wordJobs[i].a, wordJobs[i].product);
        }
    });
    for (std::size_t i = 0; i < radixJobs.size(); ++i) {
        EXPECT_TRUE(IsRadixProduct(radixJobs[i].product, radixJobs[i].a, factor, RunLimbRadix)) << radixJobs[i].a.size();
        EXPECT_TRUE(IsWordProduct(wordJobs[i].product, wordJobs[i].a, wordFactor)) << wordJobs[i].a.size();
    }
}

// The caches let go while other threads multiply: those keep what they use.
TEST_F(CacheThreadsTest, ReleasingTheCachesWhileOthersMultiplyIsSafe) {
    std::vector<RadixJob> jobs;
    for (std::size_t n : GrowingLengths())
        jobs.push_back({RadixOperand(generator, n, RunLimbRadix, Fill::Random),
                        RadixOperand(generator, n, RunLimbRadix, Fill::Random), {}});
    bigint::RunBoth(
        [&] {
            bigint::ParallelFor(jobs.size(), 1, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) {
                    jobs[i].product.resize(2 * jobs[i].a.size());
                    bigint::MultiplyRadixLimbs(jobs[i].a, jobs[i].b, RunLimbRadix, jobs[i].product);
                }
            });
        },
        [] {
            for (int i = 0; i < 50; ++i) bigint::ReleaseProductCaches();
        });
    for (const RadixJob& job : jobs) EXPECT_TRUE(IsRadixProduct(job.product, job.a, job.b, RunLimbRadix)) << job.a.size();
}

}  // namespace
}  // namespace enginetest
