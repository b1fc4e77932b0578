// A GMP integer with value semantics, the independent oracle of the engine
// tests, and the two bridges between it and TInteger. The bridges read and
// write the fields directly (Horner's rule over the limbs one way, repeated
// division by the radix the other), so they share no code with the engine.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bigint/tinteger.h"

namespace enginetest {

static_assert(sizeof(long) == sizeof(int64_t), "GMP's long must hold an Int64");

class Mpz {
public:
    Mpz() { mpz_init(value_); }
    explicit Mpz(int64_t v) { mpz_init_set_si(value_, v); }
    // Decimal digits with an optional leading "-"; nothing else.
    explicit Mpz(std::string_view decimal);
    Mpz(const Mpz& other) { mpz_init_set(value_, other.value_); }
    Mpz& operator=(const Mpz& other) {
        mpz_set(value_, other.value_);
        return *this;
    }
    ~Mpz() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }
    int Sign() const { return mpz_sgn(value_); }
    std::string ToString() const;

private:
    mpz_t value_;
};

bool operator==(const Mpz& a, const Mpz& b);
Mpz operator-(const Mpz& a);
Mpz operator+(const Mpz& a, const Mpz& b);
Mpz operator-(const Mpz& a, const Mpz& b);
Mpz operator*(const Mpz& a, const Mpz& b);
Mpz Abs(const Mpz& a);
// Quotient truncated toward zero, and the remainder that goes with it (the
// dividend's sign).
Mpz TruncatedQuotient(const Mpz& a, const Mpz& b);
Mpz TruncatedRemainder(const Mpz& a, const Mpz& b);
Mpz Power(int64_t base, unsigned long exponent);

// Sign * sum(Limbs[i] * LimbBase^i), whatever the limbs hold.
Mpz ToMpz(const bigint::TInteger& x);
// The value in normal form at the given radix.
bigint::TInteger FromMpz(const Mpz& value, int32_t limbBase = bigint::DefaultLimbBase);
// Shorthand for literal operands written in decimal.
bigint::TInteger FromDecimal(std::string_view decimal);

// A value short enough to read in a failure message.
std::string Describe(const Mpz& value);

}  // namespace enginetest
