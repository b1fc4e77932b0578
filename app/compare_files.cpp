/*
 * Writes a sweep's points as CSV and a widget as a picture, and formats times and ratios for
 * display. The writers report failure only through their result, so telling the user is left to
 * the caller. A picture's format follows from the suffix of its path, which ChartFileName
 * completes beforehand.
 */
#include "app/compare_files.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTextStream>
#include <QWidget>
#include <cmath>

namespace app {
namespace {

// Enough digits that a CSV reader loses nothing a counter in nanoseconds gave.
constexpr int CsvDigits = 6;
// Shown digits: as many as a median of a few repetitions can stand for.
constexpr int ShownDigits = 4;

// Quotes a field only if it holds a comma or a quote, doubling the quotes inside: a,"b" becomes
// "a,""b""".
QString Field(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))) return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Fixed point with `digits` significant digits, never an exponent.
QString Significant(double value, int digits) {
    // Zero and negative values have no usable logarithm, so they skip the digit count; zero reads
    // "0".
    if (value <= 0.0 || !std::isfinite(value)) return QString::number(value, 'f', 0);
    const int magnitude = static_cast<int>(std::floor(std::log10(value)));
    // For 4 digits, 0.01234567 has magnitude -2 and gets 5 decimals: 0.01235. 12345 would get -1,
    // raised to 0, and keeps all its whole digits.
    return QString::number(value, 'f', std::max(0, digits - 1 - magnitude));
}

bool WriteSvg(QWidget* view, const QString& path) {
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(view->size());
    generator.setViewBox(QRect(QPoint(0, 0), view->size()));
    generator.setTitle(QStringLiteral("Baselore: conversion time against input size"));
    QPainter painter;
    // Fails when the generator cannot open its file.
    if (!painter.begin(&generator)) return false;
    view->render(&painter);
    return painter.end();
}

}  // namespace

bool WritePointsCsv(const QString& path, const std::vector<TMeasuredPoint>& points,
                    const TSweepSettings& settings) {
    QSaveFile file(path);
    // QSaveFile writes beside the target and replaces it only on commit, so a failed save leaves
    // an earlier file intact.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << PointsCsvHeader << '\n';
    for (const TMeasuredPoint& point : points) {
        out << point.digits << ',' << Field(QString::fromLatin1(RoutineName(point.routine)))
            << ',' << QString::number(point.seconds * 1000.0, 'g', CsvDigits) << ','
            << (point.ratioToGmp ? QString::number(*point.ratioToGmp, 'g', CsvDigits) : QString())
            << ',' << (point.matches ? MatchesText : DiffersText) << ',' << point.repetitions
            << ',' << settings.inAlphabet.size() << ',' << settings.outAlphabet.size() << ','
            << settings.seed << '\n';
    }
    // Moves the stream's buffered text into the file; it must precede commit, which closes the
    // file.
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

QString ChartFileName(const QString& path) {
    // An empty path stays empty, so a cancelled dialog is still recognisable after this call.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + QStringLiteral(".png");
}

bool WriteChartPicture(QWidget* view, const QString& path) {
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0)
        return WriteSvg(view, path);
    // The format is named outright, so a suffix such as ".jpg" does not change it.
    return view->grab().save(path, "PNG");
}

QString MillisecondsText(double seconds) { return Significant(seconds * 1000.0, ShownDigits); }

// One digit fewer than a time: 12.345 reads 12.3.
QString RatioText(double ratio) { return Significant(ratio, ShownDigits - 1); }

}  // namespace app
