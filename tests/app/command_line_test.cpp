// The program's own arguments, given to the built program: --help and
// --version print and end with 0 whether or not there is a display (they are
// read before Qt starts, which would abort without one); anything else is
// refused in one line with status 2, and no window opens.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

namespace apptest {
namespace {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

ProgramResult RunProgram(const QStringList& arguments, bool display, const QString& outputFile = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    if (display) environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    if (!outputFile.isEmpty()) program.setStandardOutputFile(outputFile);
    program.start(QStringLiteral(BASELORE_PROGRAM), arguments);
    ProgramResult result;
    // A window that opened would keep it running: that is a failure too.
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        return result;
    }
    if (program.exitStatus() == QProcess::NormalExit) result.status = program.exitCode();
    result.out = program.readAllStandardOutput().toStdString();
    result.err = program.readAllStandardError().toStdString();
    return result;
}

struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    int status;
    // The start of what goes to standard output; refusals print nothing there.
    std::string outStart;
    // The argument a refusal names.
    std::string refused;
};

void PrintTo(const ArgumentsCase& arguments, std::ostream* out) { *out << arguments.name; }

class CommandLine : public ::testing::TestWithParam<std::tuple<ArgumentsCase, bool>> {};

TEST_P(CommandLine, PrintsOrRefusesWithoutOpeningTheWindow) {
    const auto& [arguments, display] = GetParam();
    const ProgramResult result = RunProgram(arguments.arguments, display);
    EXPECT_EQ(result.status, arguments.status) << result.err;
    EXPECT_EQ(result.out.substr(0, arguments.outStart.size()), arguments.outStart) << result.out;
    if (arguments.status == 0) {
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.back(), '\n');
        return;
    }
    EXPECT_EQ(result.out, "");
    // One line, naming the argument and saying what the program takes.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_NE(result.err.find("'" + arguments.refused + "'"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
}

const ArgumentsCase ArgumentsCases[] = {
    {"Help", {"--help"}, 0, "Usage: baselore [--help | --version]\n", ""},
    {"Version", {"--version"}, 0, "baselore (Baselore) " BASELORE_VERSION "\n", ""},
    {"UnknownOption", {"--bogus"}, 2, "", "--bogus"},
    {"QtsOwnOption", {"-platform", "offscreen"}, 2, "", "-platform"},
    {"AFileName", {"numbers.txt"}, 2, "", "numbers.txt"},
    {"HelpAndMore", {"--help", "extra"}, 2, "", "extra"},
    {"EmptyArgument", {""}, 2, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine,
                         ::testing::Combine(::testing::ValuesIn(ArgumentsCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithADisplay" : "WithoutADisplay");
                         });

TEST(CommandLineOutput, AHelpThatCannotBeWrittenIsAFailure) {
    const ProgramResult result = RunProgram({"--help"}, false, "/dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("baselore: cannot write to standard output"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace apptest
