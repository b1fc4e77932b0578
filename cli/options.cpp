// The argument parser: one pass over the arguments, each option looked up in
// a table of names. A value comes from "=value", from the rest of a short
// option, or from the next argument; bases are plain decimal numbers or
// names, checked against the supported set. The combinations that make no
// sense are refused after the pass.
#include "cli/options.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>

#include "bigint/limbs/worker_threads.h"
#include "cli/alphabet.h"
#include "cli/number_scanner.h"

namespace cli {
namespace {

struct BaseName {
    std::string_view name;
    int base;
};
constexpr std::array<BaseName, 5> BaseNames{{{"bin", 2}, {"oct", 8}, {"dec", 10}, {"hex", 16}, {"bytes", RawBase}}};

struct ShortName {
    char letter;
    std::string_view name;
};
constexpr std::array<ShortName, 7> ShortNames{{{'f', "--from"},
                                               {'t', "--to"},
                                               {'r', "--routine"},
                                               {'j', "--threads"},
                                               {'c', "--check"},
                                               {'h', "--help"},
                                               {'V', "--version"}}};

std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

// A base written as decimal digits only or named, if it is a supported one.
std::optional<int> ParseBase(std::string_view text) {
    for (const BaseName& entry : BaseNames)
        if (entry.name == text) return entry.base;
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
    if (name == "--threads") {
        int threads = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, threads);
        if (value.empty() || error != std::errc() || stop != end || threads < 1 ||
            threads > bigint::MaxWorkerThreads)
            return "--threads " + Quoted(value) + " is not 1 to " + std::to_string(bigint::MaxWorkerThreads);
        options.threads = threads;
        return {};
    }
    if (name == "--from" && value == "auto") {
        options.fromBase = AutoBase;
        return {};
    }
    const std::optional<int> base = ParseBase(value);
    if (!base) return "base " + Quoted(value) + " for " + std::string(name) + " is not 2 to 36 or 256";
    (name == "--from" ? options.fromBase : options.toBase) = *base;
    return {};
}

bool TakesValue(std::string_view name) {
    return name == "--from" || name == "--to" || name == "--routine" || name == "--threads";
}

// The flag's field, or nullptr when name is no flag.
bool* FlagField(std::string_view name, Options& options) {
    if (name == "--check") return &options.check;
    if (name == "--time") return &options.time;
    if (name == "--lenient") return &options.lenient;
    if (name == "--prefix") return &options.prefix;
    if (name == "--upper") return &options.upper;
    if (name == "--lines") return &options.lines;
    if (name == "--help") return &options.help;
    if (name == "--version") return &options.version;
    return nullptr;
}

// The long name of a short option "-x...", or "".
std::string_view LongName(std::string_view argument) {
    if (argument.size() < 2 || argument[1] == '-') return {};
    for (const ShortName& entry : ShortNames)
        if (entry.letter == argument[1]) return entry.name;
    return {};
}

// What the options say together that none says alone; "" when they agree.
std::string Disagreement(const Options& options) {
    const int to = options.toBase;
    if (options.prefix && to != 2 && to != 8 && to != 10 && to != 16)
        return "--prefix needs --to 2, 8, 10 or 16";
    if (options.lines && (options.fromBase == RawBase || to == RawBase))
        return "--lines needs text bases: base 256 has no lines";
    return {};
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
            // "" would otherwise read as standard input, which it does not name.
            if (argument.empty()) return {options, "the FILE name is empty"};
            fileSeen = true;
            options.file = argument == "-" ? "" : std::string(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string_view shortName = LongName(argument);
        const bool isShort = !shortName.empty();
        std::size_t equals = argument.find('=');
        std::string_view name = argument.substr(0, equals);
        std::optional<std::string_view> attached;
        if (equals != std::string_view::npos) attached = argument.substr(equals + 1);
        if (isShort) {
            name = shortName;
            attached = std::nullopt;
            if (argument.size() > 2) attached = argument.substr(2);
        }
        if (TakesValue(name)) {
            std::string_view value;
            if (attached)
                value = *attached;
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return {options, std::string(name) + " needs a value"};
            result.error = ApplyValue(name, value, options);
            if (!result.ok()) return result;
        } else if (bool* flag = FlagField(name, options)) {
            if (attached && isShort) return {options, "unknown option " + Quoted(argument)};
            if (attached) return {options, Quoted(name) + " takes no value"};
            *flag = true;
            if (options.help || options.version) return result;
        } else {
            return {options, "unknown option " + Quoted(argument)};
        }
    }
    result.error = Disagreement(options);
    return result;
}

}  // namespace cli
