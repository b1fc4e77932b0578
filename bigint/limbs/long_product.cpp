// Products of long arrays (long_product.h): which method runs at which
// size. Operands are read as coefficients (coefficient_sources.h) of radix R^k or
// 2^b, as large as the transform primes allow for the shorter operand
// (radix 100000: k = 2; words: 32 to 40 bits). Below the transform
// threshold (in the shorter operand's coefficients):
//   - radix limbs: coefficient schoolbook or Karatsuba with exact 128-bit
//     coefficients (coefficient_convolution.h), then one carry pass; a
//     radix in (2^20, 2^30] on wide coefficients of two radix limbs
//     (wide_radix_product.h), to TransformWideCoefficients of them;
//   - words: word schoolbook or Karatsuba with carries (word_product.h).
// Above it, the number-theoretic transform (transform_product.h), long
// operands in segments of the short one's size. A shorter operand too long for
// any transform is split in halves and the partial products added. Radix
// limbs and words take the same steps, each written once over a packing
// (how one kind of array becomes coefficients and back).
#include "bigint/limbs/long_product.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

#include "bigint/limbs/array_passes.h"
#include "bigint/limbs/coefficient_carries.h"
#include "bigint/limbs/coefficient_convolution.h"
#include "bigint/limbs/coefficient_sources.h"
#include "bigint/limbs/long_product_methods.h"
#include "bigint/limbs/residue_buffers.h"
#include "bigint/limbs/small_buffer.h"
#include "bigint/limbs/transform_product.h"
#include "bigint/limbs/twiddle_tables.h"
#include "bigint/limbs/wide_radix_product.h"
#include "bigint/limbs/word_product.h"

namespace bigint {
namespace {

// Every coefficient product below the transform fits the 128-bit coefficients.
static_assert(TransformCoefficients <= KaratsubaLimit);

// Radix limbs read perCoefficient at a time, as many as the transform
// primes allow beside a shorter operand of shortLimbs radix limbs, or at
// radix 10^9 twelve digits at a time where they allow that.
struct RadixPacking {
    using Element = uint32_t;

    RadixPacking(uint32_t r, std::size_t shortLimbs)
        : radix(r),
          perCoefficient(RadixLimbsPerCoefficient(r, shortLimbs)),
          twelveDigits(TakesTwelveDigits(r, shortLimbs)) {}

    RadixPacking For(std::size_t shortLimbs) const { return {radix, shortLimbs}; }
    std::size_t Coefficients(std::size_t limbs) const {
        return twelveDigits ? TwelveDigitCoefficients(limbs)
                            : CeilDivide(limbs, static_cast<std::size_t>(perCoefficient));
    }
    // Whether a shorter operand of this many limbs is long enough for the transform.
    bool ReachesTransform(std::size_t shortLimbs) const {
        return RadixProductMethod(shortLimbs, shortLimbs, radix) == ProductMethod::Transform;
    }
    RadixCoefficients Source(View<Element> radixLimbs) const {
        return {radixLimbs.data(), radixLimbs.size(), radix, perCoefficient, twelveDigits};
    }
    RadixCarry Carry(WritableView<Element> product) const {
        return {product.data(), product.size(), radix, perCoefficient, twelveDigits};
    }

    ProductMethod Method(std::size_t na, std::size_t nb) const { return RadixProductMethod(na, nb, radix); }
    void MultiplyBy(ProductMethod method, View<Element> a, View<Element> b, WritableView<Element> product) const {
        MultiplyRadixLimbsBy(method, a, b, radix, product);
    }
    void Multiply(View<Element> a, View<Element> b, WritableView<Element> product) const {
        MultiplyRadixLimbs(a, b, radix, product);
    }
    // r += s, the same length; the sum must fit.
    void AddInPlace(WritableView<Element> r, View<Element> s) const { AddRadixLimbs(r, s, radix, r); }

    uint32_t radix;
    int perCoefficient;
    bool twelveDigits;
};

// Words read `bits` bits at a time (32 .. 40), as many as the transform
// primes allow beside a shorter operand of shortWords words.
struct WordPacking {
    using Element = uint64_t;

