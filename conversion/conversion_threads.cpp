// The conversion's thread settings: the count is the kernel's worker count;
// the piece size is this unit's own.
#include "conversion/conversion_threads.h"

#include <algorithm>
#include <atomic>

#include "bigint/limbs/worker_threads.h"

namespace conversion {
namespace {

// Relaxed order is enough for both settings: each is a lone number that publishes no other data.
std::atomic<std::size_t> parallelUnits{DefaultParallelUnits};
std::atomic<std::size_t> splitPairBytes{DefaultSplitPairBytes};

}  // namespace

void SetConversionThreads(int count) { bigint::SetWorkerThreads(count); }

int ConversionThreads() { return bigint::WorkerThreads(); }

// Zero is raised to 1 because PieceCount divides by this value.
void SetParallelUnits(std::size_t units) {
    parallelUnits.store(std::max<std::size_t>(units, 1), std::memory_order_relaxed);
}

std::size_t ParallelUnits() { return parallelUnits.load(std::memory_order_relaxed); }

void SetSplitPairBytes(std::size_t bytes) { splitPairBytes.store(bytes, std::memory_order_relaxed); }

std::size_t SplitPairBytes() { return splitPairBytes.load(std::memory_order_relaxed); }

// Rounds up, so a short tail gets its own piece: at 2048 units, 5000 give 3 and 0 gives 0.
std::size_t PieceCount(std::size_t count) { return (count + ParallelUnits() - 1) / ParallelUnits(); }

void ForEachPieceInParallel(std::size_t count,
                            const std::function<void(std::size_t, std::size_t, std::size_t)>& piece) {
    // PieceCount reads the setting again; both reads must agree, or the pieces would not cover 0
    // .. count exactly.
    const std::size_t size = ParallelUnits();
    bigint::ParallelFor(PieceCount(count), 1, [&](std::size_t first, std::size_t end) {
        // The range counts pieces, not units: of 5000 units, index 2 gets 4096 .. 5000, cut from
        // 6144.
        for (std::size_t index = first; index < end; ++index)
            piece(index, index * size, std::min(count, (index + 1) * size));
    });
}

}  // namespace conversion
