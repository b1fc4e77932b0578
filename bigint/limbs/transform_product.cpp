// Segmented and folded products through the number-theoretic transform
// (transform_product.h): the plans, the segment and fold bookkeeping on exact
// UInt128 coefficients, and the transformed operands kept for reuse.
#include "bigint/limbs/transform_product.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

#include "bigint/limbs/coefficient_convolution.h"
#include "bigint/limbs/long_product_methods.h"
#include "bigint/limbs/residue_buffers.h"
#include "bigint/limbs/worker_threads.h"

namespace bigint {
namespace {

// The work of one transform at this length, in residue-levels: its levels
// (a 3 * 2^k length's first level counts as two, a 5 * 2^k length's as
// three: about twice the products per residue), plus its share of reading
// the operand in, the pointwise product and the remaindering, worth about
// three levels (in a profile of LongProduct/1000000 they take about a sixth
// of the time of the transforms' 18 levels). Plans compare lengths by it.
double TransformCost(const TransformLength& shape) {
    constexpr double PerResidueSteps = 3;
    return static_cast<double>(shape.length) * (shape.levels + (shape.thirds ? 2 : 0) + (shape.fifths ? 3 : 0) + PerResidueSteps);
}

// body(0) and body(1), one per prime: side by side for a length that splits
// its work, else one after the other on this thread.
template <typename Body>
void ForBothPrimes(std::size_t length, Body body) {
    if (SplitsWork(length)) {
        RunBoth([&] { body(0); }, [&] { body(1); });
        return;
    }
    body(0);
    body(1);
}

// body(begin, end) on ranges of whole residue groups covering 0 .. length
// (a multiple of ResidueGroup): in one call on this thread, or in ranges across the worker
// threads for a length that splits its work, so that the passes over the
// whole array besides the transforms split too.
template <typename Body>
void ForRanges(std::size_t length, Body body) {
    if (!SplitsWork(length)) {
        body(std::size_t{0}, length);
        return;
    }
    // threshold: kind=parallel unit=residues rows=none
    constexpr std::size_t ResiduesPerRange = 8192;
    constexpr std::size_t G = ResidueGroup;
    ParallelFor(length / G, ResiduesPerRange / G, [&](std::size_t begin, std::size_t end) { body(G * begin, G * end); });
}

// Coefficients first .. first + count - 1 of source, zero above, forward
// transformed for one prime, or for both.
void ForwardOne(const CoefficientSource& source, std::size_t first, std::size_t count, const TransformLength& shape,
                double* x, int prime) {
    ForRanges(shape.length, [&](std::size_t begin, std::size_t end) {
        const std::size_t read = begin >= count ? 0 : std::min(end, count) - begin;
        source.ReadResidues(first + begin, read, x + begin);
        std::fill(x + begin + read, x + end, 0.0);
    });
    ForwardTransform(x, shape, prime);
}

void ForwardBoth(const CoefficientSource& source, std::size_t first, std::size_t count, const TransformLength& shape,
                 double* x0, double* x1) {
    ForBothPrimes(shape.length, [&](int prime) { ForwardOne(source, first, count, shape, prime == 0 ? x0 : x1, prime); });
}

// Coefficients as quotient and remainder by a sink's divisor.
struct CoefficientPairs {
    std::vector<uint64_t> quotients;
    std::vector<uint64_t> remainders;

    std::size_t size() const { return quotients.size(); }
    void Reserve(std::size_t count) {
        quotients.reserve(count);
        remainders.reserve(count);
    }
    void Append(const uint64_t* q, const uint64_t* r, std::size_t count) {
        quotients.insert(quotients.end(), q, q + count);
        remainders.insert(remainders.end(), r, r + count);
    }
    void Clear() {
        quotients.clear();
        remainders.clear();
    }
    void Resize(std::size_t count) {
        quotients.resize(count);
        remainders.resize(count);
    }
};

// The coefficients of a product taken back from the transform domain (both
// primes' residues x0, x1), split by a splitter's divisor, a buffer at a time.
class SplitCoefficients {
public:
    static constexpr std::size_t BufferCoefficients = 256;

    SplitCoefficients(const double* x0, const double* x1, const CoefficientSplitter& splitter)
        : x0_(x0),
          x1_(x1),
          splitter_(splitter),
          inLanes_(splitter.Divisor() <= LargestVectorSplitDivisor),
          division_(DivisionBy(inLanes_ ? splitter.Divisor() : LargestVectorSplitDivisor)) {}

