// Builds and keeps the tables of twiddle_tables.h, each in one pass that
// reads and writes in order: the bit-reversed node twiddles by doubling,
// four entries at a time in the transform's own exact products
// (TwiddleStep); the powers of a root in strides, w^(S i + j) = w^(S i) *
// w^j, so that the products within a stride are independent, each exact
// modulo p by Shoup's precomputed quotient (two 64-bit multiplications and
// a conditional subtraction).
#include "bigint/limbs/twiddle_tables.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "bigint/limbs/page_advice.h"
#include "bigint/limbs/prime_field.h"
#include "bigint/limbs/transform_kernels.h"
#include "bigint/limbs/worker_threads.h"

namespace bigint {
namespace {

// x * w mod p for a fixed w < p < 2^63 and any x < 2^64, through
// floor(w 2^64 / p) (V. Shoup, NTL): the result before the subtraction is
// in [0, 2p).
class ShoupFactor {
public:
    ShoupFactor(uint64_t w, uint64_t modulus)
        : value_(w), quotient_(static_cast<uint64_t>((UInt128{w} << 64) / modulus)), modulus_(modulus) {}

    uint64_t Times(uint64_t x) const {
        const auto q = static_cast<uint64_t>((UInt128{x} * quotient_) >> 64);
        const uint64_t r = x * value_ - q * modulus_;
        return r >= modulus_ ? r - modulus_ : r;
    }

private:
    uint64_t value_;
    uint64_t quotient_;
    uint64_t modulus_;
};

// root^0 .. root^(count - 1) modulo p.
std::vector<uint64_t> PowersOf(uint64_t root, std::size_t count, uint64_t modulus) {
    constexpr std::size_t Stride = 1024;
    std::vector<uint64_t> powers(count);
    const ShoupFactor byRoot(root, modulus);
    uint64_t power = 1;
    for (std::size_t j = 0; j < count && j < Stride; ++j) {
        powers[j] = power;
        power = byRoot.Times(power);
    }
    const ShoupFactor byStride(PowerModulo(root, Stride, modulus), modulus);
    uint64_t strideBase = 1;
    for (std::size_t i = Stride; i < count; i += Stride) {
        strideBase = byStride.Times(strideBase);
        const ShoupFactor base(strideBase, modulus);
        for (std::size_t j = 0; j < Stride && i + j < count; ++j) powers[i + j] = base.Times(powers[j]);
    }
    return powers;
}

int Log2(std::size_t powerOfTwo) {
    int log = 0;
    while ((std::size_t{1} << log) < powerOfTwo) ++log;
    return log;
}

struct Twists {
    std::vector<double> rows[2][4];
    std::vector<double> columns[2][4];
    std::size_t rowLength = 0;
    double cubeRoot = 0;
    double fifthRoots[2][4] = {};
};

// node[m + j] = node[j] * r(4m) for j < m, r(4m) the root of order 4m:
// the exponent of node[m + j] is bitrev(m + j) = 2 bitrev(j) + 1 in one
// bit more. So the table grows by doubling, reading what it has
// written; it starts from a shorter table's entries (`known`, a prefix of
// every longer table) where there is one. The entries of one doubling are
// independent: a long doubling is split across the worker threads (kept to
// itself, as it runs under the table's lock).
std::vector<double> NodeTwiddles(const TransformPrime& prime, std::size_t count, const std::vector<double>* known) {
    constexpr std::size_t EntriesPerRange = std::size_t{1} << 14;
    const TransformKernels& kernels = ActiveTransformKernels();
    std::vector<double> node;
    if (WorkerThreads() > 1) {
        node.reserve(count);
        FaultInSideBySide(node.data(), count * sizeof(double));
    }
    node.resize(count);
    std::size_t m = 1;
    node[0] = 1;
    if (known != nullptr && known->size() > 1) {
        m = std::min(known->size(), count);
        std::copy(known->begin(), known->begin() + static_cast<std::ptrdiff_t>(m), node.begin());
    }
    for (; m < count; m *= 2) {
        const double step = Symmetric(RootOfUnity(prime, 4 * m), prime);
        IsolatedParallelFor(m, EntriesPerRange, [&](std::size_t first, std::size_t end) {
            kernels.twiddleStep(node.data() + first, end - first, step, prime, node.data() + m + first);
        });
    }
    return node;
}

std::vector<double> SymmetricPowers(uint64_t root, std::size_t count, const TransformPrime& prime) {
    const std::vector<uint64_t> powers = PowersOf(root, count, prime.modulus);
    std::vector<double> reduced(count);
    for (std::size_t j = 0; j < count; ++j) reduced[j] = Symmetric(powers[j], prime);
    return reduced;
}

// The constants of the radix-5 step for a fifth root of unity omega
// (twiddle_tables.h).
void SetFifthRoots(uint64_t omega, const TransformPrime& prime, double (&roots)[4]) {
    const uint64_t p = prime.modulus;
    const uint64_t half = InverseModulo(2, p), quarter = MultiplyModulo(half, half, p);
    const uint64_t omega2 = MultiplyModulo(omega, omega, p);
    const uint64_t omega3 = MultiplyModulo(omega2, omega, p), omega4 = MultiplyModulo(omega3, omega, p);
    const uint64_t c1 = (omega + omega4) % p, c2 = (omega2 + omega3) % p;
    const uint64_t e1 = (omega + p - omega4) % p, e2 = (omega2 + p - omega3) % p;
    roots[0] = Symmetric(p - quarter, prime);
    roots[1] = Symmetric(MultiplyModulo((c1 + p - c2) % p, quarter, p), prime);
    roots[2] = Symmetric(MultiplyModulo(e1, half, p), prime);
    roots[3] = Symmetric(MultiplyModulo(e2, half, p), prime);
}

std::unique_ptr<Twists> BuildTwists(const TransformPrime& prime, std::size_t nodeLength, int nodes) {
    const uint64_t p = prime.modulus;
    const uint64_t theta = RootOfUnity(prime, static_cast<uint64_t>(nodes) * nodeLength);
    auto twists = std::make_unique<Twists>();
    twists->rowLength = std::size_t{1} << (Log2(nodeLength) + 1) / 2;
    const std::size_t rows = nodeLength / twists->rowLength;
    for (int direction = 0; direction < 2; ++direction) {
        for (int exponent = 1; exponent < nodes; ++exponent) {
            const uint64_t once = direction == 0 ? theta : InverseModulo(theta, p);
            const uint64_t root = PowerModulo(once, static_cast<uint64_t>(exponent), p);
            twists->columns[direction][exponent - 1] = SymmetricPowers(root, twists->rowLength, prime);
            twists->rows[direction][exponent - 1] = SymmetricPowers(PowerModulo(root, twists->rowLength, p), rows, prime);
        }
    }
    const uint64_t root = PowerModulo(theta, nodeLength, p);
    if (nodes == 3) twists->cubeRoot = Symmetric(root, prime);
    if (nodes == 5) {
        SetFifthRoots(root, prime, twists->fifthRoots[0]);
        SetFifthRoots(InverseModulo(root, p), prime, twists->fifthRoots[1]);
    }
    return twists;
}

// A prime's node twiddles of one length; never changed once published.
struct NodeTable {
    // shorter: a table of fewer entries whose entries this one starts from, or null.
    NodeTable(const TransformPrime& prime, std::size_t count, const NodeTable* shorter)
        : node(NodeTwiddles(prime, count, shorter ? &shorter->node : nullptr)) {}

