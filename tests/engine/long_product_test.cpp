// The long-product kernel against GMP: radix limbs and words, at sizes on
// both sides of every threshold between methods and of the transform
// lengths 2^k, 3 * 2^k and 5 * 2^k, balanced and unbalanced, with every limb at its
// largest value, with each kind of transform passes (AVX-512, AVX2,
// portable), which also give the same residues bit for bit; the cached
// factors; the split of a shorter operand too long for one transform; and
// TInteger::Multiply above the size where it takes the kernel.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bigint/kernel_product.h"
#include "bigint/limbs/coefficient_convolution.h"
#include "bigint/limbs/coefficient_sources.h"
#include "bigint/limbs/lanes.h"
#include "bigint/limbs/long_product.h"
#include "bigint/limbs/long_product_methods.h"
#include "bigint/limbs/number_transform.h"
#include "bigint/limbs/transform_product.h"
#include "bigint/limbs/twiddle_tables.h"
#include "bigint/limbs/wide_divisor.h"
#include "bigint/limbs/wide_radix_product.h"
#include "bigint/limbs/worker_threads.h"
#include "bigint/limbs/word_product.h"
#include "bigint/limbs/word_rows.h"
#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/gmp_value.h"
#include "tests/engine/limb_operands.h"

namespace enginetest {
namespace {

using bigint::ProductMethod;

constexpr uint32_t RunLimbRadix = 100000;
constexpr uint32_t PowerOfThree = 3486784401;    // 3^20
constexpr uint32_t DecimalRadix = 1000000000;    // 10^9, hex to decimal's output radix
constexpr uint32_t LargestRadix = 4294967295;    // 2^32 - 1
constexpr uint32_t WideCarryRadix = 2097153;     // 2^21 + 1: one limb per coefficient, five digits per carry

std::string Shape(std::size_t na, std::size_t nb, uint32_t radix, Fill fill) {
    return std::to_string(na) + " x " + std::to_string(nb) + " limbs of radix " + std::to_string(radix) +
           (fill == Fill::AllLargest ? ", every limb largest" : fill == Fill::Mixed ? ", mixed limbs" : "");
}

struct Product {
    std::size_t na, nb;
};

// Limb counts at radix 100000 (two limbs per coefficient, the last one
// perhaps half full): one coefficient below, at and above the Karatsuba and
// transform thresholds, then products whose coefficient count just fits or
// just misses 2^k, 3 * 2^k and 5 * 2^k, and unbalanced shapes that cut the longer
// operand into chunks.
// A radix factor's and a word factor's squares (CachedFactor::Square) against GMP.
::testing::AssertionResult AreFactorSquares(const bigint::RadixFactor& radixFactor, const std::vector<uint32_t>& radixValue,
                                            const bigint::WordFactor& wordFactor, const std::vector<uint64_t>& wordValue) {
    std::vector<uint32_t> square(2 * radixValue.size());
    radixFactor.Square(square);
    if (auto result = IsRadixProduct(square, radixValue, radixValue, RunLimbRadix); !result) return result;
    std::vector<uint64_t> wordSquare(2 * wordValue.size());
    wordFactor.Square(wordSquare);
    return IsWordProduct(wordSquare, wordValue, wordValue);
}

std::vector<Product> RunLimbRadixProducts() {
    const std::size_t karatsuba = 2 * bigint::KaratsubaCoefficients, transform = 2 * bigint::TransformCoefficients;
    std::vector<Product> products = {{1, 1}, {2, 1}, {3, 3}, {karatsuba - 2, karatsuba - 2}, {karatsuba - 1, karatsuba - 1},
                                     {karatsuba + 1, karatsuba + 1}, {5 * karatsuba + 3, karatsuba},
                                     {transform - 2, transform - 2}, {transform - 1, transform - 1},
                                     {transform + 1, transform + 1}, {7 * transform + 5, transform},
                                     {40 * transform, transform + 3}, {3 * transform, 2}};
    // Products of 2^k, 3 * 2^k and 5 * 2^k coefficients, one fewer and one more.
    for (std::size_t length : {512, 640, 768, 1024, 1280, 1536, 2048, 2560, 3072})
        for (std::size_t coefficients : {length - 1, length, length + 1}) {
            const std::size_t shorter = coefficients / 2, longer = coefficients + 1 - shorter;
            products.push_back({2 * longer, 2 * shorter});
        }
    return products;
}

// The kinds of transform passes, widest first.
enum class Passes { Avx512, Avx2, Portable };
constexpr Passes EveryPasses[] = {Passes::Avx512, Passes::Avx2, Passes::Portable};

std::string PassesName(Passes passes) {
    return passes == Passes::Avx512 ? "Avx512" : passes == Passes::Avx2 ? "Avx2" : "Portable";
}

// Turns the lane switches to these passes; false where the processor lacks them.
bool UsePasses(Passes passes) {
    bigint::UseLanes(passes != Passes::Portable);
    bigint::UseWideLanes(passes == Passes::Avx512);
    if (passes == Passes::Avx512) return bigint::LanesAvailable() && bigint::WideLanesAvailable();
    return passes == Passes::Portable || bigint::LanesAvailable();
}

void UseWidestPasses() {
    bigint::UseLanes(true);
    bigint::UseWideLanes(true);
}

class LongProductTest : public ::testing::TestWithParam<Passes> {
protected:
    // The parameter: the transform passes that run; the two-chain word rows
    // run with every kind but the portable one.
    void SetUp() override {
        if (!UsePasses(GetParam())) GTEST_SKIP() << "this processor does not run these passes";
        bigint::UseCarryChainRows(GetParam() != Passes::Portable);
    }
    void TearDown() override {
        UseWidestPasses();
        bigint::UseCarryChainRows(true);
    }

