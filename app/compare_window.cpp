// TCompareWindow: its controls, the sweep's turns of the event loop, and the
// saves. Each point runs under the run claim, the working integers and its
// own stretch of the progress bar, and yields through the platform hooks:
// a stop asked for there throws out of the routine, and the point is lost,
// the pool given back.
#include "app/compare_window.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <new>

#include "app/compare_files.h"
#include "app/form1.h"
#include "app/machine_info.h"
#include "app/performance_counter.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/run_claim.h"
#include "app/work_progress.h"
#include "bigint/limbs/worker_threads.h"
#include "conversion/work_integers_scope.h"

namespace app {
namespace {

constexpr int MaxDigits = 100'000'000;
constexpr int MaxPointsPerDecade = 20;
constexpr double MaxBudgetSeconds = 3600.0;
// The largest value an int spin box can hold.
constexpr int MaxSeed = 2'147'483'647;
constexpr int DefaultSeed = 1;
// How soon a point waiting for other work looks again.
constexpr int WaitForOtherWorkMs = 50;
constexpr int WindowWidth = 1260;
constexpr int WindowHeight = 760;
// The chart, with its legend at its right, gets the width the table's five
// columns leave it.
constexpr int ChartWidth = 720;
constexpr int TableWidth = 520;

// The enumerators index the table's columns, so their order must stay that of TableHeaders.
enum TTableColumn { DigitsColumn, RoutineColumn, TimeColumn, RatioColumn, CheckColumn };
const QStringList TableHeaders{"Digits", "Routine", "Time (ms)", "Ratio to GMP", "Check"};

// Groups digits by the default locale, for example 1,000,000 in an English one.
QString Digits(int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

QSpinBox* NewSpinBox(int minimum, int maximum, int value) {
    auto* box = new QSpinBox;
    // The range comes before the value: a new spin box stops at 99 and would cut a start value of
    // 1000 down to that.
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setGroupSeparatorShown(true);
    return box;
}

QTableWidgetItem* NewCell(const QString& text, Qt::Alignment alignment) {
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(alignment | Qt::AlignVCenter);
    // Leaving out the editable flag makes the results read-only while rows can still be selected.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

}  // namespace

TCompareWindow::TCompareWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      chart_(new QChart),
      machine_(QString::fromStdString(MachineDescription())) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("Compare routines"));
    resize(WindowWidth, WindowHeight);
    // Creates the buttons, so it has to run before the connections below.
    BuildControls();
    // Single shot, so a new turn comes only when RunNextPoint or StartBtnClick asks for it, and a
    // slow point cannot have further turns pile up behind it.
    nextPoint_.setSingleShot(true);
    connect(&nextPoint_, &QTimer::timeout, this, &TCompareWindow::RunNextPoint);
    connect(StartBtn, &QPushButton::clicked, this, &TCompareWindow::StartBtnClick);
    connect(StopBtn, &QPushButton::clicked, this, &TCompareWindow::StopBtnClick);
    connect(SaveChartBtn, &QPushButton::clicked, this, &TCompareWindow::SaveChartBtnClick);
    connect(SaveTableBtn, &QPushButton::clicked, this, &TCompareWindow::SaveTableBtnClick);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TCompareWindow::StopBtnClick);
    // The main window closing takes this one with it, sweep and all.
    if (parent != nullptr) parent->installEventFilter(this);
}

TCompareWindow::~TCompareWindow() = default;

