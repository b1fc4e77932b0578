/*
 * Makes conversions take turns through one mutex shared by all callers.
 */
#include "lib/src/engine_lock.h"

namespace baselore {

std::unique_lock<std::mutex> LockEngine() {
    static std::mutex engine;
    return std::unique_lock<std::mutex>(engine);
}

}  // namespace baselore
