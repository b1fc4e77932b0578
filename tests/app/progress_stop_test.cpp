// Long work shows how far it is and can be stopped: RunProgress and StopBtn
// appear only while a run, a random number or the hidden test is under way;
// the bar rises through the steps and the validation of a run; Stop, or
// Escape, ends the innermost work at its next yield with a report of what
// finished, and the next run works as ever.
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <ostream>
#include <set>

#include "app/byte_text.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/report_lines.h"
#include "conversion/convert.h"
#include "form_fixture.h"
#include "gmp_text.h"

namespace apptest {
namespace {

// A run long enough in yields and short in time: 5,000 decimal digits are
// about 16,600 binary digits (four yields to write and four to read again)
// and 2,076 bytes.
const std::string LongInput = RepeatingDigits(5000);

// "<caption> after <seconds> s", two decimals in the system's form.
bool IsStoppedLine(const std::string& line, const std::string& caption = "Stopped") {
    const QRegularExpression format(QRegularExpression::anchoredPattern(
        QString::fromStdString(caption) + " after [0-9]+" +
        QRegularExpression::escape(QLocale::system().decimalPoint()) + "[0-9]{2} s"));
    return format.match(QString::fromStdString(line)).hasMatch();
}

bool IsBusyShown(const app::TForm1& form) {
    return !form.RunProgress->isHidden() && !form.StopBtn->isHidden();
}

bool IsBusyHidden(const app::TForm1& form) {
    return form.RunProgress->isHidden() && form.StopBtn->isHidden();
}

// The phases the bar named, in order, each once.
std::vector<std::string> PhasesSeen(const std::vector<TBarReading>& readings) {
    std::vector<std::string> phases;
    for (const TBarReading& reading : readings)
        if (phases.empty() || phases.back() != reading.phase) phases.push_back(reading.phase);
    return phases;
}

class ProgressStopTest : public FormTest {
protected:
    // The long run: decimal to binary, then to bytes, validated.
    void ChooseLongRun(int routine) {
        Choose(LongInput, Base10, Base2, Base256);
        SetTwoSteps(true);
        SetRoutine(routine);
    }
    // Presses Stop at the first yield the bar spends in phase.
    void StopInPhase(const std::string& phase) {
        OnEveryYield([this, phase] {
            if (ProgressPhase() == phase && !stopped) {
                stopped = true;
                form.StopBtn->click();
            }
        });
    }

    bool stopped = false;
};

TEST_F(ProgressStopTest, TheBarRisesThroughBothStepsAndTheValidationOfEachRoutine) {
    RecordBar();
    for (const int routine : {FunctionRoutine, MethodRoutine, FastRoutine}) {
        SCOPED_TRACE(routine);
        barReadings.clear();
        ChooseLongRun(routine);
        bool busyAtEveryYield = true;
        bool workIntegersUsed = false;
        OnEveryYield([&] {
            // From the first step on; the run's first yield comes before it.
            if (!ProgressPhase().empty()) busyAtEveryYield = busyAtEveryYield && IsBusyShown(form);
            workIntegersUsed = workIntegersUsed || !conversion::WorkValue->IsZero() ||
                               !conversion::WorkQuotient->IsZero();
        });
        form.DoItBtnClick();

        ASSERT_EQ(ReportLines().size(), 6u);
        EXPECT_EQ(form.Output2Text, GmpInBase(LongInput, 256));
        EXPECT_TRUE(busyAtEveryYield);
        EXPECT_TRUE(IsBusyHidden(form));
        // The fast routine needs no working integers, in its steps or its
        // validation; the other two validate through the function.
        EXPECT_EQ(workIntegersUsed, routine != FastRoutine);

        EXPECT_EQ(PhasesSeen(barReadings),
                  (std::vector<std::string>{"Step 1", "Step 2", "Validation"}));
        // Each phase fills its own stretch, above the one before.
        int earlierMaximum = 0;
        int phaseMaximum = 0;
        for (size_t i = 0; i < barReadings.size(); ++i) {
            if (i > 0 && barReadings[i].phase != barReadings[i - 1].phase) earlierMaximum = phaseMaximum;
            EXPECT_LE(earlierMaximum, barReadings[i].value) << barReadings[i].phase;
            phaseMaximum = std::max(phaseMaximum, barReadings[i].value);
        }
        std::set<int> distinct;
        for (const TBarReading& reading : barReadings) distinct.insert(reading.value);
        EXPECT_GE(distinct.size(), 3u);
        if (routine == FastRoutine) continue;  // its reports are its own
        // The quadratic routines move the bar inside their steps too, and
        // never back.
        EXPECT_GE(distinct.size(), 8u);
        for (size_t i = 1; i < barReadings.size(); ++i)
            EXPECT_LE(barReadings[i - 1].value, barReadings[i].value) << "reading " << i;
    }
}

struct StopCase {
    const char* name;
    int routine;
    std::string phase;
    // Lines of the report before the "Stopped" line: input, output 1,
    // output 2, run time.
    size_t linesBeforeStop;
};

void PrintTo(const StopCase& stopCase, std::ostream* out) { *out << stopCase.name; }

class StopDuringARun : public ProgressStopTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopDuringARun, ReportsWhatFinishedKeepsTheLastOutputAndLetsTheNextRunWork) {
    const StopCase& stop = GetParam();
    Choose("255", Base10, Base16);
    form.DoItBtnClick();  // the last completed output: ff, checked as 255

    ChooseLongRun(stop.routine);
    StopInPhase(stop.phase);
    form.DoItBtnClick();

