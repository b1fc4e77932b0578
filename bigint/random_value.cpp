// Random positive numbers of an exact decimal length, drawn digit by digit
// (the first from 1 .. 9, every further one from 0 .. 9) and read as text.
// The draw yields every 4096 digits, as the decimal reader does.
#include <cstddef>
#include <string>

#include "bigint/limb_count.h"
#include "bigint/platform.h"
#include "bigint/progress.h"
#include "bigint/tinteger.h"

namespace bigint {
namespace {

// Drawing a digit takes about four times as long as reading it back (13 ns
// against 3 ns a digit over 10 million digits on one core), so the draw is
// the first four fifths of the progress.
constexpr double DrawShare = 0.8;

}  // namespace

void TInteger::AssignRandom(int32_t count) {
    if (count < 1) {
        AssignZero();
        return;
    }
    // A length this radix cannot hold is refused before the text is made.
    LimbsForDigits(static_cast<std::size_t>(count), LimbDigits());
    std::string text(static_cast<std::size_t>(count), '0');
    text[0] = static_cast<char>('1' + Random(9));
    {
        const ProgressSpan drawing(0.0, DrawShare);
        for (std::size_t i = 1; i < text.size(); ++i) {
            if ((i & YieldMask) == 0) Yield(LinearProgress(i, text.size()));
            text[i] = static_cast<char>('0' + Random(10));
        }
    }
    const ProgressSpan reading(DrawShare, 1.0);
    AssignDecimal(text);
}

}  // namespace bigint
