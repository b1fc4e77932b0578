// The roots of unity the transforms multiply by, built once per prime and
// kept (grown, never shrunk) for every later product.
//
// All roots are powers of one root of order 2^PrimeTwoAdicity, so the table
// for a length is a prefix of the table for any longer one:
//   block[i]    = w^bitrev(i) for i < capacity / 2, w of order capacity: the
//                 twiddle of block i at every level of the forward transform;
//   tailEven[c] = block[2c], tailOdd[c] = block[2c + 1]: the same, laid out
//                 for the last two levels, four blocks of four at a time;
//   inverse[len + j] = r^-j with r of order 2 len, for every len < capacity:
//                 the inverse transform's twiddles, level by level.
// Lengths 3 * 2^k also twist each of their three blocks by theta^(i j),
// theta of order 3 * 2^k (TwistTables). Every entry is reduced to
// [-(p-1)/2, (p-1)/2]. Building costs O(capacity) per prime; the tables take
// 2 * capacity doubles per prime. Not thread-safe, like the rest of the unit.
#pragma once

#include <cstddef>

namespace bigint {

struct TwiddleView {
    const double* block;
    const double* tailEven;
    const double* tailOdd;
    const double* inverse;
};

struct TwistView {
    const double* forward[2];  // theta^j and theta^(2j), j < blockLength
    const double* inverse[2];  // theta^-j and theta^-(2j)
    double cubeRoot;           // zeta = theta^blockLength, of order 3
};

// Tables for transforms of every power-of-two length up to `length` (a
// power of two) modulo TransformPrimes[prime].
TwiddleView TwiddlesFor(int prime, std::size_t length);

// Twists for a length of 3 * blockLength (blockLength a power of two).
TwistView TwistsFor(int prime, std::size_t blockLength);

}  // namespace bigint
