// Schoolbook and Karatsuba convolution of coefficient arrays
// (coefficient_convolution.h).
#include "bigint/limbs/coefficient_convolution.h"

#include <algorithm>

#include "bigint/limbs/product_segments.h"
#include "bigint/limbs/small_buffer.h"

namespace bigint {
namespace {

// c := a * a: each column's products below its middle once, doubled,
// and the square on the middle.
void SquareBySchoolbook(View<uint64_t> a, WritableView<UInt128> c) {
    const std::size_t n = a.size();
    for (std::size_t k = 0; k + 1 < 2 * n; ++k) {
        const std::size_t first = k >= n ? k - n + 1 : 0;
        const std::size_t pairsEnd = (k + 1) / 2;  // i < k - i
        UInt128 even = 0, odd = 0;
        std::size_t i = first;
        for (; i + 2 <= pairsEnd; i += 2) {
            even += UInt128{a[i]} * a[k - i];
            odd += UInt128{a[i + 1]} * a[k - i - 1];
        }
        if (i < pairsEnd) even += UInt128{a[i]} * a[k - i];
        const UInt128 doubled = 2 * (even + odd);
        c[k] = k % 2 == 0 ? doubled + UInt128{a[k / 2]} * a[k / 2] : doubled;
    }
}

// Operands that are one array are a square.
bool SameOperand(View<uint64_t> a, View<uint64_t> b) { return a.data() == b.data() && a.size() == b.size(); }

void Schoolbook(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c) {
    if (SameOperand(a, b)) {
        SquareBySchoolbook(a, c);
        return;
    }
    const std::size_t na = a.size(), nb = b.size();
    for (std::size_t k = 0; k + 1 < na + nb; ++k) {
        const std::size_t first = k >= nb ? k - nb + 1 : 0;
        const std::size_t last = std::min(k, na - 1);
        // Two sums side by side, so that each addition waits on the one two
        // products back, and half the loop's own steps.
        const uint64_t* x = a.data() + first;
        const uint64_t* y = b.data() + (k - first);
        const std::size_t terms = last + 1 - first;
        UInt128 even = 0, odd = 0;
        std::size_t i = 0;
        for (; i + 2 <= terms; i += 2) {
            even += UInt128{x[i]} * y[-static_cast<std::ptrdiff_t>(i)];
            odd += UInt128{x[i + 1]} * y[-static_cast<std::ptrdiff_t>(i + 1)];
        }
        if (i < terms) even += UInt128{x[i]} * y[-static_cast<std::ptrdiff_t>(i)];
        c[k] = even + odd;
    }
}

// Scratch for the Karatsuba steps: sums of half operands, middle products.
struct KaratsubaScratch {
    WritableView<uint64_t> sums;
    WritableView<UInt128> middles;

    KaratsubaScratch Deeper(std::size_t used) const { return {sums.subspan(used), middles.subspan(used)}; }
};

void Karatsuba(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c, const KaratsubaScratch& scratch);

// One Karatsuba step on two operands of n >= 2 coefficients: c := a * b.
// When a and b are one array, its three products are squares.
void KaratsubaStep(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c, const KaratsubaScratch& scratch) {
    const std::size_t n = a.size();
    BASELORE_ASSERT(n >= 2 && b.size() == n && c.size() == 2 * n - 1 &&
                    scratch.sums.size() >= CoefficientKaratsubaScratch(n) &&
                    scratch.middles.size() >= CoefficientKaratsubaScratch(n));
    const bool square = SameOperand(a, b);
    const std::size_t low = n / 2, high = n - low;
    Karatsuba(a.first(low), b.first(low), c.first(2 * low - 1), scratch);
    c[2 * low - 1] = 0;
    Karatsuba(a.subspan(low), b.subspan(low), c.subspan(2 * low), scratch);
    const WritableView<uint64_t> sumA = scratch.sums.first(high);
    const WritableView<uint64_t> sumB = scratch.sums.subspan(high, high);
    for (std::size_t i = 0; i < high; ++i) {
        sumA[i] = a[low + i] + (i < low ? a[i] : 0);
        sumB[i] = b[low + i] + (i < low ? b[i] : 0);
    }
    const WritableView<UInt128> middle = scratch.middles.first(2 * high - 1);
    Karatsuba(sumA, square ? View<uint64_t>(sumA) : View<uint64_t>(sumB), middle, scratch.Deeper(2 * high));
    for (std::size_t i = 0; i + 1 < 2 * low; ++i) middle[i] -= c[i];
    for (std::size_t i = 0; i + 1 < 2 * high; ++i) middle[i] -= c[2 * low + i];
    for (std::size_t i = 0; i + 1 < 2 * high; ++i) c[low + i] += middle[i];
}

void Karatsuba(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c, const KaratsubaScratch& scratch) {
    if (a.size() < KaratsubaCoefficients)
        Schoolbook(a, b, c);
    else
        KaratsubaStep(a, b, c, scratch);
}

// na >= nb >= 2: segments of nb coefficients by `balanced`, without carries.
template <void (*balanced)(View<uint64_t>, View<uint64_t>, WritableView<UInt128>, const KaratsubaScratch&)>
void ConvolveBySegments(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c) {
    BASELORE_ASSERT(b.size() <= KaratsubaLimit);
    SmallBuffer<uint64_t, 1024> sums(CoefficientKaratsubaScratch(b.size()));
    SmallBuffer<UInt128, 1024> middles(CoefficientKaratsubaScratch(b.size()));
    const KaratsubaScratch scratch{sums.view(), middles.view()};
    MultiplyInSegments(
        a, b, c,
        [&](View<uint64_t> x, View<uint64_t> y, WritableView<UInt128> out) { balanced(x, y, out, scratch); },
        ConvolveCoefficients,
        [](WritableView<UInt128> r, View<UInt128> segment) {
            for (std::size_t i = 0; i < segment.size(); ++i) r[i] += segment[i];
        });
}

}  // namespace

void ConvolveBySchoolbook(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c) {
    CheckProductOperands(a, b, c);
    Schoolbook(a, b, c);
}

void ConvolveByKaratsuba(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c) {
    MultiplyLongerFirst(a, b, c, 2, Schoolbook, ConvolveBySegments<KaratsubaStep>);
}

void ConvolveCoefficients(View<uint64_t> a, View<uint64_t> b, WritableView<UInt128> c) {
    MultiplyLongerFirst(a, b, c, KaratsubaCoefficients, Schoolbook, ConvolveBySegments<Karatsuba>);
}

}  // namespace bigint
