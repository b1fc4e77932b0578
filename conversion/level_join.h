// Divide and conquer from the leaves up, the shape of both directions of the
// fast conversion. The input's units (chunks or words) are cut into 2^L
// blocks of B units, B at most MaxLeafUnits and L the least level count for
// which that holds, so the tree is nearly full: more than half of the 2^L
// leaves hold units, fewer than one in 32 is missing at the default leaf
// sizes, and a block without a partner is only ever the top one of a level;
// each block becomes one slot of output elements by the basecase.
// Then level by level, each pair of slots (low, high) of blocks of M units
// joins into one slot of the next level as low + high * X^M, X being the
// input's radix written in the output's elements; X^(2M) is X^M squared.
// Where a level has more than one pair, X^M becomes a cached factor (its
// transform made once). Cost per level: about one product of the full
// length, log2(units / MaxLeafUnits) levels. Memory: two levels of slots,
// the power and the factor; each product is made in the next level's slot
// that it joins into, and the join adds the low half to it there, so no
// pair needs a buffer of its own; the input goes once the leaves have read
// it. Progress goes to the host about 64 times per level (the leaves count
// as one), each time with a yield: the only places the host gets in.
//
// With more than one thread the leaves, and the pairs of a level, run in
// batches: a batch's pieces side by side (ParallelUnits() units at least to
// a piece, at least one piece per thread to a batch), the squaring for the
// next level beside the level's first batch (after the pairs once they are
// fewer than twice the threads, which bounds the memory; a level of fewer
// pairs than threads joins them one after the other, each product split
// across every thread, so that one product's transforms are held at a
// time), and the
// report and yield on the calling thread between batches, so the host only
// ever sees its own thread and a Stop raised at a yield ends the work
// there. A piece touches only its own slots (its products are made in
// them); the power and its factor are read-only while a level runs.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bigint/limbs/worker_threads.h"
#include "bigint/platform.h"
#include "conversion/array_arithmetic.h"
#include "conversion/conversion_threads.h"
#include "conversion/fresh_arrays.h"
#include "conversion/halved_join.h"

namespace conversion {

// Reports to the host after each batch of steps of a level, and at its end:
// a fraction of the whole (levels of equal weight, the leaves counting as
// one) and a yield.
class LevelProgress {
public:
    // About this many reports per level.
    static constexpr std::size_t ReportsPerLevel = 64;

    explicit LevelProgress(std::size_t levels) : levels_(levels) {}

    // A level of `steps` steps, in batches of at least minimumBatch.
    void Begin(std::size_t steps, std::size_t minimumBatch) {
        steps_ = steps;
        done_ = 0;
        every_ = std::max({std::size_t{1}, steps / ReportsPerLevel, minimumBatch});
    }
    // The steps of the next batch.
    std::size_t NextBatch() const { return std::min(every_, steps_ - done_); }
    // The batch's steps are done: a report and a yield.
    void BatchDone(std::size_t steps) {
        done_ += steps;
        const double within = static_cast<double>(done_) / static_cast<double>(steps_);
        bigint::ReportProgress((static_cast<double>(level_) + within) / static_cast<double>(levels_));
        bigint::ProcessMessages();
        if (done_ == steps_) ++level_;
    }

private:
    std::size_t levels_;
    std::size_t level_ = 0;
    std::size_t steps_ = 1;
    std::size_t done_ = 0;
    std::size_t every_ = 1;
};

// Runs work(first, end) over ranges that cover steps 0 .. count, one batch
// at a time: the batch's ranges (of `grain` steps or more) side by side,
// *beside (when given) alongside the first batch, then the batch's report
// on the calling thread. With one thread every range is a whole batch of
// the reporting step, run in order on the caller, beside first, and nothing
// is wrapped or handed over.
template <typename Work, typename Beside = void (*)()>
void RunInBatches(LevelProgress& progress, std::size_t count, std::size_t grain, const Work& work,
                  const Beside* beside = nullptr) {
    const auto threads = static_cast<std::size_t>(bigint::WorkerThreads());
    progress.Begin(count, threads > 1 ? threads * grain : 1);
    for (std::size_t begin = 0; begin < count;) {
        const std::size_t batch = progress.NextBatch();
        const auto batchWork = [&] {
            if (threads == 1 || batch <= grain)
                work(begin, begin + batch);
            else
                bigint::ParallelFor(batch, grain,
                                    [&](std::size_t first, std::size_t end) { work(begin + first, begin + end); });
        };
        if (beside != nullptr && begin == 0 && threads > 1) {
            bigint::RunBoth(*beside, batchWork);
        } else {
            if (beside != nullptr && begin == 0) (*beside)();
            batchWork();
        }
        begin += batch;
        progress.BatchDone(batch);
    }
}

// Steps of `unitsPerStep` units each that make one piece of parallel work.
inline std::size_t StepsPerPiece(std::size_t unitsPerStep) {
    return std::max<std::size_t>(1, ParallelUnits() / unitsPerStep);
}

// What a direction provides (Side):
//   Element (the element type), Factor (bigint::WordFactor or RadixFactor);
//   MaxLeafUnits(); SlotElements(units): elements enough for any block of that
//   many units and for the power X^units; ProductOffset(units): where in the
//   next slot the product of a high half of blocks of that many units goes
//   (its elements there and one more must fit SlotElements(2 units) +
//   JoinSlack); Leaf(first, count, slot, slotElements): the block's value
//   into every element of the slot; InputDone(): the leaves have read the
//   input, which can go; LeafPower(units): X^units, trimmed;
//   MakeFactor(power, count, maxOther); MultiplyPlain(a, na, b, nb, product);
//   AddInPlace(part, partCount, out, outCount): out += part, the sum fitting out;
//   Join(low, lowCount, productCount, blockUnits, out, outCount): out :=
//   low + high * X^blockUnits, given the product of high and the power
//   standing at out[ProductOffset(blockUnits) ..) on entry (none when
//   productCount is 0).

// Elements each slot has beyond SlotElements, so that a product written into the
// slot it joins into fits there with its offset and a shift's carry word.
inline constexpr std::size_t JoinSlack = 3;

// Elements in a buffer of their own, trimmed: what JoinLevels gives (the
// value in the buffer the last level was joined into, so that a caller that
// only reads it needs no copy: at 10^9 digits hex to decimal a copy of
// 0.5 GiB, half a second on one thread), and the power.
template <typename Element>
struct JoinedElements {
    std::unique_ptr<Element[]> elements;
    std::size_t count = 0;

