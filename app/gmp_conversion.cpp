/*
 * Converts digit text from one base to another by way of a single GMP integer: the text is read
 * into it, then written out in the other base. Base 256 passes as raw bytes, the other bases as
 * GMP's digit strings. Both bases are checked before the integer exists, and its destructor frees
 * it when reading throws.
 */
#include "app/gmp_conversion.h"

#include <gmp.h>

#include <stdexcept>

namespace app {
namespace {

constexpr int ByteBase = 256;

bool IsWindowBase(int base) {
    return base == 2 || base == 8 || base == 10 || base == 16 || base == ByteBase;
}

// An mpz_t for the length of a scope.
class TGmpInteger {
public:
    TGmpInteger() { mpz_init(value_); }
    ~TGmpInteger() { mpz_clear(value_); }
    TGmpInteger(const TGmpInteger&) = delete;
    TGmpInteger& operator=(const TGmpInteger&) = delete;
    mpz_ptr get() { return value_; }

private:
    mpz_t value_;
};

void Read(mpz_ptr value, std::string_view text, int base) {
    if (text.empty()) throw std::invalid_argument("GMP conversion of an empty text");
    if (base == ByteBase) {
        // One-byte words, most significant first: the bytes 1, 0 read as 256.
        mpz_import(value, text.size(), 1, 1, 0, 0, text.data());
        return;
    }
    // mpz_set_str wants a terminated string.
    const std::string terminated(text);
    if (mpz_set_str(value, terminated.c_str(), base) != 0)
        throw std::invalid_argument("GMP cannot read the text in base " + std::to_string(base));
}

std::string Write(mpz_srcptr value, int base) {
    if (base == ByteBase) {
        // mpz_export writes no bytes for zero, so the single zero digit is made here.
        if (mpz_sgn(value) == 0) return std::string(1, '\0');
        // Bits rounded up to whole bytes: 256 has 9 bits, and (9 + 7) / 8 gives 2.
        std::string bytes((mpz_sizeinbase(value, 2) + 7) / 8, '\0');
        size_t written = 0;
        mpz_export(bytes.data(), &written, 1, 1, 0, 0, value);
        bytes.resize(written);
        return bytes;
    }
    // mpz_sizeinbase may be one above the digit count, and the text needs a
    // terminator.
    std::string text(mpz_sizeinbase(value, base) + 2, '\0');
    mpz_get_str(text.data(), base, value);
    text.resize(text.find('\0'));
    return text;
}

}  // namespace

std::string GmpConvert(std::string_view text, int inBase, int outBase) {
    if (!IsWindowBase(inBase) || !IsWindowBase(outBase))
        throw std::invalid_argument("GMP conversion between bases outside the window's");
    TGmpInteger value;
    Read(value.get(), text, inBase);
    return Write(value.get(), outBase);
}

}  // namespace app