    explicit WordPacking(std::size_t shortWords) : bits(BitsPerCoefficient(shortWords)) {}

    WordPacking For(std::size_t shortWords) const { return WordPacking(shortWords); }
    std::size_t Coefficients(std::size_t words) const { return CeilDivide(64 * words, static_cast<std::size_t>(bits)); }
    // The word threshold counts words, not coefficients.
    bool ReachesTransform(std::size_t shortWords) const { return shortWords >= TransformWords; }
    BitCoefficients Source(View<Element> words) const { return {words.data(), words.size(), bits}; }
    BitCarry Carry(WritableView<Element> product) const { return {product.data(), product.size(), bits}; }

    ProductMethod Method(std::size_t na, std::size_t nb) const { return WordProductMethod(na, nb); }
    void MultiplyBy(ProductMethod method, View<Element> a, View<Element> b, WritableView<Element> product) const {
        MultiplyWordsBy(method, a, b, product);
    }
    void Multiply(View<Element> a, View<Element> b, WritableView<Element> product) const { MultiplyWords(a, b, product); }
    void AddInPlace(WritableView<Element> r, View<Element> s) const {
        const uint64_t carry = AddWords(r, s);
        BASELORE_ASSERT(carry == 0);
    }

    int bits;
};

template <typename Element>
void CheckProduct(View<Element> a, View<Element> b, WritableView<Element> product) {
    BASELORE_ASSERT(product.size() == a.size() + b.size() && Disjoint(product, a) && Disjoint(product, b));
}

void ConvolveAndCarry(ProductMethod method, const CoefficientSource& a, const CoefficientSource& b,
                      CoefficientSink& sink) {
    const std::size_t na = a.Count(), nb = b.Count();
    SmallBuffer<uint64_t, 512> x(na), y(nb);
    SmallBuffer<UInt128, 1024> product(na + nb - 1);
    a.Read(0, na, x.get());
    b.Read(0, nb, y.get());
    if (method == ProductMethod::Schoolbook)
        ConvolveBySchoolbook(x.view(), y.view(), product.view());
    else
        ConvolveByKaratsuba(x.view(), y.view(), product.view());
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

// a * b by `method` on the coefficients of a packing, carried back to its places.
template <typename Packing, typename Element = typename Packing::Element>
void MultiplyThroughCoefficients(ProductMethod method, const Packing& packing, View<Element> a, View<Element> b,
                                 WritableView<Element> product) {
    const auto x = packing.Source(a), y = packing.Source(b);
    auto carry = packing.Carry(product);
    MultiplyCoefficients(method, x, y, a.data() == b.data() && a.size() == b.size(), carry);
    carry.Finish();
}

// The product whatever the size: the method by the shorter operand, which
// is split in halves while it needs more than maxShortCoefficients
// coefficients (or more than a transform takes): a * b = a * b_low +
// a * b_high * radix^half.
template <typename Packing, typename Element = typename Packing::Element>
void MultiplyWithin(const Packing& kind, View<Element> a, View<Element> b, WritableView<Element> product,
                    std::size_t maxShortCoefficients) {
    CheckProduct(a, b, product);
    LongerFirst(a, b);
    const std::size_t na = a.size(), nb = b.size();
    if (nb == 0) {
        std::fill(product.begin(), product.end(), Element{0});
        return;
    }
    if (kind.For(nb).Coefficients(nb) <= std::min(maxShortCoefficients, MaxTransformShort)) {
        kind.MultiplyBy(kind.Method(na, nb), a, b, product);
        return;
    }
    const std::size_t half = nb / 2;
    std::vector<Element> high(na + nb - half);
    MultiplyWithin(kind, a, b.first(half), product.first(na + half), maxShortCoefficients);
    MultiplyWithin(kind, a, b.subspan(half), WritableView<Element>(high), maxShortCoefficients);
    std::fill(product.begin() + static_cast<std::ptrdiff_t>(na + half), product.end(), Element{0});
    kind.AddInPlace(product.subspan(half), View<Element>(high));
}

ProductMethod MethodFor(std::size_t shorterCoefficients, std::size_t karatsuba, std::size_t transform) {
    if (shorterCoefficients < karatsuba) return ProductMethod::Schoolbook;
    if (shorterCoefficients < transform) return ProductMethod::Karatsuba;
    return ProductMethod::Transform;
}

}  // namespace

void ReleaseProductCaches() noexcept {
    ReleaseTwiddles();
    ReleaseResidueArrays();
}

ProductMethod RadixProductMethod(std::size_t na, std::size_t nb, uint32_t radix) {
    const std::size_t shorter = std::min(na, nb);
    if (WideProductFits(radix, shorter))
        return MethodFor(WideCoefficients(shorter), KaratsubaCoefficients, TransformWideCoefficients);
    return MethodFor(RadixPacking(radix, shorter).Coefficients(shorter), KaratsubaCoefficients, TransformCoefficients);
}

ProductMethod WordProductMethod(std::size_t na, std::size_t nb) {
    return MethodFor(std::min(na, nb), KaratsubaWords, TransformWords);
}

void MultiplyRadixLimbsBy(ProductMethod method, View<uint32_t> a, View<uint32_t> b, uint32_t radix,
                          WritableView<uint32_t> product) {
    BASELORE_ASSERT(!a.empty() && !b.empty() && radix >= 2);
    CheckProduct(a, b, product);
    const std::size_t shorter = std::min(a.size(), b.size());
    if (method != ProductMethod::Transform && WideProductFits(radix, shorter))
        MultiplyRadixLimbsWide(method, a, b, radix, product);
    else
        MultiplyThroughCoefficients(method, RadixPacking(radix, shorter), a, b, product);
}

void MultiplyWordsBy(ProductMethod method, View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product) {
    BASELORE_ASSERT(!a.empty() && !b.empty());
    CheckProduct(a, b, product);
    if (method == ProductMethod::Schoolbook)
        MultiplyWordsBySchoolbook(a, b, product);
    else if (method == ProductMethod::Karatsuba)
        MultiplyWordsByKaratsuba(a, b, product);
    else
        MultiplyThroughCoefficients(method, WordPacking(std::min(a.size(), b.size())), a, b, product);
}

void MultiplyRadixLimbsWithin(View<uint32_t> a, View<uint32_t> b, uint32_t radix, WritableView<uint32_t> product,
                              std::size_t maxShortCoefficients) {
    BASELORE_ASSERT(radix >= 2);
    MultiplyWithin(RadixPacking(radix, 1), a, b, product, maxShortCoefficients);
}

void MultiplyWordsWithin(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product,
                         std::size_t maxShortCoefficients) {
    MultiplyWithin(WordPacking(1), a, b, product, maxShortCoefficients);
}

void MultiplyRadixLimbs(View<uint32_t> a, View<uint32_t> b, uint32_t radix, WritableView<uint32_t> product) {
    MultiplyRadixLimbsWithin(a, b, radix, product, MaxTransformShort);
}

void MultiplyWords(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product) {
    MultiplyWordsWithin(a, b, product, MaxTransformShort);
}

void SquareRadixLimbs(View<uint32_t> a, uint32_t radix, WritableView<uint32_t> product) {
    MultiplyRadixLimbs(a, a, radix, product);
}

void SquareWords(View<uint64_t> a, WritableView<uint64_t> product) { MultiplyWords(a, a, product); }

// --- Factors shared by many products --------------------------------------------

namespace {

// How a factor of `count` coefficients meets others of up to `maxOther`
// through the transform: kept whole when it is the shorter, in the plan's
// segments when it is the longer; `segment` is the run of the other
// operand each transform then takes.
TransformedOperand TransformFactor(const CoefficientSource& factor, std::size_t maxOther, std::size_t& segment) {
    const std::size_t count = factor.Count();
    if (count <= maxOther) {
        const TransformPlan plan = PlanTransform(maxOther, count);
        segment = plan.segment;
        return TransformedOperand(factor, plan.shape, count);
    }
    const TransformPlan plan = PlanTransform(count, maxOther);
    segment = maxOther;
    return TransformedOperand(factor, plan.shape, plan.segment);
}

// A factor and, when the products it meets go through the transform, its
// transform, for either packing.
template <typename Packing>
class FactorCore {
public:
    using Element = typename Packing::Element;