    // Coefficients begin .. begin + size - 1, size <= BufferCoefficients, into
    // arrays of BufferCoefficients. The kernels take whole residue groups from a multiple of
    // ResidueGroup (the length is one, so the groups stay inside it).
    void At(std::size_t begin, std::size_t size, uint64_t* quotients, uint64_t* remainders) const {
        const std::size_t shift = begin % ResidueGroup;
        if (shift == 0) {
            FromGroups(begin, size, quotients, remainders);
            return;
        }
        uint64_t q[BufferCoefficients + ResidueGroup], r[BufferCoefficients + ResidueGroup];
        FromGroups(begin - shift, shift + size, q, r);
        std::copy(q + shift, q + shift + size, quotients);
        std::copy(r + shift, r + shift + size, remainders);
    }

private:
    void FromGroups(std::size_t begin, std::size_t size, uint64_t* quotients, uint64_t* remainders) const {
        const std::size_t whole = (size + ResidueGroup - 1) / ResidueGroup * ResidueGroup;
        if (inLanes_) {
            SplitResidues(x0_ + begin, x1_ + begin, whole, division_, quotients, remainders);
            return;
        }
        CombineResidues(x0_ + begin, x1_ + begin, whole, quotients, remainders);
        for (std::size_t j = 0; j < size; ++j)
            splitter_.Split(quotients[j] + UInt128{TransformPrimes[0].modulus} * remainders[j], quotients[j],
                            remainders[j]);
    }

    const double* x0_;
    const double* x1_;
    const CoefficientSplitter& splitter_;
    bool inLanes_;
    CoefficientDivision division_;
};

void InverseBoth(double* x0, double* x1, const TransformLength& shape) {
    ForBothPrimes(shape.length, [&](int prime) { InverseTransform(prime == 0 ? x0 : x1, shape, prime); });
}

// Takes a product back from the transform domain (both primes) and hands
// its coefficients 0 .. count - 1, split by the splitter's divisor, to
// `take` a buffer at a time, lowest first.
template <typename Take>
void ForEachCoefficient(double* x0, double* x1, const TransformLength& shape, std::size_t count,
                        const CoefficientSplitter& splitter, Take take) {
    assert(count <= shape.length);
    InverseBoth(x0, x1, shape);
    const SplitCoefficients split(x0, x1, splitter);
    constexpr std::size_t Buffer = SplitCoefficients::BufferCoefficients;
    uint64_t quotients[Buffer], remainders[Buffer];
    for (std::size_t begin = 0; begin < count; begin += Buffer) {
        const std::size_t size = std::min(Buffer, count - begin);
        split.At(begin, size, quotients, remainders);
        take(begin, quotients, remainders, size);
    }
}

// Stretches of fewer coefficients than this are not carried on their own
// (8192 at the default parallel length; tests that lower it get short
// stretches too), and there are at most this many stretches per thread
// (for the balance).
std::size_t MinStretch() { return std::max<std::size_t>(ParallelLength() / 16, 64); }
constexpr std::size_t StretchesPerThread = 4;

// body(begin, quotients, remainders, size) for the buffers of coefficients
// begin .. end - 1, lowest first, each made by make(begin, size,
// quotients, remainders).
template <typename Make, typename Body>
void ForEachBuffer(std::size_t begin, std::size_t end, const Make& make, const Body& body) {
    constexpr std::size_t Buffer = SplitCoefficients::BufferCoefficients;
    uint64_t quotients[Buffer], remainders[Buffer];
    for (; begin < end; begin += Buffer) {
        const std::size_t size = std::min(Buffer, end - begin);
        make(begin, size, quotients, remainders);
        body(begin, quotients, remainders, size);
    }
}

// Hands coefficients 0 .. count - 1, each buffer made by make(begin, size,
// quotients, remainders) (size <= SplitCoefficients::BufferCoefficients), to the sink:
// in order on this thread, or, where the work splits and the sink takes
// stretches, in stretches side by side (each made and carried on one
// thread, from the sink's first aligned place), joined on this thread.
template <typename Make>
void Deliver(CoefficientSink& sink, std::size_t count, bool splits, const Make& make) {
    const auto inOrder = [&](std::size_t begin, std::size_t end) {
        ForEachBuffer(begin, end, make,
                     [&](std::size_t, const uint64_t* q, const uint64_t* r, std::size_t size) { sink.Take(q, r, size); });
    };
    StretchedSink* stretched = splits ? sink.Stretched() : nullptr;
    const std::size_t most = StretchesPerThread * static_cast<std::size_t>(WorkerThreads());
    const std::size_t wanted = std::min(count / MinStretch(), most);
    if (stretched == nullptr || wanted < 2) {
        inOrder(0, count);
        return;
    }
    const std::size_t alignment = stretched->StretchAlignment();
    const std::size_t head = (alignment - stretched->Taken() % alignment) % alignment;
    inOrder(0, head);
    const std::size_t start = stretched->Taken();
    const std::size_t stretch = ((count - head) / wanted + alignment - 1) / alignment * alignment;
    const std::size_t stretches = (count - head + stretch - 1) / stretch;
    std::vector<CarryState> ends(stretches);
    ParallelFor(stretches, 1, [&](std::size_t first, std::size_t end) {
        for (std::size_t k = first; k < end; ++k) {
            const std::size_t begin = head + k * stretch;
            CarryState state = stretched->StretchAt(start + k * stretch);
            ForEachBuffer(begin, std::min(count, begin + stretch), make,
                         [&](std::size_t, const uint64_t* q, const uint64_t* r, std::size_t size) {
                             stretched->TakeInStretch(state, q, r, size);
                         });
            ends[k] = state;
        }
    });
    stretched->JoinStretches(ends.data(), stretches);
}

// Passes segment products on in order, each segment's overlap with the next
// one kept and added to it.
class SegmentEmitter {
public:
    explicit SegmentEmitter(CoefficientSink& sink) : sink_(sink), splitter_(sink.Divisor()) {}

