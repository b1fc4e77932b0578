// Work that yields to the event loop: clicks that would start a second run
// are ignored, closing the window leaves the work and then closes, and a
// failure in a handler shows a message and leaves the window usable.
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <new>
#include <ostream>

#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/report_lines.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"
#include "form_fixture.h"
#include "gmp_text.h"

namespace apptest {
namespace {

// Runs action the next time the event loop gets control, that is at the
// first yield of whatever the test starts next.
template <typename Action>
void AtNextYield(Action action) {
    QTimer::singleShot(0, action);
}

// Yields that throw std::bad_alloc, as an allocation deep in the engine would.
void FailNextYields() {
    bigint::SetPlatform({app::ShowMessageBox, [] { throw std::bad_alloc(); }, {}, {}});
}

using RunGuardTest = FormTest;

TEST_F(RunGuardTest, DoItAndTestClicksDuringARunAreIgnored) {
    bool clickedDuringRun = false;
    AtNextYield([&] {
        clickedDuringRun = form.RunInProgress();
        form.DoItBtn->click();
        form.Button1->click();
    });
    form.DoItBtn->click();

    EXPECT_TRUE(clickedDuringRun);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);  // one report, no "Step" lines
    EXPECT_EQ(lines[1], "OutPut 1: 499602d2... 1st 8 of 8");
    EXPECT_FALSE(form.RunInProgress());
}

TEST_F(RunGuardTest, RandomNumbersCanBeMadeDuringARun) {
    form.Edit2->setText("40");
    AtNextYield([&] { form.MakeRandomBtn->click(); });
    form.DoItBtnClick();

    // The run read its input after the yield, from the source the random
    // number had just selected.
    EXPECT_EQ(form.RandomText.size(), 40u);
    EXPECT_EQ(form.SourceGrp->ItemIndex(), CurrentRandom);
    EXPECT_EQ(form.InputText, form.RandomText);
    EXPECT_EQ(ReportLines().size(), 5u);
}

TEST_F(RunGuardTest, ClosingDuringARunLeavesItAndClosesTheWindow) {
    form.show();
    form.Memo1->appendPlainText("old report");
    AtNextYield([&] { form.close(); });
    form.DoItBtnClick();

    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(ReportLines().empty());  // cleared, and no report written
    EXPECT_TRUE(form.InputText.empty());
    EXPECT_FALSE(form.RunInProgress());
    EXPECT_TRUE(messages.empty());

    // Nothing of the leave is left behind for the next run.
    form.DoItBtnClick();
    EXPECT_EQ(ReportLines().size(), 5u);
}

TEST_F(RunGuardTest, ClosingDuringAnyRoutinesLongLoopsLeavesTheRunAtTheNextYield) {
    for (const int routine : {MethodRoutine, FunctionRoutine, FastRoutine}) {
        SCOPED_TRACE(routine);
        form.show();
        Choose(std::string(30000, '7'), Base10, Base2);
        SetRoutine(routine);
        int yields = 0;
        bigint::SetPlatform({app::ShowMessageBox,
                             [&] {
                                 // Close at the conversion's first yield, after the one at the start.
                                 if (++yields == 2) form.close();
                                 app::ProcessPendingMessages();
                             },
                             {},
                             {}});
        form.DoItBtnClick();

        EXPECT_EQ(yields, 2);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.InputText.size(), 30000u);
        EXPECT_TRUE(form.Output1Text.empty());
        EXPECT_TRUE(ReportLines().empty());
    }
}

TEST_F(RunGuardTest, DoItClickedDuringAFunctionRunIsIgnoredNotQueued) {
    form.show();
    const std::string input = RepeatingDigits(5000);
    Choose(input, Base10, Base2);
    int yields = 0;
    int clicks = 0;
    QObject::connect(form.DoItBtn, &QPushButton::clicked, [&] { ++clicks; });
    bool runningWhenClicked = false;
    OnEveryYield([&] {
        if (++yields != 3) return;
        // A user's click, which the event loop delivers at this yield.
        runningWhenClicked = form.RunInProgress();
        const QPointF centre = QRectF(form.DoItBtn->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(form.DoItBtn, new QMouseEvent(type, centre, form.DoItBtn->mapToGlobal(centre),
                                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        }
    });
    form.DoItBtnClick();
    ASSERT_TRUE(runningWhenClicked);
    EXPECT_EQ(clicks, 1);  // delivered during the run

    // A second run would now read this input.
    form.Edit1->setText("5");
    QCoreApplication::processEvents();
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], app::TextLine("Input", input));
    EXPECT_EQ(form.Output1Text, GmpInBase(input, 2));
}

