// Differential fuzzing of TInteger's arithmetic against GMP.
//
// An input is a settings byte (radix, lanes on or off), two operands and an
// Int64 (fuzz_input.h reads it; a short input is padded with zero bytes). An
// operand is up to four segments of decimal digits (digits taken from the
// input, runs of 9 or of 0, or pseudo-random digits from a seed byte), plus a
// small offset and a sign: a few bytes make values of thousands of digits on
// either side of a radix power. The Int64 is a landmark (the Int64 extremes,
// the radix, the lane limits), or one, two or eight bytes. Every operation
// runs on copies of the operands and must give GMP's value in normal form,
// leave its arguments alone and give back every scratch entry it took. Cost
// per input: a few products and divisions of at most MaxOperandLimbs limbs.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "bigint/limbs/lanes.h"
#include "bigint/tinteger.h"
#include "tests/engine/checks.h"
#include "tests/engine/gmp_value.h"
#include "tests/fuzz/fuzz_harness.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using bigint::TInteger;
using enginetest::Matches;
using enginetest::Mpz;
using fuzz::Require;
using fuzz::RunBalanced;

// 600 limbs (3000 digits at radix 100000) keep the quadratic products and
// divisions within milliseconds per input under the sanitizers, at every
// radix. A run is short (up to 64 digits) unless its kind byte asks for a
// long one.
constexpr std::size_t MaxOperandLimbs = 600;
constexpr std::size_t MaxShortRun = 64;
constexpr std::size_t MaxLongRun = 1500;

constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();

constexpr int64_t Int64Landmarks[] = {
    0, 1, -1, 2, -2, 3, 7, 10, -10, 16, 36, 256, -256, 99999, 100000, 100001, -99999, -100000,
    21474, 21475, 30000, 30001, 2147483647, 2147483648, -2147483647, -2147483648, 4294967296,
    10000000000, 999999999999999, 1000000000000000, 1000000000000000000, -1000000000000000000,
    Int64Max, Int64Max - 1, Int64Min, Int64Min + 1,
};

// Kind byte: bits 0-1 the segment (digits from the input, a run of 9, a run
// of 0, pseudo-random digits). Digits from the input: bits 2-6 their number
// less one, then one input byte per digit. A run: bit 7 set for a long one
// (two length bytes) or clear for a short one (one length byte); the kind
// byte also seeds the pseudo-random digits.
std::string DecodeDigits(fuzz::FuzzInput& input, uint8_t header) {
    std::string digits = "0";
    const int segments = 1 + (header >> 1) % 4;
    for (int segment = 0; segment < segments; ++segment) {
        const uint8_t kind = input.Byte();
        if (kind % 4 == 0) {
            for (const char byte : input.Bytes(1 + (kind >> 2 & 31)))
                digits += static_cast<char>('0' + static_cast<unsigned char>(byte) % 10);
            continue;
        }
        const std::size_t run = kind & 0x80 ? 1 + input.Word() % MaxLongRun : 1 + input.Byte() % MaxShortRun;
        if (kind % 4 == 1) {
            digits.append(run, '9');
        } else if (kind % 4 == 2) {
            digits.append(run, '0');
        } else {
            std::minstd_rand generator(kind);
            for (std::size_t i = 0; i < run; ++i) digits += static_cast<char>('0' + generator() % 10);
        }
    }
    const std::size_t maxDigits = MaxOperandLimbs * static_cast<std::size_t>(bigint::DefaultLimbDigits);
    if (digits.size() > maxDigits) digits.resize(maxDigits);
    return digits;
}

// Header byte: bit 0 the sign, bits 1-2 the number of segments less one,
// bits 3-5 the offset plus 3.
Mpz DecodeOperand(fuzz::FuzzInput& input) {
    const uint8_t header = input.Byte();
    const Mpz magnitude = Mpz(DecodeDigits(input, header)) + Mpz(((header >> 3) & 7) - 3);
    return header & 1 ? -magnitude : magnitude;
}

int64_t DecodeInt64(fuzz::FuzzInput& input) {
    constexpr std::size_t Landmarks = sizeof(Int64Landmarks) / sizeof(Int64Landmarks[0]);
    switch (input.Byte() % 4) {
        case 0: return Int64Landmarks[input.Byte() % Landmarks];
        case 1: return static_cast<int8_t>(input.Byte());
        case 2: return static_cast<int16_t>(input.Word());
        default: return static_cast<int64_t>(input.Bits64());
    }
}

