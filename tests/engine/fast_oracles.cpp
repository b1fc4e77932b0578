// GMP's answers, and base 255 by GMP's one-word arithmetic.
#include "tests/engine/fast_oracles.h"

#include <algorithm>

namespace enginetest {
namespace {

// Base 255 in groups of eight digits (255^8 < 2^64), by GMP's one-word
// multiplication and division; every other alphabet here has at most 36
// distinct bytes or is the 256 bytes, which GMP reads and writes itself.
constexpr unsigned long GroupOf255 = 17878103347812890625ul;  // 255^8
static_assert(GroupOf255 == 255ul * 255 * 255 * 255 * 255 * 255 * 255 * 255);

}  // namespace

const std::string& Base255() {
    // Built once and kept for the whole run, so references and string views into it stay valid.
    static const std::string alphabet = Base256().substr(0, 255);
    return alphabet;
}

const std::vector<std::string>& AllAlphabets() {
    static const std::vector<std::string> alphabets = [] {
        std::vector<std::string> all = StandardAlphabets();
        // The string constructor taking a string_view is explicit, so these constants need
        // emplace_back where push_back would not compile.
        all.emplace_back(Base3);
        all.push_back(Base255());
        all.emplace_back(ReversedDecimal);
        return all;
    }();
    return alphabets;
}

// Base 255 digits come out lowest first, eight per division, and are reversed at the end. The top
// group is padded with zero digits, which are stripped: 256 first gives 1, 1 and six zeros, then
// just 1, 1.
std::string OracleDigits(const Mpz& value, std::string_view alphabet) {
    if (alphabet.size() != 255) return GmpDigits(value, alphabet);
    Mpz rest = value;
    std::string digits;
    while (rest.Sign() != 0) {
        unsigned long group = mpz_tdiv_q_ui(rest.get(), rest.get(), GroupOf255);
        for (int i = 0; i < 8; ++i, group /= 255) digits += alphabet[group % 255];
    }
    while (digits.size() > 1 && digits.back() == alphabet[0]) digits.pop_back();
    // Zero never enters the division loop, so its single digit is added here.
    if (digits.empty()) digits += alphabet[0];
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// For base 255 each byte's own value is taken as its digit, which needs an alphabet in byte order.
Mpz OracleValue(std::string_view text, std::string_view alphabet) {
    if (alphabet.size() != 255) return GmpValue(text, alphabet);
    Mpz value;
    for (std::size_t begin = 0; begin < text.size(); begin += 8) {
        const std::size_t end = std::min(text.size(), begin + 8);
        unsigned long group = 0;
        unsigned long weight = 1;
        for (std::size_t i = begin; i < end; ++i, weight *= 255)
            group = group * 255 + static_cast<unsigned char>(text[i]);
        // The weight is 255 to the number of bytes in this group, so a short last group shifts
        // correctly: ten bytes use 255^8, then 255^2 = 65025.
        mpz_mul_ui(value.get(), value.get(), weight);
        mpz_add_ui(value.get(), value.get(), group);
    }
    return value;
}

std::string RandomText(std::mt19937_64& generator, std::string_view alphabet, std::size_t length) {
    std::uniform_int_distribution<std::size_t> digit(0, alphabet.size() - 1);
    // Starting at 1 keeps the zero digit off the front; the alphabet therefore needs at least two
    // bytes.
    std::uniform_int_distribution<std::size_t> leading(1, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[i == 0 ? leading(generator) : digit(generator)];
    return text;
}

}  // namespace enginetest
