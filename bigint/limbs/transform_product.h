// Products through the number-theoretic transform, for operands above the
// transform threshold, streamed lowest coefficient first to a carry pass.
//
// One operand is transformed once (both primes) at a length N and scaled by
// 1/N; the other is cut into segments of m = N - ns + 1 coefficients (ns
// the short operand's count), so that a segment's product, at most N coefficients,
// comes back from the inverse transform without wrapping around. Consecutive
// segment products overlap by ns - 1 coefficients, which are added before they
// are passed on. PlanTransform picks N for the least total work, so a long
// operand times a short one costs about (nl / ns) products of the short size,
// not one of the long size. A factor longer than the operands it will meet is
// kept as transformed segments instead, and each product transforms the other
// operand once. A product taken whole may also run at a length N shorter
// than its na + nb - 1 coefficients (but no shorter than either operand):
// the top coefficients fold onto the lowest ones, and a separate product of
// the lowest coefficients takes them apart again, so a product just above a
// transform length costs little more than one at it. Per segment: one forward
// and one inverse transform per prime, one pointwise product, the
// remaindering. Memory: 4 N doubles and ns coefficients of overlap, plus
// 2 N doubles per cached segment; 3 N for a product taken whole, 2 N for a square.
#pragma once

#include <cstddef>
#include <vector>

#include "bigint/limbs/coefficient_carries.h"
#include "bigint/limbs/coefficient_sources.h"
#include "bigint/limbs/number_transform.h"

namespace bigint {

struct TransformPlan {
    TransformLength shape;
    std::size_t segment;  // coefficients of the long operand per transform
    double cost;          // in residue-levels of transform work
};

// The cheapest plan for a product of longCount by shortCount coefficients
// (longCount >= shortCount, shortCount <= MaxTransformShort).
TransformPlan PlanTransform(std::size_t longCount, std::size_t shortCount);

// The longest short operand a plan can take: its product with a segment
// of at least its own length must fit the longest transform.
inline constexpr std::size_t MaxTransformShort = MaxTransformLength / 2;

// An operand's forward transforms, kept for many products.
class TransformedOperand {
public:
    // `source` cut into segments of segmentLength coefficients (a single
    // segment when it has no more), each transformed at `shape` and scaled by
    // 1 / length.
    TransformedOperand(const CoefficientSource& source, const TransformLength& shape, std::size_t segmentLength);
    ~TransformedOperand();
    TransformedOperand(TransformedOperand&&) noexcept;
    TransformedOperand& operator=(TransformedOperand&&) noexcept;

    // Streams other * this to the sink. A single segment meets other in
    // segments of otherSegment coefficients (otherSegment + Count() - 1 <=
    // length); several segments meet other whole (other.Count() +
    // segmentLength - 1 <= length).
    void Multiply(const CoefficientSource& other, std::size_t otherSegment, CoefficientSink& sink) const;

    // Whether Square can take this operand's kept transform: a single
    // segment whose square fits the length.
    bool SquaresInPlace() const;
    // Streams this * this to the sink from the kept transform: no forward
    // transform at all.
    void Square(CoefficientSink& sink) const;

    std::size_t Count() const { return count_; }

private:
    struct Segment;
    TransformLength shape_;
    std::size_t count_;
    std::size_t segmentLength_;
    std::vector<Segment> segments_;
};

// a * b, and a * a, streamed to the sink (both counts at least 1).
void MultiplyByTransform(const CoefficientSource& a, const CoefficientSource& b, CoefficientSink& sink);
void SquareByTransform(const CoefficientSource& a, CoefficientSink& sink);

}  // namespace bigint
