// The cache behind ResidueBuffer: a fixed number of freed arrays, oldest
// first, under one mutex; a request takes the smallest that is large enough
// and not more than twice the request. Nothing here allocates but the new
// array a request makes when no kept one fits (outside the lock), so giving
// an array back never fails; arrays dropped from the cache are freed after
// the lock is let go. On several threads, small arrays stay first with the
// thread that gave them back (LocalCache below), out of the lock's way.
#include "bigint/limbs/residue_buffers.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#include "bigint/limbs/page_advice.h"
#include "bigint/limbs/worker_threads.h"

namespace bigint {
namespace {

// Arrays of at least a huge page are mappings of their own (MapPages),
// backed by huge pages where the system has them: a 10^8-digit product
// otherwise spends about a third of its time faulting in 4 KiB pages.
bool Mapped(std::size_t count) { return count * sizeof(double) >= HugePageBytes; }

std::size_t MappedBytes(std::size_t count) {
    return (count * sizeof(double) + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
}

double* AllocateResidues(std::size_t count) {
    if (!Mapped(count)) return new double[count];
    void* data = MapPages(MappedBytes(count));
    if (data == nullptr) throw std::bad_alloc();
    return static_cast<double*>(data);
}

void FreeResidues(double* data, std::size_t count) noexcept {
    if (Mapped(count))
        UnmapPages(data, MappedBytes(count));
    else
        delete[] data;
}

// A fresh array of at least this many bytes frees the kept arrays smaller
// than itself.
constexpr std::size_t DropBelowLargeBytes = std::size_t{64} << 20;

struct FreeArray {
    double* data;
    std::size_t capacity;
};

// The index of the shortest kept array that fits `wanted` doubles without
// being more than twice as long, or `count` when none does.
std::size_t BestFit(const FreeArray* arrays, std::size_t count, std::size_t wanted) noexcept {
    std::size_t best = count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t capacity = arrays[i].capacity;
        if (capacity >= wanted && capacity / 2 <= wanted && (best == count || capacity < arrays[best].capacity))
            best = i;
    }
    return best;
}

// The index of the shortest of count > 0 arrays.
std::size_t Shortest(const FreeArray* arrays, std::size_t count) noexcept {
    return static_cast<std::size_t>(std::min_element(arrays, arrays + count, [](const FreeArray& a, const FreeArray& b) {
                                        return a.capacity < b.capacity;
                                    }) -
                                    arrays);
}

class Cache {
public:
    ~Cache() {
        for (std::size_t i = 0; i < count_; ++i) FreeResidues(arrays_[i].data, arrays_[i].capacity);
    }

    // A kept array for `count` doubles, or {nullptr, 0}.
    FreeArray Take(std::size_t count) {
        const std::lock_guard lock(mutex_);
        const std::size_t best = BestFit(arrays_, count_, count);
        if (best == count_) return {nullptr, 0};
        return RemoveAt(best);
    }

    // Keeps the array, dropping the oldest ones to make room; an array
    // larger than the cache is freed. On several threads the shortest go
    // first, the given one too when no kept one is shorter: there arrays
    // come back by the dozen per level, and by age the short ones of a
    // conversion's middle levels pushed out the long ones that its top
    // levels, or the next conversion's, would take again.
    void Give(FreeArray array, bool shortestFirst) noexcept {
        FreeArray dropped[CachedResidueArrays + 1];
        std::size_t drops = 0;
        const std::size_t bytes = array.capacity * sizeof(double);
        {
            const std::lock_guard lock(mutex_);
            bool keep = true;
            while (count_ > 0 && (bytes_ + bytes > CachedResidueBytes || count_ == CachedResidueArrays)) {
                const std::size_t victim = shortestFirst ? Shortest(arrays_, count_) : 0;
                if (shortestFirst && arrays_[victim].capacity >= array.capacity) {
                    keep = false;
                    break;
                }
                dropped[drops++] = RemoveAt(victim);
            }
            if (!keep || bytes > CachedResidueBytes) {
                dropped[drops++] = array;
            } else {
                arrays_[count_++] = array;
                bytes_ += bytes;
            }
        }
        for (std::size_t i = 0; i < drops; ++i) FreeResidues(dropped[i].data, dropped[i].capacity);
    }

    // The longest kept array of at least a huge page and shorter than
    // `count` doubles, or {nullptr, 0}.
    FreeArray TakeLongestBelow(std::size_t count) {
        const std::lock_guard lock(mutex_);
        std::size_t best = count_;
        for (std::size_t i = 0; i < count_; ++i)
            if (Mapped(arrays_[i].capacity) && arrays_[i].capacity < count &&
                (best == count_ || arrays_[i].capacity > arrays_[best].capacity))
                best = i;
        if (best == count_) return {nullptr, 0};
        return RemoveAt(best);
    }

    // Frees the kept arrays smaller than `count` doubles.
    void DropSmallerThan(std::size_t count) noexcept {
        FreeArray dropped[CachedResidueArrays];
        std::size_t drops = 0;
        {
            const std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < count_;) {
                if (arrays_[i].capacity >= count) {
                    ++i;
                    continue;
                }
                dropped[drops++] = RemoveAt(i);
            }
        }
        for (std::size_t i = 0; i < drops; ++i) FreeResidues(dropped[i].data, dropped[i].capacity);
    }

