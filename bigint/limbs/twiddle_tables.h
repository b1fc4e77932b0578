// The roots of unity the transforms multiply by, built once per prime and
// kept for every later product.
//
// All roots are powers of one root of order 2^PrimeTwoAdicity, so the table
// for a length is a prefix of the table for any longer one. node[i] =
// w^bitrev(i), w of order 2^(k+1) for i < 2^k (the same value for every such
// k), is the twiddle of node i at every level of the forward transform; the
// inverse transform reads its inverses from the same table (-node[j] for
// one j in i's octave, transform_passes.inc), so a length of 2^k needs
// 2^(k-1) entries in all. A length R * 2^k (R = 3 or 5) also twists its R
// nodes by theta^(i j), theta of order R * 2^k, taken as
// theta^(i S h) theta^(i l) for j = S h + l from tables of about 2^(k/2)
// entries. Entries are reduced to [-(p-1)/2, (p-1)/2]; building costs a
// multiplication per entry.
//
// Safe from several threads at once. A prime's node twiddles are one
// immutable table, replaced by a longer one when a longer length comes; a
// view shares the table it points into, so the arrays outlive every
// transform that reads them while another thread grows the table. A table
// is built whole before it is swapped in: a failed
// allocation leaves the table that was there. Each thread remembers (without
// keeping it alive) the table it used last, so a lookup normally takes no
// lock and writes no shared memory but the view's share; a replaced table
// goes with the last view of it. A longer table starts from the entries of
// the one it replaces. Twists, one table per length, are built once and
// kept.
#pragma once

#include <cstddef>
#include <memory>

namespace bigint {

struct TwiddleView {
    const double* node;                 // node[0 .. entries)
    std::shared_ptr<const void> owner;  // keeps the array alive
};

struct TwistView {
    // [d][e]: powers of theta^(e + 1) for d = 0, of theta^-(e + 1) for d = 1,
    // e < R - 1.
    const double* rows[2][4];     // theta^(S h) for h < nodeLength / S
    const double* columns[2][4];  // theta^l for l < S
    std::size_t rowLength;        // S
    double cubeRoot;              // R = 3: zeta = theta^nodeLength, of order 3
    // R = 5, with omega = theta^nodeLength (of order 5) for d = 0 and its
    // inverse for d = 1, c_i = omega^i + omega^-i, e_i = omega^i - omega^-i:
    // -1/4, (c1 - c2) / 4, e1 / 2, e2 / 2.
    double fifthRoots[2][4];
};

// Node twiddles 0 .. entries - 1 (entries a power of two) modulo
// TransformPrimes[prime].
TwiddleView TwiddlesFor(int prime, std::size_t entries);

// Lets go of the node twiddles (views handed out keep theirs); the next
// transform builds them again. Twists are small and stay.
void ReleaseTwiddles() noexcept;

// Twists for a length of nodes * nodeLength (nodes 3 or 5, nodeLength a
// power of two, at least 16).
TwistView TwistsFor(int prime, std::size_t nodeLength, int nodes);

}  // namespace bigint
