// Builds and keeps the tables of twiddle_tables.h. The powers of a root come
// in blocks, w^(B i + j) = w^(B i) * w^j, so that the products within a
// block are independent; each is exact modulo p by Shoup's precomputed
// quotient (two 64-bit multiplications and a conditional subtraction).
#include "bigint/limbs/twiddle_tables.h"

#include <cassert>
#include <cstdint>
#include <memory>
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

std::size_t BitReverse(std::size_t i, int bits) {
    std::size_t reversed = 0;
    for (int b = 0; b < bits; ++b, i >>= 1) reversed = (reversed << 1) | (i & 1);
    return reversed;
}

int Log2(std::size_t powerOfTwo) {
    int log = 0;
    while ((std::size_t{1} << log) < powerOfTwo) ++log;
    return log;
}

struct Twists {
    std::vector<double> forward[2];
    std::vector<double> inverse[2];
    double cubeRoot = 0;
};

struct PrimeTables {
    std::size_t capacity = 0;
    std::vector<double> block, tailEven, tailOdd, inverse;
    std::unique_ptr<Twists> twists[PrimeTwoAdicity + 1];
};

PrimeTables& TablesOf(int prime) {
    static PrimeTables tables[PrimeCount];
    return tables[prime];
}

void Build(PrimeTables& tables, const TransformPrime& prime, std::size_t capacity) {
    const uint64_t p = prime.modulus;
    const std::size_t half = capacity / 2;
    const std::vector<uint64_t> powers = PowersOf(RootOfUnity(prime, capacity), half, p);
    const int bits = Log2(half);
    tables.block.resize(half);
    for (std::size_t i = 0; i < half; ++i) tables.block[i] = Symmetric(powers[BitReverse(i, bits)], prime);
    tables.tailEven.resize(half / 2);
    tables.tailOdd.resize(half / 2);
    for (std::size_t c = 0; c < half / 2; ++c) {
        tables.tailEven[c] = tables.block[2 * c];
        tables.tailOdd[c] = tables.block[2 * c + 1];
    }
    // inverse[len + j] = w^-e with e = j * capacity / (2 len); w^-e = -w^(half - e).
    tables.inverse.assign(capacity, 0.0);
    for (std::size_t len = 1; len < capacity; len *= 2) {
        const std::size_t stride = capacity / (2 * len);
        for (std::size_t j = 0; j < len; ++j) {
            const std::size_t e = j * stride;
            tables.inverse[len + j] = Symmetric(e == 0 ? 1 : p - powers[half - e], prime);
        }
    }
    tables.capacity = capacity;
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
    const uint64_t thetaInverse = InverseModulo(theta, p);
    auto twists = std::make_unique<Twists>();
    twists->forward[0] = SymmetricPowers(theta, blockLength, prime);
    twists->forward[1] = SymmetricPowers(MultiplyModulo(theta, theta, p), blockLength, prime);
    twists->inverse[0] = SymmetricPowers(thetaInverse, blockLength, prime);
    twists->inverse[1] = SymmetricPowers(MultiplyModulo(thetaInverse, thetaInverse, p), blockLength, prime);
    twists->cubeRoot = Symmetric(PowerModulo(theta, blockLength, p), prime);
    return twists;
}

}  // namespace

TwiddleView TwiddlesFor(int prime, std::size_t length) {
    PrimeTables& tables = TablesOf(prime);
    if (tables.capacity < length) Build(tables, TransformPrimes[prime], length < 64 ? 64 : length);
    return {tables.block.data(), tables.tailEven.data(), tables.tailOdd.data(), tables.inverse.data()};
}

TwistView TwistsFor(int prime, std::size_t blockLength) {
    const int log = Log2(blockLength);
    assert(log <= PrimeTwoAdicity && (std::size_t{1} << log) == blockLength);
    std::unique_ptr<Twists>& twists = TablesOf(prime).twists[log];
    if (!twists) twists = BuildTwists(TransformPrimes[prime], blockLength);
    return {{twists->forward[0].data(), twists->forward[1].data()},
            {twists->inverse[0].data(), twists->inverse[1].data()},
            twists->cubeRoot};
}

}  // namespace bigint
