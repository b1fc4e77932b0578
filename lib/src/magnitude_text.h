// Binary magnitudes to digits and back through the stages of the fast
// conversion, skipping the text side the caller does not have.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace baselore {

// The digits of words (little-endian, any zero words on top) in alphabet,
// alphabet[0] for zero. The words are used up. Call with the engine locked.
std::string MagnitudeToDigits(std::vector<std::uint64_t> words, std::string_view alphabet);

// The trimmed magnitude of digits, every byte of which is a digit of
// alphabet (an alphabet of distinct bytes). Call with the engine locked.
std::vector<std::uint64_t> DigitsToMagnitude(std::string_view digits, std::string_view alphabet);

}  // namespace baselore
