// Writing the converted value as text in the output alphabet, the last step
// of ConvertFast. Both take a non-zero value with no zero radix limb or word
// on top and write no leading zero digit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/digit_radix.h"

namespace conversion {

// radixLimbs[0 .. count) of radix.radix (least significant first), each
// giving radix.digits digits of alphabet, whose size is radix.base.
std::string RadixLimbsToText(const uint32_t* radixLimbs, std::size_t count, const OutputRadix& radix,
                        std::string_view alphabet);

// words[0 .. count) in an alphabet of 2^bitsPerDigit bytes: each digit is
// the next bitsPerDigit bits.
std::string WordsToText(const uint64_t* words, std::size_t count, int bitsPerDigit, std::string_view alphabet);

}  // namespace conversion
