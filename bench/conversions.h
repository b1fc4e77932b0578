// The conversions the routine rows time, named as they appear in the
// benchmark names ("dec_to_hex"), and the input lengths they run at.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace bench {

struct Conversion {
    std::string_view name;
    std::string_view inAlphabet;
    std::string_view outAlphabet;
};

const std::vector<Conversion>& Conversions();

// Input digits of the quadratic routine rows.
inline constexpr std::size_t RoutineLengths[] = {1000, 3000, 10000, 30000};
// GMP is also timed here, where ours would take many minutes: the report
// sets it beside our growth extrapolated to this length.
inline constexpr std::size_t ExtrapolatedLength = 1000000;
// Input digits of the subquadratic rows, and of their opt-in largest row.
inline constexpr std::size_t FastLengths[] = {10000, 100000, 1000000, 10000000};
// Input digits of the subquadratic rows below the divide and conquer's
// usual range, where the basecase and the fixed costs per call decide.
inline constexpr std::size_t SmallFastLengths[] = {100, 1000};
inline constexpr std::size_t HugeLength = 100000000;

}  // namespace bench