    // x0, x1: the pointwise products of a segment whose product has `length`
    // coefficients; the first `emit` go on, the rest are kept for the next
    // segment, which starts `emit` coefficients higher.
    void Emit(double* x0, double* x1, const TransformLength& shape, std::size_t length, std::size_t emit);

private:
    // Adds the kept overlap to coefficients begin .. begin + count - 1.
    void AddOverlap(std::size_t begin, uint64_t* quotients, uint64_t* remainders, std::size_t count) const;
    // Emit for a length that splits its work: the coefficients in stretches
    // side by side where the sink takes them.
    void EmitSplit(double* x0, double* x1, const TransformLength& shape, std::size_t length, std::size_t emit);

    CoefficientSink& sink_;
    CoefficientSplitter splitter_;
    CoefficientPairs overlap_;
    CoefficientPairs nextOverlap_;
};

void SegmentEmitter::Emit(double* x0, double* x1, const TransformLength& shape, std::size_t length, std::size_t emit) {
    assert(overlap_.size() <= length && emit <= length);
    if (SplitsWork(shape.length)) {
        EmitSplit(x0, x1, shape, length, emit);
        return;
    }
    nextOverlap_.Clear();
    ForEachCoefficient(x0, x1, shape, length, splitter_,
                       [&](std::size_t begin, uint64_t* quotients, uint64_t* remainders, std::size_t count) {
                           AddOverlap(begin, quotients, remainders, count);
                           const std::size_t passed = begin >= emit ? 0 : std::min(count, emit - begin);
                           if (passed != 0) sink_.Take(quotients, remainders, passed);
                           nextOverlap_.Append(quotients + passed, remainders + passed, count - passed);
                       });
    std::swap(overlap_, nextOverlap_);
}

void SegmentEmitter::AddOverlap(std::size_t begin, uint64_t* quotients, uint64_t* remainders, std::size_t count) const {
    for (std::size_t j = 0; j < count && begin + j < overlap_.size(); ++j)
        splitter_.Add(quotients[j], remainders[j], overlap_.quotients[begin + j], overlap_.remainders[begin + j]);
}

void SegmentEmitter::EmitSplit(double* x0, double* x1, const TransformLength& shape, std::size_t length,
                             std::size_t emit) {
    InverseBoth(x0, x1, shape);
    const SplitCoefficients split(x0, x1, splitter_);
    const auto make = [&](std::size_t begin, std::size_t size, uint64_t* quotients, uint64_t* remainders) {
        split.At(begin, size, quotients, remainders);
        AddOverlap(begin, quotients, remainders, size);
    };
    // The part kept for the next segment, in ranges side by side.
    nextOverlap_.Resize(length - emit);
    constexpr std::size_t Buffer = SplitCoefficients::BufferCoefficients;
    constexpr std::size_t BuffersPerRange = 64;
    ParallelFor((length - emit + Buffer - 1) / Buffer, BuffersPerRange, [&](std::size_t first, std::size_t end) {
        ForEachBuffer(emit + first * Buffer, std::min(length, emit + end * Buffer), make,
                     [&](std::size_t begin, const uint64_t* q, const uint64_t* r, std::size_t size) {
                         const auto at = static_cast<std::ptrdiff_t>(begin - emit);
                         std::copy(q, q + size, nextOverlap_.quotients.begin() + at);
                         std::copy(r, r + size, nextOverlap_.remainders.begin() + at);
                     });
    });
    Deliver(sink_, emit, true, make);
    std::swap(overlap_, nextOverlap_);
}

// Collects the lowest `limit` coefficients, split by a given divisor, in
// arrays sized once: the rest are dropped.
class CoefficientArray final : public CoefficientSink {
public:
    CoefficientArray(uint64_t divisor, std::size_t limit) : divisor_(divisor), limit_(limit) {
        values.Reserve(limit);
    }
    uint64_t Divisor() const override { return divisor_; }
    void Take(const uint64_t* quotients, const uint64_t* remainders, std::size_t count) override {
        values.Append(quotients, remainders, std::min(count, limit_ - values.size()));
    }
    CoefficientPairs values;

private:
    uint64_t divisor_;
    std::size_t limit_;
};

// The first `count` coefficients of another source.
class CoefficientPrefix final : public CoefficientSource {
public:
    CoefficientPrefix(const CoefficientSource& source, std::size_t count) : CoefficientSource(count), source_(source) {}
    void Read(std::size_t first, std::size_t count, uint64_t* out) const override {
        const std::size_t inside = first >= Count() ? 0 : std::min(count, Count() - first);
        source_.Read(first, inside, out);
        std::fill(out + inside, out + count, uint64_t{0});
    }

private:
    const CoefficientSource& source_;
};

// Coefficients 0 .. count - 1 of a * b (of a * a when square): those of the
// product of the lowest `count` coefficients of each, split by `divisor`.
CoefficientPairs LowestCoefficients(const CoefficientSource& a, const CoefficientSource& b, std::size_t count,
                                    bool square, uint64_t divisor) {
    const CoefficientPrefix x(a, std::min(count, a.Count())), y(b, std::min(count, b.Count()));
    CoefficientArray product(divisor, count);
    if (std::min(x.Count(), y.Count()) < TransformCoefficients) {
        std::vector<uint64_t> u(x.Count()), v(y.Count());
        x.Read(0, u.size(), u.data());
        y.Read(0, v.size(), v.data());
        std::vector<UInt128> exact(u.size() + v.size() - 1);
        ConvolveCoefficients(u, v, exact);
        TakeExact(product, exact.data(), exact.size());
    } else if (square) {
        SquareByTransform(x, product);
    } else {
        MultiplyByTransform(x, y, product);
    }
    product.values.quotients.resize(count, 0);
    product.values.remainders.resize(count, 0);
    return std::move(product.values);
}

// The cheapest whole product of na by nb coefficients with `transforms`
// transforms of its length: at a length that holds all na + nb - 1
// coefficients, or at a shorter one, no shorter than either operand, that
// folds the top `wrap` coefficients onto the lowest ones. The folded sums
// r_k = c_k + c_(k+N), k < wrap, are sums of at most min(na, nb) products
// like any coefficient; the lowest `wrap` coefficients of the product,
// computed apart, tell their two parts apart.
struct WholePlan {
    TransformLength shape;
    std::size_t wrap;
    double cost;
};

WholePlan PlanWholeProduct(std::size_t na, std::size_t nb, int transforms) {
    const std::size_t product = na + nb - 1;
    const TransformLength holding = SmallestTransformLength(product);
    WholePlan best{holding, 0, transforms * TransformCost(holding)};
    for (TransformLength shape = SmallestTransformLength(std::max({na, nb, MinTransformLength}));
         shape.length < holding.length; shape = SmallestTransformLength(shape.length + 1)) {
        const std::size_t wrap = product - shape.length;
        const double cost = transforms * (TransformCost(shape) + TransformCost(SmallestTransformLength(
                                                                     std::max(2 * wrap - 1, MinTransformLength))));
        if (cost < best.cost) best = {shape, wrap, cost};
    }
    return best;
}

// The whole product from the pointwise products x0, x1 at plan.shape: the
// folded sums come back first, then each folded top coefficient as its sum
// less the lowest coefficient it shares a place with.
void EmitWhole(double* x0, double* x1, const WholePlan& plan, std::size_t product, const CoefficientPairs& lowest,
               CoefficientSink& sink) {
    const CoefficientSplitter splitter(sink.Divisor());
    // Coefficients begin .. begin + count - 1 of the folded product, the
    // folded sums among them taken apart: the lowest coefficient to pass on,
    // the top one kept by `keep(index, quotient, remainder)`.
    const auto unfold = [&](std::size_t begin, uint64_t* quotients, uint64_t* remainders, std::size_t count,
                            const auto& keep) {
        for (std::size_t j = 0; j < count && begin + j < plan.wrap; ++j) {
            const uint64_t q = lowest.quotients[begin + j], r = lowest.remainders[begin + j];
            splitter.Subtract(quotients[j], remainders[j], q, r);
            keep(begin + j, quotients[j], remainders[j]);
            quotients[j] = q;
            remainders[j] = r;
        }
    };
    CoefficientPairs top;
    if (!SplitsWork(plan.shape.length)) {
        top.Reserve(plan.wrap);
        ForEachCoefficient(x0, x1, plan.shape, product - plan.wrap, splitter,
                           [&](std::size_t begin, uint64_t* quotients, uint64_t* remainders, std::size_t count) {
                               unfold(begin, quotients, remainders, count, [&](std::size_t, uint64_t& q, uint64_t& r) {
                                   top.Append(&q, &r, 1);
                               });
                               sink.Take(quotients, remainders, count);
                           });
        sink.Take(top.quotients.data(), top.remainders.data(), top.size());
        return;
    }
    // Split: the folded product in stretches, then the top kept from it.
    InverseBoth(x0, x1, plan.shape);
    const SplitCoefficients split(x0, x1, splitter);
    top.Resize(plan.wrap);
    Deliver(sink, product - plan.wrap, true,
            [&](std::size_t begin, std::size_t size, uint64_t* quotients, uint64_t* remainders) {
                split.At(begin, size, quotients, remainders);
                unfold(begin, quotients, remainders, size, [&](std::size_t index, uint64_t& q, uint64_t& r) {
                    top.quotients[index] = q;
                    top.remainders[index] = r;
                });
            });
    Deliver(sink, plan.wrap, true, [&](std::size_t begin, std::size_t size, uint64_t* quotients, uint64_t* remainders) {
        std::copy_n(top.quotients.begin() + static_cast<std::ptrdiff_t>(begin), size, quotients);
        std::copy_n(top.remainders.begin() + static_cast<std::ptrdiff_t>(begin), size, remainders);
    });
}

// The pointwise product of a * b (or a * a) for one prime into x, b's
// transform in y (none for a square).
void ProductOfOnePrime(const CoefficientSource& a, const CoefficientSource& b, bool square,
                       const TransformLength& shape, double* x, const std::optional<ResidueBuffer>& y, int prime) {
    ForwardOne(a, 0, a.Count(), shape, x, prime);
    const double scale = LengthInverse(shape, prime);
    if (square) {
        ForRanges(shape.length, [&](std::size_t begin, std::size_t end) {
            SquareResiduesScaled(x + begin, end - begin, scale, prime);
        });
        return;
    }
    ForwardOne(b, 0, b.Count(), shape, y->get(), prime);
    ForRanges(shape.length, [&](std::size_t begin, std::size_t end) {
        MultiplyResiduesScaled(x + begin, y->get() + begin, end - begin, scale, prime);
    });
}

// The pointwise products of a * b (or a * a) at `shape` into x, both primes
// side by side, each with its own array for b's transform.
void MultiplyWholeSplit(const CoefficientSource& a, const CoefficientSource& b, bool square,
                        const TransformLength& shape, ResidueBuffer (&x)[PrimeCount]) {
    std::optional<ResidueBuffer> y[PrimeCount];
    if (!square)
        for (std::optional<ResidueBuffer>& array : y) array.emplace(shape.length);
    RunBoth([&] { ProductOfOnePrime(a, b, square, shape, x[0].get(), y[0], 0); },
            [&] { ProductOfOnePrime(a, b, square, shape, x[1].get(), y[1], 1); });
}

// From this length on a product's two primes run one after the other even
// on several threads (each transform still split across them), so that b's
// transform needs one array, not two: at this size (256 MiB an array) the
// arrays are the larger part of a conversion's memory, and each transform
// alone keeps every thread busy.
constexpr std::size_t PrimesSideBySideLength = std::size_t{1} << 25;

// a * b, or a * a, in one segment.
void MultiplyWhole(const CoefficientSource& a, const CoefficientSource& b, bool square, const WholePlan& plan,
                   CoefficientSink& sink) {
    const std::size_t product = a.Count() + b.Count() - 1;
    const CoefficientPairs lowest =
        plan.wrap == 0 ? CoefficientPairs{} : LowestCoefficients(a, b, plan.wrap, square, sink.Divisor());
    const std::size_t length = plan.shape.length;
    ResidueBuffer x[PrimeCount] = {ResidueBuffer(length), ResidueBuffer(length)};
    if (SplitsWork(length) && (square || length < PrimesSideBySideLength)) {
        MultiplyWholeSplit(a, b, square, plan.shape, x);
        EmitWhole(x[0].get(), x[1].get(), plan, product, lowest, sink);
        return;
    }
    // One prime after the other, so that b's transform needs one array, not two.
    std::optional<ResidueBuffer> y;
    if (!square) y.emplace(length);
    for (int prime = 0; prime < PrimeCount; ++prime) ProductOfOnePrime(a, b, square, plan.shape, x[prime].get(), y, prime);
    // From PrimesSideBySideLength on, b's transform goes back to the system
    // before the sink's destination comes in (the cache would keep it):
    // there the arrays are most of a conversion's memory. A shorter one goes
    // back to the cache, for the next product of its length to take without
    // fresh pages (a 10^8-digit product spent a third of its time faulting
    // its 168 MB back in, on a virtual machine whose host takes freed memory).
    if (y && length >= PrimesSideBySideLength) y->Free();
    EmitWhole(x[0].get(), x[1].get(), plan, product, lowest, sink);
}

}  // namespace

TransformPlan PlanTransform(std::size_t longCount, std::size_t shortCount) {
    assert(shortCount >= 1 && longCount >= shortCount && shortCount <= MaxTransformShort);
    const std::size_t whole = longCount + shortCount - 1;
    const std::size_t limit = whole <= MaxTransformLength ? SmallestTransformLength(whole).length : MaxTransformLength;
    TransformPlan best{};
    for (TransformLength shape = SmallestTransformLength(std::min(2 * shortCount, limit));;
         shape = SmallestTransformLength(shape.length + 1)) {
        const std::size_t segment = shape.length - shortCount + 1;
        const std::size_t segments = (longCount + segment - 1) / segment;
        const double cost = static_cast<double>(2 * segments + 1) * TransformCost(shape);
        if (best.segment == 0 || cost < best.cost) best = {shape, segment, cost};
        if (shape.length >= limit) break;
    }
    return best;
}

struct TransformedOperand::Segment {
    std::size_t count;
    ResidueBuffer residues[PrimeCount];
};

TransformedOperand::TransformedOperand(const CoefficientSource& source, const TransformLength& shape,
                                       std::size_t segmentLength)
    : shape_(shape), count_(source.Count()), segmentLength_(segmentLength) {
    for (std::size_t first = 0; first < count_; first += segmentLength) {
        Segment segment{std::min(segmentLength, count_ - first),
                        {ResidueBuffer(shape.length), ResidueBuffer(shape.length)}};
        ForwardBoth(source, first, segment.count, shape, segment.residues[0].get(), segment.residues[1].get());
        for (int prime = 0; prime < PrimeCount; ++prime)
            ForRanges(shape.length, [&](std::size_t begin, std::size_t end) {
                ScaleResidues(segment.residues[prime].get() + begin, end - begin, LengthInverse(shape, prime), prime);
            });
        segments_.push_back(std::move(segment));
    }
}

TransformedOperand::~TransformedOperand() = default;
TransformedOperand::TransformedOperand(TransformedOperand&&) noexcept = default;
TransformedOperand& TransformedOperand::operator=(TransformedOperand&&) noexcept = default;

void TransformedOperand::Multiply(const CoefficientSource& other, std::size_t otherSegment,
                                  CoefficientSink& sink) const {
    const std::size_t length = shape_.length;
    SegmentEmitter emitter(sink);
    ResidueBuffer x0(length), x1(length);
    if (segments_.size() == 1) {
        const Segment& segment = segments_.front();
        assert(otherSegment + segment.count - 1 <= length);
        for (std::size_t first = 0; first < other.Count(); first += otherSegment) {
            const std::size_t count = std::min(otherSegment, other.Count() - first);
            ForBothPrimes(length, [&](int prime) {
                double* x = prime == 0 ? x0.get() : x1.get();
                ForwardOne(other, first, count, shape_, x, prime);
                ForRanges(length, [&](std::size_t begin, std::size_t end) {
                    MultiplyResidues(x + begin, segment.residues[prime].get() + begin, end - begin, prime);
                });
            });
            const std::size_t product = count + segment.count - 1;
            emitter.Emit(x0.get(), x1.get(), shape_, product, first + count == other.Count() ? product : count);
        }
        return;
    }
    assert(other.Count() + segmentLength_ - 1 <= length);
    ResidueBuffer y0(length), y1(length);
    ForwardBoth(other, 0, other.Count(), shape_, y0.get(), y1.get());
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& segment = segments_[i];
        std::copy(segment.residues[0].get(), segment.residues[0].get() + length, x0.get());
        std::copy(segment.residues[1].get(), segment.residues[1].get() + length, x1.get());
        MultiplyResidues(x0.get(), y0.get(), length, 0);
        MultiplyResidues(x1.get(), y1.get(), length, 1);
        const std::size_t product = segment.count + other.Count() - 1;
        emitter.Emit(x0.get(), x1.get(), shape_, product, i + 1 == segments_.size() ? product : segmentLength_);
    }
}

