// FLINT's conversion, timed like ours: fmpz_set_str then fmpz_get_str, from
// input text to output text, decimal to hex and back at every ConvertFast
// length (10^8 too when BASELORE_BENCH_HUGE is set): rows
// "FLINT/<conversion>/<digits>", each checked against GMP. Built only when
// the benchmark is configured with an installed FLINT 3
// (BASELORE_FLINT_PREFIX); the report then sets ours beside FLINT's.
#include <flint/flint.h>
#include <flint/fmpz.h>

#include <string>

#include "bench/conversion_rows.h"

namespace bench {
namespace {

int BaseOf(std::string_view alphabet) { return static_cast<int>(alphabet.size()); }

std::string FlintConvert(const std::string& text, const Conversion& conversion) {
    fmpz_t value;
    fmpz_init(value);
    std::string result;
    if (fmpz_set_str(value, text.c_str(), BaseOf(conversion.inAlphabet)) == 0) {
        char* digits = fmpz_get_str(nullptr, BaseOf(conversion.outAlphabet), value);
        result = digits;
        flint_free(digits);
    }
    fmpz_clear(value);
    return result;
}

}  // namespace

void RegisterFlintBenchmarks() {
    for (const Conversion& conversion : Conversions()) {
        if (conversion.name != "dec_to_hex" && conversion.name != "hex_to_dec") continue;
        for (const std::size_t length : FastLengths)
            RegisterConversionRow("FLINT", conversion, length, FlintConvert, ConfigureFastRow);
        if (HugeRowsAsked()) RegisterConversionRow("FLINT", conversion, HugeLength, FlintConvert, ConfigureHugeFastRow);
    }
}

}  // namespace bench
