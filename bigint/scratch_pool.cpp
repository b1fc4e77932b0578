// The unit-wide radix and the scratch pool: a stack of ready-made
// temporaries that grows by one entry when every entry is out.
//
// Invariant: entries 0 .. ScratchInUse - 1 are handed out and the last of them
// was taken most recently; releases come in the reverse order of taking.
// An idle entry holds one limb, and no large array stays reserved behind it.
#include <cstddef>
#include <utility>

#include "bigint/platform.h"
#include "bigint/tinteger.h"

namespace bigint {

// Valid before StartUp too, so that integers made during static
// initialisation still have a sound radix.
int32_t DefaultLimbBase = 100000;
int32_t DefaultLimbDigits = 5;

std::vector<std::unique_ptr<TInteger>> ScratchPool;
int32_t ScratchInUse = 0;

namespace {

constexpr int32_t InitialPoolSize = 20;
constexpr int32_t LargestLimbBase = 1000000;
constexpr int32_t SmallestLimbBase = 10;

// An idle entry may keep this many limbs of capacity for reuse; larger
// arrays are handed back to the allocator when the entry is released.
constexpr std::size_t IdleCapacityLimit = 4096;

// Entries that were out when SetLimbBase rebuilt the pool. They stay alive
// until ShutDown, so the references their borrowers hold remain valid.
std::vector<std::unique_ptr<TInteger>> RetiredScratch;

TInteger& NextFreeEntry() {
    if (ScratchInUse >= static_cast<int32_t>(ScratchPool.size()))
        ScratchPool.push_back(std::make_unique<TInteger>(0));
    return *ScratchPool[static_cast<std::size_t>(ScratchInUse)];
}

void RebuildPool() {
    for (int32_t i = 0; i < ScratchInUse && i < static_cast<int32_t>(ScratchPool.size()); ++i)
        RetiredScratch.push_back(std::move(ScratchPool[static_cast<std::size_t>(i)]));
    ScratchPool.clear();
    ScratchInUse = 0;
    for (int32_t i = 0; i < InitialPoolSize; ++i) ScratchPool.push_back(std::make_unique<TInteger>(0));
}

}  // namespace

void SetLimbBase(int32_t requested) {
    DefaultLimbBase = SmallestLimbBase;
    DefaultLimbDigits = 1;
    int32_t n = requested;
    if (n > LargestLimbBase)
        n = LargestLimbBase;
    else if (n < SmallestLimbBase)
        n = SmallestLimbBase;
    while (n > SmallestLimbBase) {
        ++DefaultLimbDigits;
        n /= 10;
        DefaultLimbBase *= 10;
    }
    if (ScratchInUse > 0)
        ShowMessage("Warning - Base value changed,\rall scratchpad variables have been released");
    RebuildPool();
}

TInteger& GetScratch(const TInteger& source) {
    TInteger& entry = NextFreeEntry();
    entry.Assign(source);
    ++ScratchInUse;
    return entry;
}

TInteger& GetScratchInt64(int64_t v) {
    TInteger& entry = NextFreeEntry();
    entry.AssignInt64(v);
    ++ScratchInUse;
    return entry;
}

TInteger& GetScratchZero() { return GetScratchInt64(0); }

void ReleaseScratch(TInteger& /*entry*/) {
    // The entry given back is the one on top of the stack; the argument is
    // not searched for.
    if (ScratchInUse <= 0) return;
    --ScratchInUse;
    TInteger& released = *ScratchPool[static_cast<std::size_t>(ScratchInUse)];
    released.SetLimbCount(1);
    if (released.Limbs.capacity() > IdleCapacityLimit) released.Limbs.shrink_to_fit();
}

void StartUp() {
    SetLimbBase(100000);
    Randomize();
}

void ShutDown() {
    ScratchPool.clear();
    RetiredScratch.clear();
    ScratchInUse = 0;
}

}  // namespace bigint