bool TransformedOperand::SquaresInPlace() const {
    return segments_.size() == 1 && 2 * count_ - 1 <= shape_.length;
}

void TransformedOperand::Square(CoefficientSink& sink) const {
    assert(SquaresInPlace());
    const std::size_t length = shape_.length;
    const Segment& segment = segments_.front();
    ResidueBuffer x0(length), x1(length);
    // The kept residues are F/N: (F/N) (F/N) N = F^2 / N, as the inverse
    // wants; N is below p/2, so it is its own residue.
    const auto lengthResidue = static_cast<double>(length);
    ForBothPrimes(length, [&](int prime) {
        double* x = prime == 0 ? x0.get() : x1.get();
        const double* kept = segment.residues[prime].get();
        ForRanges(length, [&](std::size_t begin, std::size_t end) {
            std::copy(kept + begin, kept + end, x + begin);
            SquareResiduesScaled(x + begin, end - begin, lengthResidue, prime);
        });
    });
    const std::size_t product = 2 * count_ - 1;
    SegmentEmitter(sink).Emit(x0.get(), x1.get(), shape_, product, product);
}

void MultiplyByTransform(const CoefficientSource& a, const CoefficientSource& b, CoefficientSink& sink) {
    const CoefficientSource& longer = a.Count() >= b.Count() ? a : b;
    const CoefficientSource& shorter = a.Count() >= b.Count() ? b : a;
    const TransformPlan plan = PlanTransform(longer.Count(), shorter.Count());
    if (longer.Count() + shorter.Count() - 1 <= MaxTransformLength) {
        const WholePlan whole = PlanWholeProduct(longer.Count(), shorter.Count(), 3);
        if (whole.cost <= plan.cost) {
            MultiplyWhole(longer, shorter, false, whole, sink);
            return;
        }
    }
    TransformedOperand(shorter, plan.shape, shorter.Count()).Multiply(longer, plan.segment, sink);
}

void SquareByTransform(const CoefficientSource& a, CoefficientSink& sink) {
    MultiplyWhole(a, a, true, PlanWholeProduct(a.Count(), a.Count(), 2), sink);
}

}  // namespace bigint
