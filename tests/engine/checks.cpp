/*
 * Builds the gtest results the engine tests assert on, each failure carrying the limbs or values
 * that caused it. Matches runs IsNormalForm before it converts to GMP, so a malformed integer is
 * reported by its form and not by its value. HasLimbs compares the raw fields and skips the form
 * check, so it also accepts padded arrays.
 */
#include "tests/engine/checks.h"

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace enginetest {
namespace {

// Prints at most eight limbs from the least significant up, then the top one: nine limbs give
// eight, then "... top" and the ninth.
std::string LimbList(const bigint::TInteger& x) {
    std::ostringstream text;
    text << "Sign " << x.Sign << ", LimbBase " << x.LimbBase << ", " << x.Limbs.size()
         << " limbs [";
    constexpr std::size_t Shown = 8;
    for (std::size_t i = 0; i < x.Limbs.size() && i < Shown; ++i) text << (i ? ", " : "") << x.Limbs[i];
    if (x.Limbs.size() > Shown) text << ", ... top " << x.Limbs.back();
    text << "]";
    return text.str();
}

bool IsRadix(int32_t limbBase) {
    for (int32_t radix = 10; radix <= 1000000; radix *= 10)
        if (limbBase == radix) return true;
    return false;
}

}  // namespace

::testing::AssertionResult IsNormalForm(const bigint::TInteger& x) {
    auto fault = [&x](const char* what) {
        return ::testing::AssertionFailure() << "not in normal form (" << what << "): " << LimbList(x);
    };
    if (!IsRadix(x.LimbBase)) return fault("radix");
    // Must come before the checks below, since back() on an empty vector is undefined.
    if (x.Limbs.empty()) return fault("no limbs");
    for (int64_t limb : x.Limbs)
        if (limb < 0 || limb >= x.LimbBase) return fault("limb out of range");
    const bool zeroLimbs = x.Limbs.size() == 1 && x.Limbs[0] == 0;
    // Sign 0 needs exactly the limbs {0}; {0, 0} fails here.
    if (x.Sign == 0) return zeroLimbs ? ::testing::AssertionSuccess() : fault("Sign 0 with limbs");
    if (x.Sign != 1 && x.Sign != -1) return fault("Sign");
    if (x.Limbs.back() == 0) return fault("zero limb on top");
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Matches(const bigint::TInteger& x, const Mpz& expected) {
    if (auto normal = IsNormalForm(x); !normal) return normal;
    const Mpz actual = ToMpz(x);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "value " << Describe(actual) << ", expected " << Describe(expected);
}

::testing::AssertionResult HasLimbs(const bigint::TInteger& x, int32_t sign,
                                    std::initializer_list<int64_t> limbs) {
    // LimbBase is not compared, so equal limbs under another radix pass too.
    if (x.Sign == sign && x.Limbs == std::vector<int64_t>(limbs)) return ::testing::AssertionSuccess();
    std::ostringstream wanted;
    wanted << "Sign " << sign << " [";
    bool first = true;
    for (int64_t limb : limbs) {
        wanted << (first ? "" : ", ") << limb;
        first = false;
    }
    wanted << "]";
    return ::testing::AssertionFailure() << "has " << LimbList(x) << ", expected " << wanted.str();
}

}  // namespace enginetest
