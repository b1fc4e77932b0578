// The window by keyboard: Tab and Shift+Tab visit every control in the
// form's order and leave both memos; Return in "User input" presses DoIt!,
// Return in the random size makes a random number; and after a run, a stop
// or a failure the focus is where it was before, with no text selected that
// was not selected then.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <new>
#include <ostream>

#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/wrap_check_box.h"
#include "form_fixture.h"

namespace apptest {
namespace {

// Long enough for a run to yield while Stop is shown, which the tests that act in the middle of a
// run depend on.
const std::string LongInput = RepeatingDigits(5000);

class KeyboardTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form.show();
        form.activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // tests below would have no focus to check. A failure here keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Runs action once, at the first yield of the work with Stop shown.
    void AtFirstYieldWithStop(std::function<void()> action) {
        OnEveryYield([this, action = std::move(action)] {
            // The hook runs at every yield, also at those before Stop appears; these are passed
            // over without using up the one action.
            if (acted || form.StopBtn->isHidden()) return;
            // Set before the action, so that it holds even if the action throws, and so that a
            // yield reached from within the action does not run it again.
            acted = true;
            action();
        });
    }
    // Whether any line edit of the window has text selected.
    bool AnyTextSelected() const {
        // findChildren searches the whole tree below the window. The memos are no QLineEdit and
        // are left out.
        for (const QLineEdit* edit : form.findChildren<QLineEdit*>())
            if (edit->hasSelectedText()) return true;
        return false;
    }
    // The focus after each of count presses of key, starting at from.
    std::vector<QWidget*> FocusAfterPresses(QWidget* from, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                            size_t count) {
        from->setFocus(Qt::OtherFocusReason);
        std::vector<QWidget*> visited;
        for (size_t press = 0; press < count; ++press) {
            // Each press goes to the widget that has the focus by then, so the presses form a
            // chain. The starting widget is listed only if the chain comes back to it.
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            visited.push_back(QApplication::focusWidget());
        }
        return visited;
    }

    bool acted = false;
};

// Turns widgets into names that can be compared and printed. A null widget, or one without a named
// ancestor, gives "(none)" instead of a crash, so that a lost focus shows up as a plain mismatch.
std::vector<std::string> Names(const std::vector<QWidget*>& widgets) {
    std::vector<std::string> names;
    for (const QWidget* widget : widgets) {
        const QWidget* named = widget;
        // A radio item or the bare check box stands for its group.
        while (named != nullptr && named->objectName().isEmpty()) named = named->parentWidget();
        names.push_back(named == nullptr ? "(none)" : named->objectName().toStdString());
    }
    return names;
}

TEST_F(KeyboardTest, TabAndShiftTabVisitEveryControlInOrderAndLeaveTheMemos) {
    form.DoItBtnClick();  // an output, so that Save and Copy take the focus
    // A full circle: it begins with the control after Edit1 and ends with Edit1, so as many
    // presses as there are names lead back to the start.
    const std::vector<std::string> order{"MakeRandomBtn", "Edit2",      "Edit3",         "SourceGrp",
                                         "SelectedTxt",   "FromBaseGrp", "ToBase1Grp",   "ToBase2Grp",
                                         "OpsGrp",        "CodeGrp",     "ValidateBox",  "CompareBtn",
                                         "DoItBtn",
                                         "SaveOutputBtn", "CopyOutputBtn", "Memo1",      "Memo2",
                                         "Edit1"};
    const std::string report = form.Memo1->toPlainText().toStdString();
    const std::string note = form.Memo2->toPlainText().toStdString();
    EXPECT_EQ(Names(FocusAfterPresses(form.Edit1, Qt::Key_Tab, Qt::NoModifier, order.size())), order);

    // The same circle the other way. rbegin() + 1 skips Edit1, where the presses start, so the
    // list runs from Memo2 back to MakeRandomBtn, and Edit1 is added as the last stop.
    std::vector<std::string> backwards(order.rbegin() + 1, order.rend());
    backwards.push_back("Edit1");
    EXPECT_EQ(Names(FocusAfterPresses(form.Edit1, Qt::Key_Backtab, Qt::ShiftModifier, order.size())),
              backwards);
    // Tab left the memos as they were.
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(), report);
    EXPECT_EQ(form.Memo2->toPlainText().toStdString(), note);
    // Each group is one stop, at its checked item.
    EXPECT_EQ(Names(FocusAfterPresses(form.SelectedTxt, Qt::Key_Tab, Qt::NoModifier, 1)),
              std::vector<std::string>{"FromBaseGrp"});
    // This test has not set the from base, so this is the item a new window has checked.
    EXPECT_EQ(QApplication::focusWidget(), form.FromBaseGrp->Item(Base10));
    // Checking another item must move the group's tab stop along with it.
    form.ToBase1Grp->SetItemIndex(Base8);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.ToBase1Grp->Item(Base8));
}

