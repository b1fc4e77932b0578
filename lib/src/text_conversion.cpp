// Text to text: the whole text is checked first, then ConvertFast converts
// the digits alone (the sign is the library's, not the engine's), so its
// lenient readers only ever see digits.
#include <stdexcept>
#include <string>

#include "baselore/baselore.h"
#include "conversion/convert_fast.h"
#include "lib/src/alphabets.h"
#include "lib/src/checked_text.h"
#include "lib/src/engine_lock.h"

namespace baselore {
namespace {

std::string ConvertDigits(std::string_view digits, std::string_view fromAlphabet, std::string_view toAlphabet) {
    std::string result;
    {
        const auto lock = LockEngine();
        result = conversion::ConvertFast(digits, fromAlphabet, toAlphabet);
    }
    // ConvertFast gives the empty text only for what the checks refused.
    if (result.empty()) throw std::logic_error("baselore: the conversion gave no digits");
    return result;
}

}  // namespace

std::string Convert(std::string_view text, int fromBase, int toBase) {
    const CheckedText checked = CheckBaseText(text, fromBase);
    const std::string_view toAlphabet = BaseAlphabet(toBase);
    std::string result = ConvertDigits(checked.Digits(), BaseAlphabet(fromBase), toAlphabet);
    if (checked.Negative() && result != "0") result.insert(0, 1, '-');
    return result;
}

std::string Convert(std::string_view text, std::string_view fromAlphabet, std::string_view toAlphabet) {
    CheckAlphabet(fromAlphabet);
    CheckAlphabet(toAlphabet);
    const CheckedText checked = CheckAlphabetText(text, fromAlphabet);
    return ConvertDigits(checked.Digits(), fromAlphabet, toAlphabet);
}

}  // namespace baselore
