// Arrays of residues for the transforms, taken from a small cache of freed
// arrays and given back to it, so that products in a row do not each fault
// in fresh pages (the system zeroes every new page: about a tenth of a
// product's time at a million digits). The cache keeps at most
// CachedResidueBytes in all, in at most CachedResidueArrays arrays; longer
// arrays go back to the system at once; on several threads each thread
// also keeps a few small arrays of its own beside it (under 2 MiB in all).
// An array of a huge page or more is a mapping of its own; when none kept
// is long enough, a new one takes over the pages of the longest kept one
// below it, as a conversion's next level asks for twice the length.
// Safe from several threads at once.
// Giving an array back never allocates: when the cache cannot keep it, it
// is freed.
#pragma once

#include <cstddef>

namespace bigint {

// threshold: kind=cache unit=bytes rows=none
inline constexpr std::size_t CachedResidueBytes = std::size_t{768} << 20;
// Enough for the arrays of a few products running side by side.
// threshold: kind=cache unit=arrays rows=none
inline constexpr std::size_t CachedResidueArrays = 64;

// Frees the arrays the cache keeps (arrays in use are not affected).
void ReleaseResidueArrays() noexcept;

class ResidueBuffer {
public:
    // At least `count` doubles, contents undefined.
    explicit ResidueBuffer(std::size_t count);
    ~ResidueBuffer() noexcept;
    ResidueBuffer(ResidueBuffer&& other) noexcept;
    ResidueBuffer& operator=(ResidueBuffer&& other) noexcept;
    ResidueBuffer(const ResidueBuffer&) = delete;
    ResidueBuffer& operator=(const ResidueBuffer&) = delete;

    double* get() const { return data_; }
    // Gives the array back to the system now, not to the cache, leaving the
    // buffer empty: for memory that is wanted for something else at once.
    void Free() noexcept;

private:
    double* data_;
    std::size_t capacity_;
};

}  // namespace bigint
