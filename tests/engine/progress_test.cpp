// Progress: spans that map a call's own 0 .. 1 into its caller's range, and
// the long loops that report a rising fraction beside every yield.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"
#include "tests/engine/alphabets.h"
#include "tests/engine/engine_fixture.h"

namespace enginetest {
namespace {

using bigint::ProgressSpan;
using bigint::TInteger;

using ProgressTest = EngineTest;

TEST_F(ProgressTest, SpansNestAndEndInReverseOrder) {
    bigint::ReportProgress(0.5);
    {
        // This span maps 0 .. 1 to 0.5 .. 1, so a report of 0.5 arrives as 0.75.
        const ProgressSpan second(0.5, 1.0);
        bigint::ReportProgress(0.5);
        {
            // The inner span takes the first half of the outer one, 0.5 .. 0.75, so 0.5 arrives as
            // 0.625.
            const ProgressSpan firstHalf(0.0, 0.5);
            bigint::ReportProgress(0.5);
            // A fresh span ignores the spans around it, so 0.25 arrives unchanged. When the block
            // ends, the outer span is in force again.
            const ProgressSpan fresh(bigint::FreshProgress);
            bigint::ReportProgress(0.25);
        }
        bigint::ReportProgress(1.0);
    }
    bigint::ReportProgress(0.125);
    EXPECT_EQ(platform.progress, (std::vector<double>{0.5, 0.75, 0.625, 0.25, 1.0, 0.125}));
}

struct LongLoop {
    const char* name;
    std::function<void()> run;
};

// One call each, of a few yields' worth of steps.
std::vector<LongLoop> LongLoops() {
    const std::string binary(10000, '1');
    const std::string decimal(10000, '7');
    // The lambdas below capture by copy because these locals are gone when the loops run.
    // ConvertBase is called on such a copy, which is why that lambda has to be mutable.
    TInteger value;
    value.AssignDecimal(decimal.substr(0, 4000));
    return {
        {"AssignDigits", [=] { TInteger x; x.AssignDigits(binary, Base2); }},
        {"ConvertBase", [=]() mutable { value.ConvertBase(Base2); }},
        {"AssignDecimal", [=] { TInteger x; x.AssignDecimal(decimal + decimal); }},
        {"AssignRandom", [] { TInteger x; x.AssignRandom(20000); }},
        {"ConvertToBase from decimal", [=] { conversion::ConvertToBase(decimal, Base10, Base2); }},
        {"ConvertToBase from binary", [=] { conversion::ConvertToBase(binary + binary, Base2, Base10); }},
        {"ConvertToBase2", [=] { conversion::ConvertToBase2(binary, Base2, Base2); }},
    };
}

TEST_F(ProgressTest, LongLoopsReportARisingFractionAtEveryYield) {
    // The work integers have to exist before the conversion calls in the list and are freed after
    // the last one.
    conversion::CreateWorkIntegers();
    for (const LongLoop& loop : LongLoops()) {
        SCOPED_TRACE(loop.name);
        platform.yields = 0;
        platform.progress.clear();
        loop.run();
        // A rise needs at least two reports to be seen, so fewer yields end the test here.
        ASSERT_GE(platform.yields, 2);
        EXPECT_EQ(platform.progress.size(), static_cast<std::size_t>(platform.yields));
        for (std::size_t i = 0; i < platform.progress.size(); ++i) {
            EXPECT_GE(platform.progress[i], i == 0 ? 0.0 : platform.progress[i - 1]) << "report " << i;
            EXPECT_LT(platform.progress[i], 1.0) << "report " << i;
        }
        // The loop above also accepts equal neighbours, so this check is what rules out a fraction
        // that never moves.
        EXPECT_GT(platform.progress.back(), platform.progress.front());
    }
    conversion::FreeWorkIntegers();
}

TEST_F(ProgressTest, ACallInsideASpanReportsWithinIt) {
    conversion::CreateWorkIntegers();
    {
        // The conversion reports its own 0 .. 1, which lands in this range: halfway through
        // arrives as 0.875.
        const ProgressSpan lastQuarter(0.75, 1.0);
        conversion::ConvertToBase(std::string(9000, '1'), Base2, Base2);
    }
    conversion::FreeWorkIntegers();
    // Without a report the loop below would check nothing and pass. The 9000 digits are more than
    // two blocks of 4096, so reports are due.
    ASSERT_FALSE(platform.progress.empty());
    for (const double fraction : platform.progress) {
        EXPECT_GE(fraction, 0.75);
        EXPECT_LE(fraction, 1.0);
    }
}

TEST_F(ProgressTest, ConversionsYieldEvery4096DigitsReadAndWritten) {
    struct Case {
        std::size_t bits;
        // Reading and writing count separately, one yield per full 4096 digits: 8191 bits give 1 +
        // 1 = 2, 10000 give 2 + 2 = 4, and 4095 give none.
        int yields;
    };
    conversion::CreateWorkIntegers();
    // Binary to binary: as many digits written as read.
    for (const auto& [bits, yields] : {Case{4095, 0}, Case{4096, 2}, Case{8191, 2}, Case{10000, 4}}) {
        SCOPED_TRACE(bits);
        const std::string text(bits, '1');
        for (const auto convert : {conversion::ConvertToBase, conversion::ConvertToBase2}) {
            platform.yields = 0;
            EXPECT_EQ(convert(text, Base2, Base2), text);
            EXPECT_EQ(platform.yields, yields);
        }
    }
    conversion::FreeWorkIntegers();
}

}  // namespace
}  // namespace enginetest
