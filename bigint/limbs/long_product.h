// Products of long arrays: the kernel under TInteger::Multiply and the
// fast conversion. Two kinds of array, both least significant place first:
//   - radix limbs: uint32_t places of a radix R, 2 <= R <= 2^32 - 1, each
//     below R (radix 100000, or a power of an output base);
//   - words: uint64_t places of radix 2^64.
// Each travels as a view (array_views.h) whose length is checked on entry.
// A product has exactly na + nb places (the top one may be zero), each below
// its radix; an empty operand makes it all zero. The product array must not
// overlap either factor. No yields, no allocation visible to the caller
// beyond what it returns. Safe from several threads at once: the
// transform's twiddle tables and work arrays are caches shared by all
// products, each safe to share. A failed allocation throws std::bad_alloc
// and leaves every cache sound; the product array's contents are then
// undefined.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "bigint/limbs/array_views.h"

namespace bigint {

// product := a * b in radix `radix`, product.size() == na + nb.
void MultiplyRadixLimbs(View<uint32_t> a, View<uint32_t> b, uint32_t radix, WritableView<uint32_t> product);

// product := a * b in radix 2^64, product.size() == na + nb.
void MultiplyWords(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product);

// The same as a * a (which the two functions above detect), with one
// forward transform fewer; product.size() == 2 a.size().
void SquareRadixLimbs(View<uint32_t> a, uint32_t radix, WritableView<uint32_t> product);
void SquareWords(View<uint64_t> a, WritableView<uint64_t> product);

// Gives back the memory the products' caches keep (twiddle tables, work
// arrays), say after a long run; the next products build what they need
// again. Products running meanwhile keep what they use.
void ReleaseProductCaches() noexcept;

// The method a product of na by nb places takes, by the size of the shorter
// operand: schoolbook, Karatsuba, or the number-theoretic transform.
enum class ProductMethod { Schoolbook, Karatsuba, Transform };
ProductMethod RadixProductMethod(std::size_t na, std::size_t nb, uint32_t radix);
ProductMethod WordProductMethod(std::size_t na, std::size_t nb);

// A factor that many products share (a power in a divide-and-conquer
// conversion): whatever can be done to it once (its transform) is done in
// the constructor and reused by every Multiply. The factor is copied.
// Multiply only reads what the constructor made, so one factor may serve
// several threads at once. One class over radix limbs (uint32_t) and words
// (uint64_t), instantiated for those two in long_product.cpp.
template <typename Element>
class CachedFactor {
public:
    // For products with other operands of at most maxOther places: radix
    // limbs in radix `radix`, or words.
    CachedFactor(View<Element> factor, uint32_t radix, std::size_t maxOther)
        requires std::same_as<Element, uint32_t>;
    CachedFactor(View<Element> factor, std::size_t maxOther)
        requires std::same_as<Element, uint64_t>;
    ~CachedFactor();
    CachedFactor(CachedFactor&&) noexcept;
    CachedFactor& operator=(CachedFactor&&) noexcept;

    std::size_t Count() const;
    // product := a * factor, product.size() == na + Count(); na <= maxOther
    // takes the kept transform (longer operands are multiplied afresh).
    void Multiply(View<Element> a, WritableView<Element> product) const;
    // product := factor * factor, product.size() == 2 Count(): from the kept
    // transform alone where it holds the square (no forward transform),
    // else as SquareRadixLimbs / SquareWords.
    void Square(WritableView<Element> product) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

using RadixFactor = CachedFactor<uint32_t>;
using WordFactor = CachedFactor<uint64_t>;
extern template class CachedFactor<uint32_t>;
extern template class CachedFactor<uint64_t>;

}  // namespace bigint
