// Scratch space that lives on the stack up to Inline elements and on the
// heap beyond: the products below the transform take it on every call, where
// an allocation (and zeroing) would cost as much as the product itself.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace bigint {

template <typename T, std::size_t Inline>
class SmallBuffer {
public:
    // `count` elements, contents undefined.
    explicit SmallBuffer(std::size_t count) : count_(count), heap_(count > Inline ? new T[count] : nullptr) {}

    T* get() { return heap_ ? heap_.get() : inline_.data(); }
    // All `count` elements as a view, whose length the kernels check.
    std::span<T> view() { return {get(), count_}; }

private:
    std::size_t count_;
    std::array<T, Inline> inline_;
    std::unique_ptr<T[]> heap_;
};

}  // namespace bigint
