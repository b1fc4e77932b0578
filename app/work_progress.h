// The progress bar and Stop button of long work. TWorkProgress points the
// engine's progress reports at the bar for as long as one piece of work
// lives, and shows both from the first report to the end of the work (work
// that ends before it converts anything, such as a refused run, shows
// neither); work begun at a yield of other work (a random number made
// during a run) shows its own progress and gives the bar back as it was. TProgressPhase names a part of the work on the bar and maps the
// engine's reports into that part, so each step of a run fills its own
// stretch of one bar.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/platform_hooks.h"
#include "bigint/platform.h"

class QProgressBar;
class QPushButton;

namespace app {

// The bar counts in thousandths of the work.
inline constexpr int ProgressBarMaximum = 1000;

class TWorkProgress {
public:
    TWorkProgress(QProgressBar* bar, QPushButton* stop);
    ~TWorkProgress();
    TWorkProgress(const TWorkProgress&) = delete;
    TWorkProgress& operator=(const TWorkProgress&) = delete;

    // Seconds since the work began.
    double ElapsedSeconds() const;

private:
    void Show(double fraction);

    QProgressBar* bar_;
    QPushButton* stop_;
    bigint::ProgressSpan fresh_;
    TProgressFunction enclosingShow_;
    QString enclosingFormat_;
    int enclosingValue_;
    bool enclosingShown_;
    int64_t start_;
};

// A stretch of the bar, as fractions of the whole work.
struct TProgressPart {
    double from = 0.0;
    double to = 0.0;
};

// Consecutive stretches in proportion to the estimated costs; all empty
// when nothing costs anything.
std::vector<TProgressPart> ProgressParts(std::initializer_list<double> costs);

class TProgressPhase {
public:
    // The bar reads "<name>: <percent of the whole work>%".
    TProgressPhase(QProgressBar* bar, const QString& name, TProgressPart part);
    TProgressPhase(const TProgressPhase&) = delete;
    TProgressPhase& operator=(const TProgressPhase&) = delete;

private:
    bigint::ProgressSpan span_;
};

}  // namespace app
