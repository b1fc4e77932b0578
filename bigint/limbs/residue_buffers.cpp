// The cache behind ResidueBuffer: freed arrays by capacity; a request takes
// the smallest that is large enough and not more than twice the request.
#include "bigint/limbs/residue_buffers.h"

#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace bigint {
namespace {

// Arrays of at least a huge page are aligned to one and asked to be backed
// by huge pages, where the system has them: a 10^8-digit product otherwise
// spends about a third of its time faulting in 4 KiB pages.
constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

double* AllocateResidues(std::size_t count) {
    const std::size_t bytes = count * sizeof(double);
    if (bytes < HugePageBytes) return new double[count];
    const std::size_t rounded = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    void* data = ::operator new(rounded, std::align_val_t{HugePageBytes});
#if defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the array works the same.
    static_cast<void>(madvise(data, rounded, MADV_HUGEPAGE));
#endif
    return static_cast<double*>(data);
}

void FreeResidues(double* data, std::size_t count) {
    if (count * sizeof(double) < HugePageBytes)
        delete[] data;
    else
        ::operator delete(data, std::align_val_t{HugePageBytes});
}

struct FreeArray {
    double* data;
    std::size_t capacity;
};

struct Cache {
    std::vector<FreeArray> arrays;
    std::size_t bytes = 0;

    ~Cache() {
        for (const FreeArray& array : arrays) FreeResidues(array.data, array.capacity);
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

ResidueBuffer::ResidueBuffer(std::size_t count) : data_(nullptr), capacity_(count) {
    Cache& cache = TheCache();
    std::size_t best = cache.arrays.size();
    for (std::size_t i = 0; i < cache.arrays.size(); ++i) {
        const std::size_t capacity = cache.arrays[i].capacity;
        if (capacity >= count && capacity / 2 <= count &&
            (best == cache.arrays.size() || capacity < cache.arrays[best].capacity))
            best = i;
    }
    if (best == cache.arrays.size()) {
        data_ = AllocateResidues(count);
        return;
    }
    data_ = cache.arrays[best].data;
    capacity_ = cache.arrays[best].capacity;
    cache.bytes -= capacity_ * sizeof(double);
    cache.arrays.erase(cache.arrays.begin() + static_cast<std::ptrdiff_t>(best));
}

ResidueBuffer::~ResidueBuffer() {
    if (data_ == nullptr) return;
    Cache& cache = TheCache();
    const std::size_t bytes = capacity_ * sizeof(double);
    // Make room by dropping the oldest arrays; an array larger than the cache is freed.
    while (!cache.arrays.empty() && cache.bytes + bytes > CachedResidueBytes) {
        FreeResidues(cache.arrays.front().data, cache.arrays.front().capacity);
        cache.bytes -= cache.arrays.front().capacity * sizeof(double);
        cache.arrays.erase(cache.arrays.begin());
    }
    if (bytes > CachedResidueBytes) {
        FreeResidues(data_, capacity_);
        return;
    }
    cache.arrays.push_back({data_, capacity_});
    cache.bytes += bytes;
}

ResidueBuffer::ResidueBuffer(ResidueBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(other.capacity_) {}

ResidueBuffer& ResidueBuffer::operator=(ResidueBuffer&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

}  // namespace bigint
