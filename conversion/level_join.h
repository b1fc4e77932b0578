// Divide and conquer from the leaves up, the shape of both directions of the
// fast conversion. The input's units (chunks or words) are cut into 2^L
// blocks of B units, B at most MaxLeafUnits and L the least level count for
// which that holds, so the tree is balanced (each join's halves differ by
// at most one block's worth, and the largest power is about half the input);
// each block becomes one slot of output limbs by the basecase.
// Then level by level, each pair of slots (low, high) of blocks of M units
// joins into one slot of the next level as low + high * X^M, X being the
// input's radix written in the output's limbs; X^(2M) is X^M squared.
// Where a level has more than one pair, X^M becomes a cached factor (its
// transform made once). Cost per level: about one product of the full
// length, log2(units / MaxLeafUnits) levels. Memory: two levels of slots,
// the power, the product of one pair and the factor. Progress goes to the
// host about 64 times per level (the leaves count as one), each time with a
// yield: the only places the window gets in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bigint/platform.h"
#include "conversion/limb_arithmetic.h"

namespace conversion {

// Reports to the host every so many steps of a stage, and at its end: a
// fraction of the whole (stages of equal weight) and a yield.
class StageProgress {
public:
    // About this many reports per stage (a stage is the leaves, or a level).
    static constexpr std::size_t ReportsPerStage = 64;

    explicit StageProgress(std::size_t stages) : stages_(stages) {}

    void Begin(std::size_t steps) {
        steps_ = steps;
        done_ = 0;
        every_ = std::max<std::size_t>(1, steps / ReportsPerStage);
    }
    void Step() {
        if (++done_ % every_ == 0 || done_ == steps_) {
            const double within = static_cast<double>(done_) / static_cast<double>(steps_);
            bigint::ReportProgress((static_cast<double>(stage_) + within) / static_cast<double>(stages_));
            bigint::ProcessMessages();
        }
        if (done_ == steps_) ++stage_;
    }

private:
    std::size_t stages_;
    std::size_t stage_ = 0;
    std::size_t steps_ = 1;
    std::size_t done_ = 0;
    std::size_t every_ = 1;
};

// What a direction provides (Side):
//   Limb, Factor (bigint::WordFactor or RadixFactor);
//   MaxLeafUnits(); SlotLimbs(units): limbs enough for any block of that
//   many units and for the power X^units;
//   Leaf(first, count, slot, slotLimbs): the block's value into every limb
//   of the slot; LeafPower(units): X^units, trimmed;
//   MakeFactor(power, count, maxOther); MultiplyPlain(a, na, b, nb, product);
//   Join(low, lowCount, product, productCount, blockUnits, out, outCount).
template <typename Side>
std::vector<typename Side::Limb> JoinLevels(const Side& side, std::size_t units) {
    using Limb = typename Side::Limb;
    // One leaf: no levels, so none of their buffers either.
    if (units <= side.MaxLeafUnits()) {
        std::vector<Limb> value(side.SlotLimbs(units));
        side.Leaf(0, units, value.data(), value.size());
        value.resize(TrimmedLength(value.data(), value.size()));
        return value;
    }
    std::size_t leaves = 1;
    while ((units + leaves - 1) / leaves > side.MaxLeafUnits()) leaves *= 2;
    std::size_t blockUnits = (units + leaves - 1) / leaves;
    std::size_t blocks = (units + blockUnits - 1) / blockUnits;
    std::size_t slot = side.SlotLimbs(blockUnits);
    // Two buffers, the level being joined and the next, reused level after
    // level (fresh ones would be fresh pages to fault in each time).
    std::size_t capacity = 0;
    for (std::size_t b = blocks, u = blockUnits; b >= 1; b = b - b / 2, u *= 2) {
        capacity = std::max(capacity, b * side.SlotLimbs(u));
        if (b == 1) break;
    }
    auto level = std::make_unique_for_overwrite<Limb[]>(capacity);
    auto next = std::make_unique_for_overwrite<Limb[]>(capacity);
    std::size_t levels = 0;
    while ((std::size_t{1} << levels) < blocks) ++levels;
    StageProgress progress(levels + 1);
    progress.Begin(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        side.Leaf(b * blockUnits, std::min(blockUnits, units - b * blockUnits), &level[b * slot], slot);
        progress.Step();
    }

    std::vector<Limb> power;
    if (blocks > 1) power = side.LeafPower(blockUnits);
    while (blocks > 1) {
        const std::size_t pairs = blocks / 2;
        const std::size_t nextBlocks = blocks - pairs;
        const std::size_t nextSlot = side.SlotLimbs(2 * blockUnits);
        // A factor pays for its transform only when it is used again.
        std::optional<typename Side::Factor> factor;
        if (pairs > 1 || nextBlocks > 1) factor.emplace(side.MakeFactor(power.data(), power.size(), slot));
        auto product = std::make_unique_for_overwrite<Limb[]>(slot + power.size());
        progress.Begin(pairs);
        for (std::size_t pair = 0; pair < pairs; ++pair) {
            const Limb* low = &level[2 * pair * slot];
            const Limb* high = low + slot;
            const std::size_t highCount = TrimmedLength(high, slot);
            if (highCount > 0) {
                if (factor)
                    factor->Multiply(high, highCount, product.get());
                else
                    side.MultiplyPlain(high, highCount, power.data(), power.size(), product.get());
            }
            const std::size_t productCount = highCount > 0 ? highCount + power.size() : 0;
            side.Join(low, slot, product.get(), productCount, blockUnits, &next[pair * nextSlot], nextSlot);
            progress.Step();
        }
        // An odd block out moves up as it is.
        if (nextBlocks > pairs)
            side.Join(&level[2 * pairs * slot], slot, product.get(), 0, blockUnits, &next[pairs * nextSlot],
                      nextSlot);
        if (nextBlocks > 1) {
            std::vector<Limb> square(2 * power.size());
            factor->Multiply(power.data(), power.size(), square.data());
            square.resize(TrimmedLength(square.data(), square.size()));
            power = std::move(square);
        }
        std::swap(level, next);
        blocks = nextBlocks;
        blockUnits *= 2;
        slot = nextSlot;
    }
    return std::vector<Limb>(level.get(), level.get() + TrimmedLength(level.get(), slot));
}

}  // namespace conversion
