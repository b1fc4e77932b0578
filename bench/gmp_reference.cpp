#include "bench/gmp_reference.h"

#include <cstddef>

namespace bench {
namespace {

constexpr std::size_t ByteBase = 256;

// mpz_import / mpz_export arguments for a string of bytes, most significant
// first: one-byte words, big-endian order, no nail bits.
constexpr int MostSignificantFirst = 1;
constexpr std::size_t WordSize = 1;
constexpr int WordEndian = 1;
constexpr std::size_t Nails = 0;

int GmpBase(std::string_view alphabet) { return static_cast<int>(alphabet.size()); }

}  // namespace

void GmpRead(GmpInteger& value, const std::string& text, std::string_view alphabet) {
    if (alphabet.size() == ByteBase) {
        mpz_import(value.get(), text.size(), MostSignificantFirst, WordSize, WordEndian, Nails, text.data());
        return;
    }
    mpz_set_str(value.get(), text.c_str(), GmpBase(alphabet));
}

std::string GmpWrite(const GmpInteger& value, std::string_view alphabet) {
    std::string text;
    if (alphabet.size() == ByteBase) {
        text.resize((mpz_sizeinbase(value.get(), 2) + 7) / 8);
        std::size_t written = 0;
        mpz_export(text.data(), &written, MostSignificantFirst, WordSize, WordEndian, Nails, value.get());
        text.resize(written);
        return text;
    }
    // mpz_sizeinbase may overstate by one; the terminating NUL needs one more.
    text.resize(mpz_sizeinbase(value.get(), GmpBase(alphabet)) + 2);
    mpz_get_str(text.data(), GmpBase(alphabet), value.get());
    text.resize(text.find('\0'));
    return text;
}

std::string GmpConvert(const std::string& text, std::string_view inAlphabet, std::string_view outAlphabet) {
    GmpInteger value;
    GmpRead(value, text, inAlphabet);
    return GmpWrite(value, outAlphabet);
}

}  // namespace bench
