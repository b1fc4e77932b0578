// Operands for the kernel tests and their values, halves joined by GMP.
#include "tests/engine/limb_operands.h"

namespace enginetest {

std::vector<uint32_t> RadixOperand(std::mt19937_64& generator, std::size_t count, uint32_t radix, Fill fill) {
    std::vector<uint32_t> limbs(count);
    for (uint32_t& limb : limbs) {
        // One draw is taken per limb for every fill, so the fill does not change where the
        // generator stands afterwards. The random branch shifts the draw because Mixed reaches it
        // only when the draw is 2 modulo 3; unshifted, a radix divisible by 3 would yield only
        // limbs that are 2 modulo 3.
        const uint64_t draw = generator();
        if (fill == Fill::AllLargest || (fill == Fill::Mixed && draw % 3 == 0))
            limb = radix - 1;
        else if (fill == Fill::Mixed && draw % 3 == 1)
            limb = 0;
        else
            limb = static_cast<uint32_t>((draw >> 8) % radix);
    }
    return limbs;
}

std::vector<uint64_t> WordOperand(std::mt19937_64& generator, std::size_t count, Fill fill) {
    std::vector<uint64_t> words(count);
    for (uint64_t& word : words) {
        const uint64_t draw = generator();
        const bool largest = fill == Fill::AllLargest || (fill == Fill::Mixed && draw % 3 == 0);
        // A random word takes a second draw, since in Mixed the first is already known to be 2
        // modulo 3.
        word = largest ? ~uint64_t{0} : (fill == Fill::Mixed && draw % 3 == 1 ? 0 : generator());
    }
    return words;
}

// Horner's rule on short arrays, halves joined above.
Mpz RadixValue(const uint32_t* limbs, std::size_t count, uint32_t radix) {
    Mpz value;
    if (count <= 32) {
        for (std::size_t i = count; i-- > 0;) {
            mpz_mul_ui(value.get(), value.get(), radix);
            mpz_add_ui(value.get(), value.get(), limbs[i]);
        }
        return value;
    }
    // Splitting leaves the large multiplications to GMP instead of adding limbs one at a time to
    // an ever longer value. 33 limbs become a low half of 16 and a high part of 17, which is
    // scaled by radix^16.
    const std::size_t half = count / 2;
    Mpz scale;
    mpz_ui_pow_ui(scale.get(), radix, half);
    return RadixValue(limbs, half, radix) + RadixValue(limbs + half, count - half, radix) * scale;
}

Mpz WordValue(const std::vector<uint64_t>& words) {
    Mpz value;
    // The -1 means least significant word first; the zeros mean native byte order and no unused
    // bits.
    mpz_import(value.get(), words.size(), -1, sizeof(uint64_t), 0, 0, words.data());
    return value;
}

::testing::AssertionResult IsRadixProduct(const std::vector<uint32_t>& product, const std::vector<uint32_t>& a,
                                          const std::vector<uint32_t>& b, uint32_t radix) {
    // Equal values alone would let an uncarried limb through: at radix 10, {12, 0} and {2, 1} are
    // both 12.
    for (std::size_t i = 0; i < product.size(); ++i)
        if (product[i] >= radix) return ::testing::AssertionFailure() << "limb " << i << " is " << product[i];
    if (!(RadixValue(product.data(), product.size(), radix) ==
          RadixValue(a.data(), a.size(), radix) * RadixValue(b.data(), b.size(), radix)))
        return ::testing::AssertionFailure() << "the product differs from GMP's";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsWordProduct(const std::vector<uint64_t>& product, const std::vector<uint64_t>& a,
                                         const std::vector<uint64_t>& b) {
    // No range check is needed here, as any 64-bit pattern is a valid digit at radix 2^64.
    if (WordValue(product) == WordValue(a) * WordValue(b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the product differs from GMP's";
}

}  // namespace enginetest