void TCompareWindow::BuildControls() {
    auto* splitter = new QSplitter(Qt::Horizontal);
    // The view takes ownership of the chart; chart_ keeps using it through a plain pointer.
    ChartView = new QChartView(chart_.Drawing());
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumSize(560, 420);
    splitter->addWidget(ChartView);
    splitter->addWidget(BuildResults());
    // Extra width from resizing goes to the chart, while the table keeps its own.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({ChartWidth, TableWidth});

    StartBtn = new QPushButton(QStringLiteral("&Start"));
    StopBtn = new QPushButton(QStringLiteral("Stop"));
    StopBtn->setEnabled(false);
    SweepProgress = new QProgressBar;
    SweepProgress->setRange(0, ProgressBarMaximum);
    SweepProgress->setValue(0);
    SweepProgress->setTextVisible(true);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(StartBtn);
    runRow->addWidget(StopBtn);
    runRow->addWidget(SweepProgress, 1);

    MachineLabel = new QLabel;
    MachineLabel->setObjectName(QStringLiteral("MachineLabel"));
    MachineLabel->setWordWrap(true);
    StatusLabel = new QLabel(QStringLiteral("Choose the routines and sizes, then press Start."));
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    SaveChartBtn = new QPushButton(QStringLiteral("Save chart..."));
    SaveTableBtn = new QPushButton(QStringLiteral("Save table..."));
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(StatusLabel, 1);
    saveRow->addWidget(SaveChartBtn);
    saveRow->addWidget(SaveTableBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildSettings());
    layout->addLayout(runRow);
    layout->addWidget(splitter, 1);
    layout->addWidget(MachineLabel);
    layout->addLayout(saveRow);
    // Reads SeedEdit, which BuildSettings has made by now; calling it earlier would use an unset
    // pointer.
    ShowMachine();
    // An empty chart over the same sizes as the initial From and To values. It also creates the
    // mismatch series.
    chart_.Reset({}, 1000, 1000000);
}

QWidget* TCompareWindow::BuildSettings() {
    auto* routines = new QGroupBox(QStringLiteral("Routines"));
    auto* routineList = new QVBoxLayout(routines);
    // Each box sits at the index of its routine in CompareRoutines; ReadSettings pairs them up
    // again by that index.
    for (std::size_t index = 0; index < CompareRoutines.size(); ++index) {
        const TCompareRoutine routine = CompareRoutines[index];
        QString caption = QString::fromLatin1(RoutineName(routine));
        if (routine == TCompareRoutine::Gmp) caption += QStringLiteral(" (reference)");
        RoutineBoxes[index] = new QCheckBox(caption);
        RoutineBoxes[index]->setChecked(true);
        routineList->addWidget(RoutineBoxes[index]);
    }

    InputBaseGrp = NewBaseGroup(QStringLiteral("Input base"), TBaseItem::Base10);
    OutputBaseGrp = NewBaseGroup(QStringLiteral("Output base"), TBaseItem::Base16);
    auto* bases = new QVBoxLayout;
    bases->addWidget(InputBaseGrp);
    bases->addWidget(OutputBaseGrp);

    FromDigitsEdit = NewSpinBox(1, MaxDigits, 1000);
    ToDigitsEdit = NewSpinBox(1, MaxDigits, 1000000);
    PerDecadeEdit = NewSpinBox(1, MaxPointsPerDecade, 3);
    auto* sizes = new QGroupBox(QStringLiteral("Input sizes (digits, log scale)"));
    auto* sizeForm = new QFormLayout(sizes);
    sizeForm->addRow(QStringLiteral("From"), FromDigitsEdit);
    sizeForm->addRow(QStringLiteral("To"), ToDigitsEdit);
    sizeForm->addRow(QStringLiteral("Points per decade"), PerDecadeEdit);

    BudgetEdit = new QDoubleSpinBox;
    BudgetEdit->setRange(0.0, MaxBudgetSeconds);
    BudgetEdit->setDecimals(3);
    BudgetEdit->setValue(2.0);
    BudgetEdit->setSuffix(QStringLiteral(" s"));
    BudgetEdit->setToolTip(
        QStringLiteral("A routine whose point takes longer than this is not measured at larger sizes"));
    SeedEdit = NewSpinBox(0, MaxSeed, DefaultSeed);
    // The machine line quotes this box's text before the first sweep, so the seed is kept free of
    // separators.
    SeedEdit->setGroupSeparatorShown(false);
    auto* measuring = new QGroupBox(QStringLiteral("Measuring"));
    auto* measuringForm = new QFormLayout(measuring);
    measuringForm->addRow(QStringLiteral("Time budget per point"), BudgetEdit);
    measuringForm->addRow(QStringLiteral("Random seed"), SeedEdit);

    auto* settings = new QWidget;
    auto* row = new QHBoxLayout(settings);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(routines);
    row->addLayout(bases);
    row->addWidget(sizes);
    row->addWidget(measuring);
    row->addStretch(1);
    return settings;
}

QWidget* TCompareWindow::BuildResults() {
    PointsTable = new QTableWidget(0, static_cast<int>(TableHeaders.size()));
    PointsTable->setObjectName(QStringLiteral("PointsTable"));
    PointsTable->setHorizontalHeaderLabels(TableHeaders);
    PointsTable->verticalHeader()->setVisible(false);
    PointsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    PointsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    return PointsTable;
}

