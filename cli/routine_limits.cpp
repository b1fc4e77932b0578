// The limits: one number per reader, and the digits of another base that
// always fit in it, floor(IntegerDecimalDigits / log10(base)).
#include "cli/routine_limits.h"

#include <cmath>

#include "bigint/limb_count.h"
#include "cli/alphabet.h"

namespace cli {
namespace {

static_assert(IntegerDecimalDigits == std::uint64_t{bigint::LimbCountLimit(5)} * 5,
              "the integer class's largest decimal length");

std::string WithThousands(std::uint64_t value) {
    std::string digits = std::to_string(value);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, ',');
    return digits;
}

// The most digits of base whose every value has at most `decimal` decimal digits.
std::uint64_t DigitsOfBase(std::uint64_t decimal, int base) {
    if (base == DecimalBase) return decimal;
    return static_cast<std::uint64_t>(std::floor(static_cast<double>(decimal) / std::log10(base)));
}

}  // namespace

std::optional<std::uint64_t> MostDigits(Routine routine, int base) {
    if (routine == Routine::Fast) return std::nullopt;
    return DigitsOfBase(IntegerDecimalDigits, base);
}

std::uint64_t CountedDigits(std::string_view text, LenientRule rule) {
    if (rule == LenientRule::MinusOne) return text.size();
    std::uint64_t digits = 0;
    for (const char c : text) digits += c >= '0' && c <= '9' ? 1 : 0;
    return digits;
}

std::string TooManyDigits(Routine routine, int base, std::uint64_t digits) {
    const std::optional<std::uint64_t> most = MostDigits(routine, base);
    if (!most || digits <= *most) return {};
    const std::string unit = base == DecimalBase ? "digits" : "base-" + std::to_string(base) + " digits";
    return "has more than " + WithThousands(*most) + " " + unit + ", the most this routine accepts";
}

}  // namespace cli
