// The conversion's thread settings: the count is the kernel's worker count;
// the piece size is this unit's own.
#include "conversion/conversion_threads.h"

#include <algorithm>
#include <atomic>

#include "bigint/limbs/worker_threads.h"

namespace conversion {
namespace {

std::atomic<std::size_t> parallelUnits{DefaultParallelUnits};

}  // namespace

void SetConversionThreads(int count) { bigint::SetWorkerThreads(count); }

int ConversionThreads() { return bigint::WorkerThreads(); }

void SetParallelUnits(std::size_t units) {
    parallelUnits.store(std::max<std::size_t>(units, 1), std::memory_order_relaxed);
}

std::size_t ParallelUnits() { return parallelUnits.load(std::memory_order_relaxed); }

}  // namespace conversion
