// Eight decimal text bytes at a time in one 64-bit word (SWAR): whether all
// eight are digits, and their value. The bytes are loaded with the first
// (most significant) digit in the lowest byte, which is what a little-endian
// load of the text gives; on a big-endian machine the loader swaps them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace conversion {

inline constexpr uint64_t EveryByte(uint8_t byte) { return 0x0101010101010101ull * byte; }

// text[0 .. 8), text[0] in the lowest byte.
inline uint64_t LoadEightBytes(const char* text) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    return bytes;
}

// Whether every byte is '0' .. '9'. Adding 0x46 sets a byte's top bit when
// it is 0x3a .. 0xb9; subtracting 0x30 sets it when it is below 0x30 or
// 0xba and above. A carry or borrow between bytes comes only out of a byte
// that is not a digit, and the lowest such byte has none coming in, so it
// is always seen.
inline bool EightDigits(uint64_t bytes) {
    return (((bytes + EveryByte(0x46)) | (bytes - EveryByte(0x30))) & EveryByte(0x80)) == 0;
}

// The value of eight digit bytes, the first the most significant: pairs,
// then quadruples, then the whole, each step one multiply-add of lanes.
inline uint64_t EightDigitValue(uint64_t bytes) {
    uint64_t digits = bytes - EveryByte(0x30);
    digits = (digits * 10 + (digits >> 8)) & 0x00ff00ff00ff00ffull;  // two-digit lanes
    digits = (digits * 100 + (digits >> 16)) & 0x0000ffff0000ffffull;  // four-digit lanes
    return (digits * 10000 + (digits >> 32)) & 0xffffffffull;
}

}  // namespace conversion