struct Operands {
    Mpz a;
    Mpz b;
    int64_t v = 0;
};

int Order(int comparison) { return (comparison > 0) - (comparison < 0); }

Mpz WithSign(int sign, const Mpz& magnitude) { return sign < 0 ? -magnitude : sign == 0 ? Mpz() : magnitude; }

// The engine's division: truncated, and a zero divisor changes nothing
// (the remainder is then zero).
Mpz Quotient(const Mpz& a, const Mpz& b) { return b.Sign() == 0 ? a : enginetest::TruncatedQuotient(a, b); }
Mpz Remainder(const Mpz& a, const Mpz& b) { return b.Sign() == 0 ? Mpz() : enginetest::TruncatedRemainder(a, b); }

// receiver := op(copy of a, copy of b); the argument must come out unchanged.
template <typename Operation>
void CheckBinary(const char* operation, const Operands& o, const Mpz& expected, Operation&& op) {
    TInteger receiver = enginetest::FromMpz(o.a);
    TInteger argument = enginetest::FromMpz(o.b);
    RunBalanced(operation, [&] { op(receiver, argument); });
    Require(Matches(receiver, expected), operation);
    if (auto unchanged = Matches(argument, o.b); !unchanged)
        fuzz::Finding(std::string(operation) + " changed its argument", unchanged.message());
}

template <typename Operation>
void CheckUnary(const char* operation, const Mpz& a, const Mpz& expected, Operation&& op) {
    TInteger receiver = enginetest::FromMpz(a);
    RunBalanced(operation, [&] { op(receiver); });
    Require(Matches(receiver, expected), operation);
}

void CheckAdditions(const Operands& o) {
    CheckBinary("Add", o, o.a + o.b, [](TInteger& x, const TInteger& y) { x.Add(y); });
    CheckUnary("Add of itself", o.a, o.a + o.a, [](TInteger& x) { x.Add(x); });
    CheckBinary("Add of the negated value", o, o.a - o.b, [](TInteger& x, const TInteger& y) {
        TInteger negated = y;
        negated.Sign = -negated.Sign;
        x.Add(negated);
    });
    const int magnitudeOrder = mpz_cmpabs(o.a.get(), o.b.get());
    const Mpz difference = enginetest::Abs(o.a) - enginetest::Abs(o.b);
    const Mpz subtracted = magnitudeOrder >= 0 ? WithSign(o.a.Sign(), difference) : WithSign(o.b.Sign(), -difference);
    CheckBinary("SubtractMagnitude", o, subtracted, [](TInteger& x, const TInteger& y) { x.SubtractMagnitude(y); });
    CheckUnary("SubtractMagnitude of itself", o.a, Mpz(), [](TInteger& x) { x.SubtractMagnitude(x); });
    const Mpz sum = enginetest::Abs(o.a) + enginetest::Abs(o.b);
    CheckBinary("AddMagnitude", o, WithSign(o.a.Sign() != 0 ? o.a.Sign() : o.b.Sign(), sum),
                [](TInteger& x, const TInteger& y) { x.AddMagnitude(y); });
    CheckUnary("AddMagnitude of itself", o.a, o.a + o.a, [](TInteger& x) { x.AddMagnitude(x); });
}

void CheckProducts(const Operands& o) {
    CheckBinary("Multiply", o, o.a * o.b, [](TInteger& x, const TInteger& y) { x.Multiply(y); });
    CheckUnary("Multiply by itself", o.a, o.a * o.a, [](TInteger& x) { x.Multiply(x); });
    CheckUnary("MultiplyInt64", o.a, o.a * Mpz(o.v), [&](TInteger& x) { x.MultiplyInt64(o.v); });
    CheckUnary("AddInt64", o.a, o.a + Mpz(o.v), [&](TInteger& x) { x.AddInt64(o.v); });
}

