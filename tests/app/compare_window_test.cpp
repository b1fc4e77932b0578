// The "Compare routines" window, driven as a user would on the offscreen
// platform: a sweep fills the chart and the table point by point, in order,
// every result checked against GMP; the budget stops a routine; Stop, Escape
// and closing end the sweep with the pool given back; a main-window run and
// a point never overlap; the table and the chart are saved and read back.
#include <QChartView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <map>
#include <ostream>
#include <vector>

#include "app/compare_files.h"
#include "app/compare_opener.h"
#include "app/compare_window.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/run_claim.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"
#include "form_fixture.h"
#include "gmp_text.h"

namespace apptest {
namespace {

using app::TCompareRoutine;

// An upper bound, not a delay: the wait ends as soon as the sweep does, so a generous value costs
// nothing when the tests pass.
constexpr int SweepTimeoutMs = 60000;
// Up to a few thousand digits, so the quadratic routines stay quick.
const std::vector<int64_t> SmallSizes{100, 316, 1000, 3000};
// The order the points come in at each size: GMP, the reference, first.
const std::vector<TCompareRoutine> MeasuringOrder{TCompareRoutine::Gmp, TCompareRoutine::Function,
                                                  TCompareRoutine::Method, TCompareRoutine::Fast};

// Opens the compare window on the form and leaves a small four-size sweep set up. Tests narrow the
// routines or the sizes, call Sweep, then read the points, the table, the chart and the status
// line, which are complete once the sweep has ended.
class CompareTest : public FormTest {
protected:
    // The base class comes first, because the compare window is opened from the form it prepares.
    void SetUp() override {
        FormTest::SetUp();
        compare = app::OpenCompareWindow(form);
        // Two sizes per decade from 100 give 100, 316 (10 to the power 2.5) and 1000. The next
        // would be 3162, past the end, so the last size is the limit itself, 3000. SmallSizes must
        // be changed together with these numbers.
        SetSizes(100, 3000, 2);
    }

    // With few sizes per decade the limits still count: 300 to 1000 at one per decade gives both
    // 300 and 1000. Equal limits give a single size, whatever the third number.
    void SetSizes(int from, int to, int perDecade) {
        compare->FromDigitsEdit->setValue(from);
        compare->ToDigitsEdit->setValue(to);
        compare->PerDecadeEdit->setValue(perDecade);
    }

    // Sets every box, on or off, so nothing is left from an earlier choice. An empty list clears
    // them all. Box and routine are paired by index, so RoutineBoxes has to keep the order of
    // CompareRoutines.
    void ChooseOnly(std::initializer_list<TCompareRoutine> routines) {
        for (std::size_t index = 0; index < app::CompareRoutines.size(); ++index) {
            compare->RoutineBoxes[index]->setChecked(
                std::find(routines.begin(), routines.end(), app::CompareRoutines[index]) !=
                routines.end());
        }
    }

    // Starts a sweep and lets the event loop run it to its end.
    void Sweep() {
        // The click has to leave the sweep in progress when it returns. The points come later,
        // from the event loop that WaitForEnd runs. Tests of refused settings therefore click the
        // button themselves instead of calling this.
        compare->StartBtn->click();
        ASSERT_TRUE(compare->SweepInProgress());
        WaitForEnd();
    }

    // Kept apart from Sweep for a sweep that was started elsewhere, such as from a yield of a
    // main-window run. The event loop turns while this waits, so signal handlers and timers of the
    // test run in here.
    void WaitForEnd() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !compare->SweepInProgress(); }, SweepTimeoutMs));
    }

    // The row must already exist, since the item is used unchecked. Column 0 is the size in the
    // locale's format, 1 the routine's name and 4 the verdict on the result.
    QString Cell(int row, int column) const { return compare->PointsTable->item(row, column)->text(); }
    QString Status() const { return compare->StatusLabel->text(); }

    // Belongs to the form, among whose children it is found, so the fixture never deletes it.
    // Closing hides it but leaves the pointer usable, and tests go on reading it after a close.
    app::TCompareWindow* compare = nullptr;
};

