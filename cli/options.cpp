// The argument parser: one pass over the arguments, each option looked up in
// a table of names. A value comes from "=value" or from the next argument;
// bases are plain decimal numbers checked against the supported set.
#include "cli/options.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include "cli/alphabet.h"

namespace cli {
namespace {

std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

// A base written as decimal digits only, if it is a supported one.
std::optional<int> ParseBase(std::string_view text) {
    int base = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, base);
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end || !IsSupportedBase(base))
        return std::nullopt;
    return base;
}

// Applies "--name value" to options; returns an error message or "".
std::string ApplyValue(std::string_view name, std::string_view value, Options& options) {
    if (name == "--routine") {
        const std::optional<Routine> routine = RoutineByName(value);
        if (!routine) return "unknown routine " + Quoted(value) + " (fast, function, function2 or method)";
        options.routine = *routine;
        return {};
    }
    const std::optional<int> base = ParseBase(value);
    if (!base) return "base " + Quoted(value) + " for " + std::string(name) + " is not 2 to 36 or 256";
    (name == "--from" ? options.fromBase : options.toBase) = *base;
    return {};
}

bool TakesValue(std::string_view name) { return name == "--from" || name == "--to" || name == "--routine"; }

// The flag's field, or nullptr when name is no flag.
bool* FlagField(std::string_view name, Options& options) {
    if (name == "--check") return &options.check;
    if (name == "--time") return &options.time;
    if (name == "--lenient") return &options.lenient;
    if (name == "--help") return &options.help;
    if (name == "--version") return &options.version;
    return nullptr;
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string_view>& arguments) {
    ParseResult result;
    Options& options = result.options;
    bool fileSeen = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            if (fileSeen) return {options, "more than one FILE: " + Quoted(argument)};
            fileSeen = true;
            options.file = argument == "-" ? "" : std::string(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (TakesValue(name)) {
            std::string_view value;
            if (equals != std::string_view::npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return {options, std::string(name) + " needs a value"};
            result.error = ApplyValue(name, value, options);
            if (!result.ok()) return result;
        } else if (bool* flag = FlagField(name, options)) {
            if (equals != std::string_view::npos) return {options, Quoted(name) + " takes no value"};
            *flag = true;
            if (options.help || options.version) return result;
        } else {
            return {options, "unknown option " + Quoted(argument)};
        }
    }
    return result;
}

}  // namespace cli
