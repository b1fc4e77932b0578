// Times are drawn in milliseconds, the unit of the main window's report. The
// axes snap to whole decades so that their labels read 1, 10, 100, ...
#include "app/compare_chart.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr double MillisecondsPerSecond = 1000.0;
// A time the counter cannot tell from nothing still needs a place on a log
// axis.
constexpr double ShortestDrawnMs = 1e-6;
constexpr int LineWidth = 2;
constexpr qreal MismatchMarkerSize = 14.0;

QColor RoutineColour(TCompareRoutine routine) {
    switch (routine) {
        case TCompareRoutine::Function: return {31, 119, 180};
        case TCompareRoutine::Method: return {255, 127, 14};
        case TCompareRoutine::Fast: return {44, 160, 44};
        case TCompareRoutine::Gmp: return {64, 64, 64};
    }
    return Qt::black;
}

// A value a rounding away from a decade counts as on it.
constexpr double DecadeSlack = 1e-9;

// The value must be above zero. 3500 has log10 3.54 and gives 1000; a 1000 whose logarithm comes
// out a hair under 3 still gives 1000, not 100.
double DecadeBelow(double value) {
    return std::pow(10.0, std::floor(std::log10(value) + DecadeSlack));
}
// The mirror image: 3500 gives 10000, while 1000 stays 1000 even if its logarithm lands a hair
// above 3.
double DecadeAbove(double value) {
    return std::pow(10.0, std::ceil(std::log10(value) - DecadeSlack));
}

// The whole decades around low .. high, at least one.
void SetDecadeRange(QLogValueAxis* axis, double low, double high) {
    const double from = DecadeBelow(low);
    // With low and high both 1000 the two decades coincide, so the upper end is pushed to 10000;
    // otherwise the axis would have no length.
    axis->setRange(from, std::max(DecadeAbove(high), from * 10.0));
}

QLogValueAxis* NewLogAxis(const QString& title, const QString& labelFormat) {
    auto* axis = new QLogValueAxis;
    axis->setBase(10.0);
    axis->setTitleText(title);
    axis->setLabelFormat(labelFormat);
    axis->setMinorTickCount(8);  // 2, 3, ..., 9 times each decade
    return axis;
}

}  // namespace

// The axes are added once and outlive each Reset, which removes series only.
TCompareChart::TCompareChart(QChart* chart)
    : chart_(chart),
      digitAxis_(NewLogAxis(QStringLiteral("Input digits"), QStringLiteral("%.0f"))),
      timeAxis_(NewLogAxis(QStringLiteral("Time per conversion (ms)"), QStringLiteral("%g"))) {
    chart_->addAxis(digitAxis_, Qt::AlignBottom);
    chart_->addAxis(timeAxis_, Qt::AlignLeft);
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->setTitle(QStringLiteral("Conversion time against input size"));
}

void TCompareChart::Reset(const std::vector<TCompareRoutine>& routines, int64_t fromDigits,
                          int64_t toDigits) {
    // This deletes the series objects, so the pointers kept in lines_ are dead from here and are
    // cleared before anything can look them up.
    chart_->removeAllSeries();
    lines_.clear();
    points_.clear();
    // Walking the fixed list rather than the argument keeps the legend order the same for any
    // selection and gives a routine listed twice one line.
    for (const TCompareRoutine routine : CompareRoutines) {
        if (std::find(routines.begin(), routines.end(), routine) == routines.end()) continue;
        auto* line = new QLineSeries;
        line->setName(LegendName(routine, {}));
        line->setPen(QPen(RoutineColour(routine), LineWidth));
        line->setPointsVisible(true);
        // A series has to be in the chart before it can be attached to the chart's axes, so this
        // comes ahead of attachAxis.
        chart_->addSeries(line);
        line->attachAxis(digitAxis_);
        line->attachAxis(timeAxis_);
        lines_[routine] = line;
    }
    mismatches_ = new QScatterSeries;
    mismatches_->setName(QString::fromLatin1(MismatchSeriesName));
    mismatches_->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    mismatches_->setMarkerSize(MismatchMarkerSize);
    mismatches_->setColor(Qt::red);
    chart_->addSeries(mismatches_);
    mismatches_->attachAxis(digitAxis_);
    mismatches_->attachAxis(timeAxis_);
    ShowMismatchLegend();

    // A log axis has no place for zero, hence the floor of 1. Sizes 2000 to 50000 give an axis
    // from 1000 to 100000.
    SetDecadeRange(digitAxis_, static_cast<double>(std::max<int64_t>(fromDigits, 1)),
                   static_cast<double>(std::max(toDigits, fromDigits)));
    // Zero means that no time has been drawn yet; AddPoint relies on it to recognise the first
    // point.
    shortestMs_ = 0.0;
    longestMs_ = 0.0;
    // A provisional range, replaced as soon as the first point arrives.
    timeAxis_->setRange(0.001, 1000.0);
}

void TCompareChart::AddPoint(const TMeasuredPoint& point) {
    QLineSeries* line = Series(point.routine);
    // A routine without a line is ignored. Before the first Reset there are no lines, so the
    // mismatch series, still null then, is not reached either.
    if (line == nullptr) return;
    const double digits = static_cast<double>(point.digits);
    const double ms = std::max(point.seconds * MillisecondsPerSecond, ShortestDrawnMs);
    // The first point sets the minimum outright; a plain min would keep the initial 0, which has
    // no logarithm.
    shortestMs_ = shortestMs_ > 0.0 ? std::min(shortestMs_, ms) : ms;
    longestMs_ = std::max(longestMs_, ms);
    // The range follows the extremes so far: 0.5 ms and 30 ms give an axis from 0.1 to 100.
    SetDecadeRange(timeAxis_, shortestMs_, longestMs_);
    line->append(digits, ms);
    auto& points = points_[point.routine];
    // The fit gets the measured seconds, not the clamped milliseconds. The change of unit alone
    // scales c and leaves the exponent p as it is.
    points.push_back({digits, point.seconds});
    line->setName(LegendName(point.routine, points));
    if (!point.matches) {
        mismatches_->append(digits, ms);
        ShowMismatchLegend();
    }
}

QLineSeries* TCompareChart::Series(TCompareRoutine routine) const {
    const auto found = lines_.find(routine);
    return found == lines_.end() ? nullptr : found->second;
}

QString TCompareChart::LegendName(TCompareRoutine routine,
                                  const std::vector<TScalingPoint>& points) {
    const QString name = QString::fromLatin1(RoutineName(routine));
    const auto fit = FitScaling(points);
    if (!fit) return name;
    return name + QStringLiteral("  p = ") + QString::number(fit->exponent, 'f', 2);
}

// The mismatch entry shows in the legend once there is a mismatch to show.
void TCompareChart::ShowMismatchLegend() {
    for (QLegendMarker* marker : chart_->legend()->markers(mismatches_))
        marker->setVisible(mismatches_->count() > 0);
}

}  // namespace app
