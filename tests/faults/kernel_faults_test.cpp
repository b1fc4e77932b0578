// A failed allocation anywhere in a long product leaves the kernel's caches
// sound: the same product right after is exact. Radix limbs and words, taken
// whole or in chunks, squares, cached factors made and used under the fault,
// and TInteger::Multiply through the kernel.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bigint/limbs/long_product.h"
#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/limb_operands.h"
#include "tests/faults/fault_sweep.h"

namespace faulttest {
namespace {

using enginetest::Fill;

// Puts long products of words, radix limbs and TIntegers through SweepAllocationFaults. Each test
// makes its operands first, wraps the product in a callable that builds a new result on every
// call, has the result confirmed, and hands both to the sweep. The callables must do the same work
// each time, because the sweep counts the allocations in one run and then fails them by number in
// later ones. For that reason the random generator is used only outside them.
constexpr uint32_t RunLimbRadix = 100000;

class KernelFaultsTest : public enginetest::EngineTest {
protected:
    // The seed is fixed and the fixture is made anew for each test, so a test gets the same
    // operands whether it runs alone or with the others.
    std::mt19937_64 generator{20261221};
};

// The operand lengths, in words or limbs according to the test, and whether the sweep empties the
// product caches before its counted and faulted runs.
struct Shape {
    std::size_t na, nb;
    Caches caches;
};

// Whole products (one of them folded), a long operand in chunks, a square.
const std::vector<Shape>& ProductShapes() {
    // The warm shape keeps what earlier runs built, so its faults fall on the allocations a
    // product still makes then.
    static const std::vector<Shape> shapes = {
        {3000, 2900, Caches::Cold}, {2300, 2300, Caches::Cold}, {9000, 700, Caches::Cold}, {1500, 1499, Caches::Warm}};
    return shapes;
}

TEST_F(KernelFaultsTest, WordProductsAreExactAfterAFailedAllocation) {
    for (const Shape& shape : ProductShapes()) {
        SCOPED_TRACE(std::to_string(shape.na) + " x " + std::to_string(shape.nb) + " words");
        const auto a = enginetest::WordOperand(generator, shape.na, Fill::Mixed);
        const auto b = enginetest::WordOperand(generator, shape.nb, Fill::AllLargest);
        const auto multiply = [&] {
            // The result is allocated inside the callable, so this request is among those that
            // fail and the sweep always has one to count. A buffer kept between runs could also
            // hide a bad product behind an older good one.
            std::vector<uint64_t> product(a.size() + b.size());
            bigint::MultiplyWords(a, b, product);
            return product;
        };
        const std::vector<uint64_t> expected = multiply();
        // The expected value came from the same kernel, so it must be confirmed before later runs
        // are compared with it.
        ASSERT_TRUE(enginetest::IsWordProduct(expected, a, b));
        SweepAllocationFaults(multiply, expected, shape.caches);
    }
}

TEST_F(KernelFaultsTest, RadixProductsAndSquaresAreExactAfterAFailedAllocation) {
    for (const Shape& shape : ProductShapes()) {
        SCOPED_TRACE(std::to_string(shape.na) + " x " + std::to_string(shape.nb) + " limbs");
        const auto a = enginetest::RadixOperand(generator, shape.na, RunLimbRadix, Fill::Mixed);
        const auto b = enginetest::RadixOperand(generator, shape.nb, RunLimbRadix, Fill::AllLargest);
        const auto multiply = [&] {
            std::vector<uint32_t> product(a.size() + b.size());
            bigint::MultiplyRadixLimbs(a, b, RunLimbRadix, product);
            return product;
        };
        const std::vector<uint32_t> expected = multiply();
        ASSERT_TRUE(enginetest::IsRadixProduct(expected, a, b, RunLimbRadix));
        SweepAllocationFaults(multiply, expected, shape.caches);
    }
    // A length of 3 * 2^k, whose twists are built under the fault too.
    const auto a = enginetest::RadixOperand(generator, 2700, RunLimbRadix, Fill::AllLargest);
    const auto square = [&] {
        // A square of 2700 limbs needs room for 5400.
        std::vector<uint32_t> product(2 * a.size());
        bigint::SquareRadixLimbs(a, RunLimbRadix, product);
        return product;
    };
    const std::vector<uint32_t> expected = square();
    ASSERT_TRUE(enginetest::IsRadixProduct(expected, a, a, RunLimbRadix));
    SweepAllocationFaults(square, expected, Caches::Cold);
}

// A factor made under the fault, and one made before it and used under it:
// a failed Multiply leaves the const factor as it was.
TEST_F(KernelFaultsTest, CachedFactorsAreExactAfterAFailedAllocation) {
    const auto factor = enginetest::RadixOperand(generator, 1800, RunLimbRadix, Fill::Mixed);
    const auto a = enginetest::RadixOperand(generator, 2500, RunLimbRadix, Fill::Mixed);
    const auto wordFactor = enginetest::WordOperand(generator, 1200, Fill::Mixed);
    const auto x = enginetest::WordOperand(generator, 1500, Fill::Mixed);
    const auto makeAndMultiply = [&] {
        // The factor is built inside the callable, so the faults strike its making as well as its
        // use, and a failed run leaves no factor for the next one.
        const bigint::RadixFactor cached(factor, RunLimbRadix, a.size());
        std::vector<uint32_t> product(a.size() + factor.size());
        cached.Multiply(a, product);
        return product;
    };
    const std::vector<uint32_t> expected = makeAndMultiply();
    ASSERT_TRUE(enginetest::IsRadixProduct(expected, a, factor, RunLimbRadix));
    SweepAllocationFaults(makeAndMultiply, expected, Caches::Cold);

    // This factor is made once and serves every run of the sweep, so harm done to it by a failed
    // Multiply would show in the repeat that follows.
    const bigint::WordFactor cachedWords(wordFactor, x.size());
    const auto multiplyByKept = [&] {
        std::vector<uint64_t> product(x.size() + wordFactor.size());
        cachedWords.Multiply(x, product);
        return product;
    };
    const std::vector<uint64_t> expectedWords = multiplyByKept();
    ASSERT_TRUE(enginetest::IsWordProduct(expectedWords, x, wordFactor));
    SweepAllocationFaults(multiplyByKept, expectedWords, Caches::Cold);
}

TEST_F(KernelFaultsTest, IntegerProductsThroughTheKernelAreExactAfterAFailedAllocation) {
    std::string digits(12000, '7');
    for (char& digit : digits) digit = static_cast<char>('0' + generator() % 10);
    // A leading digit other than zero keeps the number at its full 12000 digits.
    digits[0] = '9';
    const bigint::TInteger a = enginetest::FromDecimal(digits);
    // The first 9000 digits of the same text, so this operand starts with 9 too and keeps its full
    // length.
    bigint::TInteger b = enginetest::FromDecimal(std::string_view(digits).substr(0, 9000));
    // With one negative operand the sign of the product is checked as well.
    b.SetSign(-1);
    // GMP multiplies here, so the expected value does not depend on TInteger::Multiply.
    const enginetest::Mpz product = enginetest::ToMpz(a) * enginetest::ToMpz(b);
    const auto multiply = [&] {
        // Multiply replaces its object with the product, so each run works on a copy and a stays
        // fit for the next run; the copy's own allocations are swept too.
        bigint::TInteger x = a;
        x.Multiply(b);
        return enginetest::ToMpz(x);
    };
    ASSERT_TRUE(multiply() == product);
    SweepAllocationFaults(multiply, product, Caches::Cold);
}

}  // namespace
}  // namespace faulttest
