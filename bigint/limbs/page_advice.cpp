// The page advice of page_advice.h, on Linux by madvise; elsewhere none.
#include "bigint/limbs/page_advice.h"

#include <algorithm>
#include <cstdint>
#include <new>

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

#if defined(__linux__) && defined(MREMAP_MAYMOVE) && defined(MREMAP_FIXED)

namespace {

// bytes of address space aligned to a huge page, mapped with `protection`
// and `flags`, or nullptr: a little more is mapped, and the ends past the
// alignment are given back.
void* MapAligned(std::size_t bytes, int protection, int flags) noexcept {
    const std::size_t span = bytes + HugePageBytes;
    void* raw = mmap(nullptr, span, protection, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    if (aligned > begin) munmap(raw, aligned - begin);
    if (begin + span > aligned + bytes) munmap(reinterpret_cast<void*>(aligned + bytes), begin + span - aligned - bytes);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* MapPages(std::size_t bytes) noexcept {
    void* data = MapAligned(bytes, PROT_READ | PROT_WRITE, 0);
    if (data != nullptr) AdviseHugePages(data, bytes);
    return data;
}

void UnmapPages(void* data, std::size_t bytes) noexcept { munmap(data, bytes); }

void* GrowMapping(void* data, std::size_t bytes, std::size_t newBytes) noexcept {
    // The new place is reserved first, aligned, so that the moved huge pages
    // stay huge pages; the move replaces the reservation.
    void* place = MapAligned(newBytes, PROT_NONE, MAP_NORESERVE);
    if (place == nullptr) return nullptr;
    void* moved = mremap(data, bytes, newBytes, MREMAP_MAYMOVE | MREMAP_FIXED, place);
    if (moved == MAP_FAILED) {
        munmap(place, newBytes);
        return nullptr;
    }
    return moved;
}

#else

void* MapPages(std::size_t bytes) noexcept { return ::operator new(bytes, std::align_val_t{HugePageBytes}, std::nothrow); }

void UnmapPages(void* data, std::size_t) noexcept { ::operator delete(data, std::align_val_t{HugePageBytes}); }

void* GrowMapping(void*, std::size_t, std::size_t) noexcept { return nullptr; }

#endif

}  // namespace bigint
