// The long-product kernel beside GMP. "LongProduct/<digits>" multiplies two
// random decimal numbers of <digits> digits each as radix-100000 limbs
// (MultiplyRadixLimbs), "DecimalProduct/<digits>" the same as radix-10^9
// limbs (what hex to decimal multiplies in: twelve digits a coefficient up
// to about 19,000 coefficients, nine beyond),
// "WordProduct/<digits>" the same two numbers as 64-bit words
// (MultiplyWords), "mpz_mul/<digits>" is GMP's product of them;
// every kernel row checks its product against GMP's; 10^8 digits only when
// BASELORE_BENCH_HUGE is set (scripts/bench.sh --huge).
// "LongProductThreads/<threads>/<digits>" and "WordProductThreads/..." are
// the same kernel rows with that many worker threads.
// "LongProductMethods/<radix|decimal|words>/<method>/<limbs>" times one method at the
// top level on square products around the thresholds between methods
// (long_product_methods.h, coefficient_convolution.h, word_product.h name
// these rows), "TIntegerProduct/<limbs>" and "TIntegerProduct/kernel/<limbs>"
// TInteger::Multiply beside its kernel path (kernel_product.h), and
// "NumberTransform/<length>" one forward and one inverse transform (the cache
// blocking of transform_kernels.h).
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/gmp_reference.h"
#include "bench/inputs.h"
#include "bench/registration.h"
#include "bench/timing.h"
#include "bigint/tinteger.h"
#include "bigint/kernel_product.h"
#include "bigint/limbs/long_product.h"
#include "bigint/limbs/long_product_methods.h"
#include "bigint/limbs/number_transform.h"
#include "bigint/limbs/page_advice.h"
#include "bigint/limbs/worker_threads.h"

