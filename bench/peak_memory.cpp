// Peak memory of one large decimal-to-hex ConvertToBase (1,000,000 digits
// unless a digit count is given), read from getrusage's ru_maxrss before and
// after the conversion, with the time it took. The conversion is quadratic,
// so this runs on its own rather than as a benchmark row. GMP checks the
// result after the peak has been read.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/gmp_reference.h"
#include "bench/inputs.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"

namespace {

constexpr std::size_t DefaultDigits = 1000000;

// Peak resident set of this process so far, in KiB (Linux reports KiB).
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double MiB(long kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
    const std::size_t digits = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : DefaultDigits;
    if (digits == 0) {
        std::fprintf(stderr, "usage: %s [decimal digits > 0]\n", argv[0]);
        return 2;
    }
    bigint::StartUp();
    const std::string& text = bench::RandomDigits(bench::Decimal, digits);
    const long before = PeakResidentKiB();

    conversion::CreateWorkIntegers();
    const auto start = std::chrono::steady_clock::now();
    const std::string hex = conversion::ConvertToBase(text, bench::Decimal, bench::Hexadecimal);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    conversion::FreeWorkIntegers();
    const long peak = PeakResidentKiB();

    const bool matches = hex == bench::GmpConvert(text, bench::Decimal, bench::Hexadecimal);
    std::printf("ConvertToBase, %zu decimal digits to %zu hex digits\n", digits, hex.size());
    std::printf("- time: %.1f s\n", elapsed.count());
    std::printf("- peak resident memory: %.1f MiB (%.1f MiB before the conversion, input made)\n", MiB(peak),
                MiB(before));
    std::printf("- growth during the conversion: %.1f MiB\n", MiB(peak - before));
    std::printf("- result %s GMP's\n", matches ? "matches" : "DIFFERS FROM");
    bigint::ShutDown();
    return matches ? 0 : 1;
}