TEST_F(CompareTest, TheButtonAndCtrlKOpenTheWindow) {
    // Starts from a closed window, so that the visibility checked below can only come from the
    // button, and later from the shortcut.
    compare->close();
    auto* button = form.findChild<QPushButton*>("CompareBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Compare routines...");
    EXPECT_EQ(button->parentWidget(), form.Panel1);
    // In free space: it overlaps no other control of the panel, the band of
    // the progress bar and Stop included.
    for (QWidget* control : form.Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The button would overlap itself. Only direct children are compared because their
        // geometries share the panel's coordinates; those of deeper children would be relative to
        // another parent.
        if (control == button) continue;
        EXPECT_FALSE(control->geometry().intersects(button->geometry()))
            << control->objectName().toStdString();
    }
    button->click();
    EXPECT_TRUE(compare->isVisible());
    compare->close();
    form.show();
    // A shortcut is delivered only in the active window, so the key must not be sent before the
    // form has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(compare->isVisible());
    // One window, shown again.
    EXPECT_EQ(form.findChildren<app::TCompareWindow*>().size(), 1);
}

TEST_F(CompareTest, ASweepFillsTheChartAndTheTableInOrderWithCheckedResults) {
    // Every output a routine gives, by routine, with the input it came from,
    // for the test's own oracle.
    std::map<TCompareRoutine, std::vector<std::pair<std::string, std::string>>> outputs;
    for (const TCompareRoutine routine : app::CompareRoutines) {
        // Wraps the real routine, so the sweep measures true conversions while the test keeps a
        // copy of what went in and came out. The real routine is fetched when the wrapper is made,
        // before it is put in its place.
        compare->SetConverter(routine, [&outputs, routine, real = app::RoutineConverter(routine)](
                                           std::string_view text, std::string_view in,
                                           std::string_view out) {
            std::string result = real(text, in, out);
            // A point may convert the same text several times to get a steady time. Repeats of the
            // last text are dropped, which leaves one entry per size, and the count below relies
            // on that.
            if (outputs[routine].empty() || outputs[routine].back().first != text)
                outputs[routine].emplace_back(std::string(text), result);
            return result;
        });
    }
    std::vector<int> rowsAtEachPoint;
    // Notes the row count at the moment of the signal. The later check for row + 1 then proves
    // that the row was added before the signal and that the table was not filled in one go at the
    // end.
    QObject::connect(compare, &app::TCompareWindow::PointMeasured,
                     [&] { rowsAtEachPoint.push_back(compare->PointsTable->rowCount()); });
    Sweep();

    const auto& points = compare->Points();
    ASSERT_EQ(points.size(), SmallSizes.size() * MeasuringOrder.size());
    ASSERT_EQ(compare->PointsTable->rowCount(), static_cast<int>(points.size()));
    for (std::size_t index = 0; index < points.size(); ++index) {
        // The division picks the size and the remainder the routine. Index 6, for example, is size
        // 1 (316 digits) and routine 2 (Method).
        const int64_t digits = SmallSizes[index / MeasuringOrder.size()];
        const TCompareRoutine routine = MeasuringOrder[index % MeasuringOrder.size()];
        const int row = static_cast<int>(index);
        EXPECT_EQ(points[index].digits, digits) << index;
        EXPECT_EQ(points[index].routine, routine) << index;
        EXPECT_TRUE(points[index].matches) << index;
        EXPECT_GT(points[index].seconds, 0.0);
        // There is a ratio for every point because GMP is chosen and is measured first at each
        // size, so its time is known when the others come in.
        ASSERT_TRUE(points[index].ratioToGmp.has_value());
        EXPECT_EQ(Cell(row, 0), QLocale().toString(static_cast<qlonglong>(digits)));
        EXPECT_EQ(Cell(row, 1).toStdString(), app::RoutineName(routine));
        EXPECT_FALSE(Cell(row, 2).isEmpty());
        EXPECT_FALSE(Cell(row, 3).isEmpty());
        EXPECT_EQ(Cell(row, 4), app::MatchesText);
        EXPECT_EQ(rowsAtEachPoint[index], row + 1);  // one row as each point came in
    }
    for (const TCompareRoutine routine : app::CompareRoutines) {
        // One line per routine with one point per size, the x value being the number of digits.
        // The index here runs over sizes, not over the sixteen points.
        QLineSeries* line = compare->Chart().Series(routine);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->count(), static_cast<int>(SmallSizes.size()));
        for (int index = 0; index < line->count(); ++index)
            EXPECT_EQ(line->at(index).x(), static_cast<double>(SmallSizes[static_cast<size_t>(index)]));
        EXPECT_TRUE(line->name().contains(" p = ")) << line->name().toStdString();
        // GMP, the test's oracle, agrees with what the window accepted.
        ASSERT_EQ(outputs[routine].size(), SmallSizes.size());
        for (const auto& [input, output] : outputs[routine]) {
            // A leading zero would make the number shorter than the size the point claims. The
            // expected text is hexadecimal because the test leaves the window's bases as they
            // open, decimal to hexadecimal.
            ASSERT_FALSE(input.empty());
            EXPECT_NE(input[0], '0');
            EXPECT_EQ(output, GmpInBase(input, 16));
        }
    }
    EXPECT_EQ(compare->Chart().Mismatches()->count(), 0);
    EXPECT_TRUE(Status().startsWith("Done: 16 points")) << Status().toStdString();
    EXPECT_TRUE(compare->StartBtn->isEnabled());
}