    std::mt19937_64 generator{20240611};
};

// Two operands drawn for the shape, multiplied both ways round.
void ExpectRadixProducts(std::mt19937_64& generator, const Product& shape, uint32_t radix, Fill fill) {
    SCOPED_TRACE(Shape(shape.na, shape.nb, radix, fill));
    const auto a = RadixOperand(generator, shape.na, radix, fill);
    const auto b = RadixOperand(generator, shape.nb, radix, fill);
    std::vector<uint32_t> product(shape.na + shape.nb);
    bigint::MultiplyRadixLimbs(a, b, radix, product);
    ASSERT_TRUE(IsRadixProduct(product, a, b, radix));
    bigint::MultiplyRadixLimbs(b, a, radix, product);
    ASSERT_TRUE(IsRadixProduct(product, a, b, radix));
}

// Radix-limb operands (at the run radix) and word operands drawn for the
// shape, multiplied by the two products given.
template <typename RadixProduct, typename WordProduct>
void ExpectBothKinds(std::mt19937_64& generator, const Product& shape, Fill fill, RadixProduct radixProduct,
                     WordProduct wordProduct) {
    const auto a = RadixOperand(generator, shape.na, RunLimbRadix, fill);
    const auto b = RadixOperand(generator, shape.nb, RunLimbRadix, fill);
    std::vector<uint32_t> product(shape.na + shape.nb);
    radixProduct(bigint::View<uint32_t>(a), bigint::View<uint32_t>(b), bigint::WritableView<uint32_t>(product));
    ASSERT_TRUE(IsRadixProduct(product, a, b, RunLimbRadix));
    const auto x = WordOperand(generator, shape.na, fill);
    const auto y = WordOperand(generator, shape.nb, fill);
    std::vector<uint64_t> words(shape.na + shape.nb);
    wordProduct(bigint::View<uint64_t>(x), bigint::View<uint64_t>(y), bigint::WritableView<uint64_t>(words));
    ASSERT_TRUE(IsWordProduct(words, x, y));
}

void ExpectWordProducts(std::mt19937_64& generator, const Product& shape, Fill fill) {
    SCOPED_TRACE(Shape(shape.na, shape.nb, 0, fill));
    const auto a = WordOperand(generator, shape.na, fill);
    const auto b = WordOperand(generator, shape.nb, fill);
    std::vector<uint64_t> product(shape.na + shape.nb);
    bigint::MultiplyWords(a, b, product);
    ASSERT_TRUE(IsWordProduct(product, a, b));
    bigint::MultiplyWords(b, a, product);
    ASSERT_TRUE(IsWordProduct(product, a, b));
}

// The shapes above lie on both sides of every threshold between methods.
TEST(LongProductShapes, CrossEveryThreshold) {
    using bigint::RadixProductMethod, bigint::WordProductMethod;
    const std::size_t karatsuba = 2 * bigint::KaratsubaCoefficients, transform = 2 * bigint::TransformCoefficients;
    EXPECT_EQ(RadixProductMethod(karatsuba - 2, karatsuba - 2, RunLimbRadix), ProductMethod::Schoolbook);
    EXPECT_EQ(RadixProductMethod(karatsuba - 1, karatsuba - 1, RunLimbRadix), ProductMethod::Karatsuba);
    EXPECT_EQ(RadixProductMethod(transform - 2, transform - 2, RunLimbRadix), ProductMethod::Karatsuba);
    EXPECT_EQ(RadixProductMethod(transform - 1, transform - 1, RunLimbRadix), ProductMethod::Transform);
    EXPECT_EQ(WordProductMethod(bigint::KaratsubaWords - 1, bigint::KaratsubaWords), ProductMethod::Schoolbook);
    EXPECT_EQ(WordProductMethod(bigint::KaratsubaWords, bigint::KaratsubaWords), ProductMethod::Karatsuba);
    EXPECT_EQ(WordProductMethod(bigint::TransformWords - 1, 9999), ProductMethod::Karatsuba);
    EXPECT_EQ(WordProductMethod(bigint::TransformWords, bigint::TransformWords), ProductMethod::Transform);
}

// The shortest transform length for a count, at both ends of the 5 * 2^k
// lengths and where 5 * 2^k would fall below the shortest transform.
TEST(LongProductShapes, TransformLengthsAreTheShortestOfTheThreeForms) {
    struct Case {
        std::size_t count, length;
        bool thirds, fifths;
    };
    const std::size_t longest = std::size_t{5} << 24;
    for (const Case& c : std::vector<Case>{{160, 192, true, false}, {256, 256, false, false}, {257, 320, false, true},
                                           {320, 320, false, true}, {321, 384, true, false},
                                           {(std::size_t{1} << 22) + 1, 5 << 20, false, true},
                                           {std::size_t{5} << 20, 5 << 20, false, true},
                                           {(std::size_t{5} << 20) + 1, 3 << 21, true, false},
                                           {longest, longest, false, true}, {longest + 1, 3 << 25, true, false}}) {
        SCOPED_TRACE(std::to_string(c.count) + " values");
        const bigint::TransformLength shape = bigint::SmallestTransformLength(c.count);
        EXPECT_EQ(shape.length, c.length);
        EXPECT_EQ(shape.thirds, c.thirds);
        EXPECT_EQ(shape.fifths, c.fifths);
        EXPECT_EQ(shape.length, (shape.thirds ? 3 : shape.fifths ? 5 : 1) * (std::size_t{1} << shape.levels));
    }
}

TEST_P(LongProductTest, RadixProductsEqualGmpAcrossThresholdsAndLengths) {
    for (const Product& shape : RunLimbRadixProducts())
        for (Fill fill : {Fill::Random, Fill::AllLargest, Fill::Mixed})
            ASSERT_NO_FATAL_FAILURE(ExpectRadixProducts(generator, shape, RunLimbRadix, fill));
}

TEST_P(LongProductTest, SquaresEqualGmp) {
    for (std::size_t count : {1, 60, 399, 400, 401, 1023, 1024, 1025, 1279, 1281, 2561, 3000}) {
        for (Fill fill : {Fill::Random, Fill::AllLargest}) {
            SCOPED_TRACE(Shape(count, count, RunLimbRadix, fill));
            const auto a = RadixOperand(generator, count, RunLimbRadix, fill);
            std::vector<uint32_t> product(2 * count);
            bigint::SquareRadixLimbs({a.data(), count}, RunLimbRadix, product);
            ASSERT_TRUE(IsRadixProduct(product, a, a, RunLimbRadix));
            const auto words = WordOperand(generator, count, fill);
            std::vector<uint64_t> wordProduct(2 * count);
            bigint::SquareWords({words.data(), count}, wordProduct);
            ASSERT_TRUE(IsWordProduct(wordProduct, words, words));
        }
    }
}

// Radices with other packings: 10^9, 3^20 and 2^32 - 1 (one limb per coefficient),
// 10 (twelve limbs) and 2^21 + 1, whose coefficients carry across five digits.
TEST_P(LongProductTest, RadixProductsEqualGmpAtOtherRadices) {
    for (uint32_t radix : {DecimalRadix, PowerOfThree, LargestRadix, 10u, WideCarryRadix})
        for (const Product& shape : std::vector<Product>{{1, 1}, {30, 30}, {150, 149}, {700, 700}, {1280, 1279}, {2100, 300}})
            for (Fill fill : {Fill::Random, Fill::AllLargest})
                ASSERT_NO_FATAL_FAILURE(ExpectRadixProducts(generator, shape, radix, fill));
}

// Radices from 2^20 + 1 to 2^30 take two radix limbs a coefficient below
// the transform: at both ends of that range and at 10^9, on both sides of
// the Karatsuba and transform thresholds in those coefficients, an odd
// radix limb on top, unbalanced shapes, up to the widest shorter operand by
// each method, and squares; every limb largest puts the column sums at
// their bound. 2^20 lies just outside the range.
TEST_P(LongProductTest, WideCoefficientProductsEqualGmp) {
    const std::size_t karatsuba = 2 * bigint::KaratsubaCoefficients,
                      transform = 2 * bigint::TransformWideCoefficients, widest = 2 * bigint::WideShortLimit;
    EXPECT_TRUE(bigint::WideProductFits((1u << 20) + 1, widest) && bigint::WideProductFits(1u << 30, widest));
    EXPECT_FALSE(bigint::WideProductFits(1u << 20, 2) || bigint::WideProductFits((1u << 30) + 1, 2) ||
                 bigint::WideProductFits(DecimalRadix, widest + 1));
    EXPECT_EQ(bigint::RadixProductMethod(karatsuba - 2, karatsuba - 2, DecimalRadix), ProductMethod::Schoolbook);
    EXPECT_EQ(bigint::RadixProductMethod(karatsuba - 1, karatsuba + 9, DecimalRadix), ProductMethod::Karatsuba);
    EXPECT_EQ(bigint::RadixProductMethod(transform - 2, transform - 2, DecimalRadix), ProductMethod::Karatsuba);
    EXPECT_EQ(bigint::RadixProductMethod(transform - 1, transform - 1, DecimalRadix), ProductMethod::Transform);
    const std::vector<Product> shapes = {{1, 1},
                                         {2, 1},
                                         {3, 3},
                                         {karatsuba - 2, karatsuba - 2},
                                         {karatsuba - 1, karatsuba},
                                         {7 * karatsuba + 3, karatsuba},
                                         {transform - 2, transform - 2},
                                         {transform - 1, transform - 1},
                                         {transform, transform},
                                         {5 * transform + 1, transform - 3},
                                         {widest, widest}};
    for (uint32_t radix : {(1u << 20) + 1, DecimalRadix, 1u << 30, 1u << 20}) {
        for (const Product& shape : shapes) {
            for (Fill fill : {Fill::AllLargest, Fill::Mixed}) {
                ASSERT_NO_FATAL_FAILURE(ExpectRadixProducts(generator, shape, radix, fill));
                if (!bigint::WideProductFits(radix, std::min(shape.na, shape.nb))) continue;
                const auto a = RadixOperand(generator, shape.na, radix, fill);
                const auto b = RadixOperand(generator, shape.nb, radix, fill);
                std::vector<uint32_t> product(shape.na + shape.nb);
                // Squares too: of one array, and of two arrays equal in value.
                const std::vector<uint32_t> copy = a;
                std::vector<uint32_t> square(2 * shape.na);
                for (ProductMethod method : {ProductMethod::Schoolbook, ProductMethod::Karatsuba}) {
                    SCOPED_TRACE(Shape(shape.na, shape.nb, radix, fill) + ", method " +
                                 std::to_string(static_cast<int>(method)));
                    bigint::MultiplyRadixLimbsBy(method, a, b, radix, product);
                    ASSERT_TRUE(IsRadixProduct(product, a, b, radix));
                    if (!bigint::WideProductFits(radix, shape.na)) continue;
                    bigint::MultiplyRadixLimbsBy(method, a, a, radix, square);
                    ASSERT_TRUE(IsRadixProduct(square, a, a, radix));
                    bigint::MultiplyRadixLimbsBy(method, a, copy, radix, square);
                    ASSERT_TRUE(IsRadixProduct(square, a, a, radix));
                }
            }
        }
    }
}

TEST_P(LongProductTest, WordProductsEqualGmpAcrossThresholdsAndLengths) {
    const std::size_t karatsuba = bigint::KaratsubaWords, transform = bigint::TransformWords;
    std::vector<Product> products = {{1, 1}, {2, 1}, {karatsuba - 1, karatsuba - 1}, {karatsuba, karatsuba},
                                     {karatsuba + 1, karatsuba}, {6 * karatsuba + 1, karatsuba},
                                     {transform - 1, transform - 1}, {transform, transform},
                                     {transform + 1, transform + 1}, {9 * transform + 7, transform},
                                     {50 * transform, transform}, {2 * transform, 3}};
    for (std::size_t words : {511, 512, 513, 639, 640, 641, 767, 768, 769, 1279, 1280, 1281, 2047, 2048, 2049})
        products.push_back({words, words});
    for (const Product& shape : products)
        for (Fill fill : {Fill::Random, Fill::AllLargest, Fill::Mixed})
            ASSERT_NO_FATAL_FAILURE(ExpectWordProducts(generator, shape, fill));
}

// Transforms of 2^15 to 3 * 2^16 residues: several passes over blocks
// longer than the cache before the in-cache levels; 5 * 2^14 coefficients
// and one more.
TEST_P(LongProductTest, ProductsThroughLongTransformsEqualGmp) {
    for (const Product& shape :
         std::vector<Product>{{32768, 32767}, {65600, 65500}, {81922, 81920}, {81924, 81920}, {98304, 98303}})
        ASSERT_NO_FATAL_FAILURE(ExpectRadixProducts(generator, shape, RunLimbRadix, Fill::AllLargest));
    for (const Product& shape : std::vector<Product>{{21000, 20000}, {36000, 35000}})
        ASSERT_NO_FATAL_FAILURE(ExpectWordProducts(generator, shape, Fill::Mixed));
}

// The largest count for which `holds` (true at 1, false from some count on).
template <typename Holds>
std::size_t LastCountAt(Holds holds) {
    std::size_t low = 1, high = 2;
    while (holds(high)) high *= 2;
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        (holds(middle) ? low : high) = middle;
    }
    return low;
}

// Where the coefficients are widest for their count, every product
// coefficient of all-largest operands is closest to the primes' product.
TEST_P(LongProductTest, ProductsAtTheWidestCoefficientsEqualGmp) {
    const std::size_t words = LastCountAt([](std::size_t n) { return bigint::BitsPerCoefficient(n) == 40; });
    const std::size_t limbs = LastCountAt([](std::size_t n) { return bigint::RadixLimbsPerCoefficient(10, n) == 12; });
    const std::size_t decimal = LastCountAt([](std::size_t n) { return bigint::TakesTwelveDigits(DecimalRadix, n); });
    for (std::size_t count : {words, words + 1}) {
        SCOPED_TRACE(std::to_string(count) + " words, every bit set");
        const auto a = WordOperand(generator, count, Fill::AllLargest);
        std::vector<uint64_t> product(2 * count);
        bigint::MultiplyWords({a.data(), count}, {a.data(), count}, product);
        ASSERT_TRUE(IsWordProduct(product, a, a));
    }
    for (std::size_t count : {limbs, limbs + 1}) {
        SCOPED_TRACE(Shape(count, count, 10, Fill::AllLargest));
        const auto a = RadixOperand(generator, count, 10, Fill::AllLargest);
        const auto b = RadixOperand(generator, count, 10, Fill::AllLargest);
        std::vector<uint32_t> product(2 * count);
        bigint::MultiplyRadixLimbs({a.data(), count}, {b.data(), count}, 10, product);
        ASSERT_TRUE(IsRadixProduct(product, a, b, 10));
    }
    // At 10^9 twelve digits a coefficient, to the last count the primes allow them.
    for (std::size_t count : {decimal - 1, decimal, decimal + 1}) {
        SCOPED_TRACE(Shape(count, count, DecimalRadix, Fill::AllLargest));
        const auto a = RadixOperand(generator, count, DecimalRadix, Fill::AllLargest);
        const auto b = RadixOperand(generator, count, DecimalRadix, Fill::AllLargest);
        std::vector<uint32_t> product(2 * count);
        bigint::MultiplyRadixLimbs({a.data(), count}, {b.data(), count}, DecimalRadix, product);
        ASSERT_TRUE(IsRadixProduct(product, a, b, DecimalRadix));
    }
}

// A source's coefficients from `first` on, across its end and nine past it
// (zeros there), read as residues and read plainly: the same values.
void ExpectResiduesEqualThePlainReading(const bigint::CoefficientSource& source, std::size_t first) {
    const std::size_t count = source.Count() + 9;
    std::vector<double> residues(count);
    std::vector<uint64_t> coefficients(count);
    source.ReadResidues(first, count, residues.data());
    source.Read(first, count, coefficients.data());
    for (std::size_t j = 0; j < count; ++j) ASSERT_EQ(residues[j], static_cast<double>(coefficients[j])) << "coefficient " << j;
}

// The transform reads word coefficients as residues, in groups of fixed
// shifts at some widths: the same values as the plain reading, from any
// first coefficient, across the last word and past the end (zeros).
TEST(CoefficientSourceTest, WordCoefficientsReadAsResiduesEqualThePlainReading) {
    std::mt19937_64 generator(2027);
    for (const std::size_t words : {1, 9, 37, 39, 40, 778}) {
        const auto value = WordOperand(generator, words, Fill::Random);
        for (int bits = 32; bits <= 40; ++bits) {
            const bigint::BitCoefficients source(value.data(), words, bits);
            for (const std::size_t first : {0, 1, 8, 63, 64, 128, 192}) {
                SCOPED_TRACE(testing::Message() << words << " words, " << bits << " bits, from " << first);
                ExpectResiduesEqualThePlainReading(source, first);
            }
        }
    }
}

// Radix limbs read as residues, one or two to a coefficient in the lanes
// of each kind of passes, or twelve digits: the same values as the plain
// reading, from any first coefficient, across the last radix limb and past
// the end (zeros).
TEST_P(LongProductTest, RadixCoefficientsReadAsResiduesEqualThePlainReading) {
    struct Reading {
        uint32_t radix;
        int perCoefficient;
        bool twelveDigits;
    };
    constexpr Reading Readings[] = {{1000000000, 1, false}, {4294967295u, 1, false}, {100000, 2, false},
                                    {65536, 2, false}, {1000, 4, false}, {1000000000, 1, true}};
    for (const Reading reading : Readings)
        for (const std::size_t limbs : {1, 2, 7, 8, 17, 64, 333}) {
            const auto value = RadixOperand(generator, limbs, reading.radix, Fill::Random);
            const bigint::RadixCoefficients source(value.data(), limbs, reading.radix, reading.perCoefficient,
                                                   reading.twelveDigits);
            for (const std::size_t first : {0, 1, 3, 8, 12, 40}) {
                SCOPED_TRACE(testing::Message() << limbs << " radix limbs of " << reading.radix << ", "
                                                << reading.perCoefficient << " a coefficient, twelve digits "
                                                << reading.twelveDigits << ", from " << first);
                ExpectResiduesEqualThePlainReading(source, first);
            }
        }
}

// Every width the coefficients of a word product take below 40 bits, at the
// first count that takes it, where its carries are packed in their own groups
// (bit_groups.h): a product and a cached factor's product against GMP.
TEST_P(LongProductTest, WordProductsEqualGmpAtEveryNarrowerCoefficientWidth) {
    for (const int bits : {39, 38, 37}) {
        const std::size_t count = 1 + LastCountAt([&](std::size_t n) { return bigint::BitsPerCoefficient(n) > bits; });
        ASSERT_EQ(bigint::BitsPerCoefficient(count), bits);
        SCOPED_TRACE(testing::Message() << count << " words, " << bits << " bits");
        const auto a = WordOperand(generator, count + 7, Fill::Random);
        const auto b = WordOperand(generator, count, Fill::AllLargest);
        std::vector<uint64_t> product(a.size() + b.size());
        bigint::MultiplyWords(a, b, product);
        ASSERT_TRUE(IsWordProduct(product, a, b));
        const bigint::WordFactor factor(b, a.size());
        factor.Multiply(a, product);
        ASSERT_TRUE(IsWordProduct(product, a, b));
    }
}

// Each method on its own, whatever the size would choose.
TEST_P(LongProductTest, EveryMethodEqualsGmpOnBothSidesOfItsThresholds) {
    for (ProductMethod method : {ProductMethod::Schoolbook, ProductMethod::Karatsuba, ProductMethod::Transform}) {
        for (const Product& shape : std::vector<Product>{{1, 1}, {3, 2}, {47, 47}, {97, 50}, {399, 401}, {800, 150}}) {
            SCOPED_TRACE(Shape(shape.na, shape.nb, RunLimbRadix, Fill::Mixed) + ", method " +
                         std::to_string(static_cast<int>(method)));
            ASSERT_NO_FATAL_FAILURE(ExpectBothKinds(
                generator, shape, Fill::Mixed,
                [&](auto a, auto b, auto product) { bigint::MultiplyRadixLimbsBy(method, a, b, RunLimbRadix, product); },
                [&](auto a, auto b, auto product) { bigint::MultiplyWordsBy(method, a, b, product); }));
        }
    }
}

// A factor shorter than the operands it meets is kept whole and meets them in
// chunks; a longer one is kept in pieces; operands too short for the
// transform take the plain product. A factor's square comes from its kept
// transform when that is whole, else from a plain square.
TEST_P(LongProductTest, CachedFactorsEqualGmpForEveryOperandLength) {
    struct Case {
        std::size_t factor, maxOther;
    };
    // A factor of 600 limbs kept for 3600 (and one of 3600 for 600, in pieces)
    // meets the others at 5 * 2^8 coefficients.
    ASSERT_TRUE(bigint::PlanTransform(1800, 300).shape.fifths);
    for (const Case& c :
         std::vector<Case>{{900, 900}, {500, 5000}, {5000, 600}, {600, 3600}, {3600, 600}, {30, 3000}, {3000, 30}}) {
        const auto factor = RadixOperand(generator, c.factor, RunLimbRadix, Fill::Mixed);
        const bigint::RadixFactor cached(factor, RunLimbRadix, c.maxOther);
        ASSERT_EQ(cached.Count(), c.factor);
        const auto wordFactor = WordOperand(generator, c.factor, Fill::Mixed);
        const bigint::WordFactor cachedWords(wordFactor, c.maxOther);
        ASSERT_TRUE(AreFactorSquares(cached, factor, cachedWords, wordFactor))
            << "the squares of factors of " << c.factor << " kept for " << c.maxOther;
        for (std::size_t na : {std::size_t{1}, std::size_t{50}, c.maxOther / 2 + 1, c.maxOther}) {
            SCOPED_TRACE(std::to_string(na) + " limbs times a factor of " + std::to_string(c.factor) +
                         " kept for " + std::to_string(c.maxOther));
            const auto a = RadixOperand(generator, na, RunLimbRadix, Fill::Mixed);
            std::vector<uint32_t> product(na + c.factor);
            cached.Multiply({a.data(), na}, product);
            ASSERT_TRUE(IsRadixProduct(product, a, factor, RunLimbRadix));
            const auto x = WordOperand(generator, na, Fill::Mixed);
            std::vector<uint64_t> words(na + c.factor);
            cachedWords.Multiply({x.data(), na}, words);
            ASSERT_TRUE(IsWordProduct(words, x, wordFactor));
        }
    }
}

// With the transform's reach cut to a few hundred coefficients, a shorter
// operand beyond it is split in halves, and the halves again.
TEST_P(LongProductTest, ShorterOperandsBeyondOneTransformAreSplit) {
    const std::size_t reach = 300;
    for (const Product& shape : std::vector<Product>{{700, 700}, {2500, 1300}, {5000, 601}}) {
        SCOPED_TRACE(Shape(shape.na, shape.nb, RunLimbRadix, Fill::AllLargest));
        ASSERT_NO_FATAL_FAILURE(ExpectBothKinds(
            generator, shape, Fill::AllLargest,
            [&](auto a, auto b, auto product) { bigint::MultiplyRadixLimbsWithin(a, b, RunLimbRadix, product, reach); },
            [&](auto a, auto b, auto product) { bigint::MultiplyWordsWithin(a, b, product, reach); }));
    }
}

TEST_P(LongProductTest, AnEmptyOperandGivesAZeroProduct) {
    for (std::size_t count : {0, 1, 500}) {
        SCOPED_TRACE(std::to_string(count) + " limbs times none");
        const auto a = RadixOperand(generator, count, RunLimbRadix, Fill::AllLargest);
        std::vector<uint32_t> product(count, 7);
        bigint::MultiplyRadixLimbs({a.data(), count}, {}, RunLimbRadix, product);
        EXPECT_EQ(product, std::vector<uint32_t>(count, 0));
        product.assign(count, 7);
        const bigint::RadixFactor none({}, RunLimbRadix, 1000);
        none.Multiply({a.data(), count}, product);
        EXPECT_EQ(product, std::vector<uint32_t>(count, 0));
        const auto words = WordOperand(generator, count, Fill::AllLargest);
        std::vector<uint64_t> wordProduct(count, 7);
        bigint::MultiplyWords({}, {words.data(), count}, wordProduct);
        EXPECT_EQ(wordProduct, std::vector<uint64_t>(count, 0));
    }
}

// The node twiddles, built by each kernel's doublings (from nothing, and
// from a shorter table), are w^bitrev(i) reduced, w of order 2^(k+1) for
// 2^k entries, as exact integer arithmetic has them; and each entry's
// inverse is minus the entry of its octave read backwards, which the
// inverse transform reads instead of a table of its own.
TEST_P(LongProductTest, NodeTwiddlesAreBitReversedPowersWithTheirInversesInTheirOctave) {
    constexpr int Levels = 12;
    constexpr std::size_t Entries = std::size_t{1} << Levels;
    for (int prime = 0; prime < bigint::PrimeCount; ++prime) {
        const bigint::TransformPrime& p = bigint::TransformPrimes[prime];
        const uint64_t w = bigint::RootOfUnity(p, 2 * Entries);
        for (std::size_t first : {std::size_t{0}, std::size_t{8}}) {
            SCOPED_TRACE("prime " + std::to_string(prime) + ", from a table of " + std::to_string(first));
            bigint::ReleaseTwiddles();
            if (first != 0) bigint::TwiddlesFor(prime, first);
            const bigint::TwiddleView view = bigint::TwiddlesFor(prime, Entries);
            for (std::size_t i = 0; i < Entries; ++i) {
                std::size_t reversed = 0;
                for (int bit = 0; bit < Levels; ++bit) reversed |= ((i >> bit) & 1) << (Levels - 1 - bit);
                ASSERT_EQ(view.node[i], bigint::Symmetric(bigint::PowerModulo(w, reversed, p.modulus), p)) << i;
                if (i == 0) continue;
                std::size_t octave = 1;
                while (2 * octave <= i) octave *= 2;
                const auto entry = [&](std::size_t k) {
                    const auto value = static_cast<int64_t>(view.node[k]);
                    return value < 0 ? p.modulus - static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
                };
                ASSERT_EQ(bigint::MultiplyModulo(entry(i), entry(3 * octave - 1 - i), p.modulus), p.modulus - 1) << i;
            }
        }
    }
    bigint::ReleaseTwiddles();
}

INSTANTIATE_TEST_SUITE_P(Passes, LongProductTest, ::testing::ValuesIn(EveryPasses),
                         [](const ::testing::TestParamInfo<Passes>& info) { return PassesName(info.param); });

// --- Every kind of passes, residue for residue --------------------------------

// What one kind of passes makes of two operands at a length, for both
// primes: the forward transforms, the inverse of their scaled product, and
// its coefficients combined and split by a divisor, as bits.
std::vector<uint64_t> TransformTrace(const bigint::TransformLength& shape, const std::vector<double>& a,
                                     const std::vector<double>& b) {
    std::vector<uint64_t> trace;
    const auto record = [&](const std::vector<double>& x) {
        for (double r : x) trace.push_back(std::bit_cast<uint64_t>(r));
    };
    std::vector<double> x[bigint::PrimeCount];
    for (int prime = 0; prime < bigint::PrimeCount; ++prime) {
        x[prime] = a;
        std::vector<double> y = b;
        bigint::ForwardTransform(x[prime].data(), shape, prime);
        bigint::ForwardTransform(y.data(), shape, prime);
        record(x[prime]);
        record(y);
        bigint::MultiplyResiduesScaled(x[prime].data(), y.data(), shape.length, bigint::LengthInverse(shape, prime), prime);
        bigint::InverseTransform(x[prime].data(), shape, prime);
        record(x[prime]);
    }
    std::vector<uint64_t> low(shape.length), high(shape.length);
    bigint::CombineResidues(x[0].data(), x[1].data(), shape.length, low.data(), high.data());
    trace.insert(trace.end(), low.begin(), low.end());
    trace.insert(trace.end(), high.begin(), high.end());
    bigint::SplitResidues(x[0].data(), x[1].data(), shape.length, bigint::DivisionBy(1000000000000), low.data(),
                          high.data());
    trace.insert(trace.end(), low.begin(), low.end());
    trace.insert(trace.end(), high.begin(), high.end());
    return trace;
}

// A transform's input: coefficients in its lower half, every one largest or
// drawn at random, zeros above.
std::vector<double> TransformOperand(std::mt19937_64& generator, const bigint::TransformLength& shape, bool largest) {
    std::vector<double> x(shape.length);
    for (std::size_t i = 0; i < shape.length / 2; ++i)
        x[i] = largest ? bigint::MaxCoefficient - 1 : static_cast<double>(generator() >> 24);
    return x;
}

// At lengths whose nodes run side by side, in cache and beyond it, of all
// three forms, on one thread and split across three (down to the shortest
// length, and with nodes split again below their first pass), coefficients
// at their largest and drawn at random: every kind of passes the processor
// runs gives the portable passes' bits.
TEST(TransformPassesTest, EveryKindGivesTheSameResiduesBitForBit) {
    std::mt19937_64 generator(20270104);
    const std::vector<bigint::TransformLength> shapes = {
        {64, 6, false}, {128, 7, false}, {192, 6, true}, {320, 6, false, true}, {4096, 12, false},
        {std::size_t{3} << 11, 11, true}, {std::size_t{5} << 12, 12, false, true}, {std::size_t{1} << 15, 15, false},
        {std::size_t{1} << 16, 16, false}, {std::size_t{1} << 17, 17, false}, {std::size_t{5} << 15, 15, false, true},
        {std::size_t{5} << 16, 16, false, true}};
    for (int threads : {1, 3}) {
        bigint::SetWorkerThreads(threads);
        bigint::SetParallelLengthForTests(bigint::MinTransformLength);
        for (const bigint::TransformLength& shape : shapes) {
            for (bool largest : {true, false}) {
                const std::vector<double> a = TransformOperand(generator, shape, largest);
                const std::vector<double> b = TransformOperand(generator, shape, largest);
                ASSERT_TRUE(UsePasses(Passes::Portable));
                const std::vector<uint64_t> expected = TransformTrace(shape, a, b);
                for (Passes passes : EveryPasses) {
                    if (passes == Passes::Portable || !UsePasses(passes)) continue;
                    const bool same = TransformTrace(shape, a, b) == expected;
                    UseWidestPasses();
                    ASSERT_TRUE(same) << PassesName(passes) << " passes at length " << shape.length << " on "
                                      << threads << " threads" << (largest ? ", every coefficient largest" : "");
                }
            }
        }
    }
    UseWidestPasses();
    bigint::SetParallelLengthForTests(0);
    bigint::SetWorkerThreads(1);
}

// At 5 * 2^16 residues one thread runs the odd level fused with the passes
// after it, three threads run them apart, pass by pass: the same bits.
TEST(TransformPassesTest, FusedFifthsGiveTheSplitPassesResidues) {
    std::mt19937_64 generator(20270105);
    const bigint::TransformLength shape{std::size_t{5} << 16, 16, false, true};
    for (bool largest : {true, false}) {
        const std::vector<double> a = TransformOperand(generator, shape, largest);
        const std::vector<double> b = TransformOperand(generator, shape, largest);
        const std::vector<uint64_t> fused = TransformTrace(shape, a, b);
        bigint::SetWorkerThreads(3);
        bigint::SetParallelLengthForTests(bigint::MinTransformLength);
        const bool same = TransformTrace(shape, a, b) == fused;
        bigint::SetParallelLengthForTests(0);
        bigint::SetWorkerThreads(1);
        ASSERT_TRUE(same) << (largest ? "every coefficient largest" : "coefficients at random");
    }
}

// --- Products split across worker threads ------------------------------------

// The parameter: the worker-thread count. Every transform from the shortest
// length up splits its work, so that small products take the split passes;
// the longest shapes also split passes into column ranges and blocks below.
class LongProductThreadsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        bigint::SetWorkerThreads(GetParam());
        bigint::SetParallelLengthForTests(bigint::MinTransformLength);
    }
    void TearDown() override {
        bigint::SetParallelLengthForTests(0);
        bigint::SetWorkerThreads(1);
    }

    std::mt19937_64 generator{20261221};
};

