// Products of long limb arrays (long_product.h): which method runs at which
// size. Operands are read as coefficients (coefficient_sources.h) of radix R^k or
// 2^b, as large as the transform primes allow for the shorter operand
// (radix 100000: k = 2; words: 32 to 40 bits). Below the transform
// threshold (in the shorter operand's coefficients):
//   - radix limbs: coefficient schoolbook or Karatsuba with exact 128-bit
//     coefficients (coefficient_convolution.h), then one carry pass;
//   - words: word schoolbook or Karatsuba with carries (word_product.h).
// Above it, the number-theoretic transform (transform_product.h), long
// operands in chunks of the short one's size. A shorter operand too long for
// any transform is split in halves and the partial products added.
#include "bigint/limbs/long_product.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <vector>

#include "bigint/limbs/coefficient_carries.h"
#include "bigint/limbs/coefficient_convolution.h"
#include "bigint/limbs/coefficient_sources.h"
#include "bigint/limbs/long_product_methods.h"
#include "bigint/limbs/residue_buffers.h"
#include "bigint/limbs/small_buffer.h"
#include "bigint/limbs/transform_product.h"
#include "bigint/limbs/twiddle_tables.h"
#include "bigint/limbs/word_product.h"

namespace bigint {
namespace {

// Every coefficient product below the transform fits the 128-bit coefficients.
static_assert(TransformCoefficients <= KaratsubaLimit);

std::size_t CeilDivide(std::size_t a, std::size_t b) { return (a + b - 1) / b; }

// r[0 .. n) += s[0 .. n) in radix `radix`; the sum must fit.
void AddRadixLimbs(uint32_t* r, const uint32_t* s, std::size_t n, uint32_t radix) {
    uint32_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t sum = uint64_t{r[i]} + s[i] + carry;
        carry = sum >= radix ? 1 : 0;
        r[i] = static_cast<uint32_t>(sum - (carry != 0 ? radix : 0));
    }
    assert(carry == 0);
}

void AddWords(uint64_t* r, const uint64_t* s, std::size_t n) {
    uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const UInt128 sum = UInt128{r[i]} + s[i] + carry;
        r[i] = static_cast<uint64_t>(sum);
        carry = static_cast<uint64_t>(sum >> 64);
    }
    assert(carry == 0);
}

// a * b = a * b_low + a * b_high * radix^half for a short operand b too long
// for one transform; `multiply` computes each part.
template <typename Limb, typename Multiply, typename Add>
void MultiplyInHalves(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* product, Multiply multiply,
                      Add add) {
    const std::size_t half = nb / 2;
    std::vector<Limb> high(na + nb - half);
    multiply(a, na, b, half, product);
    multiply(a, na, b + half, nb - half, high.data());
    std::fill(product + na + half, product + na + nb, Limb{0});
    add(product + half, high.data(), high.size());
}

}  // namespace

namespace {

void ConvolveAndCarry(ProductMethod method, const CoefficientSource& a, const CoefficientSource& b,
                      CoefficientSink& sink) {
    const std::size_t na = a.Count(), nb = b.Count();
    SmallBuffer<uint64_t, 512> x(na), y(nb);
    SmallBuffer<UInt128, 1024> product(na + nb - 1);
    a.Read(0, na, x.get());
    b.Read(0, nb, y.get());
    if (method == ProductMethod::Schoolbook)
        ConvolveBySchoolbook(x.get(), na, y.get(), nb, product.get());
    else
        ConvolveByKaratsuba(x.get(), na, y.get(), nb, product.get());
    TakeExact(sink, product.get(), na + nb - 1);
}

// Every method streams product coefficients to the carry pass.
void MultiplyCoefficients(ProductMethod method, const CoefficientSource& a, const CoefficientSource& b, bool square,
                          CoefficientSink& sink) {
    if (method != ProductMethod::Transform)
        ConvolveAndCarry(method, a, b, sink);
    else if (square)
        SquareByTransform(a, sink);
    else
        MultiplyByTransform(a, b, sink);
}

ProductMethod MethodFor(std::size_t shorterCoefficients, std::size_t karatsuba, std::size_t transform) {
    if (shorterCoefficients < karatsuba) return ProductMethod::Schoolbook;
    if (shorterCoefficients < transform) return ProductMethod::Karatsuba;
    return ProductMethod::Transform;
}

int PackingFor(uint32_t radix, std::size_t na, std::size_t nb) { return LimbsPerCoefficient(radix, std::min(na, nb)); }

}  // namespace

void ReleaseProductCaches() noexcept {
    ReleaseTwiddles();
    ReleaseResidueArrays();
}