TEST_F(CompareTest, EveryPairOfBasesIsCheckedAgainstGmp) {
    // Sizes 300 and 1000 with four routines make eight points for each pair of bases. The pairs
    // include bytes on either side and a conversion from a base to itself.
    SetSizes(300, 1000, 1);
    for (const auto& [from, to] : {std::pair{Base256, Base2}, std::pair{Base16, Base10},
                                   std::pair{Base2, Base256}, std::pair{Base8, Base8}}) {
        // The bases are changed on the same window between sweeps. The exact point count after
        // each pair shows that a new sweep drops the points of the one before.
        compare->InputBaseGrp->SetItemIndex(from);
        compare->OutputBaseGrp->SetItemIndex(to);
        Sweep();
        ASSERT_EQ(compare->Points().size(), 2 * MeasuringOrder.size()) << from << " to " << to;
        for (const app::TMeasuredPoint& point : compare->Points())
            EXPECT_TRUE(point.matches) << from << " to " << to << ", " << app::RoutineName(point.routine);
    }
}

TEST_F(CompareTest, AMismatchShowsInTheTableAndOnTheChart) {
    // Spoils one routine's result in a way that is always wrong but still looks like a number in
    // the output base, so only a comparison of the digits can find it.
    compare->SetConverter(TCompareRoutine::Fast, [](std::string_view text, std::string_view in,
                                                    std::string_view out) {
        std::string result = app::RoutineConverter(TCompareRoutine::Fast)(text, in, out);
        // Puts the zero digit last, or the one digit if the zero digit is there already: 499602d2
        // would become 499602d0, and a text ending in 0 would end in 1. The length stays the same.
        result.back() = result.back() == out[0] ? out[1] : out[0];
        return result;
    });
    Sweep();
    int differing = 0;
    for (int row = 0; row < compare->PointsTable->rowCount(); ++row) {
        const bool fast = Cell(row, 1) == "ConvertFast";
        EXPECT_EQ(Cell(row, 4), fast ? app::DiffersText : app::MatchesText) << row;
        differing += fast ? 1 : 0;
    }
    EXPECT_EQ(differing, static_cast<int>(SmallSizes.size()));
    // Drawn on its line as ever, and marked besides, with a legend entry.
    EXPECT_EQ(compare->Chart().Series(TCompareRoutine::Fast)->count(), differing);
    QScatterSeries* mismatches = compare->Chart().Mismatches();
    EXPECT_EQ(mismatches->count(), differing);
    // The legend keeps a marker for the mismatch series even when it is empty; what changes is
    // whether it is visible. The end of the test looks at the same marker again and expects it
    // hidden.
    const auto markers = compare->Chart().Drawing()->legend()->markers(mismatches);
    ASSERT_EQ(markers.size(), 1);
    EXPECT_TRUE(markers[0]->isVisible());
    EXPECT_TRUE(Status().contains("4 results DIFFER from GMP's")) << Status().toStdString();

    // The next sweep, with the real routine, starts clean.
    compare->SetConverter(TCompareRoutine::Fast, {});
    Sweep();
    EXPECT_EQ(compare->Chart().Mismatches()->count(), 0);
    EXPECT_FALSE(compare->Chart().Drawing()->legend()->markers(compare->Chart().Mismatches())[0]->isVisible());
}

