// The four conversion routines the converter can run, by name. On digits
// every one gives the same digits; they differ in method and speed, and in
// how their readers take bytes that are not digits (LenientRuleOf).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/lenient_rule.h"

namespace cli {

enum class Routine {
    Fast,       // conversion::ConvertFast, subquadratic
    Function,   // conversion::ConvertToBase
    Function2,  // conversion::ConvertToBase2
    Method,     // TInteger::AssignDigits (AssignDecimal for base 10) + ConvertBase
};

struct RoutineName {
    Routine routine;
    std::string_view name;
};
inline constexpr std::array<RoutineName, 4> RoutineNames{{
    {Routine::Fast, "fast"},
    {Routine::Function, "function"},
    {Routine::Function2, "function2"},
    {Routine::Method, "method"},
}};

// The routine of that name, if there is one.
std::optional<Routine> RoutineByName(std::string_view name);

// How routine's reader takes a byte outside fromBase's alphabet: decimal
// text skips it in every routine but function2, which reads every text digit
// by digit; other bases count it as -1 in all four.
LenientRule LenientRuleOf(Routine routine, int fromBase);

// text, digits of fromBase in the engine's alphabet (letters already lower
// case), written in toBase by the routine: no leading zeros, the zero digit
// for zero, the empty text when the engine reads a negative value. Needs
// bigint::StartUp; creates and frees the working integers it uses.
std::string Convert(Routine routine, std::string_view text, int fromBase, int toBase);

// The same on a text it takes over: the fast routine frees it as soon as it
// has read it, the others once they are done. The text is left empty.
std::string ConvertTakingText(Routine routine, std::string&& text, int fromBase, int toBase);

}  // namespace cli