namespace bench {
namespace {

constexpr std::size_t ProductDigits[] = {100000, 1000000, 10000000};
constexpr std::size_t HugeProductDigits = 100000000;
constexpr int ThreadCounts[] = {1, 2, 4, 8};
constexpr uint32_t Radix = 100000;
constexpr int RadixDigits = 5;
constexpr uint32_t DecimalRadix = 1000000000;
constexpr int DecimalRadixDigits = 9;

// The two operands of a row and GMP's product of them, made once per size.
struct ProductInputs {
    std::vector<uint32_t> a, b;                // radix-100000 limbs, least significant first
    std::vector<uint32_t> decimalA, decimalB;  // radix-10^9 limbs, what hex to decimal multiplies in
    GmpInteger x, y, product;
};

// Decimal text as limbs of `digits` digits, least significant first.
std::vector<uint32_t> DecimalLimbs(const std::string& text, int digits = RadixDigits) {
    const auto width = static_cast<std::size_t>(digits);
    std::vector<uint32_t> limbs;
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t begin = end >= width ? end - width : 0;
        limbs.push_back(static_cast<uint32_t>(std::stoul(text.substr(begin, end - begin))));
        end = begin;
    }
    return limbs;
}

std::string LimbsAsDecimal(const std::vector<uint32_t>& limbs, int digits = RadixDigits) {
    std::size_t top = limbs.size();
    while (top > 1 && limbs[top - 1] == 0) --top;
    std::string text = std::to_string(limbs[top - 1]);
    char group[16];
    for (std::size_t i = top - 1; i-- > 0;) {
        std::snprintf(group, sizeof group, "%0*u", digits, limbs[i]);
        text += group;
    }
    return text;
}

const ProductInputs& InputsFor(std::size_t digits) {
    static std::map<std::size_t, ProductInputs> made;
    auto found = made.find(digits);
    if (found != made.end()) return found->second;
    ProductInputs& inputs = made[digits];
    const std::string& first = RandomDigits(Decimal, digits);
    // Another text of the same length: the tail of a longer one, led by a non-zero digit.
    std::string second = RandomDigits(Decimal, digits + 1).substr(1);
    if (second[0] == '0') second[0] = '1';
    inputs.a = DecimalLimbs(first);
    inputs.b = DecimalLimbs(second);
    inputs.decimalA = DecimalLimbs(first, DecimalRadixDigits);
    inputs.decimalB = DecimalLimbs(second, DecimalRadixDigits);
    GmpRead(inputs.x, first, Decimal);
    GmpRead(inputs.y, second, Decimal);
    mpz_mul(inputs.product.get(), inputs.x.get(), inputs.y.get());
    return inputs;
}

std::vector<uint64_t> WordsOf(const GmpInteger& value) {
    const mp_limb_t* limbs = mpz_limbs_read(value.get());
    return {limbs, limbs + mpz_size(value.get())};
}

bool EqualsGmp(const std::vector<uint32_t>& product, const GmpInteger& expected, int digits = RadixDigits) {
    GmpInteger ours;
    GmpRead(ours, LimbsAsDecimal(product, digits), Decimal);
    return mpz_cmp(ours.get(), expected.get()) == 0;
}

// Sets the worker-thread count for one row and back to one after it.
class ThreadsForRow {
public:
    explicit ThreadsForRow(int threads) { bigint::SetWorkerThreads(threads); }
    ~ThreadsForRow() { bigint::SetWorkerThreads(1); }
    ThreadsForRow(const ThreadsForRow&) = delete;
    ThreadsForRow& operator=(const ThreadsForRow&) = delete;
};

Row* Configured(Row* row, std::size_t digits) {
    if (digits >= HugeProductDigits)
        ConfigureFastRow(row, digits);
    else
        ConfigureLinearRow(row);
    return row;
}

// The operands as limbs of one radix: the radix, its digits a limb, and
// where the inputs keep them.
struct RadixForm {
    uint32_t radix;
    int digits;
    std::vector<uint32_t> ProductInputs::*a;
    std::vector<uint32_t> ProductInputs::*b;
};
constexpr RadixForm RadixLimbs{Radix, RadixDigits, &ProductInputs::a, &ProductInputs::b};
constexpr RadixForm DecimalRadixLimbs{DecimalRadix, DecimalRadixDigits, &ProductInputs::decimalA,
                                      &ProductInputs::decimalB};

void RegisterRadixRow(const std::string& name, std::size_t digits, int threads, const RadixForm& form) {
    Configured(benchmark::RegisterBenchmark(name.c_str(), [digits, threads, form](benchmark::State& state) {
        const ThreadsForRow count(threads);
        const ProductInputs& inputs = InputsFor(digits);
        const std::vector<uint32_t>& a = inputs.*form.a;
        const std::vector<uint32_t>& b = inputs.*form.b;
        std::vector<uint32_t> product(a.size() + b.size());
        for (auto _ : state) {
            bigint::MultiplyRadixLimbs(a, b, form.radix, product);
            benchmark::ClobberMemory();
        }
        if (!EqualsGmp(product, inputs.product, form.digits)) state.SkipWithError("product differs from GMP's");
    }), digits);
}

void RegisterKernelRows(const std::string& radixName, const std::string& wordName, std::size_t digits, int threads) {
    RegisterRadixRow(radixName, digits, threads, RadixLimbs);
    Configured(benchmark::RegisterBenchmark(wordName.c_str(), [digits, threads](benchmark::State& state) {
        const ThreadsForRow count(threads);
        const ProductInputs& inputs = InputsFor(digits);
        const std::vector<uint64_t> a = WordsOf(inputs.x), b = WordsOf(inputs.y);
        std::vector<uint64_t> product(a.size() + b.size());
        for (auto _ : state) {
            bigint::MultiplyWords(a, b, product);
            benchmark::ClobberMemory();
        }
        std::vector<uint64_t> expected = WordsOf(inputs.product);
        expected.resize(product.size(), 0);
        if (product != expected) state.SkipWithError("product differs from GMP's");
    }), digits);
}

void RegisterProductRows(std::size_t digits) {
    const std::string size = std::to_string(digits);
    RegisterKernelRows(RowName({"LongProduct", size}), RowName({"WordProduct", size}), digits, 1);
    RegisterRadixRow(RowName({"DecimalProduct", size}), digits, 1, DecimalRadixLimbs);
    Configured(benchmark::RegisterBenchmark(RowName({"mpz_mul", size}).c_str(), [digits](benchmark::State& state) {
        const ProductInputs& inputs = InputsFor(digits);
        GmpInteger product;
        for (auto _ : state) {
            mpz_mul(product.get(), inputs.x.get(), inputs.y.get());
            benchmark::ClobberMemory();
        }
    }), digits);
}

void RegisterThreadRows(std::size_t digits) {
    const std::string size = std::to_string(digits);
    for (const int threads : ThreadCounts) {
        const std::string count = std::to_string(threads);
        RegisterKernelRows(RowName({"LongProductThreads", count, size}), RowName({"WordProductThreads", count, size}),
                           digits, threads);
    }
}

// --- The methods around their thresholds ------------------------------------------

template <typename Limb>
std::vector<Limb> RandomOperand(std::size_t count, uint64_t below, uint64_t seed) {
    std::mt19937_64 generator(seed ^ count);
    std::vector<Limb> limbs(count);
    for (Limb& limb : limbs) limb = static_cast<Limb>(below == 0 ? generator() : generator() % below);
    return limbs;
}

const char* MethodName(bigint::ProductMethod method) {
    switch (method) {
        case bigint::ProductMethod::Schoolbook: return "schoolbook";
        case bigint::ProductMethod::Karatsuba: return "karatsuba";
        case bigint::ProductMethod::Transform: return "transform";
    }
    return "";
}

// Each row checks its product against the kernel's own choice of method at
// that size, itself checked against GMP by the engine tests.
void RegisterMethodRow(bigint::ProductMethod method, std::size_t limbs, bool words, uint32_t radix = Radix) {
    const char* kind = words ? "words" : radix == Radix ? "radix" : "decimal";
    const std::string name = RowName({"LongProductMethods", kind, MethodName(method), std::to_string(limbs)});
    ConfigurePassRow(benchmark::RegisterBenchmark(name.c_str(), [method, limbs, words, radix](benchmark::State& state) {
        if (words) {
            const auto a = RandomOperand<uint64_t>(limbs, 0, 1), b = RandomOperand<uint64_t>(limbs, 0, 2);
            std::vector<uint64_t> product(2 * limbs), expected(2 * limbs);
            for (auto _ : state) {
                bigint::MultiplyWordsBy(method, {a.data(), limbs}, {b.data(), limbs}, product);
                benchmark::ClobberMemory();
            }
            bigint::MultiplyWords({a.data(), limbs}, {b.data(), limbs}, expected);
            if (product != expected) state.SkipWithError("product differs from the kernel's");
            return;
        }
        const auto a = RandomOperand<uint32_t>(limbs, radix, 1), b = RandomOperand<uint32_t>(limbs, radix, 2);
        std::vector<uint32_t> product(2 * limbs), expected(2 * limbs);
        for (auto _ : state) {
            bigint::MultiplyRadixLimbsBy(method, {a.data(), limbs}, {b.data(), limbs}, radix, product);
            benchmark::ClobberMemory();
        }
        bigint::MultiplyRadixLimbs({a.data(), limbs}, {b.data(), limbs}, radix, expected);
        if (product != expected) state.SkipWithError("product differs from the kernel's");
    }));
}

void RegisterMethodRows() {
    using bigint::ProductMethod;
    // Radix 100000 packs two limbs per coefficient.
    for (std::size_t limbs : {32, 48, 64, 80, 96, 128, 160, 192, 256}) {
        RegisterMethodRow(ProductMethod::Schoolbook, limbs, false);
        RegisterMethodRow(ProductMethod::Karatsuba, limbs, false);
        RegisterMethodRow(ProductMethod::Transform, limbs, false);
    }
    // Radix 10^9, what hex to decimal multiplies in, one limb per coefficient.
    for (std::size_t limbs : {32, 48, 64, 80, 96, 128}) {
        RegisterMethodRow(ProductMethod::Karatsuba, limbs, false, DecimalRadix);
        RegisterMethodRow(ProductMethod::Transform, limbs, false, DecimalRadix);
    }
    for (std::size_t words : {8, 12, 16, 20, 24, 32, 40, 48}) {
        RegisterMethodRow(ProductMethod::Schoolbook, words, true);
        RegisterMethodRow(ProductMethod::Karatsuba, words, true);
    }
    for (std::size_t words : {48, 64, 72, 80, 88, 96, 128, 160, 192}) {
        RegisterMethodRow(ProductMethod::Karatsuba, words, true);
        RegisterMethodRow(ProductMethod::Transform, words, true);
    }
}

// TInteger::Multiply as it chooses, beside the kernel path it takes from
// KernelProductLimbs on (the copies to 32-bit limbs included).
void RegisterIntegerRows() {
    for (std::size_t limbs : {8, 16, 24, 32, 40, 48, 64, 96}) {
        const std::string count = std::to_string(limbs);
        ConfigurePassRow(benchmark::RegisterBenchmark(RowName({"TIntegerProduct", count}).c_str(), [limbs](benchmark::State& state) {
            bigint::TInteger x, y;
            x.Sign = y.Sign = 1;
            x.Limbs = RandomLimbs(limbs, Radix);
            y.Limbs = RandomLimbs(limbs + 1, Radix);
            y.Limbs.pop_back();
            bigint::TInteger product;
            for (auto _ : state) {
                product = x;
                product.Multiply(y);
                benchmark::ClobberMemory();
            }
        }));
        ConfigurePassRow(benchmark::RegisterBenchmark(RowName({"TIntegerProduct", "kernel", count}).c_str(), [limbs](benchmark::State& state) {
            const bigint::TDigits x = RandomLimbs(limbs, Radix);
            bigint::TDigits y = RandomLimbs(limbs + 1, Radix);
            y.pop_back();
            bigint::TInteger product;
            for (auto _ : state) {
                product.Limbs = x;
                bigint::MultiplyByKernel(product.Limbs, y, Radix, product.Limbs);
                benchmark::ClobberMemory();
            }
        }));
    }
}

void RegisterTransformRows() {
    std::vector<bigint::TransformLength> shapes;
    for (int levels : {12, 14, 16, 18, 20, 21, 22, 23, 24}) shapes.push_back({std::size_t{1} << levels, levels, false});
    // The three forms about 2 * 10^7 coefficients long, a product of 10^8 digits.
    shapes.push_back({std::size_t{5} << 22, 22, false, true});
    shapes.push_back({std::size_t{3} << 23, 23, true});
    for (const bigint::TransformLength& shape : shapes) {
        const std::string name = RowName({"NumberTransform", std::to_string(shape.length)});
        ConfigurePassRow(benchmark::RegisterBenchmark(name.c_str(), [shape](benchmark::State& state) {
            // On huge pages where the system gives them, as the products' residue arrays are.
            const std::unique_ptr<double[]> array(new double[shape.length]);
            double* residues = array.get();
            bigint::AdviseHugePages(residues, shape.length * sizeof(double));
            std::mt19937_64 generator(shape.length);
            for (std::size_t i = 0; i < shape.length; ++i) residues[i] = static_cast<double>(generator() % 10000000000);
            for (auto _ : state) {
                bigint::ForwardTransform(residues, shape, 0);
                bigint::ScaleResidues(residues, shape.length, bigint::LengthInverse(shape, 0), 0);
                bigint::InverseTransform(residues, shape, 0);
                // Back below p, as the next forward transform's input must be.
                bigint::ScaleResidues(residues, shape.length, 1.0, 0);
                benchmark::ClobberMemory();
            }
        }));
    }
}

}  // namespace

void RegisterLongProductBenchmarks() {
    for (const std::size_t digits : ProductDigits) RegisterProductRows(digits);
    RegisterThreadRows(10000000);
    if (HugeRowsAsked()) {
        RegisterProductRows(HugeProductDigits);
        RegisterThreadRows(HugeProductDigits);
    }
    RegisterMethodRows();
    RegisterIntegerRows();
    RegisterTransformRows();
}

}  // namespace bench