TEST_F(CompareTest, ARoutineOverItsBudgetStopsGrowing) {
    // Without GMP among the choices the points have no ratio, but their results are still checked:
    // matches is true below.
    ChooseOnly({TCompareRoutine::Function, TCompareRoutine::Fast});
    compare->BudgetEdit->setValue(0.0);  // every point is over it
    Sweep();
    const auto& points = compare->Points();
    // Each routine is measured at 100 digits, found over the budget and not tried at 316 or
    // beyond, so two points come instead of eight. The point that went over is kept.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].routine, TCompareRoutine::Function);
    EXPECT_EQ(points[1].routine, TCompareRoutine::Fast);
    for (const app::TMeasuredPoint& point : points) {
        EXPECT_EQ(point.digits, SmallSizes[0]);
        EXPECT_TRUE(point.overBudget);
        EXPECT_FALSE(point.ratioToGmp.has_value());  // GMP not timed
        EXPECT_TRUE(point.matches);
    }
    EXPECT_TRUE(Status().contains("ConvertToBase stopped growing at 100 digits")) << Status().toStdString();
    EXPECT_TRUE(Status().contains("ConvertFast stopped growing at 100 digits"));
}

TEST_F(CompareTest, StopAtAYieldEndsTheSweepAndGivesThePoolBack) {
    ChooseOnly({TCompareRoutine::Function});
    // One size, large enough for the conversion to yield on its way. The stop then lands inside a
    // point, not between two.
    SetSizes(20000, 20000, 3);
    OnEveryYield([this] {
        // Yields outside a sweep are let pass, so the handler presses Stop only while there is
        // something to stop.
        if (compare->SweepInProgress()) compare->StopBtn->click();
    });
    Sweep();
    EXPECT_TRUE(compare->Points().empty());  // the point was left, not measured
    EXPECT_EQ(compare->PointsTable->rowCount(), 0);
    EXPECT_TRUE(Status().startsWith("Stopped: 0 points")) << Status().toStdString();
    // An abandoned conversion must leave nothing behind: no scratch values in use, no work value,
    // and the claim released. A claim still held would make the next DoIt! click be ignored.
    EXPECT_EQ(bigint::ScratchInUse, 0);
    EXPECT_EQ(conversion::WorkValue, nullptr);
    EXPECT_FALSE(app::TRunClaim::Held());

    // The main window's next run works as ever.
    app::InstallPlatformHooks();
    form.DoItBtnClick();
    // A full one-step report: input, output, run time, match and validation time.
    EXPECT_EQ(ReportLines().size(), 5u);
}

