// Random positive numbers of an exact decimal length, drawn digit by digit
// (the first from 1 .. 9, every further one from 0 .. 9) and read as text.
#include <cstddef>
#include <string>

#include "bigint/limb_count.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"

namespace bigint {

void TInteger::AssignRandom(int32_t count) {
    if (count < 1) {
        AssignZero();
        return;
    }
    // A length this radix cannot hold is refused before the text is made.
    LimbsForDigits(static_cast<std::size_t>(count), LimbDigits());
    std::string text(static_cast<std::size_t>(count), '0');
    text[0] = static_cast<char>('1' + Random(9));
    for (std::size_t i = 1; i < text.size(); ++i) text[i] = static_cast<char>('0' + Random(10));
    AssignDecimal(text);
}

}  // namespace bigint
