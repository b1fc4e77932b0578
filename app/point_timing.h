// One point of a sweep: a routine timed on one input, its every result
// compared with the reference.
//
// A repetition calls the routine until at least MinRepetitionSeconds have
// passed and counts the time of one call (so that a conversion of a few
// microseconds is not lost in the counter's own cost); the point is the
// median of up to MaxRepetitions repetitions, fewer once they have taken a
// quarter of the budget, so a large size gets one or two. Times are read
// from the run's performance counter, and the time spent in the window's
// hooks (other handlers running at a yield, repaints of the progress bar)
// is left out. Each repetition fills its share of the point's progress.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr int MaxRepetitions = 5;
inline constexpr double MinRepetitionSeconds = 1e-3;
inline constexpr double RepetitionBudgetShare = 0.25;

struct TPointTiming {
    double seconds = 0.0;  // the median time of one call
    int repetitions = 0;
    bool matches = true;   // every call gave the reference text
};

TPointTiming TimePoint(const std::function<std::string()>& convert, std::string_view reference,
                       double budgetSeconds);

// The middle value, or the mean of the middle two; 0 for none.
double Median(std::vector<double> values);

}  // namespace app