TEST_F(CompareTest, StopAndEscapeBetweenPointsEndTheSweep) {
    ChooseOnly({TCompareRoutine::Gmp});
    // Ten sizes per decade over two decades make 21 points, far more than the one after which the
    // sweep is ended. It cannot simply have finished by itself.
    SetSizes(1000, 100000, 10);
    compare->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(compare));
    for (const bool escape : {false, true}) {
        // The connection must go after one signal. Otherwise the Stop handler of the first pass
        // would still be there in the second, and the Escape key would prove nothing.
        QObject::connect(compare, &app::TCompareWindow::PointMeasured, compare, [this, escape] {
            if (escape) {
                QTest::keyClick(compare, Qt::Key_Escape);
            } else {
                compare->StopBtn->click();
            }
        }, Qt::SingleShotConnection);
        Sweep();
        // Still one point on the second pass, not two: starting a sweep empties the list. The
        // point that had just come in when the stop was asked for is kept.
        EXPECT_EQ(compare->Points().size(), 1u) << escape;
        EXPECT_TRUE(Status().startsWith("Stopped: 1 points")) << Status().toStdString();
        EXPECT_EQ(bigint::ScratchInUse, 0);
    }
}

TEST_F(CompareTest, ClosingTheWindowEndsTheSweep) {
    ChooseOnly({TCompareRoutine::Method});
    SetSizes(20000, 20000, 3);
    // The handler below closes the window only while it is visible, so the window has to be shown
    // first. After the close it does nothing at the yields that may follow.
    compare->show();
    OnEveryYield([this] {
        if (compare->isVisible()) compare->close();
    });
    Sweep();
    EXPECT_FALSE(compare->isVisible());
    EXPECT_TRUE(compare->Points().empty());
    EXPECT_EQ(bigint::ScratchInUse, 0);
    EXPECT_FALSE(app::TRunClaim::Held());
}

TEST_F(CompareTest, ClosingTheMainWindowClosesThisOneAndEndsTheSweep) {
    ChooseOnly({TCompareRoutine::Gmp});
    SetSizes(1000, 100000, 10);
    form.show();
    compare->show();
    // Closes the main window from within the signal of the first of 21 points, so the sweep is
    // surely unfinished when its window is taken away.
    QObject::connect(compare, &app::TCompareWindow::PointMeasured, &form, [this] { form.close(); },
                     Qt::SingleShotConnection);
    Sweep();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(compare->isVisible());
    EXPECT_EQ(compare->Points().size(), 1u);
}

TEST_F(CompareTest, AMainWindowRunAndAPointNeverOverlap) {
    // A DoIt! click at a yield of a point is ignored, as during a run.
    ChooseOnly({TCompareRoutine::Function});
    SetSizes(20000, 20000, 3);
    bool clicked = false;
    OnEveryYield([&] {
        // Acts once, and only while the claim is held, which during this sweep means that a point
        // is being measured. The flag is checked later, since a click that never happened would
        // pass the other checks.
        if (clicked || !app::TRunClaim::Held()) return;
        clicked = true;
        form.DoItBtn->click();
    });
    Sweep();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(ReportLines().empty());
    ASSERT_EQ(compare->Points().size(), 1u);
    EXPECT_TRUE(compare->Points()[0].matches);

    // A sweep started at a yield of a run waits for the run to end.
    std::vector<bool> runUnderWay;
    // Records for each point whether a main-window run was under way. An empty list right after
    // the run and two false values at the end show that both points waited.
    QObject::connect(compare, &app::TCompareWindow::PointMeasured,
                     [&] { runUnderWay.push_back(form.RunInProgress()); });
    SetSizes(100, 1000, 1);
    bool started = false;
    OnEveryYield([&] {
        if (started || !form.RunInProgress()) return;
        started = true;
        // Presses Start from inside the run. The click is accepted at once, but measuring has to
        // wait, and the run still writes its full report of five lines.
        compare->StartBtn->click();
    });
    Choose(RepeatingDigits(20000), Base10, Base16);
    form.DoItBtnClick();
    EXPECT_TRUE(started);
    EXPECT_TRUE(runUnderWay.empty());
    EXPECT_EQ(ReportLines().size(), 5u);
    // Sweep would press Start a second time; this one was started at the yield and is only waited
    // for.
    WaitForEnd();
    EXPECT_EQ(runUnderWay, std::vector<bool>(2, false));
}

