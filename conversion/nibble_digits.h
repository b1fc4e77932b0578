// Words as base-16 text (any alphabet of sixteen bytes), sixteen digits a
// word. Where the processor has SSSE3 one byte shuffle looks up all sixteen
// of a word's digits in the alphabet at once (ConvertFast/dec_to_hex at 10^4
// digits spent 5.6% of its time writing them a digit at a time); elsewhere
// a digit at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace conversion {

// The 16 count digits of words[0 .. count), words[0]'s last, ending just
// before `end`; alphabet.size() == 16.
void WriteNibbleWords(const uint64_t* words, std::size_t count, std::string_view alphabet, char* end);

}  // namespace conversion