void TCompareWindow::ShowMachine() {
    // Once a sweep has been started, the line describes that sweep: its thread count and seed, not
    // what the controls or the pool say now. Before that it shows the current values.
    const int threads = lastSettings_ ? sweepThreads_ : bigint::WorkerThreads();
    MachineLabel->setText(
        QStringLiteral("Machine: %1. ConvertFast runs on %2 %3. Inputs are random, from seed %4.")
            .arg(machine_)
            .arg(threads)
            .arg(threads == 1 ? QStringLiteral("thread") : QStringLiteral("threads"))
            .arg(lastSettings_ ? QString::number(lastSettings_->seed) : SeedEdit->cleanText()));
}

// Gathers the controls into one settings value. On a bad choice it puts the reason in StatusLabel
// and returns nothing, and StartBtnClick then leaves the previous sweep's chart and table as they
// were.
std::optional<TSweepSettings> TCompareWindow::ReadSettings() {
    TSweepSettings settings;
    for (std::size_t index = 0; index < CompareRoutines.size(); ++index) {
        if (RoutineBoxes[index]->isChecked()) settings.routines.push_back(CompareRoutines[index]);
    }
    if (settings.routines.empty()) {
        StatusLabel->setText(QStringLiteral("Choose at least one routine."));
        return std::nullopt;
    }
    settings.fromDigits = FromDigitsEdit->value();
    settings.toDigits = ToDigitsEdit->value();
    // Equal sizes pass, which asks for a sweep at a single size.
    if (settings.toDigits < settings.fromDigits) {
        StatusLabel->setText(QStringLiteral("The largest size is below the smallest."));
        return std::nullopt;
    }
    // SelectBase hands back a number as well as an alphabet; only the alphabet is kept, since its
    // length already tells the base.
    int32_t base = 0;
    TForm1::SelectBase(InputBaseGrp->Selected(), base, settings.inAlphabet);
    TForm1::SelectBase(OutputBaseGrp->Selected(), base, settings.outAlphabet);
    settings.pointsPerDecade = PerDecadeEdit->value();
    settings.budgetSeconds = BudgetEdit->value();
    settings.seed = static_cast<uint64_t>(SeedEdit->value());
    return settings;
}

// Replaces the previous results with a new sweep and queues its first point. The settings are read
// and checked before anything is cleared, so a refused start costs no data.
void TCompareWindow::StartBtnClick() {
    if (SweepInProgress()) return;
    const auto settings = ReadSettings();
    if (!settings) return;
    sweep_ = std::make_unique<TRoutineSweep>(*settings, converters_);
    // Kept apart from the sweep, which EndSweep destroys, because the machine line and the saved
    // table still need the settings afterwards. Both this and the thread count must be set before
    // ShowMachine reads them.
    lastSettings_ = settings;
    sweepThreads_ = bigint::WorkerThreads();
    points_.clear();
    PointsTable->setRowCount(0);
    chart_.Reset(settings->routines, settings->fromDigits, settings->toDigits);
    ShowMachine();
    stopAsked_ = false;
    sweepStart_ = PerformanceCounter();
    stopNotes_.clear();
    StartBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    SweepProgress->setFormat(QStringLiteral("%p%"));
    SweepProgress->setValue(0);
    StatusLabel->setText(QStringLiteral("Measuring..."));
    // The first point runs from the event loop, not from within the click, so the cleared table
    // and the new status can be painted first.
    nextPoint_.start(0);
}

// Only raises flags and never ends the sweep itself: it can be called from a yield inside a
// running point, when destroying sweep_ would pull the object from under MeasureNext.
void TCompareWindow::StopBtnClick() {
    if (!SweepInProgress()) return;
    stopAsked_ = true;
    // The point under way leaves at its next yield; between points the next
    // turn of the loop ends the sweep.
    if (pointActive_) SetStopRequested(true);
}