TEST_F(KeyboardTest, ReturnInUserInputPressesDoIt) {
    Choose("255", Base10, Base16);
    int clicks = 0;
    // Counting the signal also finds a Return that presses the button twice, which the output
    // alone would not show.
    QObject::connect(form.DoItBtn, &QPushButton::clicked, [&] { ++clicks; });
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    // 255 is 15 * 16 + 15, hence two digits f.
    EXPECT_EQ(form.Output1Text, "ff");
    EXPECT_EQ(ReportLines().size(), 5u);
}

TEST_F(KeyboardTest, ReturnInTheRandomSizeMakesARandomNumber) {
    form.Edit2->setText("37");
    QTest::keyClick(form.Edit2, Qt::Key_Return);
    EXPECT_EQ(form.RandomText.size(), 37u);
    EXPECT_EQ(form.SourceGrp->ItemIndex(), CurrentRandom);
    // An empty report shows that Return here did not start a conversion as well.
    EXPECT_TRUE(ReportLines().empty());
}

// How the work was started and how it ended.
enum class TStart { ReturnInUserInput, DoItClicked, ReturnInRandomSize };
// Finished and MethodRefused come about by themselves; the other ends are brought about from
// inside a yield.
enum class TEnd { Finished, StopClicked, StopByKeyboard, Escape, OutOfMemory, MethodRefused };

struct FocusCase {
    const char* name;
    TStart start;
    TEnd end;
};

void PrintTo(const FocusCase& focusCase, std::ostream* out) { *out << focusCase.name; }

class FocusAfterWork : public KeyboardTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    // Where the focus was as the work began.
    QWidget* Start(TStart start) {
        switch (start) {
            case TStart::ReturnInUserInput:
                form.Edit1->setFocus(Qt::TabFocusReason);
                // Focus that arrives by Tab selects all of a line edit's text. Setting the cursor
                // clears that selection and leaves a position the test can recognise afterwards.
                form.Edit1->setCursorPosition(3);
                QTest::keyClick(form.Edit1, Qt::Key_Return);
                return form.Edit1;
            case TStart::DoItClicked:
                QTest::mouseClick(form.DoItBtn, Qt::LeftButton);
                return form.DoItBtn;
            case TStart::ReturnInRandomSize:
                form.Edit2->setFocus(Qt::TabFocusReason);
                form.Edit2->setCursorPosition(1);
                QTest::keyClick(form.Edit2, Qt::Key_Return);
                return form.Edit2;
        }
        return nullptr;
    }
    // Ends the work at its first yield with Stop shown.
    void EndAtAYield(TEnd end) {
        AtFirstYieldWithStop([this, end] {
            switch (end) {
                case TEnd::StopClicked: QTest::mouseClick(form.StopBtn, Qt::LeftButton); break;
                case TEnd::StopByKeyboard:
                    // With the focus on Stop itself, the window has to hand it back when the work
                    // ends.
                    form.StopBtn->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(form.StopBtn, Qt::Key_Space);
                    break;
                case TEnd::Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
                case TEnd::OutOfMemory:
                    // The failure too is made to strike while the focus is away from where the
                    // work began.
                    form.StopBtn->setFocus(Qt::TabFocusReason);
                    // Thrown out of the yield hook, this passes through the running work as a
                    // failed allocation would.
                    throw std::bad_alloc();
                default: break;
            }
        });
    }
};