    FactorCore(View<Element> factor, const Packing& kind, std::size_t maxOther)
        : factor_(factor.begin(), factor.end()),
          maxOther_(maxOther),
          packing_(kind.For(std::min(factor.size(), maxOther))) {
        const std::size_t shorter = std::min(factor.size(), maxOther);
        if (packing_.ReachesTransform(shorter) && packing_.Coefficients(shorter) <= MaxTransformShort)
            transformed_ = TransformFactor(packing_.Source(factor_), packing_.Coefficients(maxOther), segment_);
    }

    std::size_t Count() const { return factor_.size(); }

    void Multiply(View<Element> a, WritableView<Element> product) const {
        BASELORE_ASSERT(product.size() == a.size() + factor_.size() && Disjoint(product, a));
        if (!transformed_ || a.size() > maxOther_ || !packing_.ReachesTransform(a.size())) {
            packing_.Multiply(a, factor_, product);
            return;
        }
        const auto other = packing_.Source(a);
        auto carry = packing_.Carry(product);
        transformed_->Multiply(other, segment_, carry);
        carry.Finish();
    }

    void Square(WritableView<Element> product) const {
        BASELORE_ASSERT(product.size() == 2 * factor_.size() && Disjoint(product, View<Element>(factor_)));
        if (!transformed_ || !transformed_->SquaresInPlace()) {
            packing_.Multiply(factor_, factor_, product);
            return;
        }
        auto carry = packing_.Carry(product);
        transformed_->Square(carry);
        carry.Finish();
    }

private:
    std::vector<Element> factor_;
    std::size_t maxOther_;
    Packing packing_;
    std::size_t segment_ = 0;
    std::optional<TransformedOperand> transformed_;
};

}  // namespace

template <typename Element>
using PackingOf = std::conditional_t<std::is_same_v<Element, uint32_t>, RadixPacking, WordPacking>;

// The packing of either kind before the factor's length picks its width
// (the radix is unused for words).
template <typename Element>
PackingOf<Element> KindOf(uint32_t radix) {
    if constexpr (std::is_same_v<Element, uint32_t>)
        return RadixPacking(radix, 1);
    else
        return WordPacking(1);
}

template <typename Element>
struct CachedFactor<Element>::State : FactorCore<PackingOf<Element>> {
    using FactorCore<PackingOf<Element>>::FactorCore;
};

template <typename Element>
CachedFactor<Element>::CachedFactor(View<Element> factor, uint32_t radix, std::size_t maxOther)
    requires std::same_as<Element, uint32_t>
    : state_(std::make_unique<State>(factor, KindOf<Element>(radix), maxOther)) {}

template <typename Element>
CachedFactor<Element>::CachedFactor(View<Element> factor, std::size_t maxOther)
    requires std::same_as<Element, uint64_t>
    : state_(std::make_unique<State>(factor, KindOf<Element>(0), maxOther)) {}

template <typename Element>
CachedFactor<Element>::~CachedFactor() = default;
template <typename Element>
CachedFactor<Element>::CachedFactor(CachedFactor&&) noexcept = default;
template <typename Element>
CachedFactor<Element>& CachedFactor<Element>::operator=(CachedFactor&&) noexcept = default;

template <typename Element>
std::size_t CachedFactor<Element>::Count() const {
    return state_->Count();
}

template <typename Element>
void CachedFactor<Element>::Multiply(View<Element> a, WritableView<Element> product) const {
    state_->Multiply(a, product);
}

template <typename Element>
void CachedFactor<Element>::Square(WritableView<Element> product) const {
    state_->Square(product);
}

template class CachedFactor<uint32_t>;
template class CachedFactor<uint64_t>;

}  // namespace bigint
