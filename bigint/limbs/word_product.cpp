// Schoolbook and Karatsuba products of word arrays (word_product.h).
#include "bigint/limbs/word_product.h"

#include <algorithm>

#include "bigint/limbs/array_passes.h"
#include "bigint/limbs/product_segments.h"
#include "bigint/limbs/small_buffer.h"
#include "bigint/limbs/word_rows.h"

namespace bigint {
namespace {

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

// r := a * a, r of 2n words, on the two carry chains: the products a_i a_j
// with i < j once, a row per word (about half the rows' work of a * b),
// then all of it doubled and the squares a_i^2 added in one pass.
void SquareOnCarryChains(View<uint64_t> a, WritableView<uint64_t> r) {
    const std::size_t n = a.size();
    std::fill(r.begin(), r.end(), uint64_t{0});
    for (std::size_t i = 0; i + 1 < n; ++i)
        r[n + i] = AddRowOnCarryChains(r.data() + 2 * i + 1, a.data() + i + 1, n - i - 1, a[i]);
    // r := 2 r + the squares, from the bottom: each pair of places takes
    // its doubled words (the top bit of the word below shifted in), a_i^2
    // and the carry; a_i^2 + 2 (2^128 - 1) + 1 fits below 2^129, and the
    // whole below a^2 < 2^(128 n).
    uint64_t shiftedOut = 0, carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const UInt128 square = UInt128{a[i]} * a[i];
        const uint64_t low = r[2 * i], high = r[2 * i + 1];
        const UInt128 first = UInt128{(low << 1) | shiftedOut} + static_cast<uint64_t>(square) + carry;
        const UInt128 second =
            UInt128{(high << 1) | (low >> 63)} + static_cast<uint64_t>(square >> 64) + static_cast<uint64_t>(first >> 64);
        shiftedOut = high >> 63;
        r[2 * i] = static_cast<uint64_t>(first);
        r[2 * i + 1] = static_cast<uint64_t>(second);
        carry = static_cast<uint64_t>(second >> 64);
    }
    BASELORE_ASSERT(carry == 0 && shiftedOut == 0);
}

// One row per word of b: r := a * b, r of na + nb words. On two carry
// chains a row at a time (a square by its own rows), else two rows per
// sweep.
void Schoolbook(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> r) {
    const std::size_t na = a.size(), nb = b.size();
    if (HasCarryChainRows() && a.data() == b.data() && na == nb && na >= 2) {
        SquareOnCarryChains(a, r);
        return;
    }
    if (HasCarryChainRows()) {
        std::fill(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(na), uint64_t{0});
        for (std::size_t j = 0; j < nb; ++j) r[na + j] = AddRowOnCarryChains(r.data() + j, a.data(), na, b[j]);
        return;
    }
    r[na] = MultiplyAddWord(r.first(na), a, b[0], 0);
    std::size_t j = 1;
    if (nb % 2 == 0) {
        r[na + 1] = AddRow(r.data() + 1, a.data(), na, b[1]);
        j = 2;
    }
    for (; j < nb; j += 2) AddTwoRows(r.data() + j, a.data(), na, b[j], b[j + 1]);
}

// out := |x - y| with x no longer than y and out as long as y; returns
// true when x < y.
bool AbsoluteDifference(View<uint64_t> x, View<uint64_t> y, WritableView<uint64_t> out) {
    const bool xBelow = CompareArrays(x, y) < 0;
    SubtractWords(xBelow ? y : x, xBelow ? x : y, out);
    return xBelow;
}

void Karatsuba(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> r, WritableView<uint64_t> scratch);

// One Karatsuba step on two operands of n >= 2 words: r := a * b.
void KaratsubaStep(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> r, WritableView<uint64_t> scratch) {
    const std::size_t n = a.size();
    BASELORE_ASSERT(n >= 2 && b.size() == n && r.size() == 2 * n && scratch.size() >= WordKaratsubaScratch(n));
    const std::size_t low = n / 2, high = n - low;
    const WritableView<uint64_t> differenceA = scratch.first(high);
    const WritableView<uint64_t> differenceB = scratch.subspan(high, high);
    const WritableView<uint64_t> middle = scratch.subspan(2 * high, 2 * high);
    const WritableView<uint64_t> sum = scratch.subspan(4 * high, 2 * high + 1);
    const WritableView<uint64_t> deeper = scratch.subspan(6 * high + 1);
    const bool negative = AbsoluteDifference(a.first(low), a.subspan(low), differenceA) !=
                          AbsoluteDifference(b.first(low), b.subspan(low), differenceB);
    Karatsuba(differenceA, differenceB, middle, deeper);
    Karatsuba(a.first(low), b.first(low), r.first(2 * low), deeper);
    Karatsuba(a.subspan(low), b.subspan(low), r.subspan(2 * low), deeper);
    // sum := a0 b0 + a1 b1 -+ (a0 - a1)(b0 - b1) = a0 b1 + a1 b0, below 2^(64 (2 high + 1)).
    std::copy(r.begin() + 2 * low, r.end(), sum.begin());
    sum[2 * high] = 0;
    AddWords(sum, r.first(2 * low));
    if (negative)
        AddWords(sum, middle);
    else if (SubtractWords(sum.first(2 * high), middle) != 0)
        --sum[2 * high];
    AddWords(r.subspan(low), sum);
}

void Karatsuba(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> r, WritableView<uint64_t> scratch) {
    if (a.size() < KaratsubaWords)
        Schoolbook(a, b, r);
    else
        KaratsubaStep(a, b, r, scratch);
}

// na >= nb >= 2: segments of nb words by `balanced`, with carries.
template <void (*balanced)(View<uint64_t>, View<uint64_t>, WritableView<uint64_t>, WritableView<uint64_t>)>
void MultiplyBySegments(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product) {
    SmallBuffer<uint64_t, 2048> scratch(WordKaratsubaScratch(b.size()));
    MultiplyInSegments(
        a, b, product,
        [&](View<uint64_t> x, View<uint64_t> y, WritableView<uint64_t> out) { balanced(x, y, out, scratch.view()); },
        MultiplyWordsBelowTransform,
        [](WritableView<uint64_t> r, View<uint64_t> segment) { AddWords(r, segment); });
}

}  // namespace

void MultiplyWordsBySchoolbook(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product) {
    CheckProductOperands(a, b, product);
    Schoolbook(a, b, product);
}

void MultiplyWordsByKaratsuba(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product) {
    MultiplyLongerFirst(a, b, product, 2, Schoolbook, MultiplyBySegments<KaratsubaStep>);
}

void MultiplyWordsBelowTransform(View<uint64_t> a, View<uint64_t> b, WritableView<uint64_t> product) {
    MultiplyLongerFirst(a, b, product, KaratsubaWords, Schoolbook, MultiplyBySegments<Karatsuba>);
}

}  // namespace bigint
