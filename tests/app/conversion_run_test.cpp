// DoIt!: the report a run writes, for each of the three routines, one or two
// steps, with validation on or off, checked against GMP.
#include <QLineEdit>
#include <ostream>
#include <QPushButton>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>

#include "app/byte_text.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/report_lines.h"
#include "form_fixture.h"
#include "gmp_text.h"

namespace apptest {
namespace {

// The closing quotation mark is part of the report's text. With it the line has 42 characters, and
// the first test checks that length too, so the mark must not be tidied away.
const std::string Matched = "Conversion back to original base matched!\"";

// Labels the traces of failed checks only; nothing compares these words with the program's text.
const char* RoutineName(int routine) {
    switch (routine) {
        case FunctionRoutine: return "function";
        case MethodRoutine: return "method";
        default: return "fast";
    }
}

// A time line: digits, the system's decimal separator, two decimals.
bool IsTimeLine(const std::string& line, const std::string& caption) {
    // The whole line has to match, not a part of it. The separator is escaped because a plain
    // point in a pattern would accept any character. With a point as separator, "Run Time: 12.34
    // ms" passes and "Run Time: 12.3 ms" does not.
    const QRegularExpression format(QRegularExpression::anchoredPattern(
        QString::fromStdString(caption) + ": [0-9]+" +
        QRegularExpression::escape(QLocale::system().decimalPoint()) + "[0-9]{2} ms"));
    return format.match(QString::fromStdString(line)).hasMatch();
}

using ConversionRunTest = FormTest;

TEST_F(ConversionRunTest, InitialSettingsConvert1234567890ToHexAndMatch) {
    // Calls the handler directly, with the form as it opens. Besides the report, the texts kept on
    // the form are checked, since later runs can use the last output as their input.
    form.DoItBtnClick();

    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Input: 1234567890... 1st 10 of 10");
    EXPECT_EQ(lines[1], "OutPut 1: 499602d2... 1st 8 of 8");
    EXPECT_TRUE(IsTimeLine(lines[2], "Run Time")) << lines[2];
    EXPECT_EQ(lines[3], Matched);
    EXPECT_EQ(lines[3].size(), 42u);
    EXPECT_TRUE(IsTimeLine(lines[4], "Validation Time")) << lines[4];
    EXPECT_EQ(form.InputText, "1234567890");
    EXPECT_EQ(form.LastOutputText, "499602d2");
    EXPECT_EQ(form.LastOutputAlphabet, "0123456789abcdef");
    EXPECT_EQ(form.CheckText, "1234567890");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConversionRunTest, PressingDoItRunsTheConversion) {
    // The same run through the button's signal, which shows that the button is connected to the
    // handler the other tests call.
    form.DoItBtn->click();
    ASSERT_EQ(ReportLines().size(), 5u);
    EXPECT_EQ(ReportLines()[1], "OutPut 1: 499602d2... 1st 8 of 8");
}

// One conversion with the exact output and validation lines it must give. The same lines are
// expected from every routine that runs the case; functionOnly leaves the method out where its
// answer differs.
struct OneStepCase {
    const char* name;
    std::string input;
    int fromBase;
    int toBase;
    std::string outputLine;
    std::string validationLine;
    bool functionOnly = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OneStepCase& testCase, std::ostream* out) { *out << testCase.name; }


class OneStepRun : public FormTest, public ::testing::WithParamInterface<OneStepCase> {};

TEST_P(OneStepRun, ReportsOutputAndValidation) {
    const OneStepCase& run = GetParam();
    // The fast routine gives what the function gives, from every base.
    for (const int routine : {FunctionRoutine, MethodRoutine, FastRoutine}) {
        // The method reads decimal input only. Other bases end in a message instead of a report,
        // which a test of its own covers.
        if (routine == MethodRoutine && (run.fromBase != Base10 || run.functionOnly)) continue;
        SCOPED_TRACE(RoutineName(routine));
        Choose(run.input, run.fromBase, run.toBase);
        SetRoutine(routine);
        form.DoItBtnClick();

        const auto lines = ReportLines();
        // Five lines on every pass also show that a run replaces the report of the one before and
        // does not add to it.
        ASSERT_EQ(lines.size(), 5u);
        // The expected line is built by the program's own helper because an input can hold bytes
        // that do not print. The output line is spelled out in the case.
        EXPECT_EQ(lines[0], app::TextLine("Input", run.input));
        EXPECT_EQ(lines[1], run.outputLine);
        EXPECT_EQ(lines[3], run.validationLine);
        EXPECT_TRUE(messages.empty());
    }
}

// Leading zeros are lost on the way: 00255 becomes ff and comes back as 255, three characters that
// differ from the five typed. The byte input is given with its length, 2, because it contains a
// zero byte that would otherwise end the string; its value is 1 * 256 + 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneStepRun,
    ::testing::Values(
        OneStepCase{"ZeroToBinaryIsTheZeroDigit", "0", Base10, Base2, "OutPut 1: 0... 1st 1 of 1",
                    Matched},
        OneStepCase{"LeadingZerosConvertButDoNotMatch", "00255", Base10, Base16,
                    "OutPut 1: ff... 1st 2 of 2", "Resultdoes not match original: 255... 3"},
        OneStepCase{"EmptyInputGivesEmptyOutputAndMatches", "", Base10, Base16,
                    "OutPut 1: ... 1st 0 of 0", Matched, true},
        OneStepCase{"HexToDecimal", "ff", Base16, Base10, "OutPut 1: 255... 1st 3 of 3", Matched},
        OneStepCase{"OctalToBinary", "777", Base8, Base2, "OutPut 1: 111111111... 1st 9 of 9",
                    Matched},
        OneStepCase{"BinaryToOctal", "101", Base2, Base8, "OutPut 1: 5... 1st 1 of 1", Matched},
        OneStepCase{"DecimalBytesToDecimal", std::string("\x01\x00", 2), Base256, Base10,
                    "OutPut 1: 256... 1st 3 of 3", Matched}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionRunTest, EmptyInputThroughTheMethodIsTheValueZero) {
    // The method reads the empty text as zero and writes it as "0"; "0"
    // converted back is "0", which is not the empty input.
    Choose("", Base10, Base16);
    // The function gives an empty output for the same input and reports a match, which is why the
    // shared table of cases keeps the method away from it.
    SetMethod(true);
    form.DoItBtnClick();
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "OutPut 1: 0... 1st 1 of 1");
    EXPECT_EQ(lines[3], "Resultdoes not match original: 0... 1");
}

TEST_F(ConversionRunTest, LongInputShowsItsFirstFiftyCharactersAndItsLength) {
    const std::string input = RepeatingDigits(1000);
    Choose(input, Base10, Base16);
    form.DoItBtnClick();

    const std::string hex = GmpInBase(input, 16);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    // The report cuts at 50 characters but states the full length. The complete output stays on
    // the form, and that is what is compared with GMP in full.
    EXPECT_EQ(lines[0], "Input: " + input.substr(0, 50) + "... 1st 50 of 1000");
    EXPECT_EQ(lines[1], "OutPut 1: " + hex.substr(0, 50) + "... 1st 50 of " +
                            std::to_string(hex.size()));
    EXPECT_EQ(form.Output1Text, hex);
    EXPECT_EQ(lines[3], Matched);
}

TEST_F(ConversionRunTest, TwoStepsConvertOnToTheSecondBaseAndValidateIt) {
    const std::string input = RepeatingDigits(300);
    for (const int routine : {FunctionRoutine, MethodRoutine, FastRoutine}) {
        SCOPED_TRACE(RoutineName(routine));
        Choose(input, Base10, Base16, Base2);
        SetTwoSteps(true);
        SetRoutine(routine);
        form.DoItBtnClick();

        const std::string hex = GmpInBase(input, 16);
        // Worked out straight from the decimal input, not from the hexadecimal text, so an error
        // in the first step cannot hide in the second.
        const std::string binary = GmpInBase(input, 2);
        const auto lines = ReportLines();
        // The second output adds one line after the first, which moves the run time, the match and
        // the validation time down by one.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[1], app::TextLine("OutPut 1", hex));
        EXPECT_EQ(lines[2], "Output 2: " + binary.substr(0, 50) + "... 1st 50 of " +
                                std::to_string(binary.size()));
        EXPECT_TRUE(IsTimeLine(lines[3], "Run Time")) << lines[3];
        EXPECT_EQ(lines[4], Matched);
        EXPECT_TRUE(IsTimeLine(lines[5], "Validation Time")) << lines[5];
        EXPECT_EQ(form.Output2Text, binary);
        EXPECT_EQ(form.LastOutputText, binary);
        EXPECT_EQ(form.LastOutputAlphabet, "01");
        // Validation starts from the last output, the binary one, and has to arrive back at the
        // decimal input.
        EXPECT_EQ(form.CheckText, input);
    }
}

TEST_F(ConversionRunTest, OneStepLeavesTheSecondOutputOfAnEarlierRun) {
    Choose("255", Base10, Base16, Base2);
    SetTwoSteps(true);
    form.DoItBtnClick();
    SetTwoSteps(false);
    // 16 is 20 in octal. The second base is changed as well, to decimal, yet the second output and
    // its alphabet must stay those of the first run, 255 in binary, because no second step is
    // made.
    Choose("16", Base10, Base8, Base10);
    form.DoItBtnClick();

    EXPECT_EQ(form.Output1Text, "20");
    EXPECT_EQ(form.Output2Text, "11111111");
    EXPECT_EQ(form.Output2Alphabet, "01");
    EXPECT_EQ(form.LastOutputText, "20");
}

TEST_F(ConversionRunTest, WithoutValidationTheReportStopsAtTheRunTime) {
    form.DoItBtnClick();  // leaves CheckText "1234567890"
    // The first run has filled CheckText. Finding the old value there after each of the next runs
    // shows that no check was made, not merely that none was reported.
    SetValidate(false);
    for (const bool twoSteps : {false, true}) {
        SCOPED_TRACE(twoSteps ? "two steps" : "one step");
        Choose("42", Base10, Base2, Base8);
        SetTwoSteps(twoSteps);
        form.DoItBtnClick();

        const auto lines = ReportLines();
        // Input, output and run time, and one more line for the second step: 42 is 101010 in
        // binary and 52 in octal.
        ASSERT_EQ(lines.size(), twoSteps ? 4u : 3u);
        EXPECT_EQ(lines[1], "OutPut 1: 101010... 1st 6 of 6");
        if (twoSteps) {
            EXPECT_EQ(lines[2], "Output 2: 52... 1st 2 of 2");
        }
        EXPECT_TRUE(IsTimeLine(lines.back(), "Run Time")) << lines.back();
        EXPECT_EQ(form.CheckText, "1234567890");
    }
}

TEST_F(ConversionRunTest, MethodWithNonDecimalInputSaysSoAndEndsTheRunUntimed) {
    Choose("12345", Base10, Base16, Base8);
    SetTwoSteps(true);
    form.DoItBtnClick();  // OutPut 1 3039, output 2 30071, checked
    // Known values for the refused runs to leave alone: 12345 is 3039 in hexadecimal and 30071 in
    // octal.
    ASSERT_EQ(form.LastOutputText, "30071");

    bool busyShownWithTheMessage = false;
    app::SetMessageFunction([&](const std::string& text) {
        messages.push_back(text);
        // isHidden is asked, not isVisible, because a child of a window that is not shown is never
        // visible. The message has to come after the progress bar and Stop have been put away.
        busyShownWithTheMessage = !form.RunProgress->isHidden() || !form.StopBtn->isHidden();
    });
    for (const bool twoSteps : {false, true}) {
        SCOPED_TRACE(twoSteps ? "two steps" : "one step");
        messages.clear();
        Choose("ff", Base16, Base10, Base2);
        SetTwoSteps(twoSteps);
        SetMethod(true);
        form.DoItBtnClick();

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_FALSE(busyShownWithTheMessage);
        EXPECT_EQ(messages[0], "Input number must be base 10 for \"method\" test");
        // The input is taken over and reported before the refusal, so InputText changes. The
        // outputs, their alphabet and the check text keep the values of the earlier run.
        EXPECT_EQ(ReportLines(), std::vector<std::string>{"Input: ff... 1st 2 of 2"});
        EXPECT_EQ(form.InputText, "ff");
        EXPECT_EQ(form.Output1Text, "3039");
        EXPECT_EQ(form.Output2Text, "30071");
        EXPECT_EQ(form.LastOutputText, "30071");
        EXPECT_EQ(form.LastOutputAlphabet, "01234567");
        EXPECT_EQ(form.CheckText, "12345");
    }

    // The last output is still there to convert.
    form.SourceGrp->SetItemIndex(CurrentOutput);
    form.FromBaseGrp->SetItemIndex(Base8);
    form.ToBase1Grp->SetItemIndex(Base10);
    SetTwoSteps(false);
    SetMethod(false);
    form.DoItBtnClick();
    // 30071 read as octal is 12345 again, so the text and the source setting both survived the two
    // refusals.
    EXPECT_EQ(form.Output1Text, "12345");
}

TEST_F(ConversionRunTest, BytesThatAreNotDigitsOfTheInputBaseAreReadLeniently) {
    Choose("12x3", Base10, Base10);
    form.DoItBtnClick();
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    // The x is passed over, neither counted as a digit nor ending the number: 12x3 is read as 123.
    // Converted back it is still 123, which differs from what was typed, so validation reports the
    // difference.
    EXPECT_EQ(lines[1], "OutPut 1: 123... 1st 3 of 3");
    EXPECT_EQ(lines[3], "Resultdoes not match original: 123... 3");
}

}  // namespace
}  // namespace apptest
