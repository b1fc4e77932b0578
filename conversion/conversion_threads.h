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
#include <vector>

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
// threshold: kind=parallel unit=units rows=none set=SetParallelUnits
inline constexpr std::size_t DefaultParallelUnits = 2048;
void SetParallelUnits(std::size_t units);
std::size_t ParallelUnits();

// From a slot (a block of a level, conversion/level_join.h) of this many
// bytes on, a level of at least as many pairs as threads but fewer than
// twice as many joins them one after the other, each product split across
// every thread, as a level of fewer pairs than threads does: one pair per
// thread side by side leaves no room to even out the threads, and holds
// every thread's transform arrays at once, all of them fresh, where one
// product after the other reuses the same ones. At 10^8 digits on eight
// threads that level took 0.062 to 0.071 s against 0.114 (hex to decimal,
// slots of 3.4 MB), 0.024 against 0.041 (decimal to hex, 2.6 MB); levels of
// slots below 1 MB were faster side by side. Tests lower it to 1.
// threshold: kind=parallel unit=bytes rows=ConvertFastThreads set=SetSplitPairBytes
inline constexpr std::size_t DefaultSplitPairBytes = std::size_t{1} << 20;
void SetSplitPairBytes(std::size_t bytes);
std::size_t SplitPairBytes();

// The linear passes (reading and writing text) cut 0 .. count units into
// consecutive pieces of ParallelUnits() units (the last one shorter):
// piece(index, first, end) for each, side by side; with one thread in
// order on the calling thread, and a count of one piece or less is called
// directly (no hand-over, no allocation: short texts pay nothing for it).
std::size_t PieceCount(std::size_t count);
void ForEachPieceInParallel(std::size_t count,
                            const std::function<void(std::size_t, std::size_t, std::size_t)>& piece);

template <typename Piece>
void ForEachPiece(std::size_t count, const Piece& piece) {
    if (count > ParallelUnits())
        ForEachPieceInParallel(count, piece);
    else if (count > 0)
        piece(std::size_t{0}, std::size_t{0}, count);
}

// One value per piece, with no allocation for a single piece.
template <typename Value>
class PieceValues {
public:
    explicit PieceValues(std::size_t pieces) : many_(pieces > 1 ? pieces : 0) {}
    Value& operator[](std::size_t index) { return many_.empty() ? one_ : many_[index]; }

private:
    Value one_{};
    std::vector<Value> many_;
};

}  // namespace conversion
