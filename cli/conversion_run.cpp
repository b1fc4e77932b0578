// The run: limit, convert, check, and say how long each took. The result is
// kept whole until the check has passed, so a failed check writes nothing;
// the engine gives its text in one piece anyway.
#include "cli/conversion_run.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "cli/alphabet.h"
#include "cli/number_scanner.h"
#include "cli/output_form.h"
#include "cli/routine_limits.h"
#include "cli/routines.h"

namespace cli {
namespace {

// run() as one named stage; seconds gets its wall-clock time.
template <typename Run>
std::string TimedStage(std::string_view name, StageListener& stages, double& seconds, const Run& run) {
    // Ends the stage on every way out, so that a throw leaves no progress line behind.
    struct Stage {
        StageListener& stages;
        Stage(StageListener& listener, std::string_view stageName) : stages(listener) { stages.StageBegins(stageName); }
        ~Stage() { stages.StageEnds(); }
        Stage(const Stage&) = delete;
        Stage& operator=(const Stage&) = delete;
    } stage(stages, name);
    const auto start = std::chrono::steady_clock::now();
    std::string result = run();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

// Why the routine wrote no digits: the byte that makes a lenient text
// negative, or, for a text that is not negative, a fault of the routine.
std::string EmptyResultMessage(const PreparedInput& input, LenientRule rule) {
    const std::size_t at = NegativeByte(input.text, input.base, rule);
    if (at == std::string_view::npos) return "the routine wrote no digits";
    const std::string byte = DescribeByte(input.text[at]) + " at offset " + std::to_string(input.offset + at);
    const std::string why = rule == LenientRule::SkipNonDigits
                                ? "the " + byte + " makes the number negative"
                                : "byte " + byte + " counts as the digit -1 and makes the number negative";
    return "under --lenient " + why + ", and this routine writes no digits for a negative number";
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

// text without its leading zero digits (one kept), which carry no value in
// any reader and would count against the limit.
std::string_view Significant(std::string_view text, int base) {
    const std::size_t first = text.find_first_not_of(DigitAlphabet(base)[0]);
    return text.substr(first == std::string_view::npos ? text.size() - 1 : first);
}

Outcome Refusal(ExitStatus status, std::string message) { return {status, {}, {}, {}, {std::move(message)}}; }

}  // namespace

std::string TimeLine(std::string_view stage, double seconds) {
    char line[64];
    std::snprintf(line, sizeof line, "%.3f s", seconds);
    return std::string(stage) + " took " + line;
}

std::string InputName(const Options& options) { return options.file.empty() ? "standard input" : options.file; }

Outcome ConvertNumber(const Options& options, PreparedInput input, std::string_view where, const Converter& convert,
                      StageListener& stages, const TakingConverter& take) {
    const std::string place(where);
    if (!input.ok()) return Refusal(ExitBadInput, place + ": " + input.error);
    const int fromBase = input.base;
    const LenientRule rule = LenientRuleOf(options.routine, fromBase);
    const std::string_view digits = Significant(input.text, fromBase);
    const std::string tooMany = TooManyDigits(options.routine, fromBase, CountedDigits(digits, rule));
    if (!tooMany.empty()) return Refusal(ExitOutOfMemory, place + " " + tooMany);
    Outcome outcome;
    const bool handOver = take && !options.check && !options.lenient;
    std::string result = TimedStage("converting", stages, outcome.conversionSeconds, [&] {
        if (!handOver) return convert(digits, fromBase, options.toBase);
        input.text.erase(0, static_cast<std::size_t>(digits.data() - input.text.data()));
        return take(std::move(input.text), fromBase, options.toBase);
    });
    // Only a lenient text reads as negative, and that one is never handed over.
    if (result.empty())
        return Refusal(ExitBadInput,
                       place + ": " + (handOver ? "the routine wrote no digits" : EmptyResultMessage(input, rule)));
    if (input.negative && options.toBase == RawBase && result != std::string(1, DigitAlphabet(RawBase)[0]))
        return Refusal(ExitBadInput, place + ": a negative number has no form in base 256 (raw bytes carry no sign)");
    if (options.time) outcome.messages.push_back(TimeLine("conversion", outcome.conversionSeconds));
    if (options.check) {
        const std::string roundTrip = TimedStage("checking", stages, outcome.checkSeconds,
                                                 [&] { return convert(result, options.toBase, fromBase); });
        if (options.time) outcome.messages.push_back(TimeLine("check", outcome.checkSeconds));
        const std::string failure = CheckMessage(CanonicalDigits(input.text, fromBase, rule), roundTrip, fromBase);
        if (!failure.empty()) {
            outcome.messages.push_back(place + ": " + failure);
            outcome.status = ExitCheckFailed;
            return outcome;
        }
    }
    outcome.head = NumberHead(options, input.negative, result);
    ApplyLetterCase(options, result);
    outcome.output = std::move(result);
    outcome.tail = NumberTail(options.toBase);
    return outcome;
}

Outcome ConvertInput(const Options& options, std::string input, const Converter& convert, StageListener& stages) {
    return ConvertNumber(options, PrepareInput(std::move(input), options.fromBase, options.lenient),
                         InputName(options), convert, stages);
}

}  // namespace cli
