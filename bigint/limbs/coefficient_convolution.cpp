// Schoolbook and Karatsuba convolution of coefficient arrays
// (coefficient_convolution.h).
#include "bigint/limbs/coefficient_convolution.h"

#include <algorithm>
#include <cassert>

#include "bigint/limbs/small_buffer.h"

namespace bigint {
namespace {

void Schoolbook(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, UInt128* c) {
    for (std::size_t k = 0; k + 1 < na + nb; ++k) {
        const std::size_t first = k >= nb ? k - nb + 1 : 0;
        const std::size_t last = std::min(k, na - 1);
        UInt128 sum = 0;
        for (std::size_t i = first; i <= last; ++i) sum += UInt128{a[i]} * b[k - i];
        c[k] = sum;
    }
}

void Karatsuba(const uint64_t* a, const uint64_t* b, std::size_t n, UInt128* c, uint64_t* sums, UInt128* middles);

// One Karatsuba step on n >= 2 coefficients each: c[0 .. 2n - 1) := a * b.
// `sums` holds at least 2n + 2 log2(n) words and `middles` as many coefficients.
void KaratsubaStep(const uint64_t* a, const uint64_t* b, std::size_t n, UInt128* c, uint64_t* sums, UInt128* middles) {
    const std::size_t low = n / 2, high = n - low;
    Karatsuba(a, b, low, c, sums, middles);
    c[2 * low - 1] = 0;
    Karatsuba(a + low, b + low, high, c + 2 * low, sums, middles);
    uint64_t* sumA = sums;
    uint64_t* sumB = sums + high;
    for (std::size_t i = 0; i < high; ++i) {
        sumA[i] = a[low + i] + (i < low ? a[i] : 0);
        sumB[i] = b[low + i] + (i < low ? b[i] : 0);
    }
    UInt128* middle = middles;
    Karatsuba(sumA, sumB, high, middle, sums + 2 * high, middles + 2 * high);
    for (std::size_t i = 0; i + 1 < 2 * low; ++i) middle[i] -= c[i];
    for (std::size_t i = 0; i + 1 < 2 * high; ++i) middle[i] -= c[2 * low + i];
    for (std::size_t i = 0; i + 1 < 2 * high; ++i) c[low + i] += middle[i];
}

void Karatsuba(const uint64_t* a, const uint64_t* b, std::size_t n, UInt128* c, uint64_t* sums, UInt128* middles) {
    if (n < KaratsubaCoefficients)
        Schoolbook(a, n, b, n, c);
    else
        KaratsubaStep(a, b, n, c, sums, middles);
}

using Balanced = void (*)(const uint64_t*, const uint64_t*, std::size_t, UInt128*, uint64_t*, UInt128*);

// na >= nb >= 2: a cut into pieces of nb coefficients, each multiplied by
// `balanced` and added in at its offset.
void ConvolveInPieces(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, UInt128* c,
                      Balanced balanced) {
    SmallBuffer<uint64_t, 1024> sums(2 * nb + 128);
    SmallBuffer<UInt128, 1024> middles(2 * nb + 128);
    if (na == nb) {
        balanced(a, b, nb, c, sums.get(), middles.get());
        return;
    }
    std::fill(c, c + na + nb - 1, UInt128{0});
    SmallBuffer<UInt128, 512> piece(2 * nb - 1);
    for (std::size_t offset = 0; offset < na; offset += nb) {
        const std::size_t length = std::min(nb, na - offset);
        if (length == nb)
            balanced(a + offset, b, nb, piece.get(), sums.get(), middles.get());
        else
            ConvolveCoefficients(b, nb, a + offset, length, piece.get());
        for (std::size_t i = 0; i + 1 < length + nb; ++i) c[offset + i] += piece.get()[i];
    }
}

}  // namespace

void ConvolveBySchoolbook(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, UInt128* c) {
    Schoolbook(a, na, b, nb, c);
}

void ConvolveByKaratsuba(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, UInt128* c) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    assert(nb <= KaratsubaLimit);
    if (nb < 2)
        Schoolbook(a, na, b, nb, c);
    else
        ConvolveInPieces(a, na, b, nb, c, KaratsubaStep);
}

void ConvolveCoefficients(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, UInt128* c) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    assert(nb <= KaratsubaLimit);
    if (nb < KaratsubaCoefficients)
        Schoolbook(a, na, b, nb, c);
    else
        ConvolveInPieces(a, na, b, nb, c, Karatsuba);
}

}  // namespace bigint
