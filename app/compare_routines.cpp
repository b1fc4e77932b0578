/*
 * Gives four conversion routines one call signature, so that a caller can pick one by its
 * enumerator and time it like the others. Two adapters bridge the routines whose own interface
 * differs; the other two are passed on directly.
 */
#include "app/compare_routines.h"

#include "app/gmp_conversion.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"
#include "conversion/convert_fast.h"

namespace app {
namespace {

std::string ByMethod(std::string_view text, std::string_view inAlphabet,
                     std::string_view outAlphabet) {
    // A fresh integer for each call, so no digits carry over from one conversion to the next.
    bigint::TInteger value(0);
    value.AssignDigits(text, inAlphabet);
    return value.ConvertBase(outAlphabet);
}

std::string ByGmp(std::string_view text, std::string_view inAlphabet,
                  std::string_view outAlphabet) {
    // Only the lengths of the alphabets are passed on, so their characters have no influence here.
    return GmpConvert(text, static_cast<int>(inAlphabet.size()),
                      static_cast<int>(outAlphabet.size()));
}

}  // namespace

const char* RoutineName(TCompareRoutine routine) {
    switch (routine) {
        case TCompareRoutine::Function: return "ConvertToBase";
        case TCompareRoutine::Method: return "AssignDigits + ConvertBase";
        case TCompareRoutine::Fast: return "ConvertFast";
        case TCompareRoutine::Gmp: return "GMP";
    }
    return "";
}

TConvertFunction RoutineConverter(TCompareRoutine routine) {
    switch (routine) {
        case TCompareRoutine::Function: return conversion::ConvertToBase;
        case TCompareRoutine::Method: return ByMethod;
        case TCompareRoutine::Fast: return conversion::ConvertFast;
        case TCompareRoutine::Gmp: return ByGmp;
    }
    // Reached only by a value outside the enumeration; calling the empty function would throw
    // std::bad_function_call.
    return {};
}

}  // namespace app
