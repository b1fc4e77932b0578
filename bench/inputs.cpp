// Inputs come from a 64-bit Mersenne Twister with a fixed seed, reduced
// modulo the base (the bias is irrelevant here and keeps the numbers the same
// with every standard library). Texts are made once and kept.
#include "bench/inputs.h"

#include <map>
#include <random>
#include <utility>

namespace bench {
namespace {

constexpr uint64_t Seed = 20240601;

uint64_t Draw(std::mt19937_64& generator, uint64_t below) { return generator() % below; }

}  // namespace

const std::string& Bytes() {
    static const std::string alphabet = [] {
        std::string bytes(256, '\0');
        for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i);
        return bytes;
    }();
    return alphabet;
}

const std::string& RandomDigits(std::string_view alphabet, std::size_t length) {
    static std::map<std::pair<std::string, std::size_t>, std::string> made;
    auto key = std::make_pair(std::string(alphabet), length);
    auto found = made.find(key);
    if (found != made.end()) return found->second;
    std::mt19937_64 generator(Seed ^ (alphabet.size() * 1000003) ^ length);
    const uint64_t base = alphabet.size();
    std::string text(length, alphabet[0]);
    for (std::size_t i = 0; i < length; ++i) {
        const uint64_t digit = i == 0 ? 1 + Draw(generator, base - 1) : Draw(generator, base);
        text[i] = alphabet[digit];
    }
    return made.emplace(std::move(key), std::move(text)).first->second;
}

std::vector<int64_t> RandomLimbs(std::size_t count, int64_t radix) {
    std::mt19937_64 generator(Seed ^ count ^ (static_cast<uint64_t>(radix) << 20));
    const auto below = static_cast<uint64_t>(radix);
    std::vector<int64_t> limbs(count);
    for (int64_t& limb : limbs) limb = static_cast<int64_t>(Draw(generator, below));
    limbs.back() = static_cast<int64_t>(1 + Draw(generator, below - 1));
    return limbs;
}

}  // namespace bench
