// Chunked products through the number-theoretic transform
// (transform_product.h).
#include "bigint/limbs/transform_product.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace bigint {
namespace {

using Residues = std::unique_ptr<double[]>;

Residues NewResidues(std::size_t count) { return Residues(new double[count]); }

// The work of a chunk at this length, in element-levels: the transform's
// levels (a 3 * 2^k length's first level counts as two), plus the pointwise
// product, the remaindering and the carry pass, worth about three levels
// (bench LongProductMethods/plan).
double TransformCost(const TransformLength& shape) {
    constexpr double PerElementSteps = 3;
    return static_cast<double>(shape.length) * (shape.levels + (shape.thirds ? 2 : 0) + PerElementSteps);
}

// Coefficients first .. first + count - 1 of source, zero above, forward
// transformed for both primes.
void ForwardBoth(const CoefficientSource& source, std::size_t first, std::size_t count, const TransformLength& shape,
                 double* x0, double* x1) {
    source.Read(first, count, x0);
    std::fill(x0 + count, x0 + shape.length, 0.0);
    std::copy(x0, x0 + shape.length, x1);
    ForwardTransform(x0, shape, 0);
    ForwardTransform(x1, shape, 1);
}

// Takes chunk products back from the transform domain and passes their
// coefficients on in order, each chunk's overlap with the next one kept
// and added to it.
class ChunkEmitter {
public:
    explicit ChunkEmitter(CoefficientSink& sink) : sink_(sink) {}

    // x0, x1: the pointwise products of a chunk whose product has `length`
    // coefficients; the first `emit` go on, the rest are kept for the next
    // chunk, which starts `emit` coefficients higher.
    void Emit(double* x0, double* x1, const TransformLength& shape, std::size_t length, std::size_t emit);

private:
    CoefficientSink& sink_;
    std::vector<UInt128> overlap_;
    std::vector<UInt128> nextOverlap_;
};

void ChunkEmitter::Emit(double* x0, double* x1, const TransformLength& shape, std::size_t length, std::size_t emit) {
    assert(overlap_.size() <= length && emit <= length && length <= shape.length);
    InverseTransform(x0, shape, 0);
    InverseTransform(x1, shape, 1);
    constexpr std::size_t Block = 256;
    uint64_t low[Block], high[Block];
    UInt128 coefficients[Block];
    nextOverlap_.clear();
    for (std::size_t begin = 0; begin < length; begin += Block) {
        const std::size_t count = std::min(Block, length - begin);
        // Whole quads: the length is a multiple of 4, and past the product the residues are zero.
        CombineResidues(x0 + begin, x1 + begin, (count + 3) / 4 * 4, low, high);
        std::size_t emitted = 0;
        for (std::size_t j = 0; j < count; ++j) {
            const std::size_t at = begin + j;
            UInt128 c = low[j] + UInt128{TransformPrimes[0].modulus} * high[j];
            if (at < overlap_.size()) c += overlap_[at];
            if (at < emit)
                coefficients[emitted++] = c;
            else
                nextOverlap_.push_back(c);
        }
        if (emitted != 0) sink_.Take(coefficients, emitted);
    }
    std::swap(overlap_, nextOverlap_);
}

}  // namespace

TransformPlan PlanTransform(std::size_t longCount, std::size_t shortCount) {
    assert(shortCount >= 1 && longCount >= shortCount && shortCount <= MaxTransformShort);
    const std::size_t whole = longCount + shortCount - 1;
    const std::size_t limit = whole <= MaxTransformLength ? SmallestTransformLength(whole).length : MaxTransformLength;
    TransformPlan best{};
    double bestCost = 0;
    for (TransformLength shape = SmallestTransformLength(std::min(2 * shortCount, limit));;
         shape = SmallestTransformLength(shape.length + 1)) {
        const std::size_t chunk = shape.length - shortCount + 1;
        const std::size_t chunks = (longCount + chunk - 1) / chunk;
        const double cost = static_cast<double>(2 * chunks + 1) * TransformCost(shape);
        if (best.chunk == 0 || cost < bestCost) {
            best = {shape, chunk};
            bestCost = cost;
        }
        if (shape.length >= limit) break;
    }
    return best;
}