TEST_F(CompareTest, TheMainWindowRunsBetweenPoints) {
    ChooseOnly({TCompareRoutine::Gmp, TCompareRoutine::Function});
    bool ranDuringSweep = false;
    // One run is enough, so the handler goes after the first point. Two routines at four sizes
    // leave seven points to come, and the final count of eight shows that the run in between cost
    // the sweep none.
    QObject::connect(compare, &app::TCompareWindow::PointMeasured, &form, [&] {
        // The next turn of the event loop, between this point and the next.
        QTimer::singleShot(0, &form, [&] {
            ranDuringSweep = compare->SweepInProgress();
            form.DoItBtn->click();
        });
    }, Qt::SingleShotConnection);
    Sweep();
    EXPECT_TRUE(ranDuringSweep);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    // The form's initial input, 1234567890, is 499602d2 in hexadecimal.
    EXPECT_EQ(lines[1], "OutPut 1: 499602d2... 1st 8 of 8");
    EXPECT_EQ(compare->Points().size(), 2 * SmallSizes.size());
}

TEST_F(CompareTest, SettingsThatMakeNoSweepAreRefused) {
    // Start is pressed directly because Sweep asserts that a sweep begins. Each refusal leaves the
    // window idle with its reason in the status line, so the next settings can be tried at once.
    ChooseOnly({});
    compare->StartBtn->click();
    EXPECT_FALSE(compare->SweepInProgress());
    EXPECT_EQ(Status(), "Choose at least one routine.");
    ChooseOnly({TCompareRoutine::Gmp});
    SetSizes(5000, 1000, 3);
    compare->StartBtn->click();
    EXPECT_FALSE(compare->SweepInProgress());
    EXPECT_EQ(Status(), "The largest size is below the smallest.");
}

TEST_F(CompareTest, TheWindowSaysWhereAndHowItMeasured) {
    compare->SeedEdit->setValue(4242);
    ChooseOnly({TCompareRoutine::Gmp});
    Sweep();
    const QString machine = compare->MachineLabel->text();
    // The text is matched without a number or an ending, so it fits a machine with one core as
    // well as one with several.
    EXPECT_TRUE(machine.contains(" core")) << machine.toStdString();
    EXPECT_TRUE(machine.contains("ConvertFast runs on 1 thread")) << machine.toStdString();
    EXPECT_TRUE(machine.contains("seed 4242")) << machine.toStdString();
}

class CompareSaveTest : public CompareTest {
protected:
    void SetUp() override {
        CompareTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The name is read when the window asks, so a test sets nextName before each click. An
        // empty name is what a cancelled dialog gives. Captions and filters are kept for checking.
        compare->SetFileNameFunction([this](QWidget*, const QString& caption, const QString& filter) {
            asked.push_back(caption + " | " + filter);
            return nextName;
        });
        ChooseOnly({TCompareRoutine::Gmp, TCompareRoutine::Fast});
        compare->SeedEdit->setValue(77);
        // A known window size, set before the sweep, gives the saved picture enough room for the
        // lines and axes that the chart test looks for.
        compare->resize(1000, 700);
        Sweep();
    }

    QTemporaryDir folder;
    QString nextName;
    std::vector<QString> asked;
};

