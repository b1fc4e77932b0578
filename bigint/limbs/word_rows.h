// One row of a word schoolbook, r += a * m over n words, and two steps of
// Horner's rule, words := words * q + chunk twice over. Where the processor
// has the multiply-without-flags and the two add-with-carry instructions
// that each keep their own carry flag (BMI2 mulx, ADX adcx and adox, on
// x86-64 with a GNU-style compiler), the row runs two carry chains at once,
// one for the sums with r and one for the high words of the products, and
// so takes about one product per cycle (0.40 ns a word on Zen 5 against
// 0.62 for the portable two-row sweep, ConvertFast/dec_to_hex at 10^4 digits
// spending a fifth of its time here; the Horner sweep 0.27 ns a product
// against 0.37). Elsewhere, or when turned off,
// HasCarryChainRows() is false and portable loops run instead.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bigint/limbs/uint128.h"

namespace bigint {

// True when the rows run on the two carry chains (and they are not turned off).
bool HasCarryChainRows();

// Turns the two-chain rows off (false) or back on where the processor has
// them; the portable loops give the same words, and tests check both.
void UseCarryChainRows(bool enabled);

// r[0 .. n) += a[0 .. n) * m, n >= 1; returns the word above. Only while
// HasCarryChainRows().
uint64_t AddRowOnCarryChains(uint64_t* r, const uint64_t* a, std::size_t n, uint64_t m);

// Shorter sweeps stay in the inline portable loop: for the few words of a
// short text the call and the chains' set-up cost more than they save
// (ConvertFast/dec_to_hex at 100 digits, whose sweeps are of 4 words or
// fewer, went from 0.89 to 0.94 of GMP with every sweep on the chains).
// threshold: kind=crossover unit=words rows=ConvertFast/dec_to_hex
inline constexpr std::size_t CarryChainSweepWords = 8;

// words[0 .. n) := words * q + first, then that (n + 1 words) times q plus
// second, the carries out coming back in first and second: on the two
// carry flags, n even and at least 2. Only while HasCarryChainRows().
void MultiplyAddTwiceOnCarryChains(uint64_t* words, std::size_t n, uint64_t q, uint64_t& first, uint64_t& second);

// words[0 .. n) := (words * q + high) * q + low, high and low below q,
// n >= 0; top gets the two words above (low first). Two Horner steps in
// one sweep, the second multiplying each word of the first as soon as it
// is out, so the two carry chains overlap and the words are loaded and
// stored once per two steps; from CarryChainSweepWords on, on the two carry
// flags where HasCarryChainRows().
inline void MultiplyAddTwice(uint64_t* words, std::size_t n, uint64_t q, uint64_t high, uint64_t low,
                             uint64_t (&top)[2]) {
    uint64_t first = high, second = low;
    // On the chains an odd word goes first, so that they take pairs.
    const std::size_t plain = n >= CarryChainSweepWords && HasCarryChainRows() ? n % 2 : n;
    for (std::size_t i = 0; i < plain; ++i) {
        const UInt128 once = UInt128{words[i]} * q + first;  // < 2^128: (2^64 - 1)^2 + 2^64 - 1
        first = static_cast<uint64_t>(once >> 64);
        const UInt128 twice = UInt128{static_cast<uint64_t>(once)} * q + second;
        second = static_cast<uint64_t>(twice >> 64);
        words[i] = static_cast<uint64_t>(twice);
    }
    if (plain < n) MultiplyAddTwiceOnCarryChains(words + plain, n - plain, q, first, second);
    const UInt128 last = UInt128{first} * q + second;
    top[0] = static_cast<uint64_t>(last);
    top[1] = static_cast<uint64_t>(last >> 64);
}

}  // namespace bigint