struct TransformedOperand::Piece {
    std::size_t count;
    Residues residues[PrimeCount];
};

TransformedOperand::TransformedOperand(const CoefficientSource& source, const TransformLength& shape,
                                       std::size_t pieceSize)
    : shape_(shape), count_(source.Count()), pieceSize_(pieceSize) {
    for (std::size_t first = 0; first < count_; first += pieceSize) {
        Piece piece{std::min(pieceSize, count_ - first), {NewResidues(shape.length), NewResidues(shape.length)}};
        ForwardBoth(source, first, piece.count, shape, piece.residues[0].get(), piece.residues[1].get());
        for (int prime = 0; prime < PrimeCount; ++prime)
            ScaleResidues(piece.residues[prime].get(), shape.length, LengthInverse(shape, prime), prime);
        pieces_.push_back(std::move(piece));
    }
}

TransformedOperand::~TransformedOperand() = default;
TransformedOperand::TransformedOperand(TransformedOperand&&) noexcept = default;
TransformedOperand& TransformedOperand::operator=(TransformedOperand&&) noexcept = default;

void TransformedOperand::Multiply(const CoefficientSource& other, std::size_t chunk, CoefficientSink& sink) const {
    const std::size_t length = shape_.length;
    ChunkEmitter emitter(sink);
    Residues x0 = NewResidues(length), x1 = NewResidues(length);
    if (pieces_.size() == 1) {
        const Piece& piece = pieces_.front();
        assert(chunk + piece.count - 1 <= length);
        for (std::size_t first = 0; first < other.Count(); first += chunk) {
            const std::size_t count = std::min(chunk, other.Count() - first);
            ForwardBoth(other, first, count, shape_, x0.get(), x1.get());
            MultiplyResidues(x0.get(), piece.residues[0].get(), length, 0);
            MultiplyResidues(x1.get(), piece.residues[1].get(), length, 1);
            const std::size_t product = count + piece.count - 1;
            emitter.Emit(x0.get(), x1.get(), shape_, product, first + count == other.Count() ? product : count);
        }
        return;
    }
    assert(other.Count() + pieceSize_ - 1 <= length);
    Residues y0 = NewResidues(length), y1 = NewResidues(length);
    ForwardBoth(other, 0, other.Count(), shape_, y0.get(), y1.get());
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        std::copy(piece.residues[0].get(), piece.residues[0].get() + length, x0.get());
        std::copy(piece.residues[1].get(), piece.residues[1].get() + length, x1.get());
        MultiplyResidues(x0.get(), y0.get(), length, 0);
        MultiplyResidues(x1.get(), y1.get(), length, 1);
        const std::size_t product = piece.count + other.Count() - 1;
        emitter.Emit(x0.get(), x1.get(), shape_, product, i + 1 == pieces_.size() ? product : pieceSize_);
    }
}

void MultiplyByTransform(const CoefficientSource& a, const CoefficientSource& b, CoefficientSink& sink) {
    const CoefficientSource& longer = a.Count() >= b.Count() ? a : b;
    const CoefficientSource& shorter = a.Count() >= b.Count() ? b : a;
    const TransformPlan plan = PlanTransform(longer.Count(), shorter.Count());
    TransformedOperand(shorter, plan.shape, shorter.Count()).Multiply(longer, plan.chunk, sink);
}

void SquareByTransform(const CoefficientSource& a, CoefficientSink& sink) {
    const std::size_t product = 2 * a.Count() - 1;
    const TransformLength shape = SmallestTransformLength(product);
    Residues x0 = NewResidues(shape.length), x1 = NewResidues(shape.length);
    ForwardBoth(a, 0, a.Count(), shape, x0.get(), x1.get());
    SquareResiduesScaled(x0.get(), shape.length, LengthInverse(shape, 0), 0);
    SquareResiduesScaled(x1.get(), shape.length, LengthInverse(shape, 1), 1);
    ChunkEmitter(sink).Emit(x0.get(), x1.get(), shape, product, product);
}

}  // namespace bigint
