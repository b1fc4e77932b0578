// Hundreds of runs in a row with every choice drawn at random: the routine,
// the source (typed digits, sometimes with leading zeros, a random number,
// the last output), the bases, one or two steps, validation, and in some
// runs Stop pressed at a random yield. Every report is checked against GMP:
// a finished run line by line, a stopped one as the lines of what finished
// and then the stop; and after every run nothing is left of it (scratch
// pool, working integers, busy cursor, progress). The draws are seeded, so
// a failure repeats; its trace names the run and its choices.
// BASELORE_SOAK_RUNS=100000 makes it a long soak.
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <iostream>
#include <random>
#include <sstream>

#include "app/byte_text.h"
#include "app/platform_hooks.h"
#include "app/radio_group.h"
#include "app/report_lines.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"
#include "form_fixture.h"
#include "gmp_text.h"

namespace apptest {
namespace {

constexpr int MaxDigits = 5000;

// 400 runs take about a second, six under the sanitizers; BASELORE_SOAK_RUNS
// asks for more.
int SoakRuns() {
    bool valid = false;
    const int runs = qEnvironmentVariableIntValue("BASELORE_SOAK_RUNS", &valid);
    return valid && runs > 0 ? runs : 400;
}

constexpr int BaseOfItem[] = {2, 8, 10, 16, 256};
constexpr std::string_view TextDigits = "0123456789abcdef";

bool MatchesTimeLine(const std::string& line, const std::string& caption, const std::string& unit) {
    const QRegularExpression format(QRegularExpression::anchoredPattern(
        QString::fromStdString(caption) + " [0-9]+" +
        QRegularExpression::escape(QLocale::system().decimalPoint()) + "[0-9]{2} " +
        QString::fromStdString(unit)));
    return format.match(QString::fromStdString(line)).hasMatch();
}

// A report line, exact or by its format for the lines that show a time.
struct TExpectedLine {
    std::string text;
    std::string timeCaption;

    bool Matches(const std::string& line) const {
        return timeCaption.empty() ? line == text : MatchesTimeLine(line, timeCaption + ":", "ms");
    }
};

class SoakTest : public FormTest {
protected:
    // The lines Memo1 shows for one report line: a byte text may hold line
    // breaks of its own.
    std::vector<TExpectedLine> AsShown(const std::string& line) {
        scratch.clear();
        scratch.appendPlainText(app::ToQt(line));
        std::vector<TExpectedLine> shown;
        for (QTextBlock block = scratch.document()->begin(); block.isValid(); block = block.next())
            shown.push_back({app::FromQt(block.text()), ""});
        return shown;
    }

    QPlainTextEdit scratch;
    std::mt19937_64 draw{20261221};

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); }
    bool OneIn(int n) { return Uniform(1, n) == 1; }
    // Short inputs as often as long ones: half the lengths have a uniform
    // logarithm, half are uniform.
    int Length() {
        if (OneIn(2)) return Uniform(1, MaxDigits);
        const double logLength =
            std::uniform_real_distribution<double>(0.0, std::log(MaxDigits))(draw);
        return std::max(1, static_cast<int>(std::exp(logLength)));
    }
    // Digits of a non-zero value in the base; for a text base sometimes
    // behind leading zeros, which validation reports as a mismatch.
    std::string TypedDigits(int base, int length) {
        std::string digits;
        if (base != 256 && OneIn(8)) digits.assign(static_cast<size_t>(Uniform(1, 3)), '0');
        for (int index = 0; index < length; ++index) {
            // Bytes typed are printable; none is the zero digit.
            const int low = index == 0 ? 1 : 0;
            digits += base == 256 ? static_cast<char>(Uniform(33, 126)) : TextDigits[static_cast<size_t>(Uniform(low, base - 1))];
        }
        return digits;
    }
};

