// ConvertFast: the subquadratic conversion between digit alphabets.
#pragma once

#include <string>
#include <string_view>

namespace conversion {

// Returns exactly what ConvertToBase returns for the same arguments (the
// decimal alphabet read by the lenient decimal reader, a byte outside the
// alphabet as digit -1, a negative value or an alphabet of fewer than two
// bytes as the empty text). Needs no working integers and leaves the
// scratch pool as it found it. Reports progress and lets the host in
// about 64 times per divide-and-conquer level (fewer on several threads),
// always from the calling thread. Runs on ConversionThreads() threads
// (conversion_threads.h), with the same result for every count. Throws
// std::length_error for an alphabet of 2^32 bytes or more.
std::string ConvertFast(std::string_view text, std::string_view inAlphabet,
                        std::string_view outAlphabet);

// The same, taking the text over: it is freed as soon as it has been read,
// before the divide-and-conquer stages, so that a long text's memory is not
// held through them; the text is left empty (as it was when this throws).
// A name of its own, so that ConvertFast stays one function (its address is
// taken).
std::string ConvertFastTakingText(std::string&& text, std::string_view inAlphabet, std::string_view outAlphabet);

}  // namespace conversion
