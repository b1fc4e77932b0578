// Four residues side by side: packs the transform passes are written
// against (transform_passes.inc; octet_lanes.h holds the eight-lane one).
// Avx2Quad keeps them in one AVX2 register and runs only where the processor
// has AVX2 and FMA; PortableQuad keeps them in an array and computes the
// same values everywhere, operation for operation (the same roundings, the
// same fused products). A quad is one tile's worth of lanes: the tile
// operations (Transpose, SplatTiles, the tile rows) see one tile of 16.
#pragma once

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

// Functions compiled for AVX2 and FMA, called only where the processor has them.
#define BASELORE_AVX2_FMA __attribute__((target("avx2,fma")))

namespace bigint {

// 2^52: adding it to a value in [0, 2^52) puts the value in the mantissa.
inline constexpr double MantissaShift = 4503599627370496.0;
inline constexpr uint64_t MantissaShiftBits = 0x4330000000000000;
// 1.5 * 2^52: the same for values in (-2^51, 2^51), as a difference of bits.
inline constexpr double SignedShift = 6755399441055744.0;
inline constexpr uint64_t SignedShiftBits = 0x4338000000000000;

struct PortableQuad {
    static constexpr int Width = 4;
    double lane[4];

    static PortableQuad Load(const double* x) { return {{x[0], x[1], x[2], x[3]}}; }
    static PortableQuad Splat(double v) { return {{v, v, v, v}}; }
    void Store(double* x) const {
        for (int i = 0; i < 4; ++i) x[i] = lane[i];
    }
    // The register is one tile's worth of lanes: its value, values[0], in all.
    static PortableQuad SplatTiles(const double* values) { return Splat(values[0]); }
    // One tile of 16 at x, row k in rows[k].
    static void LoadTileRows(const double* x, PortableQuad (&rows)[4]) {
        for (int k = 0; k < 4; ++k) rows[k] = Load(x + 4 * k);
    }
    static void StoreTileRows(double* x, const PortableQuad (&rows)[4]) {
        for (int k = 0; k < 4; ++k) rows[k].Store(x + 4 * k);
    }

    friend PortableQuad operator+(PortableQuad a, PortableQuad b) {
        for (int i = 0; i < 4; ++i) a.lane[i] += b.lane[i];
        return a;
    }
    friend PortableQuad operator-(PortableQuad a, PortableQuad b) {
        for (int i = 0; i < 4; ++i) a.lane[i] -= b.lane[i];
        return a;
    }

