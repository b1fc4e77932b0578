// Products of long limb arrays, schoolbook: the plain form that faster
// methods must agree with.
#include "bigint/limbs/long_product.h"

#include <algorithm>
#include <vector>

namespace bigint {
namespace {

__extension__ typedef unsigned __int128 Wide;

}  // namespace

void MultiplyRadixLimbs(const uint32_t* a, std::size_t na, const uint32_t* b, std::size_t nb,
                        uint32_t radix, uint32_t* product) {
    std::fill(product, product + na + nb, 0u);
    for (std::size_t i = 0; i < na; ++i) {
        uint64_t carry = 0;
        for (std::size_t j = 0; j < nb; ++j) {
            // (R - 1)^2 + 2 (R - 1) < 2^64 for R < 2^32.
            const uint64_t t = uint64_t{a[i]} * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint32_t>(t % radix);
            carry = t / radix;
        }
        product[i + nb] = static_cast<uint32_t>(carry);
    }
}

void MultiplyWords(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb,
                   uint64_t* product) {
    std::fill(product, product + na + nb, uint64_t{0});
    for (std::size_t i = 0; i < na; ++i) {
        uint64_t carry = 0;
        for (std::size_t j = 0; j < nb; ++j) {
            const Wide t = Wide{a[i]} * b[j] + product[i + j] + carry;
            product[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        product[i + nb] = carry;
    }
}

struct RadixFactor::State {
    std::vector<uint32_t> factor;
    uint32_t radix;
};

RadixFactor::RadixFactor(const uint32_t* factor, std::size_t count, uint32_t radix, std::size_t)
    : state_(std::make_unique<State>(State{{factor, factor + count}, radix})) {}
RadixFactor::~RadixFactor() = default;
RadixFactor::RadixFactor(RadixFactor&&) noexcept = default;
RadixFactor& RadixFactor::operator=(RadixFactor&&) noexcept = default;
std::size_t RadixFactor::Count() const { return state_->factor.size(); }
void RadixFactor::Multiply(const uint32_t* a, std::size_t na, uint32_t* product) const {
    MultiplyRadixLimbs(a, na, state_->factor.data(), state_->factor.size(), state_->radix, product);
}

struct WordFactor::State {
    std::vector<uint64_t> factor;
};

WordFactor::WordFactor(const uint64_t* factor, std::size_t count, std::size_t)
    : state_(std::make_unique<State>(State{{factor, factor + count}})) {}
WordFactor::~WordFactor() = default;
WordFactor::WordFactor(WordFactor&&) noexcept = default;
WordFactor& WordFactor::operator=(WordFactor&&) noexcept = default;
std::size_t WordFactor::Count() const { return state_->factor.size(); }
void WordFactor::Multiply(const uint64_t* a, std::size_t na, uint64_t* product) const {
    MultiplyWords(a, na, state_->factor.data(), state_->factor.size(), product);
}

}  // namespace bigint
