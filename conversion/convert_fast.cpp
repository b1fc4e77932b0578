// ConvertFast, for now through TInteger's own alphabet conversions (still
// quadratic); the divide-and-conquer conversion replaces this body.
#include "conversion/convert_fast.h"

#include "bigint/tinteger.h"

namespace conversion {

std::string ConvertFast(std::string_view text, std::string_view inAlphabet,
                        std::string_view outAlphabet) {
    if (text.empty() || inAlphabet.size() < 2 || outAlphabet.size() < 2) return {};
    bigint::TInteger value;
    value.AssignDigits(text, inAlphabet);
    return value.ConvertBase(outAlphabet);
}

}  // namespace conversion
