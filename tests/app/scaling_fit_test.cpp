// The growth fit of the comparison window: the exponent and factor of a
// synthetic series t = c * n^p come back, and the chart's legend shows them.
#include <gtest/gtest.h>

#include <QChart>
#include <QLineSeries>
#include <cmath>
#include <vector>

#include "app/compare_chart.h"
#include "app/scaling_fit.h"

namespace apptest {
namespace {

using app::TScalingPoint;

struct TSeriesCase {
    double exponent;
    double coefficient;
};

// Three points a decade, 1,000 to 1,000,000 digits, as the window's defaults.
std::vector<TScalingPoint> Series(const TSeriesCase& series, double wobble = 0.0) {
    std::vector<TScalingPoint> points;
    for (int step = 0; step <= 9; ++step) {
        const double size = 1000.0 * std::pow(10.0, step / 3.0);
        // A wobble of alternating sign that averages out over the series.
        const double noise = (step % 2 == 0 ? 1.0 : -1.0) * wobble;
        points.push_back({size, series.coefficient * std::pow(size, series.exponent) *
                                    std::exp(noise)});
    }
    return points;
}

TEST(ScalingFit, GivesTheExponentAndFactorOfAPowerLaw) {
    for (const TSeriesCase series : {TSeriesCase{1.0, 2e-8}, TSeriesCase{1.585, 3e-10},
                                     TSeriesCase{2.0, 4.5e-11}, TSeriesCase{0.5, 1e-3}}) {
        const auto fit = app::FitScaling(Series(series));
        ASSERT_TRUE(fit.has_value());
        EXPECT_NEAR(fit->exponent, series.exponent, 1e-9) << series.exponent;
        EXPECT_NEAR(fit->coefficient / series.coefficient, 1.0, 1e-7) << series.exponent;
    }
}

TEST(ScalingFit, NoiseOfAFewPercentMovesTheExponentLittle) {
    const auto fit = app::FitScaling(Series({2.0, 1e-10}, 0.05));
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->exponent, 2.0, 0.02);
}

TEST(ScalingFit, NeedsTwoSizesWithPositiveTimes) {
    EXPECT_FALSE(app::FitScaling({}).has_value());
    const std::vector<TScalingPoint> one{{1000.0, 0.5}};
    EXPECT_FALSE(app::FitScaling(one).has_value());
    const std::vector<TScalingPoint> sameSize{{1000.0, 0.5}, {1000.0, 0.7}};
    EXPECT_FALSE(app::FitScaling(sameSize).has_value());
    // A zero time cannot lie on a log scale and is left out of the fit.
    const std::vector<TScalingPoint> withZero{{1000.0, 1e-3}, {0.0, 1.0}, {10000.0, 0.0},
                                              {100000.0, 1e-1}};
    const auto fit = app::FitScaling(withZero);
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->exponent, 1.0, 1e-12);
}

TEST(ScalingFit, TheLegendShowsTheFittedExponentOfEachLine) {
    QChart drawing;
    app::TCompareChart chart(&drawing);
    chart.Reset({app::TCompareRoutine::Function, app::TCompareRoutine::Fast}, 1000, 1000000);
    EXPECT_EQ(chart.Series(app::TCompareRoutine::Method), nullptr);
    EXPECT_EQ(chart.Series(app::TCompareRoutine::Function)->name(), "ConvertToBase");
    const std::vector<std::pair<app::TCompareRoutine, TSeriesCase>> lines{
        {app::TCompareRoutine::Function, {2.0, 1e-10}}, {app::TCompareRoutine::Fast, {1.25, 1e-9}}};
    for (const auto& [routine, series] : lines) {
        for (const TScalingPoint& point : Series(series)) {
            app::TMeasuredPoint measured;
            measured.routine = routine;
            measured.digits = static_cast<int64_t>(std::llround(point.size));
            measured.seconds = point.seconds;
            chart.AddPoint(measured);
        }
    }
    EXPECT_EQ(chart.Series(app::TCompareRoutine::Function)->name(), "ConvertToBase  p = 2.00");
    EXPECT_EQ(chart.Series(app::TCompareRoutine::Fast)->name(), "ConvertFast  p = 1.25");
    EXPECT_EQ(chart.Series(app::TCompareRoutine::Fast)->count(), 10);
}

}  // namespace
}  // namespace apptest
