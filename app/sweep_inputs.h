// What a sweep converts: its sizes, spaced evenly on a log scale, and at each
// size a random number drawn from the sweep's seed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// from * 10^(k / perDecade) for k = 0, 1, ..., rounded to whole digits,
// while not above to; then `to` itself when the last of them falls short of
// it by more than 1%. Ascending, without repeats. Empty when from < 1,
// to < from or perDecade < 1.
std::vector<int64_t> SweepSizes(int64_t from, int64_t to, int perDecade);

// digits digits of alphabet, the first of them not its zero digit, the same
// for the same seed, size and alphabet on every machine. The alphabet has at
// least two bytes.
std::string RandomDigits(uint64_t seed, int64_t digits, std::string_view alphabet);

}  // namespace app
