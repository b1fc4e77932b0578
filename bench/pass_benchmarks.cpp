// The passes the conversions are made of, on one random 100,000-limb number
// in radix 100000, each beside its plain loop ("plain/<row>"). A pass that
// changes its operand gets a fresh copy before every iteration, outside the
// timed region, so every iteration times the same pass over the same limbs.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "bench/inputs.h"
#include "bench/plain_passes.h"
#include "bench/registration.h"
#include "bench/timing.h"
#include "bigint/tinteger.h"

namespace bench {
namespace {

constexpr std::size_t PassLimbs = 100000;
constexpr int64_t Radix = 100000;
// The bases of the window and of the round-trip test.
constexpr int64_t SmallOperands[] = {2, 8, 10, 16, 36, 256};
constexpr int64_t SmallAddend = 7;

const PlainLimbs& SampleLimbs() {
    static const PlainLimbs limbs = RandomLimbs(PassLimbs, Radix);
    return limbs;
}

bigint::TInteger SampleInteger() {
    bigint::TInteger value;
    value.LimbBase = static_cast<int32_t>(Radix);
    value.Sign = 1;
    value.Limbs = SampleLimbs();
    return value;
}

// Times `pass` on a fresh copy of `original` per iteration. The result of the
// last iteration comes back with the pass's scalar (a remainder, or 0).
template <typename Value, typename Pass>
std::pair<Value, int64_t> TimeInPlace(benchmark::State& state, const Value& original, Pass pass) {
    Value working = original;
    int64_t scalar = 0;
    for (auto _ : state) {
        state.PauseTiming();
        working = original;
        state.ResumeTiming();
        scalar = pass(working);
        benchmark::ClobberMemory();
    }
    return {std::move(working), scalar};
}

// One row pair: the engine's pass on a TInteger, and the plain loop on the
// same limbs, whose result the engine's must equal.
template <typename EnginePass, typename PlainPass>
void RegisterPair(const std::string& name, EnginePass enginePass, PlainPass plainPass) {
    auto* ours = benchmark::RegisterBenchmark(name.c_str(), [enginePass, plainPass](benchmark::State& state) {
        const auto [result, scalar] = TimeInPlace(state, SampleInteger(), enginePass);
        PlainLimbs expected = SampleLimbs();
        const int64_t expectedScalar = plainPass(expected);
        if (result.Limbs != expected || scalar != expectedScalar)
            state.SkipWithError("result differs from the plain loop");
    });
    ConfigurePassRow(ours);
    auto* plain = benchmark::RegisterBenchmark(RowName({"plain", name}).c_str(), [plainPass](benchmark::State& state) {
        TimeInPlace(state, SampleLimbs(), plainPass);
    });
    ConfigurePassRow(plain);
}

}  // namespace

void RegisterPassBenchmarks() {
    for (const int64_t divisor : SmallOperands) {
        RegisterPair(
            RowName({"DivModInt64", std::to_string(divisor)}),
            [divisor](bigint::TInteger& value) {
                int64_t remainder = 0;
                value.DivModInt64(divisor, remainder);
                return remainder;
            },
            [divisor](PlainLimbs& limbs) { return PlainDivide(limbs, divisor, Radix); });
    }
    for (const int64_t factor : SmallOperands) {
        RegisterPair(
            RowName({"MultiplyInt64", std::to_string(factor)}),
            [factor](bigint::TInteger& value) {
                value.MultiplyInt64(factor);
                return int64_t{0};
            },
            [factor](PlainLimbs& limbs) {
                PlainMultiply(limbs, factor, Radix);
                return int64_t{0};
            });
    }
    RegisterPair(
        RowName({"AddInt64", std::to_string(SmallAddend)}),
        [](bigint::TInteger& value) {
            value.AddInt64(SmallAddend);
            return int64_t{0};
        },
        [](PlainLimbs& limbs) {
            PlainAdd(limbs, SmallAddend, Radix);
            return int64_t{0};
        });
    // Assign copies the sample into a target that already holds a number of
    // the same length, as the conversions' working integers do on every digit.
    RegisterPair(
        "Assign",
        [](bigint::TInteger& target) {
            static const bigint::TInteger source = SampleInteger();
            target.Assign(source);
            return int64_t{0};
        },
        [](PlainLimbs& target) {
            static const PlainLimbs& source = SampleLimbs();
            PlainCopy(target, source);
            return int64_t{0};
        });
}

}  // namespace bench
