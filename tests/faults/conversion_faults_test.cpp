// A failed allocation anywhere in a fast conversion leaves nothing behind
// that changes the next one: decimal to hex and back, and decimal to base
// 36, at sizes where several levels join through the transform (the cached
// powers included), and with tiny leaves at sizes where many levels join.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "conversion/convert_fast.h"
#include "conversion/leaf_sizes.h"
#include "tests/engine/alphabets.h"
#include "tests/faults/fault_sweep.h"

namespace faulttest {
namespace {

using enginetest::Base10;
using enginetest::Base16;
using enginetest::Base36;

struct Case {
    std::string_view in, out;
    std::size_t digits;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.digits << " digits of base " << c.in.size() << " to base " << c.out.size();
}

// The default platform hooks, which record nothing: a recorder's own
// allocations would shift the count from one run to the next.
class ConversionFaultsTest : public ::testing::TestWithParam<Case> {};

void SweepConvertFast(const Case& c, std::size_t digits) {
    std::mt19937_64 generator(digits);
    std::string text(digits, '0');
    for (char& digit : text) digit = c.in[generator() % c.in.size()];
    text[0] = c.in[1];
    const std::string expected = enginetest::GmpDigits(enginetest::GmpValue(text, c.in), c.out);
    const auto convert = [&] { return conversion::ConvertFast(text, c.in, c.out); };
    SweepAllocationFaults(convert, expected, Caches::Cold);
}

TEST_P(ConversionFaultsTest, ConvertFastIsExactAfterAFailedAllocation) { SweepConvertFast(GetParam(), GetParam().digits); }

// Leaves of two units: trees of nine levels and more at a quarter of the
// size, the lower levels joined by the plain products and the upper ones
// through the transform, so the faults strike the joins of every kind.
TEST_P(ConversionFaultsTest, ConvertFastWithTinyLeavesIsExactAfterAFailedAllocation) {
    const conversion::ScopedLeafSizes leaves(2, 2);
    SweepConvertFast(GetParam(), GetParam().digits / 4);
}

INSTANTIATE_TEST_SUITE_P(Directions, ConversionFaultsTest,
                         ::testing::Values(Case{Base10, Base16, 60000}, Case{Base16, Base10, 40000},
                                           Case{Base10, Base36, 40000}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Base" + std::to_string(info.param.in.size()) + "To" +
                                    std::to_string(info.param.out.size());
                         });

}  // namespace
}  // namespace faulttest
