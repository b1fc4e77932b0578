// From which size the last join of a level join makes its one long product
// in two (level_join.h): high * power as (high's lower half) * power plus
// (high's upper half) * power, shifted. Each is a product of about three
// quarters the length, so the transforms' arrays and twiddle tables held at
// once are those of that length instead of the whole one (at 10^9 digits
// hex to decimal: 2.25 GiB of arrays and no longer twiddle tables, against
// 3 GiB and tables grown by 1 GiB); the work of that product grows by about
// half. Below the size one product is both faster and small enough.
#pragma once

#include <cstddef>

namespace conversion {

// The power's size in bytes from which the last join is halved. 128 MiB is
// a power of about 3 * 10^8 digits: the halving starts at about 5 * 10^8
// digits of hex input and 8 * 10^8 of decimal.
// threshold: kind=crossover unit=bytes rows=none set=SetHalvedJoinBytes
inline constexpr std::size_t DefaultHalvedJoinBytes = std::size_t{1} << 27;
void SetHalvedJoinBytes(std::size_t bytes);
std::size_t HalvedJoinBytes();

}  // namespace conversion
