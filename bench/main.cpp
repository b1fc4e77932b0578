// The benchmark program: every row of the suite, ours and the references,
// in one run on one machine, so the ratios between them mean something.
#include <benchmark/benchmark.h>

#include "bench/registration.h"
#include "bigint/tinteger.h"

int main(int argc, char** argv) {
    bigint::StartUp();
    bench::RegisterRoutineBenchmarks();
    bench::RegisterConvertFastBenchmarks();
    bench::RegisterDecimalTextBenchmarks();
    bench::RegisterPassBenchmarks();
#ifdef BASELORE_KERNEL_ROWS
    bench::RegisterLongProductBenchmarks();
    bench::RegisterThreadBenchmarks();
    bench::RegisterLeafSizeBenchmarks();
    bench::RegisterLeafBenchmarks();
#endif
#ifdef BASELORE_FLINT_ROWS
    bench::RegisterFlintBenchmarks();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bigint::ShutDown();
    return 0;
}
