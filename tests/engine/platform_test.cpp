// The platform layer as the engine sees it when nothing is installed, and
// the repeatable random generator the tests rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bigint/platform.h"
#include "tests/engine/engine_fixture.h"

namespace enginetest {
namespace {

using PlatformTest = EngineTest;

TEST_F(PlatformTest, EmptyHooksDoNothingAndTheSeparatorIsAComma) {
    // This replaces the hooks the fixture installed, so its recorder must still show no message
    // and no yield after the calls below.
    bigint::SetPlatform({});
    bigint::ShowMessage("Subtract error");
    bigint::ProcessMessages();
    EXPECT_EQ(bigint::ThousandSeparator(), ',');
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.yields, 0);
}

TEST_F(PlatformTest, InstalledHooksReceiveEveryCall) {
    // The separator changes after the hooks are in place, so the last check passes only if the
    // engine asks the host for the current one.
    platform.separator = '.';
    bigint::ShowMessage("Division Overflow");
    bigint::ProcessMessages();
    bigint::ProcessMessages();
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Division Overflow"});
    EXPECT_EQ(platform.yields, 2);
    EXPECT_EQ(bigint::ThousandSeparator(), '.');
}

TEST_F(PlatformTest, RandomStaysInRangeAndRepeatsForTheSameSeed) {
    auto draws = [](uint64_t seed) {
        // Seeding inside the lambda makes each call start the sequence again, so two calls with
        // one seed must give the same 300 values. A bound of 1 leaves 0 as the only possible draw.
        bigint::Randomize(seed);
        std::vector<int32_t> values;
        for (int32_t n : {1, 2, 9, 10, 1000, 2147483647}) {
            for (int round = 0; round < 50; ++round) {
                const int32_t value = bigint::Random(n);
                EXPECT_GE(value, 0);
                EXPECT_LT(value, n);
                values.push_back(value);
            }
        }
        return values;
    };
    EXPECT_EQ(draws(3), draws(3));
    EXPECT_NE(draws(3), draws(4));
}

TEST_F(PlatformTest, RandomBelowOneGivesZero) {
    // The lowest int32_t is written as a subtraction because 2147483648 is not an int, and the
    // list needs elements of one type.
    for (int32_t n : {0, -1, -2147483647 - 1}) EXPECT_EQ(bigint::Random(n), 0);
}

}  // namespace
}  // namespace enginetest
