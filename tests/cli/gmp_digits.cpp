// Base conversion by mpz_set_str / mpz_get_str, and mpz_import / mpz_export
// for raw bytes.
#include "tests/cli/gmp_digits.h"

#include <cstdlib>
#include <memory>

namespace clitest {
namespace {

constexpr int RawBase = 256;

struct Mpz {
    mpz_t value;
    Mpz() { mpz_init(value); }
    ~Mpz() { mpz_clear(value); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
};

}  // namespace

std::string GmpDigits(mpz_srcptr value, int base) {
    if (base != RawBase) {
        std::unique_ptr<char, void (*)(void*)> text(mpz_get_str(nullptr, base, value), std::free);
        return text.get();
    }
    if (mpz_sgn(value) == 0) return std::string(1, '\0');
    std::string bytes((mpz_sizeinbase(value, 2) + 7) / 8, '\0');
    size_t written = 0;
    mpz_export(bytes.data(), &written, 1, 1, 1, 0, value);
    bytes.resize(written);
    return bytes;
}

std::string GmpConvert(std::string_view digits, int from, int to) {
    Mpz number;
    if (from == RawBase)
        mpz_import(number.value, digits.size(), 1, 1, 1, 0, digits.data());
    else
        mpz_set_str(number.value, std::string(digits).c_str(), from);
    return GmpDigits(number.value, to);
}

}  // namespace clitest
