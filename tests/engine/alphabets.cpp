/*
 * Writes and reads numbers in any digit alphabet by letting GMP do the arithmetic, so tests have
 * an answer independent of the engine. Bases up to 36 go through GMP's digit strings, and each
 * character is translated by its position between GMP's digits and the caller's alphabet. Base 256
 * goes through GMP's raw byte export and import instead, highest byte first. The shared alphabets
 * are built once and live until the program ends.
 */
#include "tests/engine/alphabets.h"

#include <cstddef>
#include <stdexcept>

namespace enginetest {
namespace {

constexpr std::string_view GmpDigitChars = "0123456789abcdefghijklmnopqrstuvwxyz";

// Throws on an unknown byte, so a bad test text cannot pass as a number.
std::size_t PositionIn(std::string_view alphabet, char c) {
    const std::size_t position = alphabet.find(c);
    if (position == std::string_view::npos) throw std::invalid_argument("byte not in the alphabet");
    return position;
}

}  // namespace

const std::string& Base256() {
    static const std::string alphabet = [] {
        std::string bytes;
        for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
        return bytes;
    }();
    return alphabet;
}

const std::vector<std::string>& StandardAlphabets() {
    static const std::vector<std::string> alphabets{std::string(Base2),  std::string(Base8),
                                                    std::string(Base10), std::string(Base16),
                                                    std::string(Base36), Base256()};
    return alphabets;
}

// The view points into static storage, so callers may keep it.
std::string_view AlphabetOfBase(int base) {
    constexpr std::string_view lowerCase = "0123456789abcdefghijklmnopqrstuvwxyz";
    return base == 256 ? std::string_view(Base256()) : lowerCase.substr(0, static_cast<std::size_t>(base));
}

std::string GmpDigits(const Mpz& value, std::string_view alphabet) {
    const std::size_t base = alphabet.size();
    std::string digits;
    if (base == 256) {
        std::string bytes(mpz_sizeinbase(value.get(), 256), '\0');
        std::size_t count = 0;
        mpz_export(bytes.data(), &count, 1, 1, 1, 0, value.get());
        bytes.resize(count);
        for (char byte : bytes) digits += alphabet[static_cast<unsigned char>(byte)];
    } else {
        // Two extra bytes leave room for a sign and the terminator. The size may also be one too
        // large, hence the cut at the first null.
        std::string text(mpz_sizeinbase(value.get(), static_cast<int>(base)) + 2, '\0');
        mpz_get_str(text.data(), static_cast<int>(base), value.get());
        text.resize(text.find('\0'));
        for (char c : text) digits += alphabet[PositionIn(GmpDigitChars, c)];
    }
    // Exporting zero yields no bytes, so its single digit is supplied here.
    return digits.empty() ? std::string(1, alphabet[0]) : digits;
}

Mpz GmpValue(std::string_view text, std::string_view alphabet) {
    Mpz value;
    if (text.empty()) return value;
    std::string digits;
    for (char c : text) {
        const std::size_t position = PositionIn(alphabet, c);
        digits += alphabet.size() == 256 ? static_cast<char>(position) : GmpDigitChars[position];
    }
    if (alphabet.size() == 256)
        mpz_import(value.get(), digits.size(), 1, 1, 1, 0, digits.data());
    else
        mpz_set_str(value.get(), digits.c_str(), static_cast<int>(alphabet.size()));
    return value;
}

}  // namespace enginetest
