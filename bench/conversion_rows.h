// Registering conversion rows: "<routine>/<conversion>/<input digits>",
// timed from input text to output text, our rows checking their last result
// against GMP's. The GMP rows are the shared reference of every routine
// family, so each length's GMP row is registered once, by whichever family
// asks first.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "bench/conversions.h"
#include "bench/gmp_reference.h"
#include "bench/inputs.h"
#include "bench/registration.h"
#include "bench/timing.h"

namespace bench {

using ConfigureRow = void (*)(Row* row, std::size_t inputDigits);

// Times convert(text, conversion) on the row's text and checks the last
// result against GMP.
template <typename Convert>
void RegisterConversionRow(std::string_view routine, const Conversion& conversion, std::size_t length,
                           Convert convert, ConfigureRow configure) {
    const std::string name = RowName({routine, conversion.name, std::to_string(length)});
    auto* row = benchmark::RegisterBenchmark(name.c_str(), [conversion, length, convert](benchmark::State& state) {
        const std::string& text = RandomDigits(conversion.inAlphabet, length);
        std::string result;
        for (auto _ : state) {
            result = convert(text, conversion);
            benchmark::DoNotOptimize(result.data());
        }
        CheckAgainstReference(state, result, GmpConvert(text, conversion.inAlphabet, conversion.outAlphabet));
    });
    configure(row, length);
}

// "GMP/<conversion>/<length>", unless it is registered already.
void RegisterGmpRow(const Conversion& conversion, std::size_t length, ConfigureRow configure);

}  // namespace bench