    std::vector<double> node;
};

// One prime's tables. `published` mirrors `current` for the lock-free check
// that a thread's own table is still the newest; both change only under
// the mutex, which also serialises building (a second thread asking for
// the same length waits for the first one's table instead of building its own).
struct PrimeTables {
    std::mutex mutex;
    std::shared_ptr<const NodeTable> current;
    std::atomic<const NodeTable*> published{nullptr};
    // [0] for lengths 3 * 2^k, [1] for 5 * 2^k, by k.
    std::unique_ptr<const Twists> twistOwners[2][PrimeTwoAdicity + 1];
    std::atomic<const Twists*> twists[2][PrimeTwoAdicity + 1] = {};
};

PrimeTables& TablesOf(int prime) {
    static PrimeTables tables[PrimeCount];
    return tables[prime];
}

// The newest table, at least `entries` long (built and swapped in if
// needed; if building fails, the table in place stays).
std::shared_ptr<const NodeTable> NewestTable(int prime, std::size_t entries) {
    PrimeTables& tables = TablesOf(prime);
    const std::lock_guard lock(tables.mutex);
    if (!tables.current || tables.current->node.size() < entries) {
        auto longer = std::make_shared<const NodeTable>(TransformPrimes[prime], entries, tables.current.get());
        tables.current = std::move(longer);
        tables.published.store(tables.current.get(), std::memory_order_release);
    }
    return tables.current;
}

// The table this thread used last, taken again while it is the newest one
// and long enough. Held weakly: a table replaced by a longer one goes as
// soon as no transform reads it, not when each thread that used it next
// looks one up (at the longest lengths a table is a gigabyte).
thread_local std::weak_ptr<const NodeTable> usedTables[PrimeCount];

}  // namespace

TwiddleView TwiddlesFor(int prime, std::size_t entries) {
    std::shared_ptr<const NodeTable> mine = usedTables[prime].lock();
    if (!mine || mine.get() != TablesOf(prime).published.load(std::memory_order_acquire) ||
        mine->node.size() < entries) {
        mine = NewestTable(prime, entries);
        usedTables[prime] = mine;
    }
    return {mine->node.data(), std::move(mine)};
}

void ReleaseTwiddles() noexcept {
    for (int prime = 0; prime < PrimeCount; ++prime) {
        PrimeTables& tables = TablesOf(prime);
        std::shared_ptr<const NodeTable> dropped;
        {
            const std::lock_guard lock(tables.mutex);
            dropped.swap(tables.current);
            tables.published.store(nullptr, std::memory_order_release);
        }
        usedTables[prime].reset();
    }
}

TwistView TwistsFor(int prime, std::size_t nodeLength, int nodes) {
    const int log = Log2(nodeLength);
    assert(log <= PrimeTwoAdicity && (std::size_t{1} << log) == nodeLength && nodeLength >= 16);
    assert(nodes == 3 || nodes == 5);
    const int form = nodes == 5 ? 1 : 0;
    PrimeTables& tables = TablesOf(prime);
    std::atomic<const Twists*>& published = tables.twists[form][log];
    const Twists* twists = published.load(std::memory_order_acquire);
    if (twists == nullptr) {
        const std::lock_guard lock(tables.mutex);
        twists = published.load(std::memory_order_relaxed);
        if (twists == nullptr) {
            std::unique_ptr<const Twists>& owner = tables.twistOwners[form][log];
            owner = BuildTwists(TransformPrimes[prime], nodeLength, nodes);
            twists = owner.get();
            published.store(twists, std::memory_order_release);
        }
    }
    TwistView view{};
    for (int direction = 0; direction < 2; ++direction)
        for (int exponent = 0; exponent + 1 < nodes; ++exponent) {
            view.rows[direction][exponent] = twists->rows[direction][exponent].data();
            view.columns[direction][exponent] = twists->columns[direction][exponent].data();
        }
    view.rowLength = twists->rowLength;
    view.cubeRoot = twists->cubeRoot;
    for (int direction = 0; direction < 2; ++direction)
        for (int k = 0; k < 4; ++k) view.fifthRoots[direction][k] = twists->fifthRoots[direction][k];
    return view;
}

}  // namespace bigint