void CheckDivisions(const Operands& o) {
    const Mpz quotient = Quotient(o.a, o.b);
    const Mpz remainder = Remainder(o.a, o.b);
    CheckBinary("DivMod", o, quotient, [&](TInteger& x, const TInteger& y) {
        TInteger r(12345);
        x.DivMod(y, r);
        Require(Matches(r, remainder), "DivMod remainder");
    });
    CheckBinary("DivMod into the receiver", o, remainder, [](TInteger& x, const TInteger& y) { x.DivMod(y, x); });
    CheckBinary("DivMod by the remainder object", o, quotient, [&](TInteger& x, const TInteger& y) {
        TInteger r = y;
        x.DivMod(r, r);
        Require(Matches(r, remainder), "DivMod by the remainder object, remainder");
    });
    CheckUnary("DivMod by itself", o.a, Quotient(o.a, o.a), [](TInteger& x) {
        TInteger r(12345);
        x.DivMod(x, r);
        Require(Matches(r, Mpz()), "DivMod by itself, remainder");
    });
    CheckBinary("Divide", o, quotient, [](TInteger& x, const TInteger& y) { x.Divide(y); });
    CheckBinary("Modulo", o, remainder, [](TInteger& x, const TInteger& y) { x.Modulo(y); });
    CheckUnary("Divide by itself", o.a, Quotient(o.a, o.a), [](TInteger& x) { x.Divide(x); });
    CheckUnary("Modulo by itself", o.a, Mpz(), [](TInteger& x) { x.Modulo(x); });
}

void CheckInt64Divisions(const Operands& o) {
    const Mpz d(o.v);
    const Mpz quotient = Quotient(o.a, d);
    const Mpz remainder = Remainder(o.a, d);
    CheckUnary("DivModInt64", o.a, quotient, [&](TInteger& x) {
        int64_t r = 12345;
        x.DivModInt64(o.v, r);
        if (!(Mpz(r) == remainder)) fuzz::Finding("DivModInt64", "remainder " + std::to_string(r));
    });
    CheckUnary("DivideInt64", o.a, quotient, [&](TInteger& x) { x.DivideInt64(o.v); });
    CheckUnary("ModuloInt64", o.a, remainder, [&](TInteger& x) { x.ModuloInt64(o.v); });
    CheckUnary("Halve", o.a, Quotient(o.a, Mpz(2)), [](TInteger& x) { x.Halve(); });
}

void CheckInt64Values(const Operands& o) {
    CheckUnary("ToInt64", o.a, o.a, [&](TInteger& x) {
        const bool fits = mpz_cmpabs(o.a.get(), Mpz(Int64Max).get()) <= 0;
        int64_t value = 12345;
        const bool converted = x.ToInt64(value);
        if (converted != fits) fuzz::Finding("ToInt64", converted ? "true out of range" : "false in range");
        if (!(Mpz(value) == (fits ? o.a : Mpz(12345)))) fuzz::Finding("ToInt64", "value " + std::to_string(value));
    });
    CheckUnary("AssignInt64", o.a, Mpz(o.v), [&](TInteger& x) { x.AssignInt64(o.v); });
}

void CheckComparisons(const Operands& o) {
    const int magnitudeOrder = Order(mpz_cmpabs(o.a.get(), o.b.get()));
    CheckBinary("CompareMagnitude", o, o.a, [&](TInteger& x, const TInteger& y) {
        const int32_t order = x.CompareMagnitude(y);
        if (order != magnitudeOrder) fuzz::Finding("CompareMagnitude", "gave " + std::to_string(order));
    });
    const int valueOrder = Order(mpz_cmp(o.a.get(), Mpz(o.v).get()));
    CheckUnary("CompareInt64", o.a, o.a, [&](TInteger& x) {
        const int32_t order = x.CompareInt64(o.v);
        if (order != valueOrder) fuzz::Finding("CompareInt64", "gave " + std::to_string(order));
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::StartEngine();
    fuzz::FuzzInput input(data, size);
    const uint8_t settings = input.Byte();
    fuzz::UseRadixFor(settings);  // every operand below is made at this radix
    fuzz::UseLanesFor(settings);
    Operands o;
    o.a = DecodeOperand(input);
    o.b = DecodeOperand(input);
    o.v = DecodeInt64(input);
    fuzz::SetContext([&o] {
        return "radix " + std::to_string(bigint::DefaultLimbBase) + (bigint::LanesAvailable() ? "" : ", lanes off") +
               "\na = " + o.a.ToString() +
               "\nb = " + o.b.ToString() + "\nv = " + std::to_string(o.v);
    });
    CheckAdditions(o);
    CheckProducts(o);
    CheckDivisions(o);
    CheckInt64Divisions(o);
    CheckInt64Values(o);
    CheckComparisons(o);
    fuzz::SetContext({});
    return 0;
}
