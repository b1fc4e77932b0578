// Views of arrays, least significant place first, each carrying its
// length: View<T> reads, WritableView<T> writes. T names the unit:
// uint32_t for radix limbs (radix R < 2^32), uint64_t for words (radix
// 2^64) or coefficients, UInt128 for the exact product coefficients below
// the transform. The kernels check the
// lengths a view must have on entry (checks.h), so a short output or
// scratch array stops a checked build at the call that passed it.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <utility>

#include "bigint/limbs/checks.h"

namespace bigint {

template <typename T>
using View = std::span<const T>;
template <typename T>
using WritableView = std::span<T>;

// True when the two arrays share no element (an output must not overlap
// an operand unless the pass says so).
template <typename T, typename U>
bool Disjoint(std::span<T> x, std::span<U> y) {
    const std::less<const void*> before;
    return x.empty() || y.empty() || !before(x.data(), y.data() + y.size()) || !before(y.data(), x.data() + x.size());
}

// The longer of two operands first (the products cut the longer one).
template <typename T>
void LongerFirst(View<T>& a, View<T>& b) {
    if (a.size() < b.size()) std::swap(a, b);
}

}  // namespace bigint
