// The engine keeps process-wide caches (radix powers, transform tables,
// residue buffers) and one thread count, none of them safe to share between
// two conversions at once; the library lets one conversion run at a time.
#pragma once

#include <mutex>

namespace baselore {

// Held for the whole of a conversion, and while the thread count changes.
[[nodiscard]] std::unique_lock<std::mutex> LockEngine();

}  // namespace baselore
