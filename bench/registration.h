// Each group of rows registers itself; main runs them all in one process.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace bench {

// ConvertToBase, ConvertToBase2 and AssignDigits + ConvertBase against GMP's
// conversion of the same text.
void RegisterRoutineBenchmarks();
// ConvertFast against GMP's conversion of the same text, 100 to 10^7
// digits (10^8 too when BASELORE_BENCH_HUGE is set).
void RegisterConvertFastBenchmarks();
// AssignDecimal and ToDecimalString against mpz_set_str and mpz_get_str.
void RegisterDecimalTextBenchmarks();
// The per-limb passes against plain loops on the same limbs.
void RegisterPassBenchmarks();
// The long-product kernel against mpz_mul, its methods around their
// thresholds, and the transform alone (in baselore_bench only: the rows time
// the kernel's own entry points).
void RegisterLongProductBenchmarks();

// The radix leaf's two methods, division and fraction, at 2 to 128 words (in
// baselore_bench only).
void RegisterLeafBenchmarks();

// ConvertFast on 1, 2, 4, 8 and all cores' threads at 10^7 and 10^8 digits
// (10^9 too when BASELORE_BENCH_HUGE is set; in baselore_bench only).
void RegisterThreadBenchmarks();
// ConvertFast with each leaf size swept (in baselore_bench only).
void RegisterLeafSizeBenchmarks();

// FLINT's fmpz_set_str + fmpz_get_str, decimal to hex and back, at the
// ConvertFast lengths (only in a build configured with BASELORE_FLINT_PREFIX).
void RegisterFlintBenchmarks();

// Whether BASELORE_BENCH_HUGE asks for the largest rows.
bool HugeRowsAsked();

// The parts joined by "/": "ConvertToBase/dec_to_hex/30000".
std::string RowName(std::initializer_list<std::string_view> parts);

// Marks the row failed when what it produced differs from the reference.
void CheckAgainstReference(benchmark::State& state, const std::string& produced, const std::string& expected);

}  // namespace bench
