#include "form_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "app/byte_text.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/wrap_check_box.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"

namespace apptest {

void FormTest::SetUp() {
    bigint::Randomize(20240229);
    app::SetMessageFunction([this](const std::string& text) { messages.push_back(text); });
}

void FormTest::TearDown() {
    app::SetMessageFunction({});
    app::InstallPlatformHooks();
    EXPECT_EQ(bigint::ScratchInUse, 0);
    EXPECT_EQ(conversion::WorkValue, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

std::vector<std::string> FormTest::ReportLines() const {
    std::vector<std::string> lines;
    const QTextDocument* report = form.Memo1->document();
    if (report->isEmpty()) return lines;
    for (QTextBlock block = report->begin(); block.isValid(); block = block.next()) {
        lines.push_back(app::FromQt(block.text()));
    }
    return lines;
}

void FormTest::Choose(const std::string& input, int fromBase, int toBase1, int toBase2) {
    form.SourceGrp->SetItemIndex(0);
    form.Edit1->setText(app::ToQt(input));
    form.FromBaseGrp->SetItemIndex(fromBase);
    form.ToBase1Grp->SetItemIndex(toBase1);
    form.ToBase2Grp->SetItemIndex(toBase2);
}

void FormTest::SetTwoSteps(bool twoSteps) { form.OpsGrp->SetItemIndex(twoSteps ? 1 : 0); }

void FormTest::SetMethod(bool method) { form.CodeGrp->SetItemIndex(method ? 1 : 0); }

void FormTest::SetValidate(bool validate) { form.ValidateBox->SetChecked(validate); }

}  // namespace apptest
