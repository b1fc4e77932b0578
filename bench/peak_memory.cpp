// Peak memory of one large conversion, read from getrusage's ru_maxrss
// before and after it, with the time it took:
//
//   baselore_peak_memory [digits [routine [conversion [threads]]]]
//
// routine is ConvertToBase (the default; quadratic, so this runs on its own
// rather than as a benchmark row) or ConvertFast; conversion is one of
// bench/conversions.h (default dec_to_hex); digits defaults to 1,000,000;
// threads (ConvertFast's thread count) to 1.
// GMP checks the result after the peak has been read.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/conversions.h"
#include "bench/gmp_reference.h"
#include "bench/inputs.h"
#include "bigint/limbs/worker_threads.h"
#include "bigint/tinteger.h"
#include "conversion/conversion_threads.h"
#include "conversion/convert.h"
#include "conversion/convert_fast.h"

namespace {

constexpr std::size_t DefaultDigits = 1000000;

// Peak resident set of this process so far, in KiB (Linux reports KiB).
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double MiB(long kib) { return static_cast<double>(kib) / 1024.0; }

const bench::Conversion* FindConversion(std::string_view name) {
    for (const bench::Conversion& conversion : bench::Conversions())
        if (conversion.name == name) return &conversion;
    return nullptr;
}

std::string Convert(std::string_view routine, const std::string& text, const bench::Conversion& conversion) {
    if (routine == "ConvertFast") return conversion::ConvertFast(text, conversion.inAlphabet, conversion.outAlphabet);
    conversion::CreateWorkIntegers();
    std::string result = conversion::ConvertToBase(text, conversion.inAlphabet, conversion.outAlphabet);
    conversion::FreeWorkIntegers();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t digits = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : DefaultDigits;
    const std::string_view routine = argc > 2 ? argv[2] : "ConvertToBase";
    const bench::Conversion* conversion = FindConversion(argc > 3 ? argv[3] : "dec_to_hex");
    const long threads = argc > 4 ? std::strtol(argv[4], nullptr, 10) : 1;
    if (digits == 0 || (routine != "ConvertToBase" && routine != "ConvertFast") || conversion == nullptr ||
        threads < 1 || threads > bigint::MaxWorkerThreads) {
        std::fprintf(stderr,
                     "usage: %s [digits > 0 [ConvertToBase|ConvertFast [dec_to_hex|hex_to_dec|... [threads]]]]\n",
                     argv[0]);
        return 2;
    }
    bigint::StartUp();
    conversion::SetConversionThreads(static_cast<int>(threads));
    const std::string& text = bench::RandomDigits(conversion->inAlphabet, digits);
    const long before = PeakResidentKiB();

    const auto start = std::chrono::steady_clock::now();
    const std::string result = Convert(routine, text, *conversion);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const long peak = PeakResidentKiB();

    const bool matches = result == bench::GmpConvert(text, conversion->inAlphabet, conversion->outAlphabet);
    std::printf("%.*s, %zu input digits, %.*s (%zu output digits), %ld thread%s\n",
                static_cast<int>(routine.size()), routine.data(), digits, static_cast<int>(conversion->name.size()),
                conversion->name.data(), result.size(), threads, threads == 1 ? "" : "s");
    std::printf("- time: %.2f s\n", elapsed.count());
    std::printf("- peak resident memory: %.1f MiB (%.1f MiB before the conversion, input made)\n", MiB(peak),
                MiB(before));
    std::printf("- growth during the conversion: %.1f MiB\n", MiB(peak - before));
    std::printf("- result %s GMP's\n", matches ? "matches" : "DIFFERS FROM");
    bigint::ShutDown();
    return matches ? 0 : 1;
}