// Whole products at 2^k, 3 * 2^k and 5 * 2^k, folded or not, a long operand
// in segments, and nodes split again below their first pass (2^17, 2^18 and
// 5 * 2^16 coefficients).
TEST_P(LongProductThreadsTest, ProductsEqualGmp) {
    for (const Product& shape : std::vector<Product>{{3000, 2999}, {2100, 2000}, {1282, 1280}, {1284, 1280},
                                                     {40000, 3000}, {65600, 65500}, {131072, 131071},
                                                     {262144, 262143}, {327682, 327680}})
        ASSERT_NO_FATAL_FAILURE(ExpectRadixProducts(generator, shape, RunLimbRadix, Fill::Mixed));
    for (const Product& shape : std::vector<Product>{{1280, 1280}, {36000, 35000}, {70000, 1000}})
        ASSERT_NO_FATAL_FAILURE(ExpectWordProducts(generator, shape, Fill::Mixed));
}

TEST_P(LongProductThreadsTest, SquaresAndCachedFactorsEqualGmp) {
    for (std::size_t count : {std::size_t{3073}, std::size_t{70000}, std::size_t{81920}, std::size_t{81921}}) {
        SCOPED_TRACE(std::to_string(count) + " limbs squared");
        const auto a = RadixOperand(generator, count, RunLimbRadix, Fill::AllLargest);
        std::vector<uint32_t> product(2 * count);
        bigint::SquareRadixLimbs({a.data(), count}, RunLimbRadix, product);
        ASSERT_TRUE(IsRadixProduct(product, a, a, RunLimbRadix));
    }
    struct Case {
        std::size_t factor, maxOther;
    };
    for (const Case& c : std::vector<Case>{{500, 5000}, {5000, 600}, {600, 3600}, {3600, 600}}) {
        SCOPED_TRACE("a factor of " + std::to_string(c.factor) + " kept for " + std::to_string(c.maxOther));
        const auto factor = RadixOperand(generator, c.factor, RunLimbRadix, Fill::Mixed);
        const bigint::RadixFactor cached(factor, RunLimbRadix, c.maxOther);
        const auto a = RadixOperand(generator, c.maxOther, RunLimbRadix, Fill::Mixed);
        std::vector<uint32_t> product(c.maxOther + c.factor);
        cached.Multiply(a, product);
        ASSERT_TRUE(IsRadixProduct(product, a, factor, RunLimbRadix));
        const auto wordFactor = WordOperand(generator, c.factor, Fill::Mixed);
        const bigint::WordFactor cachedWords(wordFactor, c.maxOther);
        const auto x = WordOperand(generator, c.maxOther, Fill::Mixed);
        std::vector<uint64_t> words(c.maxOther + c.factor);
        cachedWords.Multiply(x, words);
        ASSERT_TRUE(IsWordProduct(words, x, wordFactor));
        ASSERT_TRUE(AreFactorSquares(cached, factor, cachedWords, wordFactor));
    }
}

