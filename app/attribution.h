// The attribution line at the foot of the window and the address it opens.
#pragma once

namespace app {

inline constexpr char AttributionText[] =
    "Baselore - a test bench for converting long integers between bases";
inline constexpr char AttributionAddress[] = "https://baselore.example/";

}  // namespace app
