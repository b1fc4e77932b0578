// Shifts rather than a memory copy, so the byte order of the machine does
// not matter; the compiler turns the inner loops into plain loads and stores
// on a little-endian one.
#include "lib/src/byte_words.h"

#include <algorithm>

namespace baselore {

std::vector<std::uint64_t> BytesToWords(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint64_t> words((bytes.size() + 7) / 8);
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::size_t end = std::min(bytes.size(), 8 * w + 8);
        std::uint64_t word = 0;
        for (std::size_t b = end; b-- > 8 * w;) word = word << 8 | bytes[b];
        words[w] = word;
    }
    return words;
}

std::vector<std::uint8_t> WordsToBytes(std::span<const std::uint64_t> words) {
    std::vector<std::uint8_t> bytes(8 * words.size());
    for (std::size_t w = 0; w < words.size(); ++w)
        for (std::size_t b = 0; b < 8; ++b) bytes[8 * w + b] = static_cast<std::uint8_t>(words[w] >> (8 * b));
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    return bytes;
}

}  // namespace baselore
