// The two methods of the radix leaf (words to radix limbs of radix 10^9, what a
// decimal output's leaves do) side by side at 2 to 128 words: repeated
// division by R^2 against the fraction leaf, its scale taken from the cache
// on every call as the leaf does. Rows "RadixLimbLeaf/<method>/<words>";
// where they cross is FractionLeafWords. Each iteration copies the words in
// first (the division uses them up), so both rows pay the same copy.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/registration.h"
#include "bench/timing.h"
#include "conversion/fraction_leaf.h"
#include "conversion/word_leaves.h"

namespace bench {
namespace {

constexpr uint32_t DecimalRadix = 1000000000;
constexpr std::size_t LeafWords[] = {2, 3, 4, 5, 6, 8, 12, 16, 33, 52, 64, 128};

template <typename Leaf>
void TimeLeaf(benchmark::State& state, std::size_t count, const Leaf& leaf) {
    std::mt19937_64 generator(count);
    std::vector<uint64_t> words(count);
    for (uint64_t& word : words) word = generator();
    std::vector<uint64_t> working(count);
    // 64 n / log2(10^9) radix limbs, rounded up to even, fit in 2.2 n + 2.
    std::vector<uint32_t> limbs(3 * count + 2);
    for (auto _ : state) {
        working = words;
        leaf(working.data(), limbs.data(), limbs.size());
        benchmark::DoNotOptimize(limbs.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

void RegisterLeafBenchmarks() {
    for (const std::size_t count : LeafWords) {
        benchmark::RegisterBenchmark(RowName({"RadixLimbLeaf", "division", std::to_string(count)}).c_str(),
                                     [count](benchmark::State& state) {
                                         const conversion::RadixLimbLeaf leaf(DecimalRadix);
                                         TimeLeaf(state, count, [&](uint64_t* words, uint32_t* limbs,
                                                                    std::size_t limbCount) {
                                             leaf.Divide(words, count, limbs, limbCount);
                                         });
                                     })
            ->Unit(benchmark::kNanosecond)
            ->MinTime(0.1)
            ->Repetitions(RowRepetitions);
        benchmark::RegisterBenchmark(RowName({"RadixLimbLeaf", "fraction", std::to_string(count)}).c_str(),
                                     [count](benchmark::State& state) {
                                         TimeLeaf(state, count, [&](uint64_t* words, uint32_t* limbs,
                                                                    std::size_t limbCount) {
                                             conversion::FractionScaleFor(DecimalRadix, count)
                                                 ->Convert({words, count}, {limbs, limbCount});
                                         });
                                     })
            ->Unit(benchmark::kNanosecond)
            ->MinTime(0.1)
            ->Repetitions(RowRepetitions);
    }
}

}  // namespace bench