ProductMethod RadixProductMethod(std::size_t na, std::size_t nb, uint32_t radix) {
    const auto perCoefficient = static_cast<std::size_t>(PackingFor(radix, na, nb));
    return MethodFor(CeilDivide(std::min(na, nb), perCoefficient), KaratsubaCoefficients, TransformCoefficients);
}

ProductMethod WordProductMethod(std::size_t na, std::size_t nb) {
    return MethodFor(std::min(na, nb), KaratsubaWords, TransformWords);
}

void MultiplyRadixLimbsBy(ProductMethod method, const uint32_t* a, std::size_t na, const uint32_t* b, std::size_t nb,
                          uint32_t radix, uint32_t* product) {
    assert(na >= 1 && nb >= 1 && radix >= 2);
    const int perCoefficient = PackingFor(radix, na, nb);
    const RadixCoefficients x(a, na, radix, perCoefficient), y(b, nb, radix, perCoefficient);
    RadixCarry carry(product, na + nb, radix, perCoefficient);
    MultiplyCoefficients(method, x, y, a == b && na == nb, carry);
    carry.Finish();
}

void MultiplyWordsBy(ProductMethod method, const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb,
                     uint64_t* product) {
    assert(na >= 1 && nb >= 1);
    if (method == ProductMethod::Schoolbook) {
        MultiplyWordsBySchoolbook(a, na, b, nb, product);
        return;
    }
    if (method == ProductMethod::Karatsuba) {
        MultiplyWordsByKaratsuba(a, na, b, nb, product);
        return;
    }
    const int bits = BitsPerCoefficient(std::min(na, nb));
    const BitCoefficients x(a, na, bits), y(b, nb, bits);
    BitCarry carry(product, na + nb, bits);
    MultiplyCoefficients(method, x, y, a == b && na == nb, carry);
    carry.Finish();
}

void MultiplyRadixLimbsWithin(const uint32_t* a, std::size_t na, const uint32_t* b, std::size_t nb, uint32_t radix,
                              uint32_t* product, std::size_t maxShortCoefficients) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb == 0) {
        std::fill(product, product + na, uint32_t{0});
        return;
    }
    const auto perCoefficient = static_cast<std::size_t>(PackingFor(radix, na, nb));
    if (CeilDivide(nb, perCoefficient) <= std::min(maxShortCoefficients, MaxTransformShort)) {
        MultiplyRadixLimbsBy(RadixProductMethod(na, nb, radix), a, na, b, nb, radix, product);
        return;
    }
    MultiplyInHalves(
        a, na, b, nb, product,
        [&](const uint32_t* x, std::size_t nx, const uint32_t* y, std::size_t ny, uint32_t* r) {
            MultiplyRadixLimbsWithin(x, nx, y, ny, radix, r, maxShortCoefficients);
        },
        [&](uint32_t* r, const uint32_t* s, std::size_t n) { AddRadixLimbs(r, s, n, radix); });
}

void MultiplyWordsWithin(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, uint64_t* product,
                         std::size_t maxShortCoefficients) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb == 0) {
        std::fill(product, product + na, uint64_t{0});
        return;
    }
    const auto bits = static_cast<std::size_t>(BitsPerCoefficient(nb));
    if (CeilDivide(64 * nb, bits) <= std::min(maxShortCoefficients, MaxTransformShort)) {
        MultiplyWordsBy(WordProductMethod(na, nb), a, na, b, nb, product);
        return;
    }
    MultiplyInHalves(
        a, na, b, nb, product,
        [&](const uint64_t* x, std::size_t nx, const uint64_t* y, std::size_t ny, uint64_t* r) {
            MultiplyWordsWithin(x, nx, y, ny, r, maxShortCoefficients);
        },
        AddWords);
}

void MultiplyRadixLimbs(const uint32_t* a, std::size_t na, const uint32_t* b, std::size_t nb, uint32_t radix,
                        uint32_t* product) {
    MultiplyRadixLimbsWithin(a, na, b, nb, radix, product, MaxTransformShort);
}

void MultiplyWords(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, uint64_t* product) {
    MultiplyWordsWithin(a, na, b, nb, product, MaxTransformShort);
}

void SquareRadixLimbs(const uint32_t* a, std::size_t n, uint32_t radix, uint32_t* product) {
    MultiplyRadixLimbs(a, n, a, n, radix, product);
}

void SquareWords(const uint64_t* a, std::size_t n, uint64_t* product) { MultiplyWords(a, n, a, n, product); }

// --- Factors shared by many products --------------------------------------------

