// ConvertFast, timed from input text to output text at 100 to 10^7 input
// digits, beside GMP's conversion of the same text: rows
// "ConvertFast/<conversion>/<digits>" and "GMP/<conversion>/<digits>".
// The 10^8-digit rows run only when BASELORE_BENCH_HUGE is set (a GMP row
// there takes tens of seconds).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/conversion_rows.h"
#include "conversion/convert_fast.h"

namespace bench {
namespace {

std::string Fast(const std::string& text, const Conversion& conversion) {
    return conversion::ConvertFast(text, conversion.inAlphabet, conversion.outAlphabet);
}

}  // namespace

void RegisterConvertFastBenchmarks() {
    for (const Conversion& conversion : Conversions()) {
        for (const std::size_t length : SmallFastLengths) {
            RegisterConversionRow("ConvertFast", conversion, length, Fast, ConfigureSmallFastRow);
            RegisterGmpRow(conversion, length, ConfigureSmallFastRow);
        }
        for (const std::size_t length : FastLengths) {
            RegisterConversionRow("ConvertFast", conversion, length, Fast, ConfigureFastRow);
            RegisterGmpRow(conversion, length, ConfigureFastRow);
        }
        if (HugeRowsAsked()) {
            RegisterConversionRow("ConvertFast", conversion, HugeLength, Fast, ConfigureHugeFastRow);
            RegisterGmpRow(conversion, HugeLength, ConfigureHugeRow);
        }
    }
}

}  // namespace bench