// With threads, the carry passes of split transforms take the coefficients
// in stretches side by side, each carried from zero and its carry out added
// where the next one starts: runs of largest limbs carry across the
// stretches, at every packing (radix 100000, two limbs a coefficient; 3^20,
// 2^32 - 1 and 2^21 + 1, one, the last by C^2; 10, twelve; 10^9, twelve
// digits, four limbs to three coefficients) and in words, in whole products
// folded or not and in a long operand's chunks.
TEST_P(LongProductThreadsTest, CarriesAcrossStretchesEqualGmp) {
    for (uint32_t radix : {RunLimbRadix, PowerOfThree, LargestRadix, 10u, WideCarryRadix, DecimalRadix})
        for (const Product& shape : std::vector<Product>{{3000, 2999}, {1284, 1280}, {20000, 3000}})
            for (Fill fill : {Fill::AllLargest, Fill::Mixed})
                ASSERT_NO_FATAL_FAILURE(ExpectRadixProducts(generator, shape, radix, fill));
    for (const Product& shape : std::vector<Product>{{1280, 1280}, {3000, 2999}, {20000, 900}})
        for (Fill fill : {Fill::AllLargest, Fill::Mixed})
            ASSERT_NO_FATAL_FAILURE(ExpectWordProducts(generator, shape, fill));
    // (R^n - 1)(1 + R^m) = R^(n+m) + R^n - R^m - 1: nearly every radix limb
    // R - 1, so a carry into any stretch runs through all those above it.
    for (uint32_t radix : {RunLimbRadix, DecimalRadix})
        for (const Product& shape : std::vector<Product>{{3000, 1500}, {1284, 1281}, {20000, 2999}}) {
            SCOPED_TRACE(Shape(shape.na, shape.nb, radix, Fill::AllLargest) + ", times 1 + R^(nb - 1)");
            const std::vector<uint32_t> a(shape.na, radix - 1);
            std::vector<uint32_t> b(shape.nb, 0);
            b.front() = b.back() = 1;
            std::vector<uint32_t> product(shape.na + shape.nb);
            bigint::MultiplyRadixLimbs(a, b, radix, product);
            ASSERT_TRUE(IsRadixProduct(product, a, b, radix));
        }
}

