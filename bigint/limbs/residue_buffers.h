// Arrays of residues for the transforms, taken from a small cache of freed
// arrays and given back to it, so that products in a row do not each fault
// in fresh pages (the system zeroes every new page: about a tenth of a
// product's time at a million digits). The cache keeps at most
// CachedResidueBytes in all; longer arrays go back to the system at once.
// Not thread-safe, like the rest of the unit.
#pragma once

#include <cstddef>

namespace bigint {

inline constexpr std::size_t CachedResidueBytes = std::size_t{768} << 20;

class ResidueBuffer {
public:
    // At least `count` doubles, contents undefined.
    explicit ResidueBuffer(std::size_t count);
    ~ResidueBuffer();
    ResidueBuffer(ResidueBuffer&& other) noexcept;
    ResidueBuffer& operator=(ResidueBuffer&& other) noexcept;
    ResidueBuffer(const ResidueBuffer&) = delete;
    ResidueBuffer& operator=(const ResidueBuffer&) = delete;

    double* get() const { return data_; }

private:
    double* data_;
    std::size_t capacity_;
};

}  // namespace bigint