    ASSERT_TRUE(stopped);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), stop.linesBeforeStop + 1);
    EXPECT_EQ(lines[0], app::TextLine("Input", LongInput));
    const std::string binary = GmpInBase(LongInput, 2);
    const std::string bytes = GmpInBase(LongInput, 256);
    if (stop.linesBeforeStop > 1) {
        EXPECT_EQ(lines[1], app::TextLine("OutPut 1", binary));
    }
    if (stop.linesBeforeStop > 2) {
        EXPECT_EQ(lines[2], app::TextLine("Output 2", bytes));
    }
    EXPECT_TRUE(IsStoppedLine(lines.back())) << lines.back();
    // Only a conversion that finished replaces the last output.
    EXPECT_EQ(form.LastOutputText, stop.phase == "Validation" ? bytes : "ff");
    EXPECT_EQ(form.CheckText, "255");
    EXPECT_TRUE(IsBusyHidden(form));
    EXPECT_FALSE(form.RunInProgress());
    EXPECT_TRUE(messages.empty());

    app::InstallPlatformHooks();
    Choose("255", Base10, Base16, Base2);
    form.DoItBtnClick();
    const auto next = ReportLines();
    ASSERT_EQ(next.size(), 6u);
    EXPECT_EQ(next[2], "Output 2: 11111111... 1st 8 of 8");
    EXPECT_EQ(next[4], "Conversion back to original base matched!\"");
}

INSTANTIATE_TEST_SUITE_P(
    Phases, StopDuringARun,
    ::testing::Values(StopCase{"FunctionInTheFirstStep", FunctionRoutine, "Step 1", 1},
                      StopCase{"FunctionInTheSecondStep", FunctionRoutine, "Step 2", 2},
                      StopCase{"FunctionInTheValidation", FunctionRoutine, "Validation", 4},
                      StopCase{"MethodInTheFirstStep", MethodRoutine, "Step 1", 1},
                      StopCase{"MethodInTheSecondStep", MethodRoutine, "Step 2", 2},
                      StopCase{"MethodInTheValidation", MethodRoutine, "Validation", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressStopTest, EscapeStopsARunAsStopDoes) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ChooseLongRun(FunctionRoutine);
    OnEveryYield([this] {
        if (ProgressPhase() == "Step 2" && !stopped) {
            stopped = true;
            QTest::keyClick(form.Edit1, Qt::Key_Escape);
        }
    });
    form.DoItBtnClick();

    ASSERT_TRUE(stopped);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsStoppedLine(lines[2])) << lines[2];
}

TEST_F(ProgressStopTest, StopAndEscapeAtRestDoNothing) {
    form.show();
    form.StopBtnClick();
    QTest::keyClick(form.Edit1, Qt::Key_Escape);
    Choose(LongInput, Base10, Base2);
    form.DoItBtnClick();
    EXPECT_EQ(ReportLines().size(), 5u);
    EXPECT_EQ(form.Output1Text, GmpInBase(LongInput, 2));
}

TEST_F(ProgressStopTest, MakingARandomNumberShowsProgressAndCanBeStopped) {
    RecordBar();
    form.Edit2->setText("20000");
    form.MakeRandomBtnClick();
    ASSERT_EQ(form.RandomText.size(), 20000u);
    EXPECT_EQ(PhasesSeen(barReadings), std::vector<std::string>{"Random number"});
    EXPECT_TRUE(std::is_sorted(barReadings.begin(), barReadings.end(),
                               [](const auto& a, const auto& b) { return a.value < b.value; }));
    EXPECT_GE(barReadings.size(), 5u);
    EXPECT_TRUE(IsBusyHidden(form));

    const std::string old = form.RandomText;
    form.Edit2->setText("30000");
    StopInPhase("Random number");
    form.MakeRandomBtnClick();

    ASSERT_TRUE(stopped);
    EXPECT_EQ(form.RandomText, old);
    EXPECT_EQ(app::FromQt(form.Edit3->text()), old.substr(0, 50));
    ASSERT_FALSE(ReportLines().empty());
    EXPECT_TRUE(IsStoppedLine(ReportLines().back(), "Stopped making a random number"))
        << ReportLines().back();
    EXPECT_TRUE(IsBusyHidden(form));
}

TEST_F(ProgressStopTest, StopDuringARandomNumberMadeInARunStopsOnlyTheRandomNumber) {
    ChooseLongRun(FunctionRoutine);
    form.Edit2->setText("20000");
    std::vector<std::string> phasesAfterTheRandom;
    bool randomStarted = false;
    OnEveryYield([&] {
        if (ProgressPhase() == "Step 1" && !randomStarted) {
            randomStarted = true;
            form.MakeRandomBtn->click();  // runs to its end inside this yield
            phasesAfterTheRandom.push_back(ProgressPhase());
        } else if (ProgressPhase() == "Random number" && !stopped) {
            stopped = true;
            form.StopBtn->click();
        }
    });
    form.DoItBtnClick();

    ASSERT_TRUE(stopped);
    EXPECT_TRUE(form.RandomText.empty());
    // The bar came back to the run, which finished.
    EXPECT_EQ(phasesAfterTheRandom, std::vector<std::string>{"Step 1"});
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(IsStoppedLine(lines[0], "Stopped making a random number")) << lines[0];
    EXPECT_EQ(lines[3], app::TextLine("Output 2", GmpInBase(LongInput, 256)));
    EXPECT_TRUE(IsBusyHidden(form));
}

}  // namespace
}  // namespace apptest
