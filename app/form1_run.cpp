// The conversion run behind DoItBtn: input from the chosen source, one or two
// conversion steps by the chosen routine, timed; optionally the final output
// converted back to the input base and compared; then the report in Memo1.
// The counter readings bracket the alphabet lookups, the conversions and
// their bookkeeping, nothing of the report. Every setting is read once, when
// the run begins: the steps yield to the window, and a control changed then
// belongs to the next run. Each step and the validation fill a stretch of
// RunProgress in proportion to their estimated cost (conversion_cost.h).
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/busy_cursor.h"
#include "app/byte_text.h"
#include "app/form1.h"
#include "app/performance_counter.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/report_lines.h"
#include "conversion/work_integers_scope.h"
#include "app/work_progress.h"
#include "app/wrap_check_box.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "conversion/conversion_cost.h"
#include "conversion/convert.h"
#include "conversion/convert_fast.h"

namespace app {
namespace {

// The divide-and-conquer conversion is subquadratic and about as quick
// whichever the bases: every piece of a fast run counts alike.
constexpr double FastPieceCost = 1.0;

// The routine a run tests. CodeGrp on any item but Function and Fast, or
// on none, tests the method.
enum class TRoutine { Function, Method, Fast };

TRoutine RoutineOfItem(TCodeItem item) {
    switch (item) {
        case TCodeItem::Function: return TRoutine::Function;
        case TCodeItem::Fast: return TRoutine::Fast;
        default: return TRoutine::Method;
    }
}

enum class TPiece { FirstStep, SecondStep, Validation };

// How long a piece of the run takes, for its stretch of the bar. The
// validation always goes through the function, except in a fast run.
conversion::PhaseCosts PieceCost(TRoutine routine, TPiece piece, std::string_view inAlphabet,
                                 std::string_view outAlphabet) {
    if (routine == TRoutine::Fast) return {0.0, FastPieceCost};
    if (piece == TPiece::Validation) return conversion::ConvertToBaseCost(inAlphabet, outAlphabet);
    if (routine == TRoutine::Method) return conversion::MethodCost(inAlphabet, outAlphabet);
    return piece == TPiece::FirstStep ? conversion::ConvertToBaseCost(inAlphabet, outAlphabet)
                                      : conversion::ConvertToBase2Cost(inAlphabet, outAlphabet);
}

// One conversion step. The method reads into its own integer, then writes
// it out; its two calls split the step's stretch of the bar by their cost.
std::string ConvertStep(TRoutine routine, TPiece step, std::string_view text,
                        std::string_view inAlphabet, std::string_view outAlphabet,
                        bigint::TInteger& method) {
    switch (routine) {
        case TRoutine::Function:
            return step == TPiece::FirstStep
                       ? conversion::ConvertToBase(text, inAlphabet, outAlphabet)
                       : conversion::ConvertToBase2(text, inAlphabet, outAlphabet);
        case TRoutine::Fast: return conversion::ConvertFast(text, inAlphabet, outAlphabet);
        case TRoutine::Method: break;
    }
    const double readShare = conversion::MethodCost(inAlphabet, outAlphabet).ReadShare();
    {
        const bigint::ProgressSpan reading(0.0, readShare);
        // The first step's input is decimal: the method refuses any other.
        if (step == TPiece::FirstStep) {
            method.AssignDecimal(text);
        } else {
            method.AssignDigits(text, inAlphabet);
        }
    }
    const bigint::ProgressSpan writing(readShare, 1.0);
    return method.ConvertBase(outAlphabet);
}

std::string ConvertBack(TRoutine routine, std::string_view text, std::string_view inAlphabet,
                        std::string_view outAlphabet) {
    if (routine == TRoutine::Fast) return conversion::ConvertFast(text, inAlphabet, outAlphabet);
    return conversion::ConvertToBase(text, inAlphabet, outAlphabet);
}

// How far a run got: the report shows the lines of what finished.
enum class TRunStage { Begun, FirstStepDone, Converted, Validated };

}  // namespace

// Everything a run reads from the controls, read once as it begins.
struct TForm1::TRunSettings {
    TBaseItem fromBase;
    TBaseItem toBase1;
    TBaseItem toBase2;
    bool twoSteps;
    TRoutine routine;
    bool validate;
};

struct TForm1::TRunReport {
    TRunStage stage = TRunStage::Begun;
    std::string runTimeLine;
    std::string validationTimeLine;
};

void TForm1::AddReportLine(const std::string& line) { Memo1->appendPlainText(ToQt(line)); }

std::string TForm1::SourceText() const {
    switch (SourceGrp->Selected()) {
        case TSourceItem::UserInput: return FromQt(Edit1->text());
        case TSourceItem::CurrentRandom: return RandomText;
        case TSourceItem::CurrentOutput: return LastOutputText;
        default: return InputText;
    }
}

TForm1::TRunSettings TForm1::ReadRunSettings() const {
    return {FromBaseGrp->Selected(),
            ToBase1Grp->Selected(),
            ToBase2Grp->Selected(),
            OpsGrp->Selected() == TOpsItem::TwoSteps,
            RoutineOfItem(CodeGrp->Selected()),
            ValidateBox->IsChecked()};
}

void TForm1::ConversionRun() {
    Memo1->clear();
    conversion::WorkIntegersScope workIntegers;
    bigint::TInteger method(0);
    bigint::ProcessMessages();  // shows the cleared report

    InputText = SourceText();
    const TRunSettings run = ReadRunSettings();
    if (run.routine == TRoutine::Method && run.fromBase != TBaseItem::Base10) {
        // The method reads decimal input only: the run ends here, untimed,
        // and every output keeps the value of the last run that made one.
        ShowMessageBox(std::string(MethodNeedsDecimalMessage));
        AddReportLine(TextLine("Input", InputText));
        return;
    }
    TRunReport report;
    try {
        ConvertAndValidate(run, method, report);
    } catch (const TStopRequested&) {
        WriteRunReport(run, report);
        throw;
    }
    WriteRunReport(run, report);
}

void TForm1::ConvertAndValidate(const TRunSettings& run, bigint::TInteger& method,
                                TRunReport& report) {
    const TBusyCursor busy;
    const int64_t frequency = PerformanceFrequency();
    const int64_t start = PerformanceCounter();
    int32_t base = 0;
    SelectBase(run.fromBase, base, InputAlphabet);
    SelectBase(run.toBase1, base, Output1Alphabet);
    if (run.twoSteps) SelectBase(run.toBase2, base, Output2Alphabet);
    const std::string_view finalAlphabet = run.twoSteps ? Output2Alphabet : Output1Alphabet;
    const auto parts = ProgressParts(
        {PieceCost(run.routine, TPiece::FirstStep, InputAlphabet, Output1Alphabet).Total(),
         run.twoSteps
             ? PieceCost(run.routine, TPiece::SecondStep, Output1Alphabet, Output2Alphabet).Total()
             : 0.0,
         run.validate
             ? PieceCost(run.routine, TPiece::Validation, finalAlphabet, InputAlphabet).Total()
             : 0.0});

    {
        const TProgressPhase phase(RunProgress, "Step 1", parts[0]);
        Output1Text = ConvertStep(run.routine, TPiece::FirstStep, InputText, InputAlphabet,
                                  Output1Alphabet, method);
    }
    report.stage = TRunStage::FirstStepDone;
    if (run.twoSteps) {
        const TProgressPhase phase(RunProgress, "Step 2", parts[1]);
        Output2Text = ConvertStep(run.routine, TPiece::SecondStep, Output1Text, Output1Alphabet,
                                  Output2Alphabet, method);
    }
    LastOutputText = run.twoSteps ? Output2Text : Output1Text;
    LastOutputAlphabet = finalAlphabet;
    const int64_t runEnd = PerformanceCounter();
    report.runTimeLine = TimeLine("Run Time", ElapsedMilliseconds(start, runEnd, frequency));
    report.stage = TRunStage::Converted;
    if (!run.validate) return;

    const TProgressPhase phase(RunProgress, "Validation", parts[2]);
    CheckText = ConvertBack(run.routine, LastOutputText, LastOutputAlphabet, InputAlphabet);
    const int64_t validationEnd = PerformanceCounter();
    report.validationTimeLine =
        TimeLine("Validation Time", ElapsedMilliseconds(runEnd, validationEnd, frequency));
    report.stage = TRunStage::Validated;
}

void TForm1::WriteRunReport(const TRunSettings& run, const TRunReport& report) {
    AddReportLine(TextLine("Input", InputText));
    if (report.stage < TRunStage::FirstStepDone) return;
    AddReportLine(TextLine("OutPut 1", Output1Text));
    if (report.stage < TRunStage::Converted) return;
    if (run.twoSteps) AddReportLine(TextLine("Output 2", Output2Text));
    AddReportLine(report.runTimeLine);
    if (report.stage < TRunStage::Validated) return;
    AddReportLine(ValidationLine(CheckText, InputText));
    AddReportLine(report.validationTimeLine);
}

}  // namespace app
