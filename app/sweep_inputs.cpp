// The generator is std::mt19937_64, whose output the standard fixes, keyed
// by the seed and the size through std::seed_seq (also fixed), so each size
// has its own number whatever sizes come before it. A digit is the
// generator's word modulo the base: the bias is below 2^-56 for every base
// of the window.
#include "app/sweep_inputs.h"

#include <cmath>
#include <random>

namespace app {
namespace {

// The last planned size may stop this far short of `to` before `to` is
// added as a point of its own.
constexpr double LastSizeSlack = 1.01;

uint32_t Low(uint64_t value) { return static_cast<uint32_t>(value); }
uint32_t High(uint64_t value) { return static_cast<uint32_t>(value >> 32); }

}  // namespace

std::vector<int64_t> SweepSizes(int64_t from, int64_t to, int perDecade) {
    std::vector<int64_t> sizes;
    if (from < 1 || to < from || perDecade < 1) return sizes;
    for (int step = 0;; ++step) {
        const double exact =
            static_cast<double>(from) * std::pow(10.0, static_cast<double>(step) / perDecade);
        const auto size = static_cast<int64_t>(std::llround(exact));
        if (size > to) break;
        if (sizes.empty() || size > sizes.back()) sizes.push_back(size);
    }
    if (static_cast<double>(sizes.back()) * LastSizeSlack < static_cast<double>(to))
        sizes.push_back(to);
    return sizes;
}

std::string RandomDigits(uint64_t seed, int64_t digits, std::string_view alphabet) {
    std::seed_seq key{Low(seed), High(seed), Low(static_cast<uint64_t>(digits)),
                      High(static_cast<uint64_t>(digits))};
    std::mt19937_64 generator(key);
    const uint64_t base = alphabet.size();
    std::string text(static_cast<std::size_t>(digits), '\0');
    for (char& digit : text) digit = alphabet[generator() % base];
    if (!text.empty()) text[0] = alphabet[1 + generator() % (base - 1)];
    return text;
}

}  // namespace app