    static JoinedElements Of(const std::vector<Element>& values) {
        auto elements = std::make_unique_for_overwrite<Element[]>(values.size());
        std::copy(values.begin(), values.end(), elements.get());
        return {std::move(elements), values.size()};
    }
    // On several threads copied in pieces side by side, into pages faulted
    // in side by side: at 10^8 digits decimal to hex the copy took 25 ms on
    // one thread.
    std::vector<Element> ToVector() const {
        if (ConversionThreads() == 1) return std::vector<Element>(elements.get(), elements.get() + count);
        std::vector<Element> values;
        ResizeFresh(values, count);
        ForEachPiece(count, [&](std::size_t, std::size_t first, std::size_t end) {
            std::copy(elements.get() + first, elements.get() + end, values.begin() + static_cast<std::ptrdiff_t>(first));
        });
        return values;
    }
};

// product := high * power (highCount + power's count elements) for the last
// join, which has no factor: one product, or from HalvedJoinBytes() on two
// (halved_join.h), the upper half's straight into its place and the lower
// half's apart, then added in. The part apart is faulted in only as its
// product's coefficients come back, once the transforms' third array has
// gone.
template <typename Side, typename Element>
void MultiplyLastJoin(const Side& side, const Element* high, std::size_t highCount,
                      const JoinedElements<Element>& power, Element* product) {
    const std::size_t powerCount = power.count;
    if (powerCount * sizeof(Element) < HalvedJoinBytes() || highCount < 2) {
        side.MultiplyPlain(high, highCount, power.elements.get(), powerCount, product);
        return;
    }
    const std::size_t half = highCount / 2;
    side.MultiplyPlain(high + half, highCount - half, power.elements.get(), powerCount, product + half);
    std::fill(product, product + half, Element{0});
    auto lower = std::make_unique_for_overwrite<Element[]>(half + powerCount);
    side.MultiplyPlain(high, half, power.elements.get(), powerCount, lower.get());
    side.AddInPlace(lower.get(), half + powerCount, product, highCount + powerCount);
}

template <typename Side>
JoinedElements<typename Side::Element> JoinLevels(Side& side, std::size_t units) {
    using Element = typename Side::Element;
    // One leaf: no levels, so none of their buffers either.
    if (units <= side.MaxLeafUnits()) {
        const std::size_t elements = side.SlotElements(units);
        auto value = std::make_unique_for_overwrite<Element[]>(elements);
        side.Leaf(0, units, value.get(), elements);
        const std::size_t count = TrimmedLength(value.get(), elements);
        return {std::move(value), count};
    }
    std::size_t leaves = 1;
    while ((units + leaves - 1) / leaves > side.MaxLeafUnits()) leaves *= 2;
    std::size_t blockUnits = (units + leaves - 1) / leaves;
    std::size_t blocks = (units + blockUnits - 1) / blockUnits;
    const auto slotOf = [&](std::size_t u) { return side.SlotElements(u) + JoinSlack; };
    std::size_t slot = slotOf(blockUnits);
    // Two buffers, the level being joined and the next, reused level after
    // level (fresh ones would be fresh pages to fault in each time).
    std::size_t capacity = 0;
    for (std::size_t b = blocks, u = blockUnits; b >= 1; b = b - b / 2, u *= 2) {
        capacity = std::max(capacity, b * slotOf(u));
        if (b == 1) break;
    }
    auto level = FreshElements<Element>(capacity);
    auto next = FreshElements<Element>(capacity);
    std::size_t levels = 0;
    while ((std::size_t{1} << levels) < blocks) ++levels;
    LevelProgress progress(levels + 1);
    RunInBatches(progress, blocks, StepsPerPiece(blockUnits), [&](std::size_t first, std::size_t end) {
        for (std::size_t b = first; b < end; ++b)
            side.Leaf(b * blockUnits, std::min(blockUnits, units - b * blockUnits), &level[b * slot], slot);
    });
    side.InputDone();

    JoinedElements<Element> power;
    if (blocks > 1) power = JoinedElements<Element>::Of(side.LeafPower(blockUnits));
    while (blocks > 1) {
        const std::size_t pairs = blocks / 2;
        const std::size_t nextBlocks = blocks - pairs;
        const std::size_t nextSlot = slotOf(2 * blockUnits);
        // A factor pays for its transform only when it is used again.
        std::optional<typename Side::Factor> factor;
        if (pairs > 1 || nextBlocks > 1) factor.emplace(side.MakeFactor(power.elements.get(), power.count, slot));
        const std::size_t offset = side.ProductOffset(blockUnits);
        const auto joinPairs = [&](std::size_t first, std::size_t end) {
            for (std::size_t pair = first; pair < end; ++pair) {
                const Element* low = &level[2 * pair * slot];
                const Element* high = low + slot;
                Element* out = &next[pair * nextSlot];
                const std::size_t highCount = TrimmedLength(high, slot);
                const std::size_t productCount = highCount > 0 ? highCount + power.count : 0;
                assert(productCount == 0 || offset + productCount < nextSlot);
                if (highCount > 0) {
                    if (factor)
                        factor->Multiply({high, highCount}, {out + offset, productCount});
                    else
                        MultiplyLastJoin(side, high, highCount, power, out + offset);
                }
                side.Join(low, slot, productCount, blockUnits, out, nextSlot);
            }
        };
        // The next level's power, made while this level's pairs are joined
        // (in a buffer not zeroed first: the product writes every element).
        JoinedElements<Element> square;
        const auto squarePower = [&] {
            const std::size_t count = 2 * power.count;
            square.elements = std::make_unique_for_overwrite<Element[]>(count);
            factor->Square({square.elements.get(), count});
            square.count = TrimmedLength(square.elements.get(), count);
        };
        const auto threads = static_cast<std::size_t>(bigint::WorkerThreads());
        // Fewer pairs than threads, or fewer than twice as many in slots
        // of SplitPairBytes() or more: one after the other, each product
        // split across every thread, so that only one product's transforms
        // are held at a time (at the top levels they are most of the
        // memory). With more, side by side: then no more products run at
        // once than there are threads, each of at most 1/threads of the
        // level, so the transforms' memory stays about that of one product
        // of the whole level.
        const bool pairsSideBySide =
            pairs >= threads && (pairs >= 2 * threads || slot * sizeof(Element) < SplitPairBytes());
        // The square beside the pairs only while they are at least twice
        // the threads: with as many pairs as threads, its transforms, twice
        // as long as a pair's, would come on top of all of theirs (at 10^9
        // digits hex to decimal that level peaked at 4.87 GiB, 4.49 with
        // the square after them). One thread makes it first, as always.
        const bool squareBeside = threads == 1 || pairs >= 2 * threads;
        const std::size_t grain = pairsSideBySide ? StepsPerPiece(2 * blockUnits) : pairs;
        RunInBatches(progress, pairs, grain, joinPairs, nextBlocks > 1 && squareBeside ? &squarePower : nullptr);
        if (nextBlocks > 1 && !squareBeside) squarePower();
        // An odd block out moves up as it is.
        if (nextBlocks > pairs)
            side.Join(&level[2 * pairs * slot], slot, 0, blockUnits, &next[pairs * nextSlot], nextSlot);
        if (nextBlocks > 1) power = std::move(square);
        std::swap(level, next);
        blocks = nextBlocks;
        blockUnits *= 2;
        slot = nextSlot;
    }
    next.reset();
    const std::size_t count = TrimmedLength(level.get(), slot);
    return {std::move(level), count};
}

}  // namespace conversion
