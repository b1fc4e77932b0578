/*
 * Builds two lists of test values, one of big integers and one of int64_t, each on first use, and
 * hands out references to them for the rest of the run. The big integers come from random digits,
 * random limbs and fixed shapes near powers of the radix, and are then doubled by sign. The random
 * parts draw from generators with fixed seeds, so the order of the draws is part of the result: a
 * new draw in the middle changes the random values after it.
 */
#include "tests/engine/operands.h"

#include <limits>
#include <string>

namespace enginetest {

Mpz RandomDigits(std::mt19937_64& generator, int digits) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> leading(1, 9);
    // The first digit is drawn from 1 to 9, since a leading zero would make the number shorter
    // than asked for. With one digit the loop below does not run.
    std::string text(1, static_cast<char>('0' + leading(generator)));
    for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + digit(generator));
    return Mpz(text);
}

Mpz RandomLimbs(std::mt19937_64& generator, int count, int64_t limbBase) {
    const int64_t choices[] = {0, 1, limbBase / 2, limbBase - 2, limbBase - 1};
    // Picks 0 to 4 choose a fixed limb and 5 a random one, so about five limbs in six are values
    // at the edges or the middle of the range.
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<int64_t> anyLimb(0, limbBase - 1);
    Mpz value;
    for (int i = 0; i < count; ++i) {
        const int choice = pick(generator);
        int64_t limb = choice == 5 ? anyLimb(generator) : choices[choice];
        // The first limb drawn ends up on top, so a zero there is replaced by limbBase - 1 to keep
        // the limb count exact.
        if (i == 0 && limb == 0) limb = limbBase - 1;  // most significant first
        // Each step moves the earlier limbs up one place: at radix 100000, limbs 1 and 99999 give
        // 1 * 100000 + 99999 = 199999.
        value = value * Mpz(limbBase) + Mpz(limb);
    }
    return value;
}

namespace {

constexpr int64_t Radix = 100000;

std::vector<Mpz> PositiveOperands() {
    std::mt19937_64 generator(20240611);
    std::vector<Mpz> values;
    for (int digits : {1, 4, 5, 6, 9, 10, 11, 16, 30, 64, 150, 401, 1200, 3000})
        values.push_back(RandomDigits(generator, digits));
    for (int count : {2, 3, 5, 12, 40, 90}) values.push_back(RandomLimbs(generator, count, Radix));
    for (unsigned long digits : {5ul, 10ul, 25ul, 200ul, 1000ul}) {
        values.push_back(Power(10, digits) - Mpz(1));  // a run of 99999 limbs
        values.push_back(Power(10, digits));           // an exact power of the radix
    }
    for (int lowerLimbs : {1, 2, 7, 60}) {
        const Mpz lower = RandomLimbs(generator, lowerLimbs, Radix);
        // The lower part has exactly lowerLimbs limbs, so it is below this power of the radix, and
        // adding it cannot change the top limb placed above it.
        const Mpz shift = Power(Radix, static_cast<unsigned long>(lowerLimbs));
        values.push_back(shift + lower);                       // top limb 1
        values.push_back(Mpz(Radix - 1) * shift + lower);      // top limb 99999
    }
    for (const char* literal : {"1", "2", "3", "7", "99999", "100001", "12345678901",
                                "50000000000000000000", "500000000099999", "1000000000000000",
                                "9999999999", "1234567890123"})
        values.push_back(Mpz(literal));
    return values;
}

std::vector<Mpz> MakeSignedOperands() {
    std::vector<Mpz> values{Mpz(0)};
    for (const Mpz& value : PositiveOperands()) {
        values.push_back(value);
        values.push_back(-value);
    }
    return values;
}

std::vector<int64_t> MakeInt64Operands() {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    std::vector<int64_t> values{0,           1,           -1,          2,           -2,
                                3,           -3,          7,           -7,          10,
                                16,          36,          256,         99998,       99999,
                                -99999,      100000,      -100000,     100001,      2147483647,
                                -2147483647, 2147483648,  -2147483648, 9999999999,  10000000000,
                                -10000000000, Max,        -Max,        Min,         Min + 1};
    // Powers of two, and values either side of 2^63 / 10^15 and 2^63 / 10^10,
    // where a pass can take three or two limbs of radix 100000 at a time.
    for (int64_t v : {4, 8, 64, 1024, 4096, 65536, 1073741824, 9222, 9223, 9224, 922337202, 922337203,
                      922337204}) {
        values.push_back(v);
        values.push_back(-v);
    }
    std::mt19937_64 generator(7);
    for (int bits = 4; bits <= 62; bits += 6) {
        // The shift keeps the top bits of the draw, so the magnitude is below 2^bits. The largest
        // step reached is 58 bits, which leaves room for the sign; signs alternate from one step
        // to the next.
        const auto magnitude = static_cast<int64_t>(generator() >> (64 - bits));
        values.push_back(bits % 4 == 0 ? -magnitude : magnitude);
    }
    return values;
}

}  // namespace

const std::vector<Mpz>& SignedOperands() {
    // The list is built on the first call and kept, so callers can loop over it inside other loops
    // without making the numbers again.
    static const std::vector<Mpz> values = MakeSignedOperands();
    return values;
}

const std::vector<int64_t>& Int64Operands() {
    static const std::vector<int64_t> values = MakeInt64Operands();
    return values;
}

}  // namespace enginetest
