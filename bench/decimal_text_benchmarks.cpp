// Decimal text in and out, linear in the digits, from 10,000 to 1,000,000
// digits, beside GMP's mpz_set_str and mpz_get_str of the same text. Rows
// are "AssignDecimal/<digits>" and "ToDecimalString/<digits>"; their
// references are "mpz_set_str/<digits>" and "mpz_get_str/<digits>".
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "bench/gmp_reference.h"
#include "bench/inputs.h"
#include "bench/registration.h"
#include "bench/timing.h"
#include "bigint/tinteger.h"

namespace bench {
namespace {

constexpr std::size_t DecimalLengths[] = {10000, 30000, 100000, 300000, 1000000};

// The limbs written out as five-digit groups, top limb unpadded: an
// independent reading of what AssignDecimal stored.
std::string LimbsAsDecimal(const bigint::TInteger& value) {
    // The top limb is the last one, so the value must have at least one limb.
    std::string text = std::to_string(value.Limbs.back());
    char group[8];
    // Goes from the second-highest limb down to limb 0, and runs zero times for a single limb.
    // Limbs {45, 3} give "3" and then "00045", so 300045; without the padding the inner zeros
    // would be lost.
    for (std::size_t i = value.Limbs.size() - 1; i-- > 0;) {
        std::snprintf(group, sizeof group, "%05lld", static_cast<long long>(value.Limbs[i]));
        text += group;
    }
    return text;
}

// Registers four rows for one length. Each fetches its text before the timed loop, so making the
// digits is not measured.
void RegisterRows(std::size_t length) {
    const std::string digits = std::to_string(length);
    ConfigureLinearRow(benchmark::RegisterBenchmark(RowName({"AssignDecimal", digits}).c_str(), [length](benchmark::State& state) {
        const std::string& text = RandomDigits(Decimal, length);
        bigint::TInteger value;
        for (auto _ : state) {
            value.AssignDecimal(text);
            // Makes the compiler treat the stored limbs as read, so that it cannot drop the work.
            benchmark::ClobberMemory();
        }
        // Checked after the loop, outside the timing, and without ToDecimalString, so that
        // matching errors in reading and writing cannot cancel out.
        CheckAgainstReference(state, LimbsAsDecimal(value), text);
    }));
    ConfigureLinearRow(benchmark::RegisterBenchmark(RowName({"ToDecimalString", digits}).c_str(), [length](benchmark::State& state) {
        const std::string& text = RandomDigits(Decimal, length);
        bigint::TInteger value;
        // Parsed once before the loop, so the row times writing alone.
        value.AssignDecimal(text);
        std::string written;
        for (auto _ : state) {
            // The same string is passed on every pass, so storage it already has can be reused.
            value.ToDecimalString(0, written);
            benchmark::DoNotOptimize(written.data());
        }
        CheckAgainstReference(state, written, text);
    }));
    // The two GMP rows check nothing, being the reference themselves.
    ConfigureLinearRow(benchmark::RegisterBenchmark(RowName({"mpz_set_str", digits}).c_str(), [length](benchmark::State& state) {
        const std::string& text = RandomDigits(Decimal, length);
        GmpInteger value;
        for (auto _ : state) {
            GmpRead(value, text, Decimal);
            benchmark::ClobberMemory();
        }
    }));
    ConfigureLinearRow(benchmark::RegisterBenchmark(RowName({"mpz_get_str", digits}).c_str(), [length](benchmark::State& state) {
        const std::string& text = RandomDigits(Decimal, length);
        GmpInteger value;
        GmpRead(value, text, Decimal);
        std::string written;
        for (auto _ : state) {
            // GmpWrite returns a new string on each pass, so its allocation and its search for the
            // terminating NUL are timed too.
            written = GmpWrite(value, Decimal);
            benchmark::DoNotOptimize(written.data());
        }
    }));
}

}  // namespace

void RegisterDecimalTextBenchmarks() {
    // Five lengths with four rows each make 20 rows, grouped by length.
    for (const std::size_t length : DecimalLengths) RegisterRows(length);
}

}  // namespace bench