namespace {

// How a factor of `count` coefficients meets others of up to `maxOther`
// through the transform: kept whole when it is the shorter, in pieces of a
// chunk when it is the longer.
TransformedOperand TransformFactor(const CoefficientSource& factor, std::size_t maxOther, std::size_t& chunk) {
    const std::size_t count = factor.Count();
    if (count <= maxOther) {
        const TransformPlan plan = PlanTransform(maxOther, count);
        chunk = plan.chunk;
        return TransformedOperand(factor, plan.shape, count);
    }
    const TransformPlan plan = PlanTransform(count, maxOther);
    chunk = maxOther;
    return TransformedOperand(factor, plan.shape, plan.chunk);
}

bool FitsTransform(std::size_t shorterCoefficients) { return shorterCoefficients <= MaxTransformShort; }

}  // namespace

struct RadixFactor::State {
    State(const uint32_t* limbs, std::size_t count, uint32_t r, std::size_t most)
        : factor(limbs, limbs + count), radix(r), maxOther(most), perCoefficient(LimbsPerCoefficient(r, std::min(count, most))) {}

    std::vector<uint32_t> factor;
    uint32_t radix;
    std::size_t maxOther;
    int perCoefficient;
    std::size_t chunk = 0;
    std::optional<TransformedOperand> transformed;
};

RadixFactor::RadixFactor(const uint32_t* factor, std::size_t count, uint32_t radix, std::size_t maxOther)
    : state_(std::make_unique<State>(factor, count, radix, maxOther)) {
    const std::size_t k = static_cast<std::size_t>(state_->perCoefficient);
    const RadixCoefficients source(factor, count, radix, state_->perCoefficient);
    const std::size_t shorter = CeilDivide(std::min(count, maxOther), k);
    if (shorter >= TransformCoefficients && FitsTransform(shorter))
        state_->transformed = TransformFactor(source, CeilDivide(maxOther, k), state_->chunk);
}

RadixFactor::~RadixFactor() = default;
RadixFactor::RadixFactor(RadixFactor&&) noexcept = default;
RadixFactor& RadixFactor::operator=(RadixFactor&&) noexcept = default;

std::size_t RadixFactor::Count() const { return state_->factor.size(); }

void RadixFactor::Multiply(const uint32_t* a, std::size_t na, uint32_t* product) const {
    const State& s = *state_;
    const std::size_t k = static_cast<std::size_t>(s.perCoefficient);
    if (!s.transformed || na > s.maxOther || CeilDivide(na, k) < TransformCoefficients) {
        MultiplyRadixLimbs(a, na, s.factor.data(), s.factor.size(), s.radix, product);
        return;
    }
    const RadixCoefficients other(a, na, s.radix, s.perCoefficient);
    RadixCarry carry(product, na + s.factor.size(), s.radix, s.perCoefficient);
    s.transformed->Multiply(other, s.chunk, carry);
    carry.Finish();
}

struct WordFactor::State {
    State(const uint64_t* words, std::size_t count, std::size_t most)
        : factor(words, words + count), maxOther(most), bits(BitsPerCoefficient(std::min(count, most))) {}

    std::vector<uint64_t> factor;
    std::size_t maxOther;
    int bits;
    std::size_t chunk = 0;
    std::optional<TransformedOperand> transformed;
};

WordFactor::WordFactor(const uint64_t* factor, std::size_t count, std::size_t maxOther)
    : state_(std::make_unique<State>(factor, count, maxOther)) {
    const std::size_t bits = static_cast<std::size_t>(state_->bits);
    const BitCoefficients source(factor, count, state_->bits);
    const std::size_t shorter = std::min(count, maxOther);
    if (shorter >= TransformWords && FitsTransform(CeilDivide(64 * shorter, bits)))
        state_->transformed = TransformFactor(source, CeilDivide(64 * maxOther, bits), state_->chunk);
}

WordFactor::~WordFactor() = default;
WordFactor::WordFactor(WordFactor&&) noexcept = default;
WordFactor& WordFactor::operator=(WordFactor&&) noexcept = default;

std::size_t WordFactor::Count() const { return state_->factor.size(); }

void WordFactor::Multiply(const uint64_t* a, std::size_t na, uint64_t* product) const {
    const State& s = *state_;
    if (!s.transformed || na > s.maxOther || na < TransformWords) {
        MultiplyWords(a, na, s.factor.data(), s.factor.size(), product);
        return;
    }
    const BitCoefficients other(a, na, s.bits);
    BitCarry carry(product, na + s.factor.size(), s.bits);
    s.transformed->Multiply(other, s.chunk, carry);
    carry.Finish();
}

}  // namespace bigint
