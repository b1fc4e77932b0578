// Builds and keeps the tables of twiddle_tables.h, each in one pass that
// reads and writes in order: the bit-reversed block twiddles by doubling,
// the powers of a root in blocks, w^(B i + j) = w^(B i) * w^j, so that the
// products within a block are independent. Each product is exact modulo p
// by Shoup's precomputed quotient (two 64-bit multiplications and a
// conditional subtraction).
#include "bigint/limbs/twiddle_tables.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "bigint/limbs/prime_field.h"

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
    std::vector<double> rows[2][2];
    std::vector<double> columns[2][2];
    std::size_t rowLength = 0;
    double cubeRoot = 0;
};

// block[m + j] = block[j] * r(4m) for j < m, r(4m) the root of order 4m (or
// its inverse): the exponent of block[m + j] is bitrev(m + j) = 2 bitrev(j) + 1
// in one bit more. So the table grows by doubling, reading what it has
// written in order.
std::vector<double> BlockTwiddles(const TransformPrime& prime, std::size_t count, bool inverse) {
    const uint64_t p = prime.modulus;
    std::vector<double> block(count);
    block[0] = 1;
    for (std::size_t m = 1; m < count; m *= 2) {
        const uint64_t root = RootOfUnity(prime, 4 * m);
        const ShoupFactor step(inverse ? InverseModulo(root, p) : root, p);
        for (std::size_t j = 0; j < m; ++j) {
            const auto reduced = static_cast<int64_t>(block[j]);
            const uint64_t entry = reduced < 0 ? p - static_cast<uint64_t>(-reduced) : static_cast<uint64_t>(reduced);
            block[m + j] = Symmetric(step.Times(entry), prime);
        }
    }
    return block;
}

std::vector<double> SymmetricPowers(uint64_t root, std::size_t count, const TransformPrime& prime) {
    const std::vector<uint64_t> powers = PowersOf(root, count, prime.modulus);
    std::vector<double> reduced(count);
    for (std::size_t j = 0; j < count; ++j) reduced[j] = Symmetric(powers[j], prime);
    return reduced;
}

std::unique_ptr<Twists> BuildTwists(const TransformPrime& prime, std::size_t blockLength) {
    const uint64_t p = prime.modulus;
    const uint64_t theta = RootOfUnity(prime, 3 * blockLength);
    auto twists = std::make_unique<Twists>();
    twists->rowLength = std::size_t{1} << (Log2(blockLength) + 1) / 2;
    const std::size_t rows = blockLength / twists->rowLength;
    for (int direction = 0; direction < 2; ++direction) {
        for (int exponent = 1; exponent <= 2; ++exponent) {
            const uint64_t once = direction == 0 ? theta : InverseModulo(theta, p);
            const uint64_t root = PowerModulo(once, static_cast<uint64_t>(exponent), p);
            twists->columns[direction][exponent - 1] = SymmetricPowers(root, twists->rowLength, prime);
            twists->rows[direction][exponent - 1] = SymmetricPowers(PowerModulo(root, twists->rowLength, p), rows, prime);
        }
    }
    twists->cubeRoot = Symmetric(PowerModulo(theta, blockLength, p), prime);
    return twists;
}

// A prime's block twiddles, forward and inverse, of one length; never
// changed once published.
struct BlockTable {
    BlockTable(const TransformPrime& prime, std::size_t count)
        : block(BlockTwiddles(prime, count, false)), blockInverse(BlockTwiddles(prime, count, true)) {}

    std::vector<double> block, blockInverse;
};

// One prime's tables. `published` mirrors `current` for the lock-free check
// that a thread's own table is still the newest; both change only under
// the mutex, which also serialises building (a second thread asking for
// the same length waits for the first one's table instead of building its own).
struct PrimeTables {
    std::mutex mutex;
    std::shared_ptr<const BlockTable> current;
    std::atomic<const BlockTable*> published{nullptr};
    std::unique_ptr<const Twists> twistOwners[PrimeTwoAdicity + 1];
    std::atomic<const Twists*> twists[PrimeTwoAdicity + 1] = {};
};

PrimeTables& TablesOf(int prime) {
    static PrimeTables tables[PrimeCount];
    return tables[prime];
}

// The newest table, at least `entries` long (built and swapped in if
// needed; if building fails, the table in place stays).
std::shared_ptr<const BlockTable> NewestTable(int prime, std::size_t entries) {
    PrimeTables& tables = TablesOf(prime);
    const std::lock_guard lock(tables.mutex);
    if (!tables.current || tables.current->block.size() < entries) {
        auto longer = std::make_shared<const BlockTable>(TransformPrimes[prime], entries);
        tables.current = std::move(longer);
        tables.published.store(tables.current.get(), std::memory_order_release);
    }
    return tables.current;
}

// The table this thread used last, taken again while it is the newest one
// and long enough (and let go at this thread's next lookup otherwise).
thread_local std::shared_ptr<const BlockTable> usedTables[PrimeCount];

}  // namespace

TwiddleView TwiddlesFor(int prime, std::size_t entries) {
    std::shared_ptr<const BlockTable>& mine = usedTables[prime];
    if (!mine || mine.get() != TablesOf(prime).published.load(std::memory_order_acquire) ||
        mine->block.size() < entries)
        mine = NewestTable(prime, entries);
    return {mine->block.data(), mine->blockInverse.data(), mine};
}

void ReleaseTwiddles() noexcept {
    for (int prime = 0; prime < PrimeCount; ++prime) {
        PrimeTables& tables = TablesOf(prime);
        std::shared_ptr<const BlockTable> dropped;
        {
            const std::lock_guard lock(tables.mutex);
            dropped.swap(tables.current);
            tables.published.store(nullptr, std::memory_order_release);
        }
        usedTables[prime].reset();
    }
}

TwistView TwistsFor(int prime, std::size_t blockLength) {
    const int log = Log2(blockLength);
    assert(log <= PrimeTwoAdicity && (std::size_t{1} << log) == blockLength && blockLength >= 16);
    PrimeTables& tables = TablesOf(prime);
    const Twists* twists = tables.twists[log].load(std::memory_order_acquire);
    if (twists == nullptr) {
        const std::lock_guard lock(tables.mutex);
        twists = tables.twists[log].load(std::memory_order_relaxed);
        if (twists == nullptr) {
            tables.twistOwners[log] = BuildTwists(TransformPrimes[prime], blockLength);
            twists = tables.twistOwners[log].get();
            tables.twists[log].store(twists, std::memory_order_release);
        }
    }
    TwistView view{};
    for (int direction = 0; direction < 2; ++direction)
        for (int exponent = 0; exponent < 2; ++exponent) {
            view.rows[direction][exponent] = twists->rows[direction][exponent].data();
            view.columns[direction][exponent] = twists->columns[direction][exponent].data();
        }
    view.rowLength = twists->rowLength;
    view.cubeRoot = twists->cubeRoot;
    return view;
}

}  // namespace bigint
