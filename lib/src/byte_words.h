// Little-endian bytes to 64-bit words and back: a copy, linear.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace baselore {

// Eight bytes to a word, the last word padded with zero bytes.
std::vector<std::uint64_t> BytesToWords(std::span<const std::uint8_t> bytes);

// The bytes of words, trimmed (no zero byte on top).
std::vector<std::uint8_t> WordsToBytes(std::span<const std::uint64_t> words);

}  // namespace baselore
