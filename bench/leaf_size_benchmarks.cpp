// ConvertFast with each leaf size swept, the other at its default: the
// chunk leaf on decimal to hex, the word leaf on hex to decimal, at 10^3,
// 10^4 and 10^5 digits: rows "ConvertFastLeaf/<conversion>/<digits>/<leaf>".
// The defaults (leaf_sizes.h) can so be measured again, on another machine
// or after a change to the kernel, without a rebuild; each row checks its
// result against GMP's.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/conversion_rows.h"
#include "conversion/convert_fast.h"
#include "conversion/leaf_sizes.h"

namespace bench {
namespace {

constexpr std::size_t SweepLengths[] = {1000, 10000, 100000};
constexpr std::size_t SweepLeaves[] = {16, 32, 64, 128, 256, 512};

void RegisterLeafRow(const Conversion& conversion, std::size_t length, std::size_t leaf, bool chunks) {
    const std::string name = RowName({"ConvertFastLeaf", conversion.name, std::to_string(length), std::to_string(leaf)});
    auto* row = benchmark::RegisterBenchmark(name.c_str(), [conversion, length, leaf, chunks](benchmark::State& state) {
        const std::string& text = RandomDigits(conversion.inAlphabet, length);
        const conversion::ScopedLeafSizes scope(chunks ? leaf : conversion::ChunkLeafSize(),
                                                chunks ? conversion::WordLeafSize() : leaf);
        std::string result;
        for (auto _ : state) {
            result = conversion::ConvertFast(text, conversion.inAlphabet, conversion.outAlphabet);
            benchmark::DoNotOptimize(result.data());
        }
        CheckAgainstReference(state, result, GmpConvert(text, conversion.inAlphabet, conversion.outAlphabet));
    });
    ConfigureSmallFastRow(row, length);
}

}  // namespace

void RegisterLeafSizeBenchmarks() {
    for (const Conversion& conversion : Conversions()) {
        const bool chunks = conversion.name == "dec_to_hex";
        if (!chunks && conversion.name != "hex_to_dec") continue;
        for (const std::size_t length : SweepLengths)
            for (const std::size_t leaf : SweepLeaves) RegisterLeafRow(conversion, length, leaf, chunks);
    }
}

}  // namespace bench
