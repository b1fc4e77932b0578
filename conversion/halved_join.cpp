// The halved join's size, process-wide; tests lower it so that small inputs
// take the halved path.
#include "conversion/halved_join.h"

#include <atomic>

namespace conversion {
namespace {

std::atomic<std::size_t> halvedJoinBytes{DefaultHalvedJoinBytes};

}  // namespace

void SetHalvedJoinBytes(std::size_t bytes) { halvedJoinBytes.store(bytes, std::memory_order_relaxed); }

std::size_t HalvedJoinBytes() { return halvedJoinBytes.load(std::memory_order_relaxed); }

}  // namespace conversion
