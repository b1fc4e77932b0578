// What the comparison window saves: its chart as a PNG or SVG picture, and
// its measured points as CSV with a header row.
#pragma once

#include <QString>
#include <vector>

#include "app/routine_sweep.h"

class QWidget;

namespace app {

// The CSV's first line.
inline constexpr char PointsCsvHeader[] =
    "Digits,Routine,Time (ms),Ratio to GMP,Check,Repetitions,Input base,Output base,Seed";
inline constexpr char MatchesText[] = "matches GMP";
inline constexpr char DiffersText[] = "DIFFERS from GMP";

// One row per point, in the order measured; a ratio left out is an empty
// field. False when the file cannot be written.
bool WritePointsCsv(const QString& path, const std::vector<TMeasuredPoint>& points,
                    const TSweepSettings& settings);

// path as a picture file name: a name without a suffix gets ".png".
QString ChartFileName(const QString& path);
// Draws view into path: SVG for a name ending in ".svg" (any case), PNG
// otherwise. False when the file cannot be written.
bool WriteChartPicture(QWidget* view, const QString& path);

// The time and ratio texts of the table and the CSV.
QString MillisecondsText(double seconds);
QString RatioText(double ratio);

}  // namespace app
