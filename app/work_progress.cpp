// The bar counts thousandths of the work; a report outside 0 .. 1 (a cost
// estimate overshooting) is held at the nearer end, which QProgressBar would
// otherwise ignore.
#include "app/work_progress.h"

#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/performance_counter.h"

namespace app {
namespace {

// QProgressBar replaces %p with the percentage; the last % is printed as it is.
const QString WholeWorkFormat = QStringLiteral("%p%");

// Rounds to the nearest thousandth: 0.2504 sets 250, and 1.2 is held at 1000. The bar's range must
// already run from 0 to ProgressBarMaximum.
void ShowFraction(QProgressBar* bar, double fraction) {
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    bar->setValue(static_cast<int>(std::lround(clamped * ProgressBarMaximum)));
}

}  // namespace

// The initialisers save the bar's format, value and shown state before the body overwrites them.
// isHidden() is used because isVisible() would also be false while a parent window is hidden.
TWorkProgress::TWorkProgress(QProgressBar* bar, QPushButton* stop)
    : bar_(bar),
      stop_(stop),
      fresh_(bigint::FreshProgress),
      enclosingShow_(SetProgressFunction([this](double fraction) { Show(fraction); })),
      enclosingFormat_(bar->format()),
      enclosingValue_(bar->value()),
      enclosingShown_(!bar->isHidden()),
      start_(PerformanceCounter()) {
    bar_->setFormat(WholeWorkFormat);
    bar_->setValue(0);
}

void TWorkProgress::Show(double fraction) {
    bar_->show();
    stop_->show();
    ShowFraction(bar_, fraction);
}

// The enclosing function goes back first, since the one installed here captures this. Nested works
// must therefore end in the reverse order of their start.
TWorkProgress::~TWorkProgress() {
    SetProgressFunction(std::move(enclosingShow_));
    if (!enclosingShown_) {
        bar_->hide();
        stop_->hide();
    }
    bar_->setFormat(enclosingFormat_);
    bar_->setValue(enclosingValue_);
}

double TWorkProgress::ElapsedSeconds() const {
    return ElapsedMilliseconds(start_, PerformanceCounter(), PerformanceFrequency()) / 1000.0;
}

// Costs 1 and 3 give {0, 0.25} and {0.25, 1}. Each part starts exactly where the previous one
// ended, as both come from the same quotient.
std::vector<TProgressPart> ProgressParts(std::initializer_list<double> costs) {
    const double total = std::accumulate(costs.begin(), costs.end(), 0.0);
    std::vector<TProgressPart> parts;
    double done = 0.0;
    for (const double cost : costs) {
        const double from = total > 0.0 ? done / total : 0.0;
        done += cost;
        parts.push_back({from, total > 0.0 ? done / total : 0.0});
    }
    return parts;
}

TProgressPhase::TProgressPhase(QProgressBar* bar, const QString& name, TProgressPart part)
    : span_(part.from, part.to) {
    bar->setFormat(name + QStringLiteral(": ") + WholeWorkFormat);
    bigint::ReportProgress(0.0);  // the bar starts the phase where it begins
}

}  // namespace app
