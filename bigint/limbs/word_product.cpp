// Schoolbook and Karatsuba products of word arrays (word_product.h).
#include "bigint/limbs/word_product.h"

#include <algorithm>

#include "bigint/limbs/reciprocal.h"
#include "bigint/limbs/small_buffer.h"

namespace bigint {
namespace {

// r[0 .. n) := a[0 .. n) * m; returns the high word.
uint64_t MultiplyRow(uint64_t* r, const uint64_t* a, std::size_t n, uint64_t m) {
    uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const UInt128 t = UInt128{a[i]} * m + carry;
        r[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    return carry;
}

// r[0 .. n) += a[0 .. n) * m; returns the carry out.
uint64_t AddRow(uint64_t* r, const uint64_t* a, std::size_t n, uint64_t m) {
    uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const UInt128 t = UInt128{a[i]} * m + r[i] + carry;
        r[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    return carry;
}

// r[0 .. n + 2) := r[0 .. n) + a[0 .. n) * (m0 + m1 2^64): two rows in one
// sweep, so r is loaded and stored once per two rows. `low` is what column i
// still receives, `high` what column i + 1 does; each sum fits 128 bits.
void AddTwoRows(uint64_t* r, const uint64_t* a, std::size_t n, uint64_t m0, uint64_t m1) {
    uint64_t low = 0, high = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const UInt128 column = UInt128{a[i]} * m0 + r[i] + low;
        r[i] = static_cast<uint64_t>(column);
        const UInt128 next = UInt128{a[i]} * m1 + static_cast<uint64_t>(column >> 64) + high;
        low = static_cast<uint64_t>(next);
        high = static_cast<uint64_t>(next >> 64);
    }
    r[n] = low;
    r[n + 1] = high;
}

void Schoolbook(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, uint64_t* r) {
    r[na] = MultiplyRow(r, a, na, b[0]);
    std::size_t j = 1;
    if (nb % 2 == 0) {
        r[na + 1] = AddRow(r + 1, a, na, b[1]);
        j = 2;
    }
    for (; j < nb; j += 2) AddTwoRows(r + j, a, na, b[j], b[j + 1]);
}

// r[0 .. n) += a[0 .. m) with m <= n, the carry running to the top; returns
// the carry out of r[n - 1].
uint64_t AddInto(uint64_t* r, std::size_t n, const uint64_t* a, std::size_t m) {
    uint64_t carry = 0;
    std::size_t i = 0;
    for (; i < m; ++i) {
        const UInt128 t = UInt128{r[i]} + a[i] + carry;
        r[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    for (; carry != 0 && i < n; ++i) carry = ++r[i] == 0 ? 1 : 0;
    return carry;
}

// r[0 .. n) -= a[0 .. n); returns the borrow.
uint64_t SubtractFrom(uint64_t* r, const uint64_t* a, std::size_t n) {
    uint64_t borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t d = r[i] - a[i];
        const uint64_t next = (r[i] < a[i]) | (d < borrow);
        r[i] = d - borrow;
        borrow = next;
    }
    return borrow;
}

// out[0 .. ny) := |x - y| with x of nx <= ny words (zero above); returns
// true when x < y.
bool AbsoluteDifference(const uint64_t* x, std::size_t nx, const uint64_t* y, std::size_t ny, uint64_t* out) {
    bool xBelow = false;
    std::size_t i = ny;
    while (i-- > 0) {
        const uint64_t xi = i < nx ? x[i] : 0;
        if (xi != y[i]) {
            xBelow = xi < y[i];
            break;
        }
    }
    const uint64_t* larger = xBelow ? y : x;
    const uint64_t* smaller = xBelow ? x : y;
    const std::size_t largerCount = xBelow ? ny : nx;
    const std::size_t smallerCount = xBelow ? nx : ny;
    uint64_t borrow = 0;
    for (std::size_t k = 0; k < ny; ++k) {
        const uint64_t l = k < largerCount ? larger[k] : 0;
        const uint64_t s = k < smallerCount ? smaller[k] : 0;
        const uint64_t d = l - s;
        const uint64_t next = (l < s) | (d < borrow);
        out[k] = d - borrow;
        borrow = next;
    }
    return xBelow;
}

void Karatsuba(const uint64_t* a, const uint64_t* b, std::size_t n, uint64_t* r, uint64_t* scratch);

// One Karatsuba step on n >= 2 words each: r[0 .. 2n) := a * b; scratch
// holds 6n + 8 log2(n) words.
void KaratsubaStep(const uint64_t* a, const uint64_t* b, std::size_t n, uint64_t* r, uint64_t* scratch) {
    const std::size_t low = n / 2, high = n - low;
    uint64_t* differenceA = scratch;
    uint64_t* differenceB = scratch + high;
    uint64_t* middle = scratch + 2 * high;  // 2 high words
    uint64_t* sum = scratch + 4 * high;     // 2 high + 1 words
    uint64_t* deeper = scratch + 6 * high + 1;
    const bool negative = AbsoluteDifference(a, low, a + low, high, differenceA) !=
                          AbsoluteDifference(b, low, b + low, high, differenceB);
    Karatsuba(differenceA, differenceB, high, middle, deeper);
    Karatsuba(a, b, low, r, deeper);
    Karatsuba(a + low, b + low, high, r + 2 * low, deeper);
    // sum := a0 b0 + a1 b1 -+ (a0 - a1)(b0 - b1) = a0 b1 + a1 b0, below 2^(64 (2 high + 1)).
    std::copy(r + 2 * low, r + 2 * n, sum);
    sum[2 * high] = 0;
    AddInto(sum, 2 * high + 1, r, 2 * low);
    if (negative)
        AddInto(sum, 2 * high + 1, middle, 2 * high);
    else if (SubtractFrom(sum, middle, 2 * high) != 0)
        --sum[2 * high];
    AddInto(r + low, 2 * n - low, sum, 2 * high + 1);
}

void Karatsuba(const uint64_t* a, const uint64_t* b, std::size_t n, uint64_t* r, uint64_t* scratch) {
    if (n < KaratsubaWords)
        Schoolbook(a, n, b, n, r);
    else
        KaratsubaStep(a, b, n, r, scratch);
}

using Balanced = void (*)(const uint64_t*, const uint64_t*, std::size_t, uint64_t*, uint64_t*);

// na >= nb >= 2: a cut into pieces of nb words, each multiplied by
// `balanced` and added in at its offset.
void MultiplyInPieces(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, uint64_t* product,
                      Balanced balanced) {
    SmallBuffer<uint64_t, 2048> scratch(6 * nb + 512);
    if (na == nb) {
        balanced(a, b, nb, product, scratch.get());
        return;
    }
    std::fill(product, product + na + nb, uint64_t{0});
    SmallBuffer<uint64_t, 512> piece(2 * nb);
    for (std::size_t offset = 0; offset < na; offset += nb) {
        const std::size_t length = std::min(nb, na - offset);
        if (length == nb)
            balanced(a + offset, b, nb, piece.get(), scratch.get());
        else
            MultiplyWordsBelowTransform(b, nb, a + offset, length, piece.get());
        AddInto(product + offset, na + nb - offset, piece.get(), length + nb);
    }
}

}  // namespace

void MultiplyWordsBySchoolbook(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, uint64_t* product) {
    Schoolbook(a, na, b, nb, product);
}

void MultiplyWordsByKaratsuba(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, uint64_t* product) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < 2)
        Schoolbook(a, na, b, nb, product);
    else
        MultiplyInPieces(a, na, b, nb, product, KaratsubaStep);
}

void MultiplyWordsBelowTransform(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb,
                                 uint64_t* product) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < KaratsubaWords)
        Schoolbook(a, na, b, nb, product);
    else
        MultiplyInPieces(a, na, b, nb, product, Karatsuba);
}

}  // namespace bigint
