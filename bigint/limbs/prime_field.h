// Arithmetic modulo the two primes of the number-theoretic transform, in
// double precision made exact by fused multiply-add.
//
// A residue is a double holding an integer x with |x| < 2^53, standing for
// x mod p; nothing is kept fully reduced between steps. MulMod(a, w) (four
// at a time in quad_lanes.h) splits a * w exactly into h + l (h = fl(a * w),
// l = fma(a, w, -h)), takes the quotient q = round(h * fl(1/p)) and returns
// fma(-q, p, h) + l = a * w - q * p: four floating-point operations and a
// rounding, no branch. Its bound is argued at MulModBound; the transforms
// build their own bounds from it. Below: the primes, and exact integer
// arithmetic modulo them for building tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "bigint/limbs/reciprocal.h"

namespace bigint {

struct TransformPrime {
    uint64_t modulus;
    uint64_t generator;  // a primitive root
    double value;        // the modulus as a double (exact)
    double inverse;      // fl(1 / modulus)
};

// p - 1 = 3^4 * 5^2 * 2^36 and 3 * 5^2 * 13 * 2^37: both have roots of unity
// of orders 3 * 2^36 and 5 * 2^36, for lengths 2^k, 3 * 2^k and 5 * 2^k; both
// are below 2^47, which leaves every transform room to grow its residues
// without reduction.
inline constexpr TransformPrime TransformPrimes[2] = {
    {139156940390401, 13, 139156940390401.0, 1.0 / 139156940390401.0},  // 2025 * 2^36 + 1
    {134002979635201, 11, 134002979635201.0, 1.0 / 134002979635201.0},  // 975 * 2^37 + 1
};
inline constexpr int PrimeCount = 2;
inline constexpr int PrimeTwoAdicity = 36;
static_assert((TransformPrimes[0].modulus - 1) % (uint64_t{15} << PrimeTwoAdicity) == 0 &&
              (TransformPrimes[1].modulus - 1) % (uint64_t{15} << PrimeTwoAdicity) == 0);
inline constexpr UInt128 ProductOfPrimes = UInt128{TransformPrimes[0].modulus} * TransformPrimes[1].modulus;

// 2^53: every residue must stay below this in magnitude to be exact.
inline constexpr double ExactLimit = 9007199254740992.0;

// The largest modulus over 2^53, the epsilon of the bounds below.
inline constexpr double PrimeEpsilon = 139156940390401.0 / ExactLimit;
static_assert(TransformPrimes[0].modulus >= TransformPrimes[1].modulus);
static_assert(TransformPrimes[0].modulus < (uint64_t{1} << 47) && PrimeEpsilon < 1.0 / 64);

// Bounds as multiples of p. For |a| <= A p and |w| <= W p, with unit roundoff
// u = 2^-53: h = a w (1 + d1), fl(1/p) = (1 + d2) / p, fl(h / p) = h/p (1 + d3),
// |di| <= u, so fl(h/p) is within 3.0001 u A W p of a w / p, and the nearest
// integer q leaves |a w - q p| <= p/2 + 3.0001 u A W p^2 = p (1/2 + 3.0001 A W eps)
// with eps = p u. h - q p = (a w - q p) - l with |l| <= u |h|: an integer
// below 2^53 while MulModIsExact holds, so the fma and the last addition are exact.
constexpr double MulModBound(double a, double w) { return 0.5 + 3.0001 * a * w * PrimeEpsilon; }
constexpr bool MulModIsExact(double a, double w) {
    return (MulModBound(a, w) + 1.0001 * a * w * PrimeEpsilon) * PrimeEpsilon < 1.0;
}
// A sum of residues is exact below 2^53.
constexpr bool IsExactResidue(double bound) { return bound * PrimeEpsilon < 1.0; }

// Twiddle factors are reduced to [-(p-1)/2, (p-1)/2] or products of two
// reduced ones, which MulModBound puts a little above p/2.
inline constexpr double TwiddleBound = 0.52;

// --- Exact integer arithmetic, for building tables ------------------------
constexpr uint64_t MultiplyModulo(uint64_t a, uint64_t b, uint64_t modulus) {
    return static_cast<uint64_t>(UInt128{a} * b % modulus);
}

constexpr uint64_t PowerModulo(uint64_t base, uint64_t exponent, uint64_t modulus) {
    uint64_t result = 1 % modulus;
    for (base %= modulus; exponent != 0; exponent >>= 1) {
        if (exponent & 1) result = MultiplyModulo(result, base, modulus);
        base = MultiplyModulo(base, base, modulus);
    }
    return result;
}

// a^-1 mod p for a prime p not dividing a.
constexpr uint64_t InverseModulo(uint64_t a, uint64_t modulus) { return PowerModulo(a, modulus - 2, modulus); }

// A root of unity of the given order (which must divide p - 1).
constexpr uint64_t RootOfUnity(const TransformPrime& prime, uint64_t order) {
    return PowerModulo(prime.generator, (prime.modulus - 1) / order, prime.modulus);
}

// x in [0, p) as its representative in [-(p-1)/2, (p-1)/2].
constexpr double Symmetric(uint64_t x, const TransformPrime& prime) {
    const int64_t above = x > prime.modulus / 2 ? static_cast<int64_t>(prime.modulus) : 0;
    return static_cast<double>(static_cast<int64_t>(x) - above);
}

// 1 / p0 modulo p1, the constant of the Chinese remaindering (it is -26).
inline constexpr double PrimeBridge =
    Symmetric(InverseModulo(TransformPrimes[0].modulus, TransformPrimes[1].modulus), TransformPrimes[1]);

// The generators are primitive: no g^((p-1)/q) is 1 for a prime q dividing p - 1.
constexpr bool IsPrimitiveRoot(const TransformPrime& prime, std::initializer_list<uint64_t> factors) {
    for (const uint64_t factor : factors)
        if (PowerModulo(prime.generator, (prime.modulus - 1) / factor, prime.modulus) == 1) return false;
    return true;
}
static_assert(IsPrimitiveRoot(TransformPrimes[0], {2, 3, 5}));
static_assert(IsPrimitiveRoot(TransformPrimes[1], {2, 3, 5, 13}));

}  // namespace bigint
