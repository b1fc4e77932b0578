#include "gmp_text.h"

#include <gmp.h>

#include <memory>

namespace apptest {
namespace {

struct TMpz {
    mpz_t value;
    TMpz() { mpz_init(value); }
    ~TMpz() { mpz_clear(value); }
    TMpz(const TMpz&) = delete;
    TMpz& operator=(const TMpz&) = delete;
};

}  // namespace

std::string GmpInBase(const std::string& decimal, int base) {
    TMpz number;
    mpz_set_str(number.value, decimal.c_str(), 10);
    if (base == 256) {
        if (mpz_sgn(number.value) == 0) return std::string(1, '\0');
        std::string bytes((mpz_sizeinbase(number.value, 2) + 7) / 8, '\0');
        size_t written = 0;
        mpz_export(bytes.data(), &written, 1, 1, 1, 0, number.value);
        bytes.resize(written);
        return bytes;
    }
    std::unique_ptr<char, void (*)(void*)> text(mpz_get_str(nullptr, base, number.value), free);
    return std::string(text.get());
}

std::string GmpDecimalOfBytes(const std::string& bytes) {
    TMpz number;
    mpz_import(number.value, bytes.size(), 1, 1, 1, 0, bytes.data());
    std::unique_ptr<char, void (*)(void*)> text(mpz_get_str(nullptr, 10, number.value), free);
    return std::string(text.get());
}

}  // namespace apptest