TEST_F(SoakTest, EveryReportOfHundredsOfRandomRunsAgreesWithGmp) {
    int lastOutputItem = -1;  // base item of LastOutputText, once there is one
    int finished = 0;
    // Stopped runs by the report lines before the stop: none, the input, the
    // first output, more.
    std::array<int, 4> stoppedAfterLines{};
    int refused = 0;
    const int runs = SoakRuns();
    for (int run = 0; run < runs; ++run) {
        const int routine = Uniform(FunctionRoutine, FastRoutine);
        int source = Uniform(UserInput, CurrentOutput);
        if (source == CurrentOutput && lastOutputItem < 0) source = UserInput;
        // The method reads decimal only: it mostly gets it.
        int fromItem = routine == MethodRoutine && !OneIn(4) ? Base10 : Uniform(Base2, Base256);
        if (source == CurrentRandom && fromItem != Base10) {
            // Decimal digits are digits of these bases too.
            fromItem = std::array{Base10, Base16, Base256}[static_cast<size_t>(Uniform(0, 2))];
        }
        if (source == CurrentOutput) fromItem = lastOutputItem;
        const int toItem1 = Uniform(Base2, Base256);
        const int toItem2 = Uniform(Base2, Base256);
        const bool twoSteps = OneIn(2);
        const bool validate = !OneIn(4);
        // In a quarter of the runs, on longer inputs, Stop is pressed at a
        // yield: rarely the first, before the run reads its input, then at
        // each later one with even odds.
        const bool mayStop = OneIn(4);
        const int length = mayStop ? Uniform(MaxDigits / 4, MaxDigits) : Length();

        std::ostringstream choices;
        choices << "run " << run << ": routine " << routine << ", source " << source << ", bases "
                << BaseOfItem[fromItem] << " -> " << BaseOfItem[toItem1];
        if (twoSteps) choices << " -> " << BaseOfItem[toItem2];
        choices << ", validate " << validate << ", may stop " << mayStop << ", length " << length;
        SCOPED_TRACE(choices.str());

        app::InstallPlatformHooks();
        if (source == UserInput) {
            Choose(TypedDigits(BaseOfItem[fromItem], length), fromItem, toItem1, toItem2);
        } else {
            if (source == CurrentRandom) {
                form.Edit2->setText(QString::number(length));
                form.MakeRandomBtnClick();
                ASSERT_EQ(form.RandomText.size(), static_cast<size_t>(length));
            }
            form.SourceGrp->SetItemIndex(source);
            form.FromBaseGrp->SetItemIndex(fromItem);
            form.ToBase1Grp->SetItemIndex(toItem1);
            form.ToBase2Grp->SetItemIndex(toItem2);
        }
        SetRoutine(routine);
        SetTwoSteps(twoSteps);
        SetValidate(validate);
        const std::string input = source == UserInput ? app::FromQt(form.Edit1->text())
                                  : source == CurrentRandom ? form.RandomText
                                                            : form.LastOutputText;
        const std::string lastOutputBefore = form.LastOutputText;
        const std::string output1Before = form.Output1Text;
        const size_t messagesBefore = messages.size();
        bool stopPressed = false;
        int yields = 0;
        OnEveryYield([&] {
            if (mayStop && !stopPressed && OneIn(++yields == 1 ? 10 : 2)) {
                stopPressed = true;
                form.StopBtnClick();
            }
        });
        form.DoItBtnClick();

        const auto lines = ReportLines();
        EXPECT_EQ(bigint::ScratchInUse, 0);
        EXPECT_EQ(conversion::WorkValue, nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(form.RunInProgress());
        EXPECT_TRUE(form.RunProgress->isHidden());

        if (routine == MethodRoutine && fromItem != Base10) {
            // Refused after the run's first yield, before any conversion:
            // the input line alone, and every output as it was; a stop at
            // that yield comes first.
            ++refused;
            if (stopPressed) {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_TRUE(MatchesTimeLine(lines[0], "Stopped after", "s")) << lines[0];
                EXPECT_EQ(messages.size(), messagesBefore);
            } else {
                std::vector<std::string> inputLine;
                for (const TExpectedLine& shown : AsShown(app::TextLine("Input", input))) inputLine.push_back(shown.text);
                EXPECT_EQ(lines, inputLine);
                EXPECT_EQ(messages.size(), messagesBefore + 1);
            }
            EXPECT_EQ(form.Output1Text, output1Before);
            EXPECT_EQ(form.LastOutputText, lastOutputBefore);
            continue;
        }
        EXPECT_EQ(messages.size(), messagesBefore);
        const int fromBase = BaseOfItem[fromItem];
        const std::string output1 = GmpConvert(input, fromBase, BaseOfItem[toItem1]);
        const std::string output2 = twoSteps ? GmpConvert(input, fromBase, BaseOfItem[toItem2]) : "";
        const std::string& finalOutput = twoSteps ? output2 : output1;
        std::vector<TExpectedLine> expected;
        const auto add = [&](const std::string& line) {
            for (TExpectedLine& shown : AsShown(line)) expected.push_back(std::move(shown));
        };
        add(app::TextLine("Input", input));
        add(app::TextLine("OutPut 1", output1));
        const size_t firstStepDone = expected.size();
        if (twoSteps) add(app::TextLine("Output 2", output2));
        expected.push_back({"", "Run Time"});
        const size_t converted = expected.size();
        if (validate) {
            add(app::ValidationLine(GmpConvert(input, fromBase, fromBase), input));
            expected.push_back({"", "Validation Time"});
        }

        const bool wasStopped = !lines.empty() && MatchesTimeLine(lines.back(), "Stopped after", "s");
        EXPECT_EQ(wasStopped, stopPressed);
        const size_t reported = wasStopped ? lines.size() - 1 : lines.size();
        ASSERT_LE(reported, expected.size()) << ::testing::PrintToString(lines).substr(0, 600);
        if (!wasStopped) {
            EXPECT_EQ(reported, expected.size());
        }
        for (size_t index = 0; index < reported; ++index) {
            EXPECT_TRUE(expected[index].Matches(lines[index]))
                << "line " << index << ": " << lines[index].substr(0, 120);
        }
        if (reported >= firstStepDone) {
            EXPECT_EQ(form.Output1Text, output1);
        }
        if (reported >= converted) {
            EXPECT_EQ(form.LastOutputText, finalOutput);
            lastOutputItem = twoSteps ? toItem2 : toItem1;
        } else {
            // Only a conversion that finished replaces the last output.
            EXPECT_EQ(form.LastOutputText, lastOutputBefore);
        }
        if (wasStopped) {
            ++stoppedAfterLines[std::min<size_t>(reported, 3)];
        } else {
            ++finished;
        }
        if (::testing::Test::HasFailure()) break;
    }
    // The draws reached every outcome.
    EXPECT_GT(finished, runs / 2);
    for (const int stops : stoppedAfterLines) EXPECT_GT(stops, 0);
    EXPECT_GT(refused, 0);
    std::cout << finished << " finished, " << refused << " refused, stopped after 0, 1, 2, 3+ lines: "
              << stoppedAfterLines[0] << ", " << stoppedAfterLines[1] << ", " << stoppedAfterLines[2] << ", "
              << stoppedAfterLines[3] << "\n";
}

}  // namespace
}  // namespace apptest
