// Advice to the system on the pages of a long fresh array, given before its
// first touch. Both are only advice: where the system has no such call the
// array works the same.
//
// Huge pages: the system zeroes the array 2 MiB at a time instead of
// faulting in 4 KiB pages one by one (100 MB zeroed on one thread in 6 ms
// against 50 ms), when it has the memory at hand. On a virtual machine
// whose host takes freed memory back, a huge page touched again after that
// comes far slower than small ones (0.4 GB/s on one thread against 2 GB/s
// here), so it pays for arrays that come and go in quick succession.
//
// Faulting in side by side: every worker thread takes the faults of a piece
// at once, before a serial pass (a zero fill) would take them one by one
// (100 MB in 29 ms on eight threads against 50 ms on one, small pages, with
// memory taken back or not).
#pragma once

#include <cstddef>

namespace bigint {

// The size of a huge page on x86-64 Linux; arrays shorter than one gain
// nothing from the advice.
// threshold: kind=crossover unit=bytes rows=none
inline constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

// Asks for huge pages under the whole huge pages inside data .. data + bytes
// (none for a shorter range); the rest keeps ordinary pages.
void AdviseHugePages(void* data, std::size_t bytes) noexcept;

// Faults in the pages under data .. data + bytes, in pieces of
// FaultPieceBytes on the worker threads (bigint/limbs/worker_threads.h),
// their contents unchanged; nothing on one thread or for a range shorter
// than two pieces.
// threshold: kind=parallel unit=bytes rows=none
inline constexpr std::size_t FaultPieceBytes = std::size_t{2} << 20;
void FaultInSideBySide(void* data, std::size_t bytes);

// Long arrays in mappings of their own, a whole number of huge pages long
// and aligned to one, asked to be backed by huge pages. MapPages gives
// nullptr when the system has no room. GrowMapping moves a mapping into one
// of newBytes (at least bytes) with its pages as they are, so that only the
// pages past the old end are fresh ones: nullptr when the system refuses or
// cannot move pages, the old mapping then untouched.
void* MapPages(std::size_t bytes) noexcept;
void UnmapPages(void* data, std::size_t bytes) noexcept;
void* GrowMapping(void* data, std::size_t bytes, std::size_t newBytes) noexcept;

}  // namespace bigint
