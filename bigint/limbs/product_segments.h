// The unbalanced shapes of the products below the transform, for words
// and for coefficients alike: the longer operand is cut into segments of the
// shorter one's length, each segment's product taken by the balanced method
// (the last, shorter segment by the general one) and added in at its offset.
// The two kinds differ only in the product's length, na + nb for words
// (with carries) and na + nb - 1 for product coefficients (without). Cost: ceil(na / nb) balanced products of nb, plus
// one add per segment.
#pragma once

#include <algorithm>
#include <cstddef>

#include <type_traits>

#include "bigint/limbs/array_views.h"
#include "bigint/limbs/small_buffer.h"
#include "bigint/limbs/uint128.h"

namespace bigint {

// How many places short of na + nb a product of Out places is: product
// coefficients (UInt128) have no place for a carry out of the top.
template <typename Out>
inline constexpr std::size_t ProductShortfall = std::is_same_v<Out, UInt128> ? 1 : 0;

// What the entry points of those products take: both operands non-empty,
// the product of its exact length and apart from both.
template <typename In, typename Out>
void CheckProductOperands(View<In> a, View<In> b, WritableView<Out> product) {
    BASELORE_ASSERT(!a.empty() && !b.empty() && product.size() == a.size() + b.size() - ProductShortfall<Out> &&
                    Disjoint(product, a) && Disjoint(product, b));
}

// product := a * b for a.size() >= b.size() >= 1.
// balanced(x, y, out) multiplies two segments of nb; general(y, x, out) the
// last segment when it is shorter; accumulate(r, segment) adds a segment's
// product into r, the product from the segment's offset on.
template <typename In, typename Out, typename Balanced, typename General, typename Accumulate>
void MultiplyInSegments(View<In> a, View<In> b, WritableView<Out> product, Balanced balanced, General general,
                        Accumulate accumulate) {
    const std::size_t na = a.size(), nb = b.size();
    CheckProductOperands(a, b, product);
    BASELORE_ASSERT(na >= nb);
    if (na == nb) {
        balanced(a, b, product);
        return;
    }
    constexpr std::size_t shorterBy = ProductShortfall<Out>;
    std::fill(product.begin(), product.end(), Out{0});
    SmallBuffer<Out, 512> segmentBuffer(2 * nb - shorterBy);
    for (std::size_t offset = 0; offset < na; offset += nb) {
        const std::size_t length = std::min(nb, na - offset);
        const WritableView<Out> segmentProduct = segmentBuffer.view().first(length + nb - shorterBy);
        if (length == nb)
            balanced(a.subspan(offset, nb), b, segmentProduct);
        else
            general(b, a.subspan(offset, length), segmentProduct);
        accumulate(product.subspan(offset), View<Out>(segmentProduct));
    }
}

// The front end of those products: the longer operand first, then
// schoolbook(a, b, product) for a shorter one below schoolbookBelow, else
// segments(a, b, product).
template <typename In, typename Out, typename Schoolbook, typename Segments>
void MultiplyLongerFirst(View<In> a, View<In> b, WritableView<Out> product, std::size_t schoolbookBelow,
                         Schoolbook schoolbook, Segments segments) {
    CheckProductOperands(a, b, product);
    LongerFirst(a, b);
    if (b.size() < schoolbookBelow)
        schoolbook(a, b, product);
    else
        segments(a, b, product);
}

}  // namespace bigint
