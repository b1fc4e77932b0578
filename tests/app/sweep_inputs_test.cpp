// What a sweep converts and where it says it ran: sizes evenly spaced on a
// log scale, random inputs that are the same for the same seed and have a
// nonzero leading digit, and the processor's name from /proc/cpuinfo.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/machine_info.h"
#include "app/sweep_inputs.h"

namespace apptest {
namespace {

using Sizes = std::vector<int64_t>;

TEST(SweepInputs, SizesAreEvenOnALogScale) {
    struct TCase {
        int64_t from;
        int64_t to;
        int perDecade;
        Sizes sizes;
    };
    const std::vector<TCase> cases{
        {1000, 1000000, 3,
         {1000, 2154, 4642, 10000, 21544, 46416, 100000, 215443, 464159, 1000000}},
        {100, 3000, 2, {100, 316, 1000, 3000}},  // 3,162 is past the end: 3,000 closes it
        {5, 5, 3, {5}},
        {1, 10, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // no size twice
        {2000, 1000, 3, {}},
        {0, 1000, 3, {}},
        {1000, 100000, 0, {}},
    };
    for (const TCase& test : cases) {
        EXPECT_EQ(app::SweepSizes(test.from, test.to, test.perDecade), test.sizes)
            << test.from << " to " << test.to << ", " << test.perDecade << " a decade";
    }
}

TEST(SweepInputs, RandomDigitsAreRepeatableAndNeverStartWithZero) {
    std::string bytes(256, '\0');
    for (int value = 0; value < 256; ++value) bytes[static_cast<size_t>(value)] = static_cast<char>(value);
    for (const std::string& alphabet : {std::string("01"), std::string("0123456789"),
                                        std::string("0123456789abcdef"), bytes}) {
        for (uint64_t seed = 0; seed < 50; ++seed) {
            const std::string digits = app::RandomDigits(seed, 40, alphabet);
            ASSERT_EQ(digits.size(), 40u);
            EXPECT_NE(digits[0], alphabet[0]) << "seed " << seed;
            EXPECT_EQ(digits.find_first_not_of(alphabet), std::string::npos);
            EXPECT_EQ(app::RandomDigits(seed, 40, alphabet), digits);
        }
        EXPECT_NE(app::RandomDigits(1, 1000, alphabet), app::RandomDigits(2, 1000, alphabet));
    }
    // Each size draws its own number: not the first digits of a longer one.
    EXPECT_NE(app::RandomDigits(7, 1000, "0123456789"),
              app::RandomDigits(7, 2000, "0123456789").substr(0, 1000));
}

TEST(SweepInputs, TheProcessorIsTheFirstModelName) {
    struct TCase {
        std::string cpuinfo;
        std::string model;
    };
    const std::vector<TCase> cases{
        {"processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel\t\t: 1\nmodel name\t: AMD EPYC 7B13 "
         "64-Core Processor  \nprocessor\t: 1\nmodel name\t: other\n",
         "AMD EPYC 7B13 64-Core Processor"},
        {"model name:Intel(R) Xeon(R)\r\n", "Intel(R) Xeon(R)"},
        {"processor\t: 0\nmodel\t\t: 1\n", ""},  // no model name line
        {"model name\n", ""},                    // no colon
        {"", ""},
    };
    for (const TCase& test : cases) EXPECT_EQ(app::CpuModel(test.cpuinfo), test.model);
    EXPECT_NE(app::MachineDescription().find(" core"), std::string::npos);
}

}  // namespace
}  // namespace apptest