TEST_P(FocusAfterWork, GoesBackWhereItWasWithNothingSelected) {
    const FocusCase& work = GetParam();
    Choose(LongInput, Base10, Base2);
    // The random number must also be large enough for its making to yield with Stop shown.
    form.Edit2->setText("30000");
    if (work.end == TEnd::MethodRefused) {
        SetMethod(true);
        // The digits 1 to 9 of LongInput are valid in base 16 too, so the text itself gives no
        // reason for a refusal.
        form.FromBaseGrp->SetItemIndex(Base16);
    }
    EndAtAYield(work.end);
    QWidget* startedFrom = Start(work.start);

    // A refused run need not reach a yield, and a finished one needs no action. For the other
    // ends, an action that never ran would make the checks below meaningless.
    if (work.end != TEnd::Finished && work.end != TEnd::MethodRefused) {
        EXPECT_TRUE(acted);
    }
    EXPECT_EQ(QApplication::focusWidget(), startedFrom)
        << Names({QApplication::focusWidget()})[0];
    EXPECT_FALSE(AnyTextSelected());
    if (work.start == TStart::ReturnInUserInput) {
        // A focus set back in the Tab manner would select the text and move the cursor to its end.
        EXPECT_EQ(form.Edit1->cursorPosition(), 3);
    } else if (work.start == TStart::ReturnInRandomSize) {
        EXPECT_EQ(form.Edit2->cursorPosition(), 1);
    }
    // Stopping is the user's own wish and brings no message; running out of memory and a refusal
    // bring exactly one.
    EXPECT_EQ(messages.size(), work.end == TEnd::OutOfMemory || work.end == TEnd::MethodRefused ? 1u : 0u);
}

// A choice of pairs, not every start with every end: Return in "User input" meets all six ends,
// the other starts only some.
INSTANTIATE_TEST_SUITE_P(
    Ways, FocusAfterWork,
    ::testing::Values(FocusCase{"ReturnThenFinished", TStart::ReturnInUserInput, TEnd::Finished},
                      FocusCase{"ReturnThenStopClicked", TStart::ReturnInUserInput, TEnd::StopClicked},
                      FocusCase{"ReturnThenStopByKeyboard", TStart::ReturnInUserInput, TEnd::StopByKeyboard},
                      FocusCase{"ReturnThenEscape", TStart::ReturnInUserInput, TEnd::Escape},
                      FocusCase{"ReturnThenOutOfMemory", TStart::ReturnInUserInput, TEnd::OutOfMemory},
                      FocusCase{"ReturnThenMethodRefused", TStart::ReturnInUserInput, TEnd::MethodRefused},
                      FocusCase{"ClickThenFinished", TStart::DoItClicked, TEnd::Finished},
                      FocusCase{"ClickThenStopClicked", TStart::DoItClicked, TEnd::StopClicked},
                      FocusCase{"ClickThenOutOfMemory", TStart::DoItClicked, TEnd::OutOfMemory},
                      FocusCase{"RandomThenStopClicked", TStart::ReturnInRandomSize, TEnd::StopClicked}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, ASelectionBeforeTheRunIsThereAfterIt) {
    Choose(LongInput, Base10, Base2);
    form.Edit1->setFocus(Qt::OtherFocusReason);
    form.Edit1->setSelection(10, -4);  // cursor at 6, text 6 to 10 selected
    // The click on Stop is what could disturb the selection, as it comes while Edit1's text is
    // still selected.
    AtFirstYieldWithStop([this] { QTest::mouseClick(form.StopBtn, Qt::LeftButton); });
    QTest::keyClick(form.Edit1, Qt::Key_Return);

    ASSERT_TRUE(acted);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
    EXPECT_EQ(form.Edit1->selectionStart(), 6);
    EXPECT_EQ(form.Edit1->selectedText().size(), 4);
    // The same four characters selected forwards would leave the cursor at 10, so this checks the
    // direction of the selection as well.
    EXPECT_EQ(form.Edit1->cursorPosition(), 6);
}

TEST_F(KeyboardTest, FocusTheUserMovesDuringARunStaysWhereTheyPutIt) {
    Choose(LongInput, Base10, Base2);
    // The action only moves the focus and does not stop the work, so the run goes on to its end.
    AtFirstYieldWithStop([this] { QTest::mouseClick(form.Edit2, Qt::LeftButton); });
    QTest::mouseClick(form.DoItBtn, Qt::LeftButton);

    ASSERT_TRUE(acted);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit2);
    // A full report shows that the run finished, and so that its end left the focus in Edit2.
    EXPECT_EQ(ReportLines().size(), 5u);
}

}  // namespace
}  // namespace apptest