INSTANTIATE_TEST_SUITE_P(Threads, LongProductThreadsTest, ::testing::Values(1, 2, 7),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// --- TInteger::Multiply through the kernel ------------------------------------

using KernelMultiplyTest = QuietEngineTest;

Mpz RandomValue(std::mt19937_64& generator, std::size_t digits) {
    std::string text(digits, '0');
    for (char& digit : text) digit = static_cast<char>('0' + generator() % 10);
    text[0] = static_cast<char>('1' + generator() % 9);
    return Mpz(text);
}

TEST_F(KernelMultiplyTest, MultiplyAboveTheKernelThresholdEqualsGmpForEverySign) {
    std::mt19937_64 generator(7);
    const std::size_t threshold = 5 * bigint::KernelProductLimbs;  // in digits at radix 100000
    for (const auto& [da, db] : std::vector<std::pair<std::size_t, std::size_t>>{
             {threshold - 5, threshold - 5}, {threshold, threshold}, {threshold + 5, threshold}, {20000, 20000},
             {30000, threshold}, {threshold - 5, 30000}}) {
        for (const auto& [sa, sb] : std::vector<std::pair<int, int>>{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
            const Mpz a = sa > 0 ? RandomValue(generator, da) : -RandomValue(generator, da);
            const Mpz b = sb > 0 ? RandomValue(generator, db) : -RandomValue(generator, db);
            SCOPED_TRACE(Describe(a) + " * " + Describe(b));
            bigint::TInteger x = FromMpz(a);
            const bigint::TInteger y = FromMpz(b);
            ASSERT_TRUE(KeepsScratchBalance([&] { x.Multiply(y); }));
            ASSERT_TRUE(Matches(x, a * b));
        }
    }
}

TEST_F(KernelMultiplyTest, MultiplyByItselfAboveTheKernelThresholdSquares) {
    for (const std::size_t limbs : {bigint::KernelProductLimbs, std::size_t{3000}}) {
        bigint::TInteger x;
        x.Limbs.assign(limbs, 99999);
        x.Sign = -1;
        const Mpz value = ToMpz(x);
        SCOPED_TRACE(Describe(value));
        ASSERT_TRUE(KeepsScratchBalance([&] { x.Multiply(x); }));
        ASSERT_TRUE(Matches(x, value * value));
    }
}

}  // namespace
TEST(WideDivisorTest, DividesWordArraysAndWordPairsAsThe128BitDivisionDoes) {
    std::mt19937_64 generator(99);
    const uint64_t top = ~uint64_t{0};
    const uint64_t divisors[] = {1, 2, 3, 10, 1000000000, 1000000000000000000, 4294967295ull * 4294967295ull,
                                 uint64_t{1} << 63, (uint64_t{1} << 63) + 1, top - 1, top};
    for (const uint64_t divisor : divisors) {
        const bigint::WideDivisor wide(divisor);
        std::vector<uint64_t> words{0, 1, top, top, divisor - 1, divisor};
        for (int i = 0; i < 50; ++i) words.push_back(generator());
        bigint::UInt128 rest = 0;
        std::vector<uint64_t> quotient = words;
        const uint64_t remainder = wide.DivideInPlace(quotient.data(), quotient.size());
        for (std::size_t i = words.size(); i-- > 0;) {
            const bigint::UInt128 dividend = (rest << 64) | words[i];
            ASSERT_EQ(quotient[i], static_cast<uint64_t>(dividend / divisor)) << divisor << ", word " << i;
            rest = dividend % divisor;
        }
        EXPECT_EQ(remainder, static_cast<uint64_t>(rest)) << divisor;
        for (const uint64_t high : {uint64_t{0}, divisor - 1, divisor / 2}) {
            for (const uint64_t low : {uint64_t{0}, top, generator()}) {
                const bigint::UInt128 dividend = (bigint::UInt128{high} << 64) | low;
                uint64_t r = 0;
                EXPECT_EQ(wide.DivMod(high, low, r), static_cast<uint64_t>(dividend / divisor));
                EXPECT_EQ(r, static_cast<uint64_t>(dividend % divisor));
            }
        }
    }
}

// Every divisor up to its largest dividend: below 2^94, or below 2^93 for
// the divisors under 2^31 (10^9 among them).
TEST(CoefficientDivisorTest, DividesCoefficientsAsThe128BitDivisionDoes) {
    std::mt19937_64 generator(7);
    const uint64_t divisors[] = {bigint::CoefficientDivisor::Smallest, 1000000000, (uint64_t{1} << 31) - 1,
                                 uint64_t{1} << 31, 1000000000ull * 10, uint64_t{1} << 40, 1000000000000000000,
                                 999999999ull * 999999999ull, bigint::CoefficientDivisor::Largest};
    for (const uint64_t divisor : divisors) {
        const bigint::CoefficientDivisor byDivisor(divisor);
        const int bits = bigint::CoefficientDivisor::DividendBits(divisor);
        const bigint::UInt128 largest = (bigint::UInt128{1} << bits) - 1;
        std::vector<bigint::UInt128> dividends{0, 1, divisor - 1, divisor, largest, largest - divisor,
                                               largest / divisor * divisor, largest / divisor * divisor - 1};
        for (int i = 0; i < 200; ++i)
            dividends.push_back(((bigint::UInt128{generator()} << 64) | generator()) >> (128 - bits));
        for (const bigint::UInt128 x : dividends) {
            uint64_t remainder = 0;
            ASSERT_EQ(byDivisor.DivMod(x, remainder), static_cast<uint64_t>(x / divisor)) << divisor;
            ASSERT_EQ(remainder, static_cast<uint64_t>(x % divisor)) << divisor;
        }
    }
}

// A checked build stops at the call that passes a product array of the
// wrong length or one that overlaps an operand, before anything is written.
TEST(LongProductChecksTest, AWrongProductArrayStopsACheckedBuild) {
    if (!bigint::ChecksOn) GTEST_SKIP() << "this build leaves the kernels' checks out";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<uint64_t> a(100, 1), b(40, 2);
    std::vector<uint64_t> product(a.size() + b.size() - 1);
    EXPECT_DEATH(bigint::MultiplyWords(a, b, product), "check failed");
    std::vector<uint32_t> limbs(60, 9);
    const bigint::View<uint32_t> low(limbs.data(), 20);
    EXPECT_DEATH(bigint::MultiplyRadixLimbs(low, low, 10, bigint::WritableView<uint32_t>(limbs.data() + 10, 40)),
                 "check failed");
    const std::vector<uint64_t> x(30, 3), y(30, 4);
    std::vector<bigint::UInt128> convolution(x.size() + y.size());
    EXPECT_DEATH(bigint::ConvolveCoefficients(x, y, convolution), "check failed");
}

}  // namespace enginetest
