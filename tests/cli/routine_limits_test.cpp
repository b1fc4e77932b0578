// Each routine's limit at its edge, as counts: no text of two billion digits
// is made. The counts are the integer class's own (its largest limb count
// times five digits), and GMP says how many digits of another base always
// fit under ten to that power.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/routine_limits.h"

namespace clitest {
namespace {

using cli::Routine;

TEST(RoutineLimits, DecimalTextsStopAtTheIntegerClassesLength) {
    for (const Routine routine : {Routine::Function, Routine::Function2, Routine::Method}) {
        EXPECT_EQ(cli::TooManyDigits(routine, 10, 2147483645), "");
        EXPECT_EQ(cli::TooManyDigits(routine, 10, 2147483646),
                  "has more than 2,147,483,645 digits, the most this routine accepts");
        EXPECT_NE(cli::TooManyDigits(routine, 10, std::uint64_t{1} << 40), "");
    }
}

TEST(RoutineLimits, TheFastRoutineHasNoLimitButMemory) {
    for (const int base : {2, 10, 16, 36, 256}) {
        EXPECT_FALSE(cli::MostDigits(Routine::Fast, base).has_value());
        EXPECT_EQ(cli::TooManyDigits(Routine::Fast, base, std::uint64_t{1} << 40), "");
    }
}

// base^digits < 10^2147483645 <= base^(digits + 1), by the sizes of the
// logarithms (exact powers would take gigabytes): digits is the largest
// count whose every number fits.
TEST(RoutineLimits, OtherBasesTakeAsManyDigitsAsAlwaysFit) {
    for (const int base : {2, 3, 8, 16, 36, 256}) {
        SCOPED_TRACE(base);
        const std::uint64_t most = *cli::MostDigits(Routine::Function, base);
        EXPECT_EQ(cli::MostDigits(Routine::Function2, base), most);
        EXPECT_EQ(cli::MostDigits(Routine::Method, base), most);
        // log10(base) to 40 digits from GMP's floats.
        mpf_t logBase, bound, product;
        mpf_init2(logBase, 256);
        mpf_init2(bound, 256);
        mpf_init2(product, 256);
        mpf_set_str(bound, "2147483645", 10);
        // log10(base) = log2(base) / log2(10), from a long-known value of log10(2) and log10(3).
        const char* log10Of2 = "0.3010299956639811952137388947244930267682";
        const char* log10Of3 = "0.4771212547196624372950279032551153092001";
        mpf_t two, three;
        mpf_init2(two, 256);
        mpf_init2(three, 256);
        mpf_set_str(two, log10Of2, 10);
        mpf_set_str(three, log10Of3, 10);
        // Every base here is 2^a * 3^b.
        int a = 0, b = 0, rest = base;
        while (rest % 2 == 0) rest /= 2, ++a;
        while (rest % 3 == 0) rest /= 3, ++b;
        ASSERT_EQ(rest, 1);
        mpf_mul_ui(two, two, static_cast<unsigned long>(a));
        mpf_mul_ui(three, three, static_cast<unsigned long>(b));
        mpf_add(logBase, two, three);
        mpf_set_ui(product, static_cast<unsigned long>(most));
        mpf_mul(product, product, logBase);
        EXPECT_LE(mpf_cmp(product, bound), 0);
        mpf_set_ui(product, static_cast<unsigned long>(most + 1));
        mpf_mul(product, product, logBase);
        EXPECT_GT(mpf_cmp(product, bound), 0);
        mpf_clears(logBase, bound, product, two, three, nullptr);
        EXPECT_EQ(cli::TooManyDigits(Routine::Method, base, most), "");
        EXPECT_EQ(cli::TooManyDigits(Routine::Method, base, most + 1).rfind("has more than ", 0), 0u);
        EXPECT_NE(cli::TooManyDigits(Routine::Method, base, most + 1).find(" base-" + std::to_string(base) + " digits"),
                  std::string::npos);
    }
}

TEST(RoutineLimits, TheCountIsWhatTheReaderCounts) {
    EXPECT_EQ(cli::CountedDigits("1,234 5", cli::LenientRule::SkipNonDigits), 5u);
    EXPECT_EQ(cli::CountedDigits("1,234 5", cli::LenientRule::MinusOne), 7u);
}

}  // namespace
}  // namespace clitest
