#include "app/point_timing.h"

#include <algorithm>
#include <optional>

#include "app/performance_counter.h"
#include "app/platform_hooks.h"
#include "bigint/platform.h"

namespace app {
namespace {

// Performance-counter ticks from start to now, less those spent in the
// window's hooks.
class TWorkClock {
public:
    TWorkClock() : start_(PerformanceCounter()), yieldStart_(HostTicks()) {}
    double Seconds() const {
        const int64_t ticks = PerformanceCounter() - start_ - (HostTicks() - yieldStart_);
        return ElapsedMilliseconds(0, ticks, PerformanceFrequency()) / 1000.0;
    }

private:
    int64_t start_;
    int64_t yieldStart_;
};

// Drops the engine's progress reports for as long as it lives.
class TQuietProgress {
public:
    TQuietProgress() : saved_(SetProgressFunction({})) {}
    ~TQuietProgress() { SetProgressFunction(std::move(saved_)); }
    TQuietProgress(const TQuietProgress&) = delete;
    TQuietProgress& operator=(const TQuietProgress&) = delete;

private:
    TProgressFunction saved_;
};

}  // namespace

TPointTiming TimePoint(const std::function<std::string()>& convert, std::string_view reference,
                       double budgetSeconds) {
    TPointTiming timing;
    std::vector<double> repetitions;
    double spent = 0.0;
    while (static_cast<int>(repetitions.size()) < MaxRepetitions &&
           (repetitions.empty() || spent < budgetSeconds * RepetitionBudgetShare)) {
        const bigint::ProgressSpan repetition(
            static_cast<double>(repetitions.size()) / MaxRepetitions,
            static_cast<double>(repetitions.size() + 1) / MaxRepetitions);
        int calls = 0;
        double seconds = 0.0;
        do {
            // Only a repetition's first call shows its progress: the bar
            // would go back and repaint at every call of a short one.
            std::optional<TQuietProgress> quiet;
            if (calls > 0) quiet.emplace();
            const TWorkClock clock;
            const std::string result = convert();
            seconds += clock.Seconds();
            ++calls;
            // The check stays outside the time.
            if (result != reference) timing.matches = false;
        } while (seconds < MinRepetitionSeconds);
        repetitions.push_back(seconds / calls);
        spent += seconds;
    }
    timing.seconds = Median(repetitions);
    timing.repetitions = static_cast<int>(repetitions.size());
    return timing;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    const double below = *std::max_element(values.begin(), middle);
    return (below + *middle) / 2.0;
}

}  // namespace app
