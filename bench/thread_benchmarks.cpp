// ConvertFast on 1, 2, 4 and 8 threads and on every core this process may
// use (its affinity mask; counts above it are left out), decimal to hex and
// back at 10^7 and 10^8 digits, 10^9 too when BASELORE_BENCH_HUGE is set:
// rows "ConvertFastThreads/<conversion>/<digits>/<threads>". The report sets
// each beside the one-thread row of the same conversion and length. The
// one-thread row checks its result against GMP's (not at 10^9, where GMP
// alone would take many minutes); the others check theirs against it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench/conversion_rows.h"
#include "bigint/limbs/worker_threads.h"
#include "conversion/conversion_threads.h"
#include "conversion/convert_fast.h"

namespace bench {
namespace {

constexpr std::size_t ThreadLengths[] = {10000000, 100000000};
constexpr std::size_t HugeThreadLength = 1000000000;
constexpr int ListedThreadCounts[] = {1, 2, 4, 8};

std::vector<int> ThreadCounts() {
    const int cores = bigint::AvailableCores();
    std::vector<int> counts;
    for (const int count : ListedThreadCounts)
        if (count <= cores) counts.push_back(count);
    if (counts.back() != cores) counts.push_back(cores);
    return counts;
}

// The one-thread result of each row's conversion and length, the reference
// of the rows with more threads.
std::map<std::string, std::string>& OneThreadResults() {
    static std::map<std::string, std::string> results;
    return results;
}

void RegisterThreadRow(const Conversion& conversion, std::size_t length, int threads) {
    const std::string key = RowName({conversion.name, std::to_string(length)});
    const std::string name = RowName({"ConvertFastThreads", key, std::to_string(threads)});
    auto* row = benchmark::RegisterBenchmark(name.c_str(), [conversion, length, threads, key](benchmark::State& state) {
        const std::string& text = RandomDigits(conversion.inAlphabet, length);
        conversion::SetConversionThreads(threads);
        std::string result;
        for (auto _ : state) {
            result = conversion::ConvertFast(text, conversion.inAlphabet, conversion.outAlphabet);
            benchmark::DoNotOptimize(result.data());
        }
        conversion::SetConversionThreads(1);
        if (threads > 1) {
            const auto found = OneThreadResults().find(key);
            if (found != OneThreadResults().end()) CheckAgainstReference(state, result, found->second);
            return;
        }
        if (length < HugeThreadLength)
            CheckAgainstReference(state, result, GmpConvert(text, conversion.inAlphabet, conversion.outAlphabet));
        OneThreadResults()[key] = std::move(result);
    });
    row->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    row->Repetitions(length < HugeThreadLength ? LongRowRepetitions : 1);
}

}  // namespace

void RegisterThreadBenchmarks() {
    std::vector<std::size_t> lengths(std::begin(ThreadLengths), std::end(ThreadLengths));
    if (HugeRowsAsked()) lengths.push_back(HugeThreadLength);
    for (const Conversion& conversion : Conversions()) {
        if (conversion.name != "dec_to_hex" && conversion.name != "hex_to_dec") continue;
        for (const std::size_t length : lengths)
            for (const int threads : ThreadCounts()) RegisterThreadRow(conversion, length, threads);
    }
}

}  // namespace bench