    // a * w - round(a * w / p) * p, exactly (prime_field.h).
    static PortableQuad MulMod(PortableQuad a, PortableQuad w, PortableQuad p, PortableQuad inverse) {
        for (int i = 0; i < 4; ++i) {
            const double high = a.lane[i] * w.lane[i];
            const double low = std::fma(a.lane[i], w.lane[i], -high);
            const double quotient = std::nearbyint(high * inverse.lane[i]);
            a.lane[i] = std::fma(-quotient, p.lane[i], high) + low;
        }
        return a;
    }
    // a - round(a / p) * p: |result| <= p/2 (1 + 2^-50) for |a| < 2^53.
    static PortableQuad Reduce(PortableQuad a, PortableQuad p, PortableQuad inverse) {
        for (int i = 0; i < 4; ++i) a.lane[i] = std::fma(-std::nearbyint(a.lane[i] * inverse.lane[i]), p.lane[i], a.lane[i]);
        return a;
    }
    static PortableQuad AddIfNegative(PortableQuad a, PortableQuad p) {
        for (int i = 0; i < 4; ++i) a.lane[i] += a.lane[i] < 0 ? p.lane[i] : 0.0;
        return a;
    }
    // Rows a, b, c, d become columns.
    static void Transpose(PortableQuad& a, PortableQuad& b, PortableQuad& c, PortableQuad& d) {
        PortableQuad* rows[4] = {&a, &b, &c, &d};
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) {
                const double t = rows[i]->lane[j];
                rows[i]->lane[j] = rows[j]->lane[i];
                rows[j]->lane[i] = t;
            }
    }
    // Plain and fused products, roundings, and 1.0 where a < b, else 0.0.
    static PortableQuad Multiply(PortableQuad a, PortableQuad b) {
        for (int i = 0; i < 4; ++i) a.lane[i] *= b.lane[i];
        return a;
    }
    // a * b + c, rounded once.
    static PortableQuad MultiplyAdd(PortableQuad a, PortableQuad b, PortableQuad c) {
        for (int i = 0; i < 4; ++i) a.lane[i] = std::fma(a.lane[i], b.lane[i], c.lane[i]);
        return a;
    }
    // a * b - c, rounded once.
    static PortableQuad MultiplySubtract(PortableQuad a, PortableQuad b, PortableQuad c) {
        for (int i = 0; i < 4; ++i) a.lane[i] = std::fma(a.lane[i], b.lane[i], -c.lane[i]);
        return a;
    }
    // c - a * b, rounded once.
    static PortableQuad NegatedMultiplyAdd(PortableQuad a, PortableQuad b, PortableQuad c) {
        for (int i = 0; i < 4; ++i) a.lane[i] = std::fma(-a.lane[i], b.lane[i], c.lane[i]);
        return a;
    }
    static PortableQuad RoundToNearest(PortableQuad a) {
        for (int i = 0; i < 4; ++i) a.lane[i] = std::nearbyint(a.lane[i]);
        return a;
    }
    static PortableQuad RoundDown(PortableQuad a) {
        for (int i = 0; i < 4; ++i) a.lane[i] = std::floor(a.lane[i]);
        return a;
    }
    static PortableQuad LessThan(PortableQuad a, PortableQuad b) {
        for (int i = 0; i < 4; ++i) a.lane[i] = a.lane[i] < b.lane[i] ? 1.0 : 0.0;
        return a;
    }
    // out := high * 2^shift + low for integer lanes |high|, |low| < 2^51 and a
    // non-negative sum.
    static void StoreShiftedSum(PortableQuad high, int shift, PortableQuad low, uint64_t* out) {
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<uint64_t>((SignedInteger(high.lane[i]) * (int64_t{1} << shift)) + SignedInteger(low.lane[i]));
    }
    // (a0 a1 a2 a3), (b0 b1 b2 b3) -> even (a0 a2 b0 b2), odd (a1 a3 b1 b3).
    static void Deinterleave(PortableQuad a, PortableQuad b, PortableQuad& even, PortableQuad& odd) {
        even = {{a.lane[0], a.lane[2], b.lane[0], b.lane[2]}};
        odd = {{a.lane[1], a.lane[3], b.lane[1], b.lane[3]}};
    }
    // The same on the eight lanes read backwards (b3 b2 b1 b0 a3 a2 a1 a0):
    // even (b3 b1 a3 a1), odd (b2 b0 a2 a0).
    static void DeinterleaveReversed(PortableQuad a, PortableQuad b, PortableQuad& even, PortableQuad& odd) {
        even = {{b.lane[3], b.lane[1], a.lane[3], a.lane[1]}};
        odd = {{b.lane[2], b.lane[0], a.lane[2], a.lane[0]}};
    }
    static PortableQuad Reverse(PortableQuad a) { return {{a.lane[3], a.lane[2], a.lane[1], a.lane[0]}}; }
    // Lanes holding integers in [0, 2^52), written as such.
    void StoreIntegers(uint64_t* out) const {
        for (int i = 0; i < 4; ++i) {
            const double shifted = lane[i] + MantissaShift;
            uint64_t bits;
            std::memcpy(&bits, &shifted, sizeof bits);
            out[i] = bits ^ MantissaShiftBits;
        }
    }

private:
    // An integer |x| < 2^51 from its double, as the AVX2 lanes take it: from
    // the mantissa of x + 1.5 * 2^52.
    static int64_t SignedInteger(double x) {
        const double shifted = x + SignedShift;
        uint64_t bits;
        std::memcpy(&bits, &shifted, sizeof bits);
        return static_cast<int64_t>(bits - SignedShiftBits);
    }
};

struct Avx2Quad {
    static constexpr int Width = 4;
    __m256d v;

    BASELORE_AVX2_FMA static Avx2Quad Load(const double* x) { return {_mm256_loadu_pd(x)}; }
    BASELORE_AVX2_FMA static Avx2Quad Splat(double value) { return {_mm256_set1_pd(value)}; }
    BASELORE_AVX2_FMA void Store(double* x) const { _mm256_storeu_pd(x, v); }
    BASELORE_AVX2_FMA static Avx2Quad SplatTiles(const double* values) { return Splat(values[0]); }
    BASELORE_AVX2_FMA static void LoadTileRows(const double* x, Avx2Quad (&rows)[4]) {
        for (int k = 0; k < 4; ++k) rows[k] = Load(x + 4 * k);
    }
    BASELORE_AVX2_FMA static void StoreTileRows(double* x, const Avx2Quad (&rows)[4]) {
        for (int k = 0; k < 4; ++k) rows[k].Store(x + 4 * k);
    }

    BASELORE_AVX2_FMA friend Avx2Quad operator+(Avx2Quad a, Avx2Quad b) { return {_mm256_add_pd(a.v, b.v)}; }
    BASELORE_AVX2_FMA friend Avx2Quad operator-(Avx2Quad a, Avx2Quad b) { return {_mm256_sub_pd(a.v, b.v)}; }

