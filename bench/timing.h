// How long each kind of row runs: one place to trade precision for the
// length of a full run (about ten minutes, the baseline included).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace bench {

using Row = benchmark::internal::Benchmark;

// Repetitions give every row a median; the report reads the medians. The
// machine is shared, so cheap rows repeat more.
inline constexpr int RowRepetitions = 5;
inline constexpr int LongRowRepetitions = 3;

// Quadratic conversions: a 30,000-digit row takes seconds, so it runs once
// per repetition; shorter rows repeat for a tenth of a second.
inline constexpr std::size_t RunOnceFrom = 30000;
inline void ConfigureRoutineRow(Row* row, std::size_t inputDigits) {
    row->Unit(benchmark::kMillisecond)->UseRealTime();
    if (inputDigits >= RunOnceFrom)
        row->Iterations(1)->Repetitions(LongRowRepetitions);
    else
        row->MinTime(0.1)->Repetitions(RowRepetitions);
}

// Up to a few thousand digits a call takes microseconds: timed in them, and
// repeated like the other cheap rows.
inline void ConfigureSmallFastRow(Row* row, std::size_t) {
    row->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.2)->Repetitions(RowRepetitions);
}

// Subquadratic conversions: at least a fifth of a second per repetition;
// a 10^7-digit row takes one iteration of about a second.
inline void ConfigureFastRow(Row* row, std::size_t) {
    row->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.2)->Repetitions(LongRowRepetitions);
}

// True when BASELORE_BENCH_HUGE asks for the 10^8-digit rows too.
inline bool HugeRowsAsked() {
    const char* huge = std::getenv("BASELORE_BENCH_HUGE");
    return huge != nullptr && *huge != '\0' && std::string(huge) != "0";
}

// 10^8 digits: GMP takes up to a minute, so one run of it.
inline void ConfigureHugeRow(Row* row, std::size_t) {
    row->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(1);
}

// 10^8 digits through the fast conversions (seconds each): single runs
// there moved by a fifth with the state of the machine's pages, so they
// repeat like the long rows.
inline void ConfigureHugeFastRow(Row* row, std::size_t) {
    row->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(LongRowRepetitions);
}

// Linear rows over up to a million digits.
inline void ConfigureLinearRow(Row* row) {
    row->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.1)->Repetitions(RowRepetitions);
}

// One pass over 100,000 limbs takes well under a millisecond.
inline void ConfigurePassRow(Row* row) {
    row->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.1)->Repetitions(RowRepetitions);
}

}  // namespace bench
