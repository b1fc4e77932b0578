// The conversion routines, timed from input text to output text, beside
// GMP's conversion of the same text. Rows are named
// "<routine>/<conversion>/<input digits>"; the reference row is
// "GMP/<conversion>/<input digits>". Every routine is quadratic, so the
// rows above a few thousand digits run once per repetition.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/conversion_rows.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"

namespace bench {
namespace {

std::string ThroughMethods(const std::string& text, const Conversion& conversion) {
    bigint::TInteger value;
    value.AssignDigits(text, conversion.inAlphabet);
    return value.ConvertBase(conversion.outAlphabet);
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

}  // namespace

void RegisterRoutineBenchmarks() {
    for (const Conversion& conversion : Conversions()) {
        for (const std::size_t length : RoutineLengths) {
            RegisterConversionRow("ConvertToBase", conversion, length, StandaloneConversion, ConfigureRoutineRow);
            RegisterConversionRow("ConvertToBase2", conversion, length, StandaloneConversion2, ConfigureRoutineRow);
            RegisterConversionRow("ConvertBase", conversion, length, ThroughMethods, ConfigureRoutineRow);
            RegisterGmpRow(conversion, length, ConfigureRoutineRow);
        }
        RegisterGmpRow(conversion, ExtrapolatedLength, ConfigureRoutineRow);
    }
}

}  // namespace bench