// One turn of the sweep: end it, wait, or measure one point and queue the next turn. Because the
// next turn is queued only after the point has returned, two points never overlap even though a
// point lets events through while it runs.
void TCompareWindow::RunNextPoint() {
    if (!SweepInProgress()) return;
    // Tested before Done, so a stop asked for during the last point is reported as "Stopped" even
    // if that point was completed.
    if (stopAsked_) return EndSweep(QStringLiteral("Stopped"));
    if (sweep_->Done()) return EndSweep(QStringLiteral("Done"));
    // This turn may have been delivered by a yield inside other work. Measuring here would nest
    // one run in another, so the point looks again after 50 ms, and a stop in the meantime is seen
    // at the top of the next turn.
    if (YieldDepth() > 0 || TRunClaim::Held()) {
        nextPoint_.start(WaitForOtherWorkMs);
        return;
    }
    // Tells StopBtnClick that a routine is running and has to be asked to leave. It is cleared
    // below on each path the handlers cover.
    pointActive_ = true;
    QString failure;
    try {
        MeasurePoint();
    } catch (const TStopRequested&) {
        // Not a failure: the next turn finds the flag and ends the sweep, keeping the points
        // measured so far.
        stopAsked_ = true;
    } catch (const TLeaveRequested&) {
        stopAsked_ = true;
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("Not enough memory for the next point");
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    pointActive_ = false;
    // A stop asked for as the point ended stops nothing else.
    SetStopRequested(false);
    if (!failure.isEmpty()) {
        // Shown with the point inactive and the stop request withdrawn, so that neither is left
        // set while the box is open.
        ShowMessageBox(failure.toStdString());
        return EndSweep(QStringLiteral("Ended by a failure"));
    }
    // Going back through the event loop between points lets clicks and repaints in.
    nextPoint_.start(0);
}

// Runs the sweep's next point under its guards and then shows it. If MeasureNext throws, the
// guards unwind and ShowPoint is skipped, so neither the table nor points_ gets a partial entry.
void TCompareWindow::MeasurePoint() {
    // Read before measuring, since the caption and the progress stretch describe the point about
    // to run.
    const int done = sweep_->PointsDone();
    const int planned = sweep_->PointsPlanned();
    const QString caption = QStringLiteral("%1 at %2 digits")
                                .arg(QString::fromLatin1(RoutineName(sweep_->NextRoutine())),
                                     Digits(sweep_->NextDigits()));
    TMeasuredPoint point;
    {
        const TWorkProgress progress(SweepProgress, StopBtn);
        // The point's share of the whole bar: with 3 of 12 points done, it covers 0.25 to 0.333.
        const TProgressPhase phase(SweepProgress, caption,
                                   {static_cast<double>(done) / planned,
                                    static_cast<double>(done + 1) / planned});
        const TRunClaim claim;
        const conversion::WorkIntegersScope workIntegers;
        // The inner block ends after this, releasing the guards in reverse order: working
        // integers, claim, phase, progress. The display work below therefore runs without the
        // claim.
        point = sweep_->MeasureNext();
    }
    ShowPoint(point);
}

void TCompareWindow::ShowPoint(const TMeasuredPoint& point) {
    // points_ holds the same points in the same order as the table rows; the CSV and the mismatch
    // count are taken from it, not from the cells.
    points_.push_back(point);
    chart_.AddPoint(point);
    // The row count before the insertion is the index of the new last row.
    const int row = PointsTable->rowCount();
    PointsTable->insertRow(row);
    const Qt::Alignment right = Qt::AlignRight;
    PointsTable->setItem(row, DigitsColumn, NewCell(Digits(point.digits), right));
    PointsTable->setItem(row, RoutineColumn,
                         NewCell(QString::fromLatin1(RoutineName(point.routine)), Qt::AlignLeft));
    PointsTable->setItem(row, TimeColumn, NewCell(MillisecondsText(point.seconds), right));
    // A point without a ratio gets an empty cell, so the column is not mistaken for a measured
    // zero.
    PointsTable->setItem(
        row, RatioColumn,
        NewCell(point.ratioToGmp ? RatioText(*point.ratioToGmp) : QString(), right));
    auto* check = NewCell(QString::fromLatin1(point.matches ? MatchesText : DiffersText),
                          Qt::AlignLeft);
    if (!point.matches) {
        check->setBackground(Qt::red);
        check->setForeground(Qt::white);
    }
    PointsTable->setItem(row, CheckColumn, check);
    PointsTable->scrollToBottom();
    // The cast makes this a real division; with integers, 5 points of 20 would give 0 instead of a
    // quarter of the bar.
    SweepProgress->setValue(
        static_cast<int>(static_cast<double>(sweep_->PointsDone()) / sweep_->PointsPlanned() *
                         ProgressBarMaximum));
    // The notes pile up over the sweep, one for each point over budget, and EndSweep repeats them
    // after its summary.
    if (point.overBudget) {
        stopNotes_ += QStringLiteral(" %1 stopped growing at %2 digits (%3 ms, over the budget).")
                          .arg(QString::fromLatin1(RoutineName(point.routine)),
                               Digits(point.digits), MillisecondsText(point.seconds));
        StatusLabel->setText(QStringLiteral("Measuring...") + stopNotes_);
    }
    // Sent last, when the point is already in points_, the chart and the table.
    emit PointMeasured();
}

// The common end for a finished, stopped or failed sweep. It summarises the points kept, destroys
// the sweep and gives the buttons back; chart, table and lastSettings_ stay for saving.
void TCompareWindow::EndSweep(const QString& status) {
    // Wall time since Start, so waiting for other work and drawing count as well, not just the
    // conversions.
    const double seconds =
        ElapsedMilliseconds(sweepStart_, PerformanceCounter(), PerformanceFrequency()) / 1000.0;
    const int mismatches = static_cast<int>(
        std::count_if(points_.begin(), points_.end(), [](const auto& point) { return !point.matches; }));
    QString text = QStringLiteral("%1: %2 points in %3 s.")
                       .arg(status)
                       .arg(points_.size())
                       .arg(seconds, 0, 'f', 1);
    if (mismatches > 0)
        text += QStringLiteral(" %1 results DIFFER from GMP's.").arg(mismatches);
    text += stopNotes_;
    StatusLabel->setText(text);
    sweep_.reset();
    nextPoint_.stop();
    StartBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    SweepProgress->setFormat(QStringLiteral("%p%"));
    // Sent after the sweep is gone and the buttons are restored, so a slot sees the window ready
    // for another start.
    emit SweepEnded();
}

// Closing asks the sweep to stop but does not wait for it; the point under way leaves at its next
// yield, and a later turn calls EndSweep on the hidden window.
void TCompareWindow::closeEvent(QCloseEvent* event) {
    StopBtnClick();
    QWidget::closeEvent(event);
}

bool TCompareWindow::eventFilter(QObject* watched, QEvent* event) {
    // Hidden by a close, not by a minimise (which the system reports as a
    // spontaneous hide).
    if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous()) close();
    // The event is only observed here; it still reaches the main window.
    return QWidget::eventFilter(watched, event);
}

