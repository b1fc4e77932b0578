// The program: the pure pieces (parser, run) wired to the process: argv, the
// file descriptors, the terminal test for the progress line, and memory
// exhaustion caught once here, after the engine has shut down.
//
// SIGPIPE is ignored while the program runs, so that a closed pipe shows as
// EPIPE on the write that met it; the program then ends by the signal's
// default action, as cat and the other filters do (status 141 in a shell,
// no message), whatever disposition it inherited.
#include "cli/program.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bigint/limbs/worker_threads.h"
#include "cli/alphabet.h"
#include "cli/conversion_run.h"
#include "cli/engine_session.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/input_source.h"
#include "cli/line_mode.h"
#include "cli/number_scanner.h"
#include "cli/options.h"
#include "cli/output_writer.h"
#include "cli/progress_line.h"
#include "cli/routines.h"
#include "conversion/conversion_threads.h"

namespace cli {
namespace {

// What a shell reports for a process that SIGPIPE ended.
constexpr int SignalledByPipe = 128 + SIGPIPE;

int Fail(const std::string& message, ExitStatus status) {
    WriteMessage(message);
    return status;
}

// The end after a failed write to standard output.
int WriteFailed(int error) {
    if (error == EPIPE) {
        std::signal(SIGPIPE, SIG_DFL);
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
        std::raise(SIGPIPE);
        return SignalledByPipe;  // only if the signal did not end the process
    }
    return Fail(std::string("cannot write the output: ") + std::strerror(error), ExitWriteFailed);
}

int WriteOutput(std::string_view bytes) {
    const int error = WriteAll(STDOUT_FILENO, bytes);
    return error == 0 ? ExitSuccess : WriteFailed(error);
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The whole input, scanned as it is read so that a bad byte stops the
// reading where it is.
PreparedInput ReadNumber(const Options& options, std::string& error) {
    if (options.fromBase == RawBase) {
        ReadResult input = ReadInput(options.file, [](char*, std::size_t) { return true; });
        error = input.error;
        return PrepareInput(std::move(input.bytes), RawBase, false);
    }
    NumberScanner scanner(options.fromBase, options.lenient);
    ReadResult input =
        ReadInput(options.file, [&scanner](char* bytes, std::size_t size) { return scanner.Scan(bytes, size); });
    error = input.error;
    return TakeDigits(std::move(input.bytes), scanner.Finish());
}

int ConvertWhole(const Options& options, const Converter& convert, const TakingConverter& take,
                 StageListener& stages) {
    std::string error;
    PreparedInput input = ReadNumber(options, error);
    if (!error.empty()) return Fail(error, ExitBadInput);
    const Outcome outcome = ConvertNumber(options, std::move(input), InputName(options), convert, stages, take);
    for (const std::string& message : outcome.messages) WriteMessage(message);
    if (outcome.status != ExitSuccess) return outcome.status;
    for (const std::string* piece : {&outcome.head, &outcome.output, &outcome.tail})
        if (const int status = WriteOutput(*piece); status != ExitSuccess) return status;
    return ExitSuccess;
}

int ConvertEachLine(const Options& options, const Converter& convert, StageListener& stages) {
    InputFile input(options.file);
    if (!input.Error().empty()) return Fail(input.Error(), ExitBadInput);
    const LinesOutcome outcome = ConvertLines(options, input, convert, stages,
                                              [](std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); });
    if (outcome.status == ExitWriteFailed) return WriteFailed(outcome.writeError);
    for (const std::string& message : outcome.messages) WriteMessage(message);
    return outcome.status;
}

int ConvertAndWrite(const Options& options) {
    conversion::SetConversionThreads(options.threads > 0 ? options.threads : bigint::AvailableCores());
    ProgressLine progress(
        isatty(STDERR_FILENO) == 1, [](std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); }, SteadySeconds);
    EngineSession engine(progress);
    const Converter convert = [&options](std::string_view text, int fromBase, int toBase) {
        return Convert(options.routine, text, fromBase, toBase);
    };
    // A whole input hands its text over, so that it goes once it is read.
    const TakingConverter take = [&options](std::string&& text, int fromBase, int toBase) {
        return ConvertTakingText(options.routine, std::move(text), fromBase, toBase);
    };
    return options.lines ? ConvertEachLine(options, convert, progress)
                         : ConvertWhole(options, convert, take, progress);
}

}  // namespace

int RunProgram(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseArguments(arguments);
    if (!parsed.ok()) return Fail(parsed.error + " (see --help)", ExitBadInput);
    if (parsed.options.help) return WriteOutput(HelpText());
    if (parsed.options.version) return WriteOutput(VersionText());
    try {
        return ConvertAndWrite(parsed.options);
    } catch (const std::bad_alloc&) {
        return Fail("out of memory", ExitOutOfMemory);
    }
}

}  // namespace cli
