// The counting operator new of failing_new.h, on malloc and free (which the
// sanitizers still watch). The state is per thread, so allocations by other
// threads (the test framework's, a GUI's) neither count nor fail.
#include "tests/faults/failing_new.h"

#include <cstdlib>
#include <new>

namespace faulttest {
namespace {

// Replaces the global operator new and delete so that one chosen allocation of a thread can fail.
// AllocationFault arms the thread's state, FailsNow counts each request against it, and the
// throwing forms turn a null into std::bad_alloc. The state belongs to the thread, not to the
// guard: a second AllocationFault restarts the count, and the end of either disarms both, while
// pauses are counted and may nest.
struct FaultState {
    bool armed = false;
    bool fired = false;
    std::size_t count = 0;
    std::size_t failAt = 0;
    int pauses = 0;
};

// Its starting values are constants, so the first operator new on a thread can read it without
// running a constructor.
thread_local FaultState state;

// Counts the allocation; true when it is the one to fail.
bool FailsNow() noexcept {
    if (!state.armed || state.pauses > 0) return false;
    ++state.count;
    // Equality lets later requests succeed after the chosen one; the count is at least 1 here, so
    // a failAt of 0 never matches.
    if (state.count != state.failAt) return false;
    state.fired = true;
    return true;
}

void* Allocate(std::size_t size) noexcept {
    if (FailsNow()) return nullptr;
    // malloc(0) may return null, which the callers would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    if (FailsNow()) return nullptr;
    void* p = nullptr;
    const auto align = static_cast<std::size_t>(alignment);
    // posix_memalign accepts only multiples of the pointer size, so with 8-byte pointers an
    // alignment of 4 becomes 8.
    if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size == 0 ? 1 : size) != 0) return nullptr;
    return p;
}

}  // namespace

// The pause count is carried over, since a FaultPause may be alive already.
AllocationFault::AllocationFault(std::size_t failAt) { state = {true, false, 0, failAt, state.pauses}; }
AllocationFault::~AllocationFault() { state.armed = false; }
std::size_t AllocationFault::Count() const { return state.count; }
bool AllocationFault::Fired() const { return state.fired; }

FaultPause::FaultPause() { ++state.pauses; }
FaultPause::~FaultPause() { --state.pauses; }

}  // namespace faulttest

void* operator new(std::size_t size) {
    void* p = faulttest::Allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
// Forwarding keeps an array request to a single count.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return faulttest::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return faulttest::Allocate(size); }

void* operator new(std::size_t size, std::align_val_t alignment) {
    void* p = faulttest::AllocateAligned(size, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return faulttest::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return faulttest::AllocateAligned(size, alignment);
}

// Memory from malloc and from posix_memalign both goes back through free, so no form needs the
// size or the alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