void TCompareWindow::SetFileNameFunction(TFileNameFunction ask) { askFileName_ = std::move(ask); }

void TCompareWindow::SetConverter(TCompareRoutine routine, TConvertFunction convert) {
    // An empty function removes the routine's entry again. The map is handed to the sweep that
    // StartBtnClick makes.
    if (convert) {
        converters_[routine] = std::move(convert);
    } else {
        converters_.erase(routine);
    }
}

QString TCompareWindow::AskFileName(const QString& caption, const QString& filter) {
    // A function that has been set replaces the dialog. Either way an empty answer means
    // cancelled, and both save handlers then return without a message.
    if (askFileName_) return askFileName_(this, caption, filter);
    return QFileDialog::getSaveFileName(this, caption, QString(), filter);
}

void TCompareWindow::SaveChartBtnClick() {
    const QString path = ChartFileName(AskFileName(
        QStringLiteral("Save chart"), QStringLiteral("PNG image (*.png);;SVG image (*.svg)")));
    if (path.isEmpty()) return;
    // The whole view is drawn, with its current size and the points shown so far.
    if (!WriteChartPicture(ChartView, path)) {
        ShowMessageBox("Could not write the chart to " + path.toStdString());
        return;
    }
    StatusLabel->setText(QStringLiteral("Chart saved to %1").arg(path));
}

void TCompareWindow::SaveTableBtnClick() {
    const QString path =
        AskFileName(QStringLiteral("Save table"), QStringLiteral("CSV table (*.csv)"));
    if (path.isEmpty()) return;
    // The settings are those of the sweep that gave the points, whatever the controls say now.
    // Before the first sweep there are no points, so the default settings fill no row and the file
    // holds just the header.
    if (!WritePointsCsv(path, points_, lastSettings_.value_or(TSweepSettings{}))) {
        ShowMessageBox("Could not write the table to " + path.toStdString());
        return;
    }
    StatusLabel->setText(QStringLiteral("Table saved to %1").arg(path));
}

}  // namespace app
