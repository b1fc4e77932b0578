/*
 * Gives the tests GMP arithmetic in which each operator writes to a fresh result and leaves its
 * operands as they were. Operands are built as Mpz and turned into engine integers by FromMpz, and
 * ToMpz turns an engine integer back into a value GMP can compare. Describe shortens values for
 * failure messages.
 */
#include "tests/engine/gmp_value.h"

#include <cstddef>
#include <stdexcept>

namespace enginetest {

Mpz::Mpz(std::string_view decimal) {
    mpz_init(value_);
    // The copy supplies the terminating null that mpz_set_str needs and a string_view may lack.
    if (mpz_set_str(value_, std::string(decimal).c_str(), 10) != 0)
        throw std::invalid_argument("not a decimal literal: " + std::string(decimal));
}

std::string Mpz::ToString() const {
    // Two extra bytes hold a minus sign and the terminator. The size estimate can be one digit too
    // high, so the text is then cut at the first null.
    std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value_);
    text.resize(text.find('\0'));
    return text;
}

bool operator==(const Mpz& a, const Mpz& b) { return mpz_cmp(a.get(), b.get()) == 0; }

Mpz operator-(const Mpz& a) {
    Mpz result;
    mpz_neg(result.get(), a.get());
    return result;
}

Mpz operator+(const Mpz& a, const Mpz& b) {
    Mpz result;
    mpz_add(result.get(), a.get(), b.get());
    return result;
}

Mpz operator-(const Mpz& a, const Mpz& b) {
    Mpz result;
    mpz_sub(result.get(), a.get(), b.get());
    return result;
}

Mpz operator*(const Mpz& a, const Mpz& b) {
    Mpz result;
    mpz_mul(result.get(), a.get(), b.get());
    return result;
}

Mpz Abs(const Mpz& a) {
    Mpz result;
    mpz_abs(result.get(), a.get());
    return result;
}

Mpz TruncatedQuotient(const Mpz& a, const Mpz& b) {
    Mpz result;
    mpz_tdiv_q(result.get(), a.get(), b.get());
    return result;
}

Mpz TruncatedRemainder(const Mpz& a, const Mpz& b) {
    Mpz result;
    mpz_tdiv_r(result.get(), a.get(), b.get());
    return result;
}

Mpz Power(int64_t base, unsigned long exponent) {
    Mpz result(base);
    mpz_pow_ui(result.get(), result.get(), exponent);
    return result;
}

Mpz ToMpz(const bigint::TInteger& x) {
    Mpz value;
    for (auto limb = x.Limbs.rbegin(); limb != x.Limbs.rend(); ++limb) {
        mpz_mul_si(value.get(), value.get(), x.LimbBase);
        mpz_add(value.get(), value.get(), Mpz(*limb).get());
    }
    // A Sign of 0 makes the value zero whatever the limbs hold.
    mpz_mul_si(value.get(), value.get(), x.Sign);
    return value;
}

bigint::TInteger FromMpz(const Mpz& value, int32_t limbBase) {
    bigint::TInteger x;
    x.LimbBase = limbBase;
    x.Limbs.clear();
    Mpz rest = Abs(value);
    // Limbs come out lowest first: 200003 at radix 100000 gives {3, 2}.
    while (rest.Sign() != 0)
        x.Limbs.push_back(static_cast<int64_t>(
            mpz_tdiv_q_ui(rest.get(), rest.get(), static_cast<unsigned long>(limbBase))));
    // Zero is stored as one limb 0 with Sign 0, not as an empty array.
    if (x.Limbs.empty()) x.Limbs.push_back(0);
    // The sign comes from the original value, since the loop has reduced rest to zero.
    x.Sign = value.Sign();
    return x;
}

bigint::TInteger FromDecimal(std::string_view decimal) { return FromMpz(Mpz(decimal)); }

std::string Describe(const Mpz& value) {
    constexpr std::size_t Shown = 48;
    std::string text = value.ToString();
    if (text.size() <= Shown) return text;
    return text.substr(0, 24) + "..." + text.substr(text.size() - 16) + " (" +
           std::to_string(text.size()) + " chars)";
}

}  // namespace enginetest
