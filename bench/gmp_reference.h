// GMP's conversions, the reference every conversion row is timed against:
// mpz_set_str / mpz_get_str for bases 2 to 36 (GMP writes lower-case letters,
// as our alphabets do) and mpz_import / mpz_export for base 256, most
// significant byte first.
#pragma once

#include <gmp.h>

#include <string>
#include <string_view>

namespace bench {

class GmpInteger {
public:
    GmpInteger() { mpz_init(value_); }
    ~GmpInteger() { mpz_clear(value_); }
    GmpInteger(const GmpInteger&) = delete;
    GmpInteger& operator=(const GmpInteger&) = delete;

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

private:
    mpz_t value_;
};

// The alphabet must be one of the benchmark's own (binary, decimal,
// hexadecimal or the 256 bytes); text holds only its digits.
void GmpRead(GmpInteger& value, const std::string& text, std::string_view alphabet);
std::string GmpWrite(const GmpInteger& value, std::string_view alphabet);

// text read in inAlphabet and written in outAlphabet, as GMP does it.
std::string GmpConvert(const std::string& text, std::string_view inAlphabet, std::string_view outAlphabet);

}  // namespace bench
