// A replaceable operator new (every form) that can be told to fail: while
// an AllocationFault is alive, the allocations the thread that made it asks
// for are counted, and the k-th of them throws std::bad_alloc (the nothrow
// forms return null instead). Only that one fails; later ones succeed, as
// after a large request the system could not meet. Linked only into the
// executables that test what a failed allocation leaves behind.
#pragma once

#include <cstddef>

namespace faulttest {

class AllocationFault {
public:
    // failAt: the number of the allocation that fails, 1 for the next one;
    // 0 only counts.
    explicit AllocationFault(std::size_t failAt);
    ~AllocationFault();
    AllocationFault(const AllocationFault&) = delete;
    AllocationFault& operator=(const AllocationFault&) = delete;

    // Allocations counted so far (the failed one included).
    std::size_t Count() const;
    // Whether the chosen allocation has failed.
    bool Fired() const;
};

// While one lives, the thread's allocations neither count nor fail (for
// code around the work that must not see the fault, such as an event loop).
class FaultPause {
public:
    FaultPause();
    ~FaultPause();
    FaultPause(const FaultPause&) = delete;
    FaultPause& operator=(const FaultPause&) = delete;
};

}  // namespace faulttest
