// The leaf sizes of ConvertFast's two divide-and-conquer stages (chunks to
// words, words to radix limbs), as process-wide settings: the defaults are the
// measured ones (their reasons stand beside them, in chunks_to_words.h and
// words_to_radix_limbs.h); the benchmark rows ConvertFastLeaf/... sweep them
// without a rebuild, and a test can shrink them to a unit or two, so that
// texts of a few hundred digits already build trees of many levels. Like
// the thread count they are set between conversions: each conversion reads
// them once, at its start (one relaxed atomic load), so a change made while
// one runs takes effect from the next conversion on, never inside one.
#pragma once

#include <cstddef>

namespace conversion {

// A larger leaf would only be a slower Horner's rule or division (the leaves
// are quadratic); the settings are clamped to 1 .. MaxLeafSize.
inline constexpr std::size_t MaxLeafSize = std::size_t{1} << 16;

// Chunks per leaf of ChunksToWords at most (DefaultChunkLeafSize at start).
std::size_t ChunkLeafSize();
void SetChunkLeafSize(std::size_t chunks);

// Words per leaf of WordsToRadixLimbs at most (DefaultWordLeafSize at start).
std::size_t WordLeafSize();
void SetWordLeafSize(std::size_t words);

// Both leaf sizes for the life of the object (a test's tiny leaves, one
// step of a sweep); the sizes in force before come back at its end.
class ScopedLeafSizes {
public:
    ScopedLeafSizes(std::size_t chunks, std::size_t words);
    ~ScopedLeafSizes();
    ScopedLeafSizes(const ScopedLeafSizes&) = delete;
    ScopedLeafSizes& operator=(const ScopedLeafSizes&) = delete;

private:
    std::size_t chunks_;
    std::size_t words_;
};

}  // namespace conversion
