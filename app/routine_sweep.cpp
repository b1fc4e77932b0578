/*
 * Walks a grid of sizes and routines, measuring one point per call: every routine at one size,
 * then the next size. The input and its GMP reference are made once per size and shared by the
 * routines there. A point over budget marks its routine as stopped, and the step to the next point
 * skips stopped routines. Callers check Done before asking for or measuring the next point, since
 * the two indices are used without a range check.
 */
#include "app/routine_sweep.h"

#include <algorithm>

#include "app/gmp_conversion.h"
#include "app/point_timing.h"
#include "app/sweep_inputs.h"

namespace app {
namespace {

// GMP first, then the others in their usual order, each once.
std::vector<TCompareRoutine> MeasuringOrder(const std::vector<TCompareRoutine>& chosen) {
    std::vector<TCompareRoutine> order;
    const auto isChosen = [&](TCompareRoutine routine) {
        return std::find(chosen.begin(), chosen.end(), routine) != chosen.end();
    };
    if (isChosen(TCompareRoutine::Gmp)) order.push_back(TCompareRoutine::Gmp);
    for (const TCompareRoutine routine : CompareRoutines) {
        if (routine != TCompareRoutine::Gmp && isChosen(routine)) order.push_back(routine);
    }
    return order;
}

}  // namespace

TRoutineSweep::TRoutineSweep(TSweepSettings settings,
                             std::map<TCompareRoutine, TConvertFunction> converters)
    : settings_(std::move(settings)),
      converters_(std::move(converters)),
      sizes_(SweepSizes(settings_.fromDigits, settings_.toDigits, settings_.pointsPerDecade)),
      order_(MeasuringOrder(settings_.routines)),
      stopped_(order_.size(), false) {
    for (const TCompareRoutine routine : order_) {
        // Fills in only what the caller did not supply, so the lookup in MeasureNext finds a
        // converter for every routine in the order.
        if (!converters_.contains(routine)) converters_[routine] = RoutineConverter(routine);
    }
}

bool TRoutineSweep::Done() const {
    return sizeIndex_ >= sizes_.size() || order_.empty() ||
           std::all_of(stopped_.begin(), stopped_.end(), [](bool stopped) { return stopped; });
}

TCompareRoutine TRoutineSweep::NextRoutine() const { return order_[routineIndex_]; }

int64_t TRoutineSweep::NextDigits() const { return sizes_[sizeIndex_]; }

int TRoutineSweep::PointsPlanned() const {
    if (Done()) return pointsDone_;
    int planned = pointsDone_;
    const auto sizesLeft = static_cast<int>(sizes_.size() - sizeIndex_);
    for (std::size_t position = 0; position < order_.size(); ++position) {
        // With 4 sizes and 3 routines, none stopped, after 4 points sizesLeft is 3 and
        // routineIndex_ is 1: 4 + 2 + 3 + 3 = 12, the full grid.
        if (stopped_[position]) continue;
        // Routines before routineIndex_ are done at the current size.
        planned += position < routineIndex_ ? sizesLeft - 1 : sizesLeft;
    }
    return planned;
}

void TRoutineSweep::PrepareSize() {
    const int64_t digits = sizes_[sizeIndex_];
    if (preparedDigits_ == digits) return;
    input_ = RandomDigits(settings_.seed, digits, settings_.inAlphabet);
    reference_ = GmpConvert(input_, static_cast<int>(settings_.inAlphabet.size()),
                            static_cast<int>(settings_.outAlphabet.size()));
    // A GMP time from the previous size must not serve as the base of a ratio at this one.
    gmpSeconds_.reset();
    // Set last, so that an exception while preparing makes the next call prepare this size again.
    preparedDigits_ = digits;
}

TMeasuredPoint TRoutineSweep::MeasureNext() {
    PrepareSize();
    const TCompareRoutine routine = order_[routineIndex_];
    const TConvertFunction& convert = converters_.at(routine);
    // An exception from here leaves the indices, flags and count untouched; the next call repeats
    // the point with the input already prepared.
    const TPointTiming timing = TimePoint(
        [&] { return convert(input_, settings_.inAlphabet, settings_.outAlphabet); }, reference_,
        settings_.budgetSeconds);

    TMeasuredPoint point;
    point.digits = sizes_[sizeIndex_];
    point.routine = routine;
    point.seconds = timing.seconds;
    point.repetitions = timing.repetitions;
    point.matches = timing.matches;
    if (routine == TCompareRoutine::Gmp) gmpSeconds_ = timing.seconds;
    // GMP's own point gets ratio 1; when GMP is not chosen, or its time is 0, the ratio stays
    // empty.
    if (gmpSeconds_ && *gmpSeconds_ > 0.0) point.ratioToGmp = timing.seconds / *gmpSeconds_;
    point.overBudget = timing.seconds > settings_.budgetSeconds;
    // Must come before Advance, which changes routineIndex_ and reads these flags.
    if (point.overBudget) stopped_[routineIndex_] = true;
    ++pointsDone_;
    Advance();
    return point;
}

// On to the next routine still growing, at this size or the next.
void TRoutineSweep::Advance() {
    do {
        if (++routineIndex_ == order_.size()) {
            routineIndex_ = 0;
            // Done is tested after each step because it ends the search once the sizes run out or
            // every routine has stopped; without it the loop would not end in the latter case.
            ++sizeIndex_;
        }
    } while (!Done() && stopped_[routineIndex_]);
}

}  // namespace app
