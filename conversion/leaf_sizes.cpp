// The two leaf-size settings: atomics, so that a setting made on one thread
// and read by a conversion on another is no data race.
#include "conversion/leaf_sizes.h"

#include <algorithm>
#include <atomic>

#include "conversion/chunks_to_words.h"
#include "conversion/words_to_radix_limbs.h"

namespace conversion {
namespace {

static_assert(DefaultChunkLeafSize >= 1 && DefaultChunkLeafSize <= MaxLeafSize);
static_assert(DefaultWordLeafSize >= 1 && DefaultWordLeafSize <= MaxLeafSize);

std::atomic<std::size_t> chunkLeafSize{DefaultChunkLeafSize};
std::atomic<std::size_t> wordLeafSize{DefaultWordLeafSize};

void Store(std::atomic<std::size_t>& setting, std::size_t units) {
    setting.store(std::clamp<std::size_t>(units, 1, MaxLeafSize), std::memory_order_relaxed);
}

}  // namespace

std::size_t ChunkLeafSize() { return chunkLeafSize.load(std::memory_order_relaxed); }

void SetChunkLeafSize(std::size_t chunks) { Store(chunkLeafSize, chunks); }

std::size_t WordLeafSize() { return wordLeafSize.load(std::memory_order_relaxed); }

void SetWordLeafSize(std::size_t words) { Store(wordLeafSize, words); }

ScopedLeafSizes::ScopedLeafSizes(std::size_t chunks, std::size_t words)
    : chunks_(ChunkLeafSize()), words_(WordLeafSize()) {
    SetChunkLeafSize(chunks);
    SetWordLeafSize(words);
}

ScopedLeafSizes::~ScopedLeafSizes() {
    SetChunkLeafSize(chunks_);
    SetWordLeafSize(words_);
}

}  // namespace conversion
