// ConvertFast, for now through TInteger's own alphabet conversions (still
// quadratic); the divide-and-conquer conversion replaces this body.
#include "conversion/convert_fast.h"

#include <cstddef>
#include <cstdint>

#include "bigint/tinteger.h"

namespace conversion {

std::string ConvertFast(std::string_view text, std::string_view inAlphabet,
                        std::string_view outAlphabet) {
    if (text.empty() || inAlphabet.size() < 2 || outAlphabet.size() < 2) return {};
    bigint::TInteger value;
    if (inAlphabet == "0123456789") {
        value.AssignDecimal(text);
    } else {
        // Digit by digit, as ConvertToBase reads: a repeated alphabet byte
        // counts at its first position (AssignDigits takes its last).
        const auto base = static_cast<int64_t>(inAlphabet.size());
        for (const char c : text) {
            const std::size_t position = inAlphabet.find(c);
            value.MultiplyInt64(base);
            value.AddInt64(position == std::string_view::npos ? -1 : static_cast<int64_t>(position));
        }
    }
    return value.ConvertBase(outAlphabet);
}

}  // namespace conversion
