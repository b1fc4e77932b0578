// Eight residues side by side in one AVX-512 register: the widest pack the
// transform passes are written against (transform_passes.inc), run only where
// the processor has AVX-512F, DQ and VL. Every operation gives each lane what
// the four-lane packs of quad_lanes.h give it (the same roundings, the same
// fused products, +0.0 where they add 0.0), so all kernels are
// interchangeable. The operations on tiles see the register as two tiles'
// worth of four lanes each (Transpose, SplatTiles, the tile rows).
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "bigint/limbs/quad_lanes.h"

// Functions compiled for AVX-512F/DQ/VL besides AVX2 and FMA, called only
// where the processor has them all.
#define BASELORE_AVX512 __attribute__((target("avx2,fma,avx512f,avx512dq,avx512vl")))

namespace bigint {

struct Avx512Octet {
    static constexpr int Width = 8;
    __m512d v;

    BASELORE_AVX512 static Avx512Octet Load(const double* x) { return {_mm512_loadu_pd(x)}; }
    BASELORE_AVX512 static Avx512Octet Splat(double value) { return {_mm512_set1_pd(value)}; }
    BASELORE_AVX512 void Store(double* x) const { _mm512_storeu_pd(x, v); }
    // Lanes 0-3 values[0], lanes 4-7 values[1].
    BASELORE_AVX512 static Avx512Octet SplatTiles(const double* values) {
        return {_mm512_mask_broadcastsd_pd(_mm512_set1_pd(values[0]), 0xF0, _mm_load_sd(values + 1))};
    }

    BASELORE_AVX512 friend Avx512Octet operator+(Avx512Octet a, Avx512Octet b) { return {_mm512_add_pd(a.v, b.v)}; }
    BASELORE_AVX512 friend Avx512Octet operator-(Avx512Octet a, Avx512Octet b) { return {_mm512_sub_pd(a.v, b.v)}; }

