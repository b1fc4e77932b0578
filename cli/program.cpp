// The program: the pure pieces (parser, run) wired to the process: argv, the
// file descriptors, the terminal test for the progress line, SIGPIPE ignored
// so that a closed pipe is a write error (EPIPE) and not a silent death, and
// memory exhaustion caught once here, after the engine has shut down.
#include "cli/program.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/conversion_run.h"
#include "cli/engine_session.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/input_source.h"
#include "cli/options.h"
#include "cli/output_writer.h"
#include "cli/progress_line.h"
#include "cli/routines.h"

namespace cli {
namespace {

int Fail(const std::string& message, ExitStatus status) {
    WriteMessage(message);
    return status;
}

int WriteOutput(std::string_view bytes) {
    const std::string error = WriteAll(STDOUT_FILENO, bytes);
    return error.empty() ? ExitSuccess : Fail("cannot write the output: " + error, ExitWriteFailed);
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int ConvertAndWrite(const Options& options) {
    ReadResult input = ReadInput(options.file);
    if (!input.ok()) return Fail(input.error, ExitBadInput);
    ProgressLine progress(
        isatty(STDERR_FILENO) == 1, [](std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); }, SteadySeconds);
    EngineSession engine(progress);
    const Converter convert = [&options](std::string_view text, int fromBase, int toBase) {
        return Convert(options.routine, text, fromBase, toBase);
    };
    const Outcome outcome = ConvertInput(options, std::move(input.bytes), convert, progress);
    for (const std::string& message : outcome.messages) WriteMessage(message);
    return outcome.status == ExitSuccess ? WriteOutput(outcome.output) : outcome.status;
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
