/*
 * Registers GMP's row for a conversion and length once per process, remembering names in a static
 * set. A repeated request returns before configure is called, so the first caller's settings stay.
 */
#include "bench/conversion_rows.h"

#include <set>

namespace bench {

void RegisterGmpRow(const Conversion& conversion, std::size_t length, ConfigureRow configure) {
    static std::set<std::string> registered;
    const std::string name = RowName({"GMP", conversion.name, std::to_string(length)});
    if (!registered.insert(name).second) return;
    // Captured by copy, because the row runs after this function has returned.
    auto* row = benchmark::RegisterBenchmark(name.c_str(), [conversion, length](benchmark::State& state) {
        const std::string& text = RandomDigits(conversion.inAlphabet, length);
        std::string result;
        for (auto _ : state) {
            result = GmpConvert(text, conversion.inAlphabet, conversion.outAlphabet);
            benchmark::DoNotOptimize(result.data());
        }
    });
    configure(row, length);
}

}  // namespace bench
