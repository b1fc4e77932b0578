// Work that yields to the event loop: clicks that would start a second run
// are ignored, closing the window leaves the work and then closes, and a
// failure in a handler shows a message and leaves the window usable.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <new>

#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "form_fixture.h"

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
    EXPECT_EQ(form.SourceGrp->ItemIndex(), 1);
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

TEST_F(RunGuardTest, ClosingDuringTheMethodsLongLoopsLeavesTheRun) {
    form.show();
    Choose(std::string(30000, '7'), Base10, Base2);
    SetMethod(true);
    int yields = 0;
    bigint::SetPlatform({app::ShowMessageBox,
                         [&] {
                             // Close at the method's first yield, after the one at the start.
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
