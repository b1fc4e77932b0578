// Standalone base conversion: text in one digit alphabet to text in another,
// through a TInteger, by multiply-and-add in and repeated division out.
//
// A digit alphabet is a byte string whose byte i is the digit of value i; its
// length is the base. Both functions share three working integers, which
// exist only between CreateWorkIntegers and FreeWorkIntegers.
// Conversions must not overlap. Both report their progress and let the host
// process pending messages every 4096 digits read or written.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bigint/tinteger.h"

namespace conversion {

// The value being read from the input text.
extern std::unique_ptr<bigint::TInteger> WorkValue;
// The next output digit (a remainder).
extern std::unique_ptr<bigint::TInteger> WorkDigit;
// The part of the value still to be written out.
extern std::unique_ptr<bigint::TInteger> WorkQuotient;

// Creates WorkValue, WorkDigit and WorkQuotient, each holding 0.
void CreateWorkIntegers();
// Disposes of them, in the same order.
void FreeWorkIntegers() noexcept;

// text read in inAlphabet, written in outAlphabet, most significant digit
// first. Decimal input ("0123456789") is read by the lenient decimal reader;
// any other input digit by digit, a byte outside the alphabet counting as -1.
// Zero gives the zero digit; a negative value, an empty text or alphabet, or
// a one-byte alphabet gives the empty text.
// Throws std::logic_error when the working integers do not exist.
std::string ConvertToBase(std::string_view text, std::string_view inAlphabet,
                          std::string_view outAlphabet);

// As ConvertToBase, but every input is read digit by digit (no decimal
// shortcut) and each output digit is put in front of the text built so far.
std::string ConvertToBase2(std::string_view text, std::string_view inAlphabet,
                           std::string_view outAlphabet);

}  // namespace conversion
