// The routine dispatch: each routine is one call into the engine. The two
// ConvertToBase functions share the unit-wide working integers, which exist
// only for the length of one call (a guard frees them on every way out, an
// exception included). Cost: ConvertFast is subquadratic; the other three are
// quadratic in the length of the text.
#include <string>
#include <utility>

#include "bigint/tinteger.h"
#include "cli/alphabet.h"
#include "cli/routines.h"
#include "conversion/convert.h"
#include "conversion/convert_fast.h"
#include "conversion/work_integers_scope.h"

namespace cli {
namespace {

std::string ConvertByMethods(std::string_view text, int fromBase, std::string_view outAlphabet) {
    bigint::TInteger value;
    if (fromBase == DecimalBase)
        value.AssignDecimal(text);
    else
        value.AssignDigits(text, DigitAlphabet(fromBase));
    return value.ConvertBase(outAlphabet);
}

}  // namespace

LenientRule LenientRuleOf(Routine routine, int fromBase) {
    return fromBase == DecimalBase && routine != Routine::Function2 ? LenientRule::SkipNonDigits
                                                                     : LenientRule::MinusOne;
}

std::string Convert(Routine routine, std::string_view text, int fromBase, int toBase) {
    const std::string_view in = DigitAlphabet(fromBase);
    const std::string_view out = DigitAlphabet(toBase);
    switch (routine) {
    case Routine::Fast:
        return conversion::ConvertFast(text, in, out);
    case Routine::Function: {
        conversion::WorkIntegersScope workIntegers;
        return conversion::ConvertToBase(text, in, out);
    }
    case Routine::Function2: {
        conversion::WorkIntegersScope workIntegers;
        return conversion::ConvertToBase2(text, in, out);
    }
    case Routine::Method:
        return ConvertByMethods(text, fromBase, out);
    }
    return {};
}

std::string ConvertTakingText(Routine routine, std::string&& text, int fromBase, int toBase) {
    if (routine == Routine::Fast)
        return conversion::ConvertFastTakingText(std::move(text), DigitAlphabet(fromBase), DigitAlphabet(toBase));
    std::string result = Convert(routine, text, fromBase, toBase);
    std::string().swap(text);
    return result;
}

}  // namespace cli
