// Baselore: conversion of very long integers between bases, in time
// O(M(n) log n) for n digits (M the cost of a product), from text or from a
// binary magnitude held by the caller.
//
// Two kinds of number text:
// - A base from 2 to 36 (MinBase .. MaxBase): the digits 0-9 then a-z, read
//   in either case and written in lower case, after an optional sign ("-" or
//   "+" on reading, "-" on writing; zero is written "0", never "-0").
// - An alphabet: a string of 2 to 256 distinct bytes whose byte i is the
//   digit of value i; its length is the base. Texts in an alphabet are
//   magnitudes (no sign), so that any byte can be a digit (base 256 is an
//   alphabet of all 256 byte values).
// Text is most significant digit first; leading zero digits are allowed on
// reading and never written. Nothing else is allowed: no whitespace, no
// prefix, no separators.
//
// Binary magnitudes are little-endian: 64-bit words (word i has weight
// 2^(64 i)) or bytes (byte i has weight 2^(8 i)). Results come trimmed (no
// zero word or byte on top), so zero is the empty array.
//
// Errors are exceptions, never an empty or partial result:
// - std::invalid_argument: a byte that is not a digit (the message names it
//   and its offset in the text, counting from 0), an empty text or one that
//   is only a sign, a base outside 2 .. 36, an alphabet that is too short,
//   too long or repeats a byte, a thread count outside 1 .. MaxThreads;
// - std::length_error: a result longer than a std::string or std::vector
//   can hold;
// - std::bad_alloc: memory ran out; the library's caches stay as they were.
//
// Threads: conversions may be called from any thread; they run one at a
// time (a second caller waits), each using up to Threads() threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "baselore/export.h"

namespace baselore {

inline constexpr int MinBase = 2;
inline constexpr int MaxBase = 36;
inline constexpr int MaxThreads = 256;

// ---- Library ----

// The library's version, "major.minor.patch".
BASELORE_EXPORT const char* Version();

// ---- Text to text ----

// text (optional sign, digits of fromBase) as digits of toBase.
BASELORE_EXPORT std::string Convert(std::string_view text, int fromBase, int toBase);

// text in fromAlphabet as text in toAlphabet.
BASELORE_EXPORT std::string Convert(std::string_view text, std::string_view fromAlphabet,
                                    std::string_view toAlphabet);

// ---- Binary magnitudes to text ----

// The digits of the magnitude in base, with a "-" in front when negative is
// true and the magnitude is not zero.
BASELORE_EXPORT std::string WordsToDigits(std::span<const std::uint64_t> words, int base,
                                          bool negative = false);
BASELORE_EXPORT std::string BytesToDigits(std::span<const std::uint8_t> bytes, int base,
                                          bool negative = false);

// The digits of the magnitude in alphabet (alphabet[0] for zero).
BASELORE_EXPORT std::string WordsToDigits(std::span<const std::uint64_t> words, std::string_view alphabet);
BASELORE_EXPORT std::string BytesToDigits(std::span<const std::uint8_t> bytes, std::string_view alphabet);

// ---- Text to binary magnitudes ----

// A signed value read from text in a base: its magnitude and its sign.
struct SignedWords {
    std::vector<std::uint64_t> magnitude;
    bool negative = false;  // never true for zero
};
struct SignedBytes {
    std::vector<std::uint8_t> magnitude;
    bool negative = false;  // never true for zero
};

// text (optional sign, digits of base) as a trimmed magnitude and a sign.
BASELORE_EXPORT SignedWords DigitsToWords(std::string_view text, int base);
BASELORE_EXPORT SignedBytes DigitsToBytes(std::string_view text, int base);

// text in alphabet as a trimmed magnitude.
BASELORE_EXPORT std::vector<std::uint64_t> DigitsToWords(std::string_view text, std::string_view alphabet);
BASELORE_EXPORT std::vector<std::uint8_t> DigitsToBytes(std::string_view text, std::string_view alphabet);

// ---- Threads ----

// How many threads a conversion uses, the caller's included (1 until set).
BASELORE_EXPORT int Threads();
// Sets that count for the conversions that start later (a running one keeps
// its own); 1 .. MaxThreads.
BASELORE_EXPORT void SetThreads(int count);
// The cores this process may run on, at least 1: a count worth setting.
BASELORE_EXPORT int AvailableCores();

}  // namespace baselore
