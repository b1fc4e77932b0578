// The cache behind ResidueBuffer: freed arrays by capacity; a request takes
// the smallest that is large enough and not more than twice the request.
#include "bigint/limbs/residue_buffers.h"

#include <utility>
#include <vector>

namespace bigint {
namespace {

struct FreeArray {
    double* data;
    std::size_t capacity;
};

struct Cache {
    std::vector<FreeArray> arrays;
    std::size_t bytes = 0;

    ~Cache() {
        for (const FreeArray& array : arrays) delete[] array.data;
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
        data_ = new double[count];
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
        delete[] cache.arrays.front().data;
        cache.bytes -= cache.arrays.front().capacity * sizeof(double);
        cache.arrays.erase(cache.arrays.begin());
    }
    if (bytes > CachedResidueBytes) {
        delete[] data_;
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
