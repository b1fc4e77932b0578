// The unit-wide radix and the scratch pool: a stack of ready-made
// temporaries that grows by one entry when every entry is out.
//
// Invariant: entries 0 .. ScratchInUse - 1 are handed out and the last of them
// was taken most recently; releases come in the reverse order of taking.
// An idle entry holds at most one limb, and no large array stays reserved
// behind it.
//
// Exception safety: taking an entry either succeeds or changes nothing, and
// SetLimbBase builds the new pool aside and swaps it in, so a failed
// allocation leaves the pool and the radix as they were. Releasing never
// allocates. Single-threaded by design, like TInteger itself: only the host
// thread uses the integer type and its pool (the kernel's workers never do).
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

#include "bigint/limbs/radix.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"

namespace bigint {

// Valid before StartUp too, so that integers made during static
// initialisation still have a sound radix.
int32_t DefaultLimbBase = RunLimbBase;
int32_t DefaultLimbDigits = RunLimbDigits;

std::vector<std::unique_ptr<TInteger>> ScratchPool;
int32_t ScratchInUse = 0;

namespace {

constexpr int32_t InitialPoolSize = 20;

// An idle entry may keep this many limbs of capacity for reuse; larger
// arrays are handed back to the allocator when the entry is released.
constexpr std::size_t IdleCapacityLimit = 4096;

// Entries that were out when SetLimbBase rebuilt the pool. They stay alive
// until ShutDown, so the references their borrowers hold remain valid.
std::vector<std::unique_ptr<TInteger>> RetiredScratch;

// The next free entry, counted as handed out before its value is set: the
// conversion across radices lets the host in, and a SetLimbBase from there
// must retire this entry with the others rather than free it.
TInteger& TakeEntry() {
    if (ScratchInUse >= static_cast<int32_t>(ScratchPool.size()))
        ScratchPool.push_back(std::make_unique<TInteger>(0));
    return *ScratchPool[static_cast<std::size_t>(ScratchInUse++)];
}

// Takes an entry and lets fill set its value; an exception from fill gives
// the entry back.
template <typename Fill>
TInteger& TakeEntryFilled(Fill&& fill) {
    TInteger& entry = TakeEntry();
    try {
        fill(entry);
    } catch (...) {
        ReleaseScratch(entry);
        throw;
    }
    return entry;
}

// A fresh pool of InitialPoolSize zeros at limbBase.
std::vector<std::unique_ptr<TInteger>> FreshPool(int32_t limbBase) {
    std::vector<std::unique_ptr<TInteger>> pool;
    pool.reserve(InitialPoolSize);
    for (int32_t i = 0; i < InitialPoolSize; ++i) {
        pool.push_back(std::make_unique<TInteger>(0));
        pool.back()->LimbBase = limbBase;
    }
    return pool;
}

// Retires the entries handed out and puts `fresh` in the pool's place;
// room for the retired entries must be reserved.
void SwapInPool(std::vector<std::unique_ptr<TInteger>>& fresh) noexcept {
    for (int32_t i = 0; i < ScratchInUse && i < static_cast<int32_t>(ScratchPool.size()); ++i)
        RetiredScratch.push_back(std::move(ScratchPool[static_cast<std::size_t>(i)]));
    ScratchPool.swap(fresh);
    ScratchInUse = 0;
}

}  // namespace

void SetLimbBase(int32_t requested) {
    int32_t base = SmallestLimbBase;
    int32_t digits = 1;
    for (int32_t n = std::clamp(requested, SmallestLimbBase, LargestLimbBase); n > SmallestLimbBase; n /= 10) {
        ++digits;
        base *= 10;
    }
    if (ScratchInUse > 0)
        ShowMessage("Warning - Base value changed,\rall scratchpad variables have been released");
    std::vector<std::unique_ptr<TInteger>> fresh = FreshPool(base);
    RetiredScratch.reserve(RetiredScratch.size() + static_cast<std::size_t>(ScratchInUse));
    DefaultLimbBase = base;
    DefaultLimbDigits = digits;
    SwapInPool(fresh);
}

TInteger& GetScratch(const TInteger& source) { return GetScratch(source, source.LimbBase); }

TInteger& GetScratch(const TInteger& source, int32_t limbBase) {
    return TakeEntryFilled([&](TInteger& entry) {
        // Assign writes in the receiver's radix; the old limbs are all replaced.
        entry.LimbBase = limbBase;
        entry.Assign(source);
    });
}

TInteger& GetScratchInt64(int64_t v) { return GetScratchInt64(v, DefaultLimbBase); }

TInteger& GetScratchInt64(int64_t v, int32_t limbBase) {
    return TakeEntryFilled([&](TInteger& entry) { entry.AssignInt64(v, limbBase); });
}

TInteger& GetScratchZero() { return GetScratchInt64(0); }

void ReleaseScratch(TInteger& entry) noexcept {
    // With nothing handed out (the entries retired by SetLimbBase come back
    // then) there is nothing to give back.
    if (ScratchInUse <= 0) return;
    assert(&entry == ScratchPool[static_cast<std::size_t>(ScratchInUse - 1)].get() &&
           "scratch entries are given back in the reverse order of taking");
    (void)entry;
    --ScratchInUse;
    // Only shrinking, which never allocates: a large array is let go whole.
    TDigits& limbs = ScratchPool[static_cast<std::size_t>(ScratchInUse)]->Limbs;
    if (limbs.capacity() > IdleCapacityLimit)
        TDigits().swap(limbs);
    else if (limbs.size() > 1)
        limbs.erase(limbs.begin() + 1, limbs.end());
}

void StartUp() {
    SetLimbBase(RunLimbBase);
    Randomize();
}

void ShutDown() noexcept {
    ScratchPool.clear();
    RetiredScratch.clear();
    ScratchInUse = 0;
}

}  // namespace bigint
