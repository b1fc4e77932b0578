// How many threads ConvertFast uses, and how small a piece of its work may
// be handed to another thread.
//
// The count is process-wide (it is the kernel's worker count, which the
// products inside the conversion share): 1, the start value, keeps every
// step on the calling thread, exactly the single-threaded path. Above 1 the
// leaves and the joins of each divide-and-conquer level run side by side,
// together with the squaring that makes the next level's power; progress,
// yields and Stop stay on the thread that called ConvertFast, between
// batches of that work. Neither setting is to be changed while a
// conversion runs.
#pragma once

#include <cstddef>
#include <functional>

namespace conversion {

// Sets the thread count (the calling thread included), clamped to
// 1 .. bigint::MaxWorkerThreads.
void SetConversionThreads(int count);
// The count in force.
int ConversionThreads();

// Pieces of fewer units (input chunks or words) than this are not handed
// out on their own: a batch of them goes together. The default keeps each
// piece far above the cost of a hand-over; tests lower it to 1 so that
// inputs of a few thousand digits already split at every level.
inline constexpr std::size_t DefaultParallelUnits = 2048;
void SetParallelUnits(std::size_t units);
std::size_t ParallelUnits();

// The linear passes (reading and writing text) cut 0 .. count units into
// consecutive pieces of ParallelUnits() units (the last one shorter):
// piece(index, first, end) for each, side by side; with one thread in
// order on the calling thread.
std::size_t PieceCount(std::size_t count);
void ForEachPiece(std::size_t count, const std::function<void(std::size_t, std::size_t, std::size_t)>& piece);

}  // namespace conversion
