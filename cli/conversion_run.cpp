// The run: prepare, convert, check, and say how long each took. The result is
// kept whole until the check has passed, so a failed check writes nothing;
// the engine gives its text in one piece anyway.
#include "cli/conversion_run.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "cli/alphabet.h"
#include "cli/input_text.h"

namespace cli {
namespace {

std::string InputName(const Options& options) { return options.file.empty() ? "standard input" : options.file; }

// convert(text, fromBase, toBase) as one named stage; seconds gets its wall-clock time.
std::string TimedStage(std::string_view name, const Converter& convert, std::string_view text, int fromBase,
                       int toBase, StageListener& stages, double& seconds) {
    // Ends the stage on every way out, so that a throw leaves no progress line behind.
    struct Stage {
        StageListener& stages;
        Stage(StageListener& listener, std::string_view stageName) : stages(listener) { stages.StageBegins(stageName); }
        ~Stage() { stages.StageEnds(); }
        Stage(const Stage&) = delete;
        Stage& operator=(const Stage&) = delete;
    } stage(stages, name);
    const auto start = std::chrono::steady_clock::now();
    std::string result = convert(text, fromBase, toBase);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string TimeLine(std::string_view stage, double seconds) {
    char line[64];
    std::snprintf(line, sizeof line, "%.3f s", seconds);
    return std::string(stage) + " took " + line;
}

std::string NegativeMessage(const Options& options) {
    const std::string why = options.fromBase == DecimalBase
                                ? "a '-' in the input makes the number negative"
                                : "the bytes that are not digits count as -1 and make the number negative";
    return InputName(options) + ": under --lenient " + why + ", and a negative number has no digits to write";
}

// "" when roundTrip is the canonical input, else what differs.
std::string CheckMessage(const std::string& canonical, const std::string& roundTrip, int fromBase) {
    if (canonical == roundTrip) return {};
    std::size_t digit = 0;
    while (digit < canonical.size() && digit < roundTrip.size() && canonical[digit] == roundTrip[digit]) ++digit;
    return "check failed: the result converted back to base " + std::to_string(fromBase) + " has " +
           std::to_string(roundTrip.size()) + " digits where the input has " + std::to_string(canonical.size()) +
           ", first difference at digit " + std::to_string(digit);
}

}  // namespace

Outcome ConvertInput(const Options& options, std::string input, const Converter& convert, StageListener& stages) {
    Outcome outcome;
    PreparedInput prepared = PrepareInput(std::move(input), options.fromBase, options.lenient);
    if (!prepared.ok()) return {ExitBadInput, {}, {InputName(options) + ": " + prepared.error}};
    double seconds = 0;
    std::string result =
        TimedStage("converting", convert, prepared.text, options.fromBase, options.toBase, stages, seconds);
    if (result.empty()) return {ExitBadInput, {}, {NegativeMessage(options)}};
    if (options.time) outcome.messages.push_back(TimeLine("conversion", seconds));
    if (options.check) {
        const std::string roundTrip =
            TimedStage("checking", convert, result, options.toBase, options.fromBase, stages, seconds);
        if (options.time) outcome.messages.push_back(TimeLine("check", seconds));
        const std::string failure =
            CheckMessage(CanonicalDigits(prepared.text, options.fromBase), roundTrip, options.fromBase);
        if (!failure.empty()) {
            outcome.messages.push_back(failure);
            outcome.status = ExitCheckFailed;
            return outcome;
        }
    }
    if (IsTextBase(options.toBase)) result.push_back('\n');
    outcome.output = std::move(result);
    return outcome;
}

}  // namespace cli