    BASELORE_AVX512 static Avx512Octet MulMod(Avx512Octet a, Avx512Octet w, Avx512Octet p, Avx512Octet inverse) {
        const __m512d high = _mm512_mul_pd(a.v, w.v);
        const __m512d low = _mm512_fmsub_pd(a.v, w.v, high);
        const __m512d quotient = Nearest(_mm512_mul_pd(high, inverse.v));
        return {_mm512_add_pd(_mm512_fnmadd_pd(quotient, p.v, high), low)};
    }
    BASELORE_AVX512 static Avx512Octet Reduce(Avx512Octet a, Avx512Octet p, Avx512Octet inverse) {
        return {_mm512_fnmadd_pd(Nearest(_mm512_mul_pd(a.v, inverse.v)), p.v, a.v)};
    }
    BASELORE_AVX512 static Avx512Octet AddIfNegative(Avx512Octet a, Avx512Octet p) {
        const __mmask8 negative = _mm512_cmp_pd_mask(a.v, _mm512_setzero_pd(), _CMP_LT_OQ);
        return {_mm512_add_pd(a.v, _mm512_maskz_mov_pd(negative, p.v))};
    }
    // Rows a, b, c, d become columns, in each tile of four lanes.
    BASELORE_AVX512 static void Transpose(Avx512Octet& a, Avx512Octet& b, Avx512Octet& c, Avx512Octet& d) {
        const __m512d ab0 = _mm512_unpacklo_pd(a.v, b.v);  // a0 b0 a2 b2 | a4 b4 a6 b6
        const __m512d ab1 = _mm512_unpackhi_pd(a.v, b.v);  // a1 b1 a3 b3 | a5 b5 a7 b7
        const __m512d cd0 = _mm512_unpacklo_pd(c.v, d.v);
        const __m512d cd1 = _mm512_unpackhi_pd(c.v, d.v);
        const __m512i low = _mm512_setr_epi64(0, 1, 8, 9, 4, 5, 12, 13);
        const __m512i high = _mm512_setr_epi64(2, 3, 10, 11, 6, 7, 14, 15);
        a.v = _mm512_permutex2var_pd(ab0, low, cd0);
        b.v = _mm512_permutex2var_pd(ab1, low, cd1);
        c.v = _mm512_permutex2var_pd(ab0, high, cd0);
        d.v = _mm512_permutex2var_pd(ab1, high, cd1);
    }
    // Two tiles of 16 at x: row k of the first in lanes 0-3 of rows[k], row k
    // of the second in lanes 4-7.
    // Half-register loads and masked stores, which leave the shuffle units
    // to the transposes.
    BASELORE_AVX512 static void LoadTileRows(const double* x, Avx512Octet (&rows)[4]) {
        for (int k = 0; k < 4; ++k) {
            const __m512d low = _mm512_castpd256_pd512(_mm256_loadu_pd(x + 4 * k));
            rows[k].v = _mm512_mask_broadcast_f64x4(low, 0xF0, _mm256_loadu_pd(x + 16 + 4 * k));
        }
    }
    BASELORE_AVX512 static void StoreTileRows(double* x, const Avx512Octet (&rows)[4]) {
        for (int k = 0; k < 4; ++k) {
            _mm256_storeu_pd(x + 4 * k, _mm512_castpd512_pd256(rows[k].v));
            _mm512_mask_storeu_pd(x + 12 + 4 * k, 0xF0, rows[k].v);
        }
    }
    BASELORE_AVX512 static Avx512Octet Multiply(Avx512Octet a, Avx512Octet b) { return {_mm512_mul_pd(a.v, b.v)}; }
    BASELORE_AVX512 static Avx512Octet MultiplyAdd(Avx512Octet a, Avx512Octet b, Avx512Octet c) {
        return {_mm512_fmadd_pd(a.v, b.v, c.v)};
    }
    BASELORE_AVX512 static Avx512Octet MultiplySubtract(Avx512Octet a, Avx512Octet b, Avx512Octet c) {
        return {_mm512_fmsub_pd(a.v, b.v, c.v)};
    }
    BASELORE_AVX512 static Avx512Octet NegatedMultiplyAdd(Avx512Octet a, Avx512Octet b, Avx512Octet c) {
        return {_mm512_fnmadd_pd(a.v, b.v, c.v)};
    }
    BASELORE_AVX512 static Avx512Octet RoundToNearest(Avx512Octet a) { return {Nearest(a.v)}; }
    BASELORE_AVX512 static Avx512Octet RoundDown(Avx512Octet a) {
        return {Rounded<_MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC>(a.v)};
    }
    BASELORE_AVX512 static Avx512Octet LessThan(Avx512Octet a, Avx512Octet b) {
        return {_mm512_maskz_mov_pd(_mm512_cmp_pd_mask(a.v, b.v, _CMP_LT_OQ), _mm512_set1_pd(1.0))};
    }
    BASELORE_AVX512 static void StoreShiftedSum(Avx512Octet high, int shift, Avx512Octet low, uint64_t* out) {
        const __m512d offset = _mm512_set1_pd(SignedShift);
        const __m512i bits = _mm512_set1_epi64(static_cast<long long>(SignedShiftBits));
        const __m512i h = _mm512_sub_epi64(_mm512_castpd_si512(_mm512_add_pd(high.v, offset)), bits);
        const __m512i l = _mm512_sub_epi64(_mm512_castpd_si512(_mm512_add_pd(low.v, offset)), bits);
        const __m512i sum = _mm512_add_epi64(_mm512_sll_epi64(h, _mm_cvtsi32_si128(shift)), l);
        _mm512_storeu_si512(out, sum);
    }
    // (a0 .. a7), (b0 .. b7) -> even (a0 a2 a4 a6 b0 b2 b4 b6), odd (a1 a3 .. b7).
    BASELORE_AVX512 static void Deinterleave(Avx512Octet a, Avx512Octet b, Avx512Octet& even, Avx512Octet& odd) {
        even.v = _mm512_permutex2var_pd(a.v, _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14), b.v);
        odd.v = _mm512_permutex2var_pd(a.v, _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15), b.v);
    }
    // The same on the sixteen lanes read backwards (b7 .. b0 a7 .. a0):
    // even (b7 b5 b3 b1 a7 a5 a3 a1), odd (b6 b4 b2 b0 a6 a4 a2 a0).
    BASELORE_AVX512 static void DeinterleaveReversed(Avx512Octet a, Avx512Octet b, Avx512Octet& even,
                                                     Avx512Octet& odd) {
        even.v = _mm512_permutex2var_pd(a.v, _mm512_setr_epi64(15, 13, 11, 9, 7, 5, 3, 1), b.v);
        odd.v = _mm512_permutex2var_pd(a.v, _mm512_setr_epi64(14, 12, 10, 8, 6, 4, 2, 0), b.v);
    }
    BASELORE_AVX512 static Avx512Octet Reverse(Avx512Octet a) {
        return {_mm512_permutexvar_pd(_mm512_setr_epi64(7, 6, 5, 4, 3, 2, 1, 0), a.v)};
    }
    BASELORE_AVX512 void StoreIntegers(uint64_t* out) const {
        const __m512i bits = _mm512_castpd_si512(_mm512_add_pd(v, _mm512_set1_pd(MantissaShift)));
        const __m512i value = _mm512_xor_si512(bits, _mm512_set1_epi64(static_cast<long long>(MantissaShiftBits)));
        _mm512_storeu_si512(out, value);
    }

private:
    // Every lane rounded: the merging form with every lane taken, the same
    // instruction, as GCC 12 sees the plain form's undefined source as used.
    template <int Mode>
    BASELORE_AVX512 static __m512d Rounded(__m512d a) {
        return _mm512_mask_roundscale_pd(a, static_cast<__mmask8>(0xFF), a, Mode);
    }
    BASELORE_AVX512 static __m512d Nearest(__m512d a) {
        return Rounded<_MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC>(a);
    }
};

}  // namespace bigint
