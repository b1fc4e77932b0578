// The conversion run behind DoItBtn: input from the chosen source, one or two
// conversion steps by the chosen routine, timed; optionally the final output
// converted back to the input base and compared; then the report in Memo1.
// The counter readings bracket the alphabet lookups, the conversions and
// their bookkeeping, nothing of the report.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>

#include "app/busy_cursor.h"
#include "app/byte_text.h"
#include "app/form1.h"
#include "app/performance_counter.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/report_lines.h"
#include "app/work_integers_scope.h"
#include "app/wrap_check_box.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"

namespace app {
namespace {

constexpr int DecimalItem = 2;
constexpr int TwoStepsItem = 1;
constexpr int FunctionItem = 0;

}  // namespace

void TForm1::AddReportLine(const std::string& line) { Memo1->appendPlainText(ToQt(line)); }

std::string TForm1::SourceText() const {
    switch (SourceGrp->ItemIndex()) {
        case 0: return FromQt(Edit1->text());
        case 1: return RandomText;
        case 2: return LastOutputText;
        default: return InputText;
    }
}

void TForm1::ConversionRun() {
    Memo1->clear();
    TWorkIntegersScope workIntegers;
    bigint::TInteger method(0);
    bigint::ProcessMessages();  // shows the cleared report

    InputText = SourceText();
    LastOutputText.clear();
    const bool twoSteps = OpsGrp->ItemIndex() == TwoStepsItem;
    const bool validate = ValidateBox->IsChecked();
    std::string runTimeLine;
    std::string validationTimeLine;
    {
        TBusyCursor busy;
        const int64_t frequency = PerformanceFrequency();
        const int64_t start = PerformanceCounter();
        int32_t base = 0;
        SelectBase(FromBaseGrp->ItemIndex(), base, InputAlphabet);
        SelectBase(ToBase1Grp->ItemIndex(), base, Output1Alphabet);
        if (twoSteps) SelectBase(ToBase2Grp->ItemIndex(), base, Output2Alphabet);
        ConvertFirstStep(method);
        if (twoSteps) {
            ConvertSecondStep(method);
            LastOutputText = Output2Text;
            LastOutputAlphabet = Output2Alphabet;
        } else {
            LastOutputText = Output1Text;
            LastOutputAlphabet = Output1Alphabet;
        }
        const int64_t runEnd = PerformanceCounter();
        runTimeLine = TimeLine("Run Time", ElapsedMilliseconds(start, runEnd, frequency));
        if (validate) {
            // Always through the function, whichever routine was tested.
            CheckText = conversion::ConvertToBase(LastOutputText, LastOutputAlphabet, InputAlphabet);
            const int64_t validationEnd = PerformanceCounter();
            validationTimeLine =
                TimeLine("Validation Time", ElapsedMilliseconds(runEnd, validationEnd, frequency));
        }
    }

    AddReportLine(TextLine("Input", InputText));
    AddReportLine(TextLine("OutPut 1", Output1Text));
    if (twoSteps) AddReportLine(TextLine("Output 2", Output2Text));
    AddReportLine(runTimeLine);
    if (validate) {
        AddReportLine(ValidationLine(CheckText, InputText));
        AddReportLine(validationTimeLine);
    }
}

void TForm1::ConvertFirstStep(bigint::TInteger& method) {
    if (CodeGrp->ItemIndex() == FunctionItem) {
        Output1Text = conversion::ConvertToBase(InputText, InputAlphabet, Output1Alphabet);
    } else if (FromBaseGrp->ItemIndex() == DecimalItem) {
        method.AssignDecimal(InputText);
        Output1Text = method.ConvertBase(Output1Alphabet);
    } else {
        // Output1Text keeps its previous value and the run goes on with it.
        ShowMessageBox(std::string(MethodNeedsDecimalMessage));
    }
}

void TForm1::ConvertSecondStep(bigint::TInteger& method) {
    if (CodeGrp->ItemIndex() == FunctionItem) {
        Output2Text = conversion::ConvertToBase2(Output1Text, Output1Alphabet, Output2Alphabet);
    } else {
        method.AssignDigits(Output1Text, Output1Alphabet);
        Output2Text = method.ConvertBase(Output2Alphabet);
    }
}

}  // namespace app
