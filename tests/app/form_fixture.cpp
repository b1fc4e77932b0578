/*
 * Prepares a window for each test, sets its controls and reads back what it shows. SetUp seeds the
 * generator and collects messages in a list, the setters fill in the form, and the test then
 * starts the work itself. The message function and the platform hooks are shared by the whole
 * process, so TearDown puts them back before it checks that the run left nothing behind.
 */
#include "form_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <utility>

#include "app/byte_text.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/wrap_check_box.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"

namespace apptest {

std::string RepeatingDigits(size_t count) {
    std::string digits;
    // index % 9 runs from 0 to 8, so no digit is 0: a count of 11 gives 12345678912. Without a
    // leading zero, a number converted there and back can equal its input text.
    for (size_t index = 0; index < count; ++index) digits += static_cast<char>('1' + index % 9);
    return digits;
}

void FormTest::SetUp() {
    bigint::Randomize(20240229);
    app::SetMessageFunction([this](const std::string& text) { messages.push_back(text); });
}

void FormTest::TearDown() {
    // The recorder holds a pointer to this fixture, so it must be gone before the fixture is.
    app::SetMessageFunction({});
    app::InstallPlatformHooks();
    EXPECT_EQ(bigint::ScratchInUse, 0);
    EXPECT_EQ(conversion::WorkValue, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

std::vector<std::string> FormTest::ReportLines() const {
    std::vector<std::string> lines;
    const QTextDocument* report = form.Memo1->document();
    // An empty QTextDocument still has one block, which would count as one empty line.
    if (report->isEmpty()) return lines;
    for (QTextBlock block = report->begin(); block.isValid(); block = block.next()) {
        lines.push_back(app::FromQt(block.text()));
    }
    return lines;
}

void FormTest::Choose(const std::string& input, int fromBase, int toBase1, int toBase2) {
    form.SourceGrp->SetItemIndex(UserInput);
    form.Edit1->setText(app::ToQt(input));
    form.FromBaseGrp->SetItemIndex(fromBase);
    form.ToBase1Grp->SetItemIndex(toBase1);
    form.ToBase2Grp->SetItemIndex(toBase2);
}

void FormTest::SetTwoSteps(bool twoSteps) { form.OpsGrp->SetItemIndex(twoSteps ? TwoSteps : OneStep); }

void FormTest::SetMethod(bool method) { SetRoutine(method ? MethodRoutine : FunctionRoutine); }

void FormTest::SetRoutine(int routineItem) { form.CodeGrp->SetItemIndex(routineItem); }

void FormTest::SetValidate(bool validate) { form.ValidateBox->SetChecked(validate); }

void FormTest::OnEveryYield(std::function<void()> onYield) {
    bigint::SetPlatform({app::ShowMessageBox,
                         [onYield = std::move(onYield)] {
                             onYield();
                             app::ProcessPendingMessages();
                         },
                         {},
                         app::ShowProgress});
}

std::string FormTest::ProgressPhase() const {
    const QString format = form.RunProgress->format();
    const qsizetype colon = format.indexOf(QLatin1Char(':'));
    return colon < 0 ? std::string() : format.left(colon).toStdString();
}

void FormTest::RecordBar() {
    // valueChanged comes only when the value differs from the last one, so a value set twice
    // running gives one reading.
    QObject::connect(form.RunProgress, &QProgressBar::valueChanged, [this](int value) {
        if (!form.RunProgress->isHidden()) barReadings.push_back({ProgressPhase(), value});
    });
}

}  // namespace apptest
