// The unit-wide radix and the scratch pool: a stack of ready-made
// temporaries that grows by one entry when every entry is out.
//
// Invariant: entries 0 .. ScratchInUse - 1 are handed out and the last of them
// was taken most recently; releases come in the reverse order of taking.
// An idle entry holds one limb, and no large array stays reserved behind it.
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
// conversion across radices lets the window in, and a SetLimbBase from there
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

void ReleaseScratch(TInteger& entry) {
    // With nothing handed out (the entries retired by SetLimbBase come back
    // then) there is nothing to give back.
    if (ScratchInUse <= 0) return;
    assert(&entry == ScratchPool[static_cast<std::size_t>(ScratchInUse - 1)].get() &&
           "scratch entries are given back in the reverse order of taking");
    (void)entry;
    --ScratchInUse;
    TInteger& released = *ScratchPool[static_cast<std::size_t>(ScratchInUse)];
    released.SetLimbCount(1);
    if (released.Limbs.capacity() > IdleCapacityLimit) released.Limbs.shrink_to_fit();
}

void StartUp() {
    SetLimbBase(RunLimbBase);
    Randomize();
}

void ShutDown() {
    ScratchPool.clear();
    RetiredScratch.clear();
    ScratchInUse = 0;
}

}  // namespace bigint