struct SettingsChange {
    const char* name;
    int routineAtStart;
    int routineChangedTo;
};

void PrintTo(const SettingsChange& change, std::ostream* out) { *out << change.name; }

class SettingsReadOnce : public FormTest, public ::testing::WithParamInterface<SettingsChange> {};

// Every control a run reads is changed in its first step; the run goes on
// with what it read at its start. Which routine does the second step shows
// in the working integers: the function's work is held in them, the
// method's and the fast routine's never.
TEST_P(SettingsReadOnce, AChangeDuringARunBelongsToTheNextRun) {
    const SettingsChange& change = GetParam();
    const std::string input = RepeatingDigits(5000);
    Choose(input, Base10, Base2, Base256);
    SetTwoSteps(true);
    SetRoutine(change.routineAtStart);
    bool changed = false;
    std::vector<bool> workIntegersInStepTwo;
    OnEveryYield([&] {
        if (ProgressPhase() == "Step 1" && !changed) {
            changed = true;
            SetRoutine(change.routineChangedTo);
            SetTwoSteps(false);
            SetValidate(false);
            form.FromBaseGrp->SetItemIndex(Base16);
            form.ToBase1Grp->SetItemIndex(Base8);
            form.ToBase2Grp->SetItemIndex(Base10);
        } else if (ProgressPhase() == "Step 2") {
            workIntegersInStepTwo.push_back(!conversion::WorkValue->IsZero());
        }
    });
    form.DoItBtnClick();

    ASSERT_TRUE(changed);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], app::TextLine("OutPut 1", GmpInBase(input, 2)));
    EXPECT_EQ(lines[2], app::TextLine("Output 2", GmpInBase(input, 256)));
    EXPECT_EQ(lines[4], "Conversion back to original base matched!\"");
    EXPECT_TRUE(messages.empty());
    ASSERT_FALSE(workIntegersInStepTwo.empty());
    for (const bool used : workIntegersInStepTwo) EXPECT_EQ(used, change.routineAtStart == FunctionRoutine);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, SettingsReadOnce,
    ::testing::Values(SettingsChange{"FunctionStaysTheFunction", FunctionRoutine, MethodRoutine},
                      SettingsChange{"MethodStaysTheMethod", MethodRoutine, FunctionRoutine},
                      SettingsChange{"FastStaysFast", FastRoutine, FunctionRoutine}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunGuardTest, ClosingWhileARandomNumberIsMadeKeepsTheOldOne) {
    form.show();
    form.Edit2->setText("25");
    form.MakeRandomBtnClick();
    const std::string old = form.RandomText;

    form.Edit2->setText("30");
    AtNextYield([&] { form.close(); });
    form.MakeRandomBtnClick();

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.RandomText, old);
}

TEST_F(RunGuardTest, CloseWithNothingRunningClosesAtOnce) {
    form.show();
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(RunGuardTest, OutOfMemoryInARandomNumberShowsAMessageAndKeepsTheWindow) {
    form.Edit2->setText("20");
    form.MakeRandomBtnClick();
    const std::string old = form.RandomText;

    FailNextYields();
    form.Edit2->setText("2000");
    form.MakeRandomBtnClick();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Not enough memory"), std::string::npos);
    EXPECT_EQ(form.RandomText, old);
    EXPECT_EQ(form.Edit2->text(), "2000");

    app::InstallPlatformHooks();
    form.MakeRandomBtnClick();
    EXPECT_EQ(form.RandomText.size(), 2000u);
}

TEST_F(RunGuardTest, OutOfMemoryInARunShowsAMessageAndTheNextRunWorks) {
    FailNextYields();
    form.DoItBtnClick();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Not enough memory"), std::string::npos);
    EXPECT_TRUE(ReportLines().empty());
    EXPECT_FALSE(form.RunInProgress());

    app::InstallPlatformHooks();
    form.DoItBtnClick();
    EXPECT_EQ(ReportLines().size(), 5u);
}

}  // namespace
}  // namespace apptest
