// The version and the thread count: the engine's own count, changed only
// between conversions (under the engine lock).
#include <stdexcept>
#include <string>

#include "baselore/baselore.h"
#include "bigint/limbs/worker_threads.h"
#include "lib/src/engine_lock.h"

namespace baselore {

static_assert(MaxThreads == bigint::MaxWorkerThreads);

const char* Version() { return BASELORE_VERSION; }

int Threads() { return bigint::WorkerThreads(); }

void SetThreads(int count) {
    if (count < 1 || count > MaxThreads)
        throw std::invalid_argument("baselore: a thread count of " + std::to_string(count) +
                                    " is outside 1 .. " + std::to_string(MaxThreads));
    const auto lock = LockEngine();
    bigint::SetWorkerThreads(count);
}

int AvailableCores() { return bigint::AvailableCores(); }

}  // namespace baselore
