// The comparison window's chart: time per conversion against input digits on
// log-log axes, one line per routine, drawn as the points arrive. Each
// routine's legend entry shows the exponent p of time = c * n^p fitted to its
// points so far; a point whose result differs from GMP's is also marked on
// a series of its own, so a mismatch is never lost among the lines.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "app/compare_routines.h"
#include "app/routine_sweep.h"
#include "app/scaling_fit.h"

class QChart;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;

namespace app {

inline constexpr char MismatchSeriesName[] = "Result differs from GMP";

class TCompareChart {
public:
    // Builds the axes on chart, which stays its owner.
    explicit TCompareChart(QChart* chart);

    // Empties the chart and gives it one line per routine; the digit axis
    // spans the decades around fromDigits .. toDigits.
    void Reset(const std::vector<TCompareRoutine>& routines, int64_t fromDigits,
               int64_t toDigits);
    void AddPoint(const TMeasuredPoint& point);

    // The routine's line; nullptr when it is not in the chart.
    QLineSeries* Series(TCompareRoutine routine) const;
    QChart* Drawing() const { return chart_; }
    QScatterSeries* Mismatches() const { return mismatches_; }
    QLogValueAxis* DigitAxis() const { return digitAxis_; }
    QLogValueAxis* TimeAxis() const { return timeAxis_; }

    // "<routine>  p = 1.98", or the name alone below two sizes.
    static QString LegendName(TCompareRoutine routine, const std::vector<TScalingPoint>& points);

private:
    void ShowMismatchLegend();

    QChart* chart_;
    QLogValueAxis* digitAxis_;
    QLogValueAxis* timeAxis_;
    std::map<TCompareRoutine, QLineSeries*> lines_;
    std::map<TCompareRoutine, std::vector<TScalingPoint>> points_;
    QScatterSeries* mismatches_ = nullptr;
    double shortestMs_ = 0.0;
    double longestMs_ = 0.0;
};

}  // namespace app