    BASELORE_AVX2_FMA static Avx2Quad MulMod(Avx2Quad a, Avx2Quad w, Avx2Quad p, Avx2Quad inverse) {
        const __m256d high = _mm256_mul_pd(a.v, w.v);
        const __m256d low = _mm256_fmsub_pd(a.v, w.v, high);
        const __m256d quotient = _mm256_round_pd(_mm256_mul_pd(high, inverse.v), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        return {_mm256_add_pd(_mm256_fnmadd_pd(quotient, p.v, high), low)};
    }
    BASELORE_AVX2_FMA static Avx2Quad Reduce(Avx2Quad a, Avx2Quad p, Avx2Quad inverse) {
        const __m256d quotient = _mm256_round_pd(_mm256_mul_pd(a.v, inverse.v), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        return {_mm256_fnmadd_pd(quotient, p.v, a.v)};
    }
    BASELORE_AVX2_FMA static Avx2Quad AddIfNegative(Avx2Quad a, Avx2Quad p) {
        const __m256d negative = _mm256_cmp_pd(a.v, _mm256_setzero_pd(), _CMP_LT_OQ);
        return {_mm256_add_pd(a.v, _mm256_and_pd(negative, p.v))};
    }
    BASELORE_AVX2_FMA static void Transpose(Avx2Quad& a, Avx2Quad& b, Avx2Quad& c, Avx2Quad& d) {
        const __m256d ab0 = _mm256_unpacklo_pd(a.v, b.v);  // a0 b0 a2 b2
        const __m256d ab1 = _mm256_unpackhi_pd(a.v, b.v);  // a1 b1 a3 b3
        const __m256d cd0 = _mm256_unpacklo_pd(c.v, d.v);
        const __m256d cd1 = _mm256_unpackhi_pd(c.v, d.v);
        a.v = _mm256_permute2f128_pd(ab0, cd0, 0x20);
        b.v = _mm256_permute2f128_pd(ab1, cd1, 0x20);
        c.v = _mm256_permute2f128_pd(ab0, cd0, 0x31);
        d.v = _mm256_permute2f128_pd(ab1, cd1, 0x31);
    }
    BASELORE_AVX2_FMA static Avx2Quad Multiply(Avx2Quad a, Avx2Quad b) { return {_mm256_mul_pd(a.v, b.v)}; }
    BASELORE_AVX2_FMA static Avx2Quad MultiplyAdd(Avx2Quad a, Avx2Quad b, Avx2Quad c) {
        return {_mm256_fmadd_pd(a.v, b.v, c.v)};
    }
    BASELORE_AVX2_FMA static Avx2Quad MultiplySubtract(Avx2Quad a, Avx2Quad b, Avx2Quad c) {
        return {_mm256_fmsub_pd(a.v, b.v, c.v)};
    }
    BASELORE_AVX2_FMA static Avx2Quad NegatedMultiplyAdd(Avx2Quad a, Avx2Quad b, Avx2Quad c) {
        return {_mm256_fnmadd_pd(a.v, b.v, c.v)};
    }
    BASELORE_AVX2_FMA static Avx2Quad RoundToNearest(Avx2Quad a) {
        return {_mm256_round_pd(a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)};
    }
    BASELORE_AVX2_FMA static Avx2Quad RoundDown(Avx2Quad a) {
        return {_mm256_round_pd(a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)};
    }
    BASELORE_AVX2_FMA static Avx2Quad LessThan(Avx2Quad a, Avx2Quad b) {
        return {_mm256_and_pd(_mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ), _mm256_set1_pd(1.0))};
    }
    BASELORE_AVX2_FMA static void StoreShiftedSum(Avx2Quad high, int shift, Avx2Quad low, uint64_t* out) {
        const __m256d offset = _mm256_set1_pd(SignedShift);
        const __m256i bits = _mm256_set1_epi64x(static_cast<long long>(SignedShiftBits));
        const __m256i h = _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(high.v, offset)), bits);
        const __m256i l = _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(low.v, offset)), bits);
        const __m256i sum = _mm256_add_epi64(_mm256_sll_epi64(h, _mm_cvtsi32_si128(shift)), l);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), sum);
    }
    BASELORE_AVX2_FMA static void Deinterleave(Avx2Quad a, Avx2Quad b, Avx2Quad& even, Avx2Quad& odd) {
        constexpr int Order = 0xD8;  // lanes 0, 2, 1, 3
        even.v = _mm256_permute4x64_pd(_mm256_unpacklo_pd(a.v, b.v), Order);
        odd.v = _mm256_permute4x64_pd(_mm256_unpackhi_pd(a.v, b.v), Order);
    }
    BASELORE_AVX2_FMA static void DeinterleaveReversed(Avx2Quad a, Avx2Quad b, Avx2Quad& even, Avx2Quad& odd) {
        constexpr int Order = 0x72;  // lanes 2, 0, 3, 1
        even.v = _mm256_permute4x64_pd(_mm256_unpackhi_pd(b.v, a.v), Order);
        odd.v = _mm256_permute4x64_pd(_mm256_unpacklo_pd(b.v, a.v), Order);
    }
    BASELORE_AVX2_FMA static Avx2Quad Reverse(Avx2Quad a) { return {_mm256_permute4x64_pd(a.v, 0x1B)}; }
    BASELORE_AVX2_FMA void StoreIntegers(uint64_t* out) const {
        const __m256i bits = _mm256_castpd_si256(_mm256_add_pd(v, _mm256_set1_pd(MantissaShift)));
        const __m256i value = _mm256_xor_si256(bits, _mm256_set1_epi64x(static_cast<long long>(MantissaShiftBits)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), value);
    }
};

}  // namespace bigint
