// The conversion routines, timed from input text to output text, beside
// GMP's conversion of the same text. Rows are named
// "<routine>/<conversion>/<input digits>"; the reference row is
// "GMP/<conversion>/<input digits>". Every routine is quadratic, so the
// rows above a few thousand digits run once per repetition.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/conversions.h"
#include "bench/gmp_reference.h"
#include "bench/inputs.h"
#include "bench/registration.h"
#include "bench/timing.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"

namespace bench {
namespace {

std::string ThroughMethods(const std::string& text, const Conversion& conversion) {
    bigint::TInteger value;
    value.AssignDigits(text, conversion.inAlphabet);
    return value.ConvertBase(conversion.outAlphabet);
}

enum class Check { AgainstGmp, None };

// Times `convert` on the row's text; our rows check their last result
// against GMP's.
template <typename Convert>
void RegisterRow(std::string_view routine, const Conversion& conversion, std::size_t length, Convert convert,
                 Check check = Check::AgainstGmp) {
    const std::string name = RowName({routine, conversion.name, std::to_string(length)});
    auto* row = benchmark::RegisterBenchmark(name.c_str(), [conversion, length, convert, check](benchmark::State& state) {
        const std::string& text = RandomDigits(conversion.inAlphabet, length);
        std::string result;
        for (auto _ : state) {
            result = convert(text, conversion);
            benchmark::DoNotOptimize(result.data());
        }
        if (check == Check::AgainstGmp)
            CheckAgainstReference(state, result, GmpConvert(text, conversion.inAlphabet, conversion.outAlphabet));
    });
    ConfigureRoutineRow(row, length);
}

std::string StandaloneConversion(const std::string& text, const Conversion& conversion) {
    conversion::CreateWorkIntegers();
    std::string result = conversion::ConvertToBase(text, conversion.inAlphabet, conversion.outAlphabet);
    conversion::FreeWorkIntegers();
    return result;
}

std::string StandaloneConversion2(const std::string& text, const Conversion& conversion) {
    conversion::CreateWorkIntegers();
    std::string result = conversion::ConvertToBase2(text, conversion.inAlphabet, conversion.outAlphabet);
    conversion::FreeWorkIntegers();
    return result;
}

std::string GmpConversion(const std::string& text, const Conversion& conversion) {
    return GmpConvert(text, conversion.inAlphabet, conversion.outAlphabet);
}

}  // namespace

void RegisterRoutineBenchmarks() {
    for (const Conversion& conversion : Conversions()) {
        for (const std::size_t length : RoutineLengths) {
            RegisterRow("ConvertToBase", conversion, length, StandaloneConversion);
            RegisterRow("ConvertToBase2", conversion, length, StandaloneConversion2);
            RegisterRow("ConvertBase", conversion, length, ThroughMethods);
            RegisterRow("GMP", conversion, length, GmpConversion, Check::None);
        }
        RegisterRow("GMP", conversion, ExtrapolatedLength, GmpConversion, Check::None);
    }
}

}  // namespace bench
