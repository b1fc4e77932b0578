// Products of long limb arrays: the kernel under TInteger::Multiply and the
// fast conversions. Two kinds of array, both least significant limb first:
//   - radix limbs: uint32_t digits of a radix R, 2 <= R <= 2^32 - 1, each
//     below R (radix 100000, or a power of an output base);
//   - binary words: uint64_t digits of radix 2^64.
// A product has exactly na + nb limbs (the top one may be zero), each below
// its radix; an empty operand makes it all zero. The product array must not
// overlap either factor. No yields, no allocation visible to the caller
// beyond what it returns. Safe from several threads at once: the
// transform's twiddle tables and work arrays are caches shared by all
// products, each safe to share. A failed allocation throws std::bad_alloc
// and leaves every cache sound; the product array's contents are then
// undefined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace bigint {

// product[0 .. na + nb) := a[0 .. na) * b[0 .. nb) in radix `radix`.
void MultiplyRadixLimbs(const uint32_t* a, std::size_t na, const uint32_t* b, std::size_t nb,
                        uint32_t radix, uint32_t* product);

// product[0 .. na + nb) := a[0 .. na) * b[0 .. nb) in radix 2^64.
void MultiplyWords(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb,
                   uint64_t* product);

// The same as a * a (which the two functions above detect), with one
// forward transform fewer.
void SquareRadixLimbs(const uint32_t* a, std::size_t n, uint32_t radix, uint32_t* product);
void SquareWords(const uint64_t* a, std::size_t n, uint64_t* product);

// Gives back the memory the products' caches keep (twiddle tables, work
// arrays), say after a long run; the next products build what they need
// again. Products running meanwhile keep what they use.
void ReleaseProductCaches() noexcept;

// The method a product of na by nb limbs takes, by the size of the shorter
// operand: schoolbook, Karatsuba, or the number-theoretic transform.
enum class ProductMethod { Schoolbook, Karatsuba, Transform };
ProductMethod RadixProductMethod(std::size_t na, std::size_t nb, uint32_t radix);
ProductMethod WordProductMethod(std::size_t na, std::size_t nb);

// A factor that many products share (a power in a divide-and-conquer
// conversion): whatever can be done to it once (its transform) is done in
// the constructor and reused by every Multiply. The factor is copied.
// Multiply only reads what the constructor made, so one factor may serve
// several threads at once.
class RadixFactor {
public:
    // For products with other operands of at most maxOther limbs.
    RadixFactor(const uint32_t* factor, std::size_t count, uint32_t radix, std::size_t maxOther);
    ~RadixFactor();
    RadixFactor(RadixFactor&&) noexcept;
    RadixFactor& operator=(RadixFactor&&) noexcept;

    std::size_t Count() const;
    // product[0 .. na + Count()) := a[0 .. na) * factor; na <= maxOther
    // takes the kept transform (longer operands are multiplied afresh).
    void Multiply(const uint32_t* a, std::size_t na, uint32_t* product) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

class WordFactor {
public:
    WordFactor(const uint64_t* factor, std::size_t count, std::size_t maxOther);
    ~WordFactor();
    WordFactor(WordFactor&&) noexcept;
    WordFactor& operator=(WordFactor&&) noexcept;

    std::size_t Count() const;
    // product[0 .. na + Count()) := a[0 .. na) * factor; na <= maxOther
    // takes the kept transform (longer operands are multiplied afresh).
    void Multiply(const uint64_t* a, std::size_t na, uint64_t* product) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace bigint
