// GMP as the independent oracle for what the window's conversions give.
#pragma once

#include <string>

namespace apptest {

// decimal (digits only) written in base 2, 8, 10 or 16 (lower case) or 256
// (one byte per digit, most significant first); zero is "0" or one 0 byte.
std::string GmpInBase(const std::string& decimal, int base);

// The decimal text of bytes read as base 256, most significant first.
std::string GmpDecimalOfBytes(const std::string& bytes);

// text, every byte a digit of fromBase, written in toBase as GmpInBase does.
std::string GmpConvert(const std::string& text, int fromBase, int toBase);

}  // namespace apptest
