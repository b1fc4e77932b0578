// The page advice of page_advice.h, on Linux by madvise; elsewhere none.
#include "bigint/limbs/page_advice.h"

#include <algorithm>
#include <cstdint>

#include "bigint/limbs/worker_threads.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace bigint {
namespace {

constexpr std::size_t PageBytes = 4096;

// The whole units of `unit` bytes inside data .. data + bytes, as first .. end.
struct Inside {
    std::uintptr_t first, end;
};
Inside WholeUnitsInside(void* data, std::size_t bytes, std::size_t unit) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    return {(begin + unit - 1) / unit * unit, (begin + bytes) / unit * unit};
}

}  // namespace

void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(MADV_HUGEPAGE)
    const Inside inside = WholeUnitsInside(data, bytes, HugePageBytes);
    if (inside.end > inside.first)
        static_cast<void>(madvise(reinterpret_cast<void*>(inside.first), inside.end - inside.first, MADV_HUGEPAGE));
#endif
}

void FaultInSideBySide([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
    const Inside inside = WholeUnitsInside(data, bytes, PageBytes);
    if (WorkerThreads() == 1 || inside.end < inside.first + 2 * FaultPieceBytes) return;
    const std::size_t pieces = (inside.end - inside.first + FaultPieceBytes - 1) / FaultPieceBytes;
    // Isolated: callers may hold a lock (the twiddle tables' builder).
    IsolatedParallelFor(pieces, 1, [&](std::size_t firstPiece, std::size_t endPiece) {
        const std::uintptr_t from = inside.first + firstPiece * FaultPieceBytes;
        const std::uintptr_t to = std::min(inside.end, inside.first + endPiece * FaultPieceBytes);
        // Writing nothing: the pages are made present and writable, their
        // contents (zeros, or what the array held) kept. A system without
        // the call refuses it, and the pass after takes the faults.
        static_cast<void>(madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE));
    });
#endif
}

}  // namespace bigint
