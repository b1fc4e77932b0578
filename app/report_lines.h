// The lines of the run report. Each is built by concatenation: the texts they
// show are user data and never serve as a format. Lengths count bytes.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The first 50 bytes of text, or all of it when shorter.
std::string DisplayPrefix(std::string_view text);

// "<caption>: <prefix>... 1st <shown> of <length>", e.g. caption "Input".
std::string TextLine(std::string_view caption, std::string_view text);

// "<caption>: <milliseconds> ms" with two decimals and the system's decimal
// separator, e.g. caption "Run Time".
std::string TimeLine(std::string_view caption, double milliseconds);

// "<caption> after <seconds> s", two decimals as in TimeLine: the last line
// of work that was stopped, e.g. caption "Stopped".
std::string StoppedLine(std::string_view caption, double seconds);

// The validation verdict: the fixed matched line, or the mismatch line with
// the prefix of what came back and how many of its bytes are shown.
std::string ValidationLine(std::string_view checkText, std::string_view inputText);

// The method routine's refusal of a non-decimal input base.
inline constexpr std::string_view MethodNeedsDecimalMessage =
    "Input number must be base 10 for \"method\" test";

}  // namespace app