TEST_F(CompareSaveTest, TheTableIsWrittenAsCsvWithAHeaderRow) {
    nextName = folder.filePath("points.csv");
    compare->SaveTableBtn->click();
    QFile file(nextName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Splitting a text that ends in a newline gives an empty last item. That item is checked and
    // then removed, which leaves the header and eight rows.
    QStringList lines = QTextStream(&file).readAll().split('\n');
    ASSERT_EQ(lines.back(), "");  // every line ends
    lines.removeLast();
    ASSERT_EQ(lines.size(), 1 + compare->PointsTable->rowCount());
    EXPECT_EQ(lines[0], app::PointsCsvHeader);
    const auto& points = compare->Points();
    for (std::size_t index = 0; index < points.size(); ++index) {
        const QStringList fields = lines[static_cast<int>(index) + 1].split(',');
        ASSERT_EQ(fields.size(), 9) << lines[static_cast<int>(index) + 1].toStdString();
        EXPECT_EQ(fields[0].toLongLong(), points[index].digits);
        EXPECT_EQ(fields[1].toStdString(), app::RoutineName(points[index].routine));
        // The file has milliseconds and the point has seconds. The quotient is compared with 1,
        // which makes the tolerance relative, so rounding in the written number does not matter
        // for very short times.
        EXPECT_NEAR(fields[2].toDouble() / 1000.0 / points[index].seconds, 1.0, 1e-5);
        EXPECT_NEAR(fields[3].toDouble(), *points[index].ratioToGmp, 1e-5 * *points[index].ratioToGmp);
        EXPECT_EQ(fields[4], app::MatchesText);
        EXPECT_EQ(fields[5].toInt(), points[index].repetitions);
        // The last three fields repeat on every row what the sweep was run with: input base,
        // output base and seed. A row can then be understood on its own.
        EXPECT_EQ(fields.mid(6), QStringList({"10", "16", "77"}));
    }
    EXPECT_TRUE(Status().contains("Table saved")) << Status().toStdString();
}

TEST_F(CompareSaveTest, TheChartIsWrittenAsPngOrSvg) {
    nextName = folder.filePath("chart");  // no suffix: a PNG
    compare->SaveChartBtn->click();
    const QImage picture(folder.filePath("chart.png"));
    ASSERT_FALSE(picture.isNull());
    // The picture is in device pixels, so on a scaled display it is larger than the view by that
    // ratio.
    EXPECT_EQ(picture.size(), compare->ChartView->size() * compare->ChartView->devicePixelRatio());
    // Not blank: the lines and the axes are drawn.
    QImage scaled = picture.convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) dark += qGray(scaled.pixel(x, y)) < 128 ? 1 : 0;
    // A loose floor, not an exact count, because fonts and line drawing differ between systems. A
    // blank picture has no dark pixels.
    EXPECT_GT(dark, 1000);

    nextName = folder.filePath("chart.SVG");
    // The suffix decides the format whatever its case, and a name that has one is used as it
    // stands.
    compare->SaveChartBtn->click();
    QFile svg(nextName);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    // The axis title is found as readable text, so the drawing was written as SVG elements and not
    // as an embedded picture.
    EXPECT_TRUE(text.contains("Input digits"));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].contains("*.png") && asked[0].contains("*.svg"));
}

TEST_F(CompareSaveTest, ACancelledOrFailedSaveWritesNothingAndSaysSo) {
    // Cancelling is the user's choice, so neither save shows a message, and the folder stays
    // empty.
    nextName = QString();
    compare->SaveTableBtn->click();
    compare->SaveChartBtn->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // The folder named missing is never made, so the files cannot be opened for writing.
    nextName = folder.filePath("missing/points.csv");
    compare->SaveTableBtn->click();
    nextName = folder.filePath("missing/chart.png");
    compare->SaveChartBtn->click();
    ASSERT_EQ(messages.size(), 2u);
    // By now nextName ends in chart.png, which is 9 characters. Cutting those off leaves the
    // folder with its slash, to which the table's own file name is added.
    EXPECT_EQ(messages[0], "Could not write the table to " + nextName.chopped(9).toStdString() + "points.csv");
    EXPECT_EQ(messages[1], "Could not write the chart to " + nextName.toStdString());
}

}  // namespace
}  // namespace apptest
