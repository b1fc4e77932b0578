// The routines the comparison window measures, each as one conversion of a
// text between digit alphabets: the function ConvertToBase, the method
// AssignDigits + ConvertBase on a TInteger of its own, ConvertFast, and GMP,
// the reference.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace app {

enum class TCompareRoutine { Function, Method, Fast, Gmp };

inline constexpr std::array<TCompareRoutine, 4> CompareRoutines{
    TCompareRoutine::Function, TCompareRoutine::Method, TCompareRoutine::Fast,
    TCompareRoutine::Gmp};

// The name the chart, the table and the CSV give the routine.
const char* RoutineName(TCompareRoutine routine);

using TConvertFunction = std::function<std::string(
    std::string_view text, std::string_view inAlphabet, std::string_view outAlphabet)>;

// The routine as it runs. The function needs the working integers; GMP takes
// the window's alphabets only (their lengths are its bases).
TConvertFunction RoutineConverter(TCompareRoutine routine);

}  // namespace app
