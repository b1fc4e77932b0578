// The two-chain row (word_rows.h): mulx leaves the flags alone, adcx adds
// r's word on the carry flag, adox the high word of the product below on the
// overflow flag; lea and jrcxz step and test the count without touching
// either flag. Two words a turn.
#include "bigint/limbs/word_rows.h"

#include "bigint/limbs/processor_switch.h"
#include "bigint/limbs/uint128.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define BASELORE_CARRY_CHAIN_ROWS 1
#else
#define BASELORE_CARRY_CHAIN_ROWS 0
#endif

namespace bigint {
namespace {

bool ProcessorHasCarryChains() {
#if BASELORE_CARRY_CHAIN_ROWS
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
    constexpr unsigned Bmi2 = 1u << 8, Adx = 1u << 19;
    return (ebx & Bmi2) != 0 && (ebx & Adx) != 0;
#else
    return false;
#endif
}

ProcessorSwitch& CarryChainRows() {
    static ProcessorSwitch rows{ProcessorHasCarryChains()};
    return rows;
}

}  // namespace

bool HasCarryChainRows() { return CarryChainRows().On(); }

void UseCarryChainRows(bool enabled) { CarryChainRows().Use(enabled); }

uint64_t AddRowOnCarryChains(uint64_t* r, const uint64_t* a, std::size_t n, uint64_t m) {
    uint64_t carry = 0;
    // An odd word first, so that the loop takes pairs.
    if (n % 2 != 0) {
        const UInt128 first = UInt128{a[0]} * m + r[0];  // < 2^128
        r[0] = static_cast<uint64_t>(first);
        carry = static_cast<uint64_t>(first >> 64);
        ++a;
        ++r;
        --n;
    }
    if (n == 0) return carry;
#if BASELORE_CARRY_CHAIN_ROWS
    // The index runs from -n up to 0 in rcx, for jrcxz.
    auto index = -static_cast<std::ptrdiff_t>(n);
    uint64_t low0, high0, low1, high1;
    __asm__ volatile(
        "xor %k[low0], %k[low0]\n\t"  // both flags clear
        "1:\n\t"
        "mulx (%[a],%[i],8), %[low0], %[high0]\n\t"
        "mulx 8(%[a],%[i],8), %[low1], %[high1]\n\t"
        "adcx (%[r],%[i],8), %[low0]\n\t"
        "adox %[carry], %[low0]\n\t"
        "mov %[low0], (%[r],%[i],8)\n\t"
        "adcx 8(%[r],%[i],8), %[low1]\n\t"
        "adox %[high0], %[low1]\n\t"
        "mov %[low1], 8(%[r],%[i],8)\n\t"
        "mov %[high1], %[carry]\n\t"
        "lea 2(%[i]), %[i]\n\t"
        "jrcxz 2f\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        // Both carries into the word above: r + a m < 2^(64 (n + 1)), so it fits.
        "mov $0, %k[low0]\n\t"
        "adcx %[low0], %[carry]\n\t"
        "adox %[low0], %[carry]\n\t"
        : [carry] "+&r"(carry), [low0] "=&r"(low0), [high0] "=&r"(high0), [low1] "=&r"(low1),
          [high1] "=&r"(high1), [i] "+c"(index)
        : [a] "r"(a + n), [r] "r"(r + n), "d"(m)
        : "cc", "memory");
    return carry;
#else
    // Never called here (HasCarryChainRows() is false); the plain row.
    for (std::size_t i = 0; i < n; ++i) {
        const UInt128 t = UInt128{a[i]} * m + r[i] + carry;
        r[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    return carry;
#endif
}

void MultiplyAddTwiceOnCarryChains(uint64_t* words, std::size_t n, uint64_t q, uint64_t& first, uint64_t& second) {
#if BASELORE_CARRY_CHAIN_ROWS
    // The index runs from -n up to 0 in rcx, for jrcxz. The first step's
    // sums ride the carry flag, the second's the overflow flag.
    auto index = -static_cast<std::ptrdiff_t>(n);
    uint64_t low0, high0, low1, high1, low2, high2;
    __asm__ volatile(
        "xor %k[low0], %k[low0]\n\t"  // both flags clear
        "1:\n\t"
        "mulx (%[w],%[i],8), %[low0], %[high0]\n\t"
        "mulx 8(%[w],%[i],8), %[low2], %[high2]\n\t"
        "adcx %[first], %[low0]\n\t"
        "adcx %[high0], %[low2]\n\t"
        "mov %[high2], %[first]\n\t"
        "mulx %[low0], %[low1], %[high1]\n\t"
        "mulx %[low2], %[low0], %[high0]\n\t"
        "adox %[second], %[low1]\n\t"
        "adox %[high1], %[low0]\n\t"
        "mov %[high0], %[second]\n\t"
        "mov %[low1], (%[w],%[i],8)\n\t"
        "mov %[low0], 8(%[w],%[i],8)\n\t"
        "lea 2(%[i]), %[i]\n\t"
        "jrcxz 2f\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        // Each chain's carry into its word above, which it fits.
        "mov $0, %k[low0]\n\t"
        "adcx %[low0], %[first]\n\t"
        "adox %[low0], %[second]\n\t"
        : [first] "+&r"(first), [second] "+&r"(second), [low0] "=&r"(low0), [high0] "=&r"(high0),
          [low1] "=&r"(low1), [high1] "=&r"(high1), [low2] "=&r"(low2), [high2] "=&r"(high2), [i] "+c"(index)
        : [w] "r"(words + n), "d"(q)
        : "cc", "memory");
#else
    // Never called here (HasCarryChainRows() is false).
    (void)words, (void)n, (void)q, (void)first, (void)second;
#endif
}

}  // namespace bigint
