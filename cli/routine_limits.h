// The largest number each routine accepts, in digits of the input's base,
// and the refusal of a text over it (before any work, so that it is not
// mistaken for memory running out).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/lenient_rule.h"
#include "cli/routines.h"

namespace cli {

// The integer class holds at most (2^31 - 1) div 5 limbs of five decimal
// digits.
inline constexpr std::uint64_t IntegerDecimalDigits = 2'147'483'645;

// The most digits of base a text may have for routine; none when memory is
// the only bound, as for the fast routine, which reads every base straight
// into chunks of its own. The quadratic routines hold the value in the
// integer class: IntegerDecimalDigits decimal digits, or as many digits of
// base as always fit in them.
std::optional<std::uint64_t> MostDigits(Routine routine, int base);

// The digits of text (without leading zeros) that routine's reader counts
// under rule: every byte, or for SkipNonDigits the decimal digits alone.
std::uint64_t CountedDigits(std::string_view text, LenientRule rule);

// "" when `digits` digits of base are within routine's limit, else "has
// more than N digits, the most this routine accepts" (N with thousands
// separators, "base-B digits" outside base 10).
std::string TooManyDigits(Routine routine, int base, std::uint64_t digits);

}  // namespace cli