    // Frees every kept array.
    void Clear() noexcept {
        FreeArray dropped[CachedResidueArrays];
        std::size_t drops = 0;
        {
            const std::lock_guard lock(mutex_);
            std::copy(arrays_, arrays_ + count_, dropped);
            drops = std::exchange(count_, 0);
            bytes_ = 0;
        }
        for (std::size_t i = 0; i < drops; ++i) FreeResidues(dropped[i].data, dropped[i].capacity);
    }

private:
    // Array i, out of the cache and its byte count (the lock held).
    FreeArray RemoveAt(std::size_t i) {
        const FreeArray removed = arrays_[i];
        bytes_ -= removed.capacity * sizeof(double);
        std::copy(arrays_ + i + 1, arrays_ + count_, arrays_ + i);
        --count_;
        return removed;
    }

    std::mutex mutex_;
    FreeArray arrays_[CachedResidueArrays];
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Small arrays given back on several threads stay with the thread that gave
// them, LocalArrays of them at most, each below LocalArrayBytes: a
// conversion's first levels take and give them by the hundred thousand,
// side by side, and through the shared cache alone the threads spent about
// a fifth of such a level waiting on its lock (10^8 digits, decimal to hex,
// eight threads). ReleaseResidueArrays frees the calling thread's at once,
// every other thread's at its next take or give.
// threshold: kind=cache unit=arrays rows=none
constexpr std::size_t LocalArrays = 4;
// threshold: kind=cache unit=bytes rows=none
constexpr std::size_t LocalArrayBytes = std::size_t{512} << 10;

std::atomic<std::uint64_t> releases{0};

class LocalCache {
public:
    ~LocalCache() { FreeAll(); }

    // The smallest kept array that fits `count`, or {nullptr, 0}.
    FreeArray Take(std::size_t count) noexcept {
        Refresh();
        const std::size_t best = BestFit(arrays_, count_, count);
        if (best == count_) return {nullptr, 0};
        const FreeArray found = arrays_[best];
        arrays_[best] = arrays_[--count_];
        return found;
    }

    // Keeps a small array, in place of the smallest kept one when full (the
    // requests of a conversion grow level by level); returns the array the
    // caller is left with, the given one when it is not small, or {nullptr, 0}.
    FreeArray Give(FreeArray array) noexcept {
        Refresh();
        if (array.capacity * sizeof(double) >= LocalArrayBytes) return array;
        if (count_ < LocalArrays) {
            arrays_[count_++] = array;
            return {nullptr, 0};
        }
        return std::exchange(arrays_[Shortest(arrays_, count_)], array);
    }

    void FreeAll() noexcept {
        for (; count_ > 0; --count_) FreeResidues(arrays_[count_ - 1].data, arrays_[count_ - 1].capacity);
    }

private:
    void Refresh() noexcept {
        const std::uint64_t now = releases.load(std::memory_order_relaxed);
        if (now == seen_) return;
        FreeAll();
        seen_ = now;
    }

    FreeArray arrays_[LocalArrays] = {};
    std::size_t count_ = 0;
    std::uint64_t seen_ = releases.load(std::memory_order_relaxed);
};

thread_local LocalCache localCache;

FreeArray TakeKept(std::size_t count) {
    if (WorkerThreads() > 1) {
        const FreeArray local = localCache.Take(count);
        if (local.data != nullptr) return local;
    }
    return TheCache().Take(count);
}

}  // namespace

void ReleaseResidueArrays() noexcept {
    releases.fetch_add(1, std::memory_order_relaxed);
    localCache.FreeAll();
    TheCache().Clear();
}

// A kept array too short for `count` doubles, moved into a mapping long
// enough with its pages (GrowMapping), or nullptr with the cache as it was.
double* GrowKept(std::size_t count) {
    const FreeArray kept = TheCache().TakeLongestBelow(count);
    if (kept.data == nullptr) return nullptr;
    // Its mapping may already hold the request, in the same huge pages.
    if (MappedBytes(kept.capacity) == MappedBytes(count)) return kept.data;
    void* grown = GrowMapping(kept.data, MappedBytes(kept.capacity), MappedBytes(count));
    if (grown == nullptr) TheCache().Give(kept, false);
    return static_cast<double*>(grown);
}

ResidueBuffer::ResidueBuffer(std::size_t count) : data_(nullptr), capacity_(count) {
    const FreeArray kept = TakeKept(count);
    if (kept.data != nullptr) {
        data_ = kept.data;
        capacity_ = kept.capacity;
        return;
    }
    // Products grow (a conversion's levels double them): a large array takes
    // over the pages of the longest kept one below it, so that only the rest
    // are fresh pages, which the system zeroes. The other kept arrays too
    // small for it are not likely to be taken again soon: they go before the
    // new array's pages are touched, not after.
    data_ = Mapped(count) ? GrowKept(count) : nullptr;
    if (data_ == nullptr) data_ = AllocateResidues(count);
    if (count * sizeof(double) >= DropBelowLargeBytes) TheCache().DropSmallerThan(count);
}

ResidueBuffer::~ResidueBuffer() noexcept {
    if (data_ == nullptr) return;
    const bool threaded = WorkerThreads() > 1;
    const FreeArray left = threaded ? localCache.Give({data_, capacity_}) : FreeArray{data_, capacity_};
    if (left.data != nullptr) TheCache().Give(left, threaded);
}

void ResidueBuffer::Free() noexcept {
    if (data_ != nullptr) FreeResidues(std::exchange(data_, nullptr), capacity_);
}

ResidueBuffer::ResidueBuffer(ResidueBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(other.capacity_) {}

ResidueBuffer& ResidueBuffer::operator=(ResidueBuffer&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

}  // namespace bigint
