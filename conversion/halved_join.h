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

// The power's size in bytes from which the last join is halved. At 10^9
// digits on eight threads (baselore-convert -j 8), hex to decimal has a
// power of 269 MB and peaks at 6.9 GiB whole, 4.9 GiB halved; decimal to
// hex has one of 145 MB and peaks at 3.8 GiB whole, where halving took
// 10.3 s against 9.1.
// threshold: kind=crossover unit=bytes rows=none set=SetHalvedJoinBytes
inline constexpr std::size_t DefaultHalvedJoinBytes = std::size_t{192} << 20;
void SetHalvedJoinBytes(std::size_t bytes);
std::size_t HalvedJoinBytes();

}  // namespace conversion
