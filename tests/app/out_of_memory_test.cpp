// A run that fails for memory: an allocation of the engine fails somewhere
// in a conversion or its validation, the window says so, and the next run,
// with nothing changed, writes a correct report (checked against GMP).
// The fault is placed only between two yields at which the window showed
// the same phase and report, so that it strikes the engine's own work and
// never the event loop or the toolkit's drawing.
#include <QPlainTextEdit>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/platform_hooks.h"
#include "bigint/limbs/long_product.h"
#include "bigint/platform.h"
#include "bigint/tinteger.h"
#include "conversion/convert.h"
#include "form_fixture.h"
#include "gmp_text.h"
#include "tests/faults/failing_new.h"

namespace apptest {
namespace {

const std::string OutOfMemory = "Not enough memory to finish this operation. The window keeps its previous texts.";
const std::string Matched = "Conversion back to original base matched!\"";

// Fault points per routine, spread over the run.
constexpr std::size_t FaultPoints = 24;

struct Case {
    int routine;
    size_t digits;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << "routine item " << c.routine << ", " << c.digits << " digits";
}

class OutOfMemoryTest : public FormTest, public ::testing::WithParamInterface<Case> {
protected:
    // Hooks that keep the fault away from the toolkit: yields and progress
    // run paused. At each yield, `atYield` runs first (paused too).
    void InstallHooks() {
        bigint::SetPlatform({app::ShowMessageBox,
                             [this] {
                                 const faulttest::FaultPause pause;
                                 atYield();
                                 app::ProcessPendingMessages();
                             },
                             {},
                             [](double fraction) {
                                 const faulttest::FaultPause pause;
                                 app::ShowProgress(fraction);
                             }});
    }

    // What the window shows at a yield: a change means the window's own
    // code ran since the last one.
    std::string Shown() const { return ProgressPhase() + "/" + std::to_string(ReportLines().size()); }

    // Allocations counted from the first yield at each yield, and whether
    // the window's own code ran between it and the one before.
    struct Yield {
        std::size_t allocations;
        bool windowRan;
    };

    std::vector<Yield> CountedRun() {
        std::vector<Yield> yields;
        std::optional<faulttest::AllocationFault> counting;
        std::string last;
        atYield = [&] {
            const std::string shown = Shown();
            if (!counting) counting.emplace(0);
            yields.push_back({counting->Count(), yields.empty() || shown != last});
            last = shown;
        };
        form.DoItBtnClick();
        counting.reset();
        return yields;
    }

    // A run whose failAt-th allocation after its yield number `after` (0 for
    // the first) fails, unless it reaches the next yield first; true when
    // it failed.
    bool FailingRun(std::size_t after, std::size_t failAt) {
        std::optional<faulttest::AllocationFault> fault;
        bool fired = false;
        std::size_t yield = 0;
        atYield = [&] {
            if (fault) {
                fired = fault->Fired();
                fault.reset();
            }
            if (yield++ == after) fault.emplace(failAt);
        };
        form.DoItBtnClick();
        if (fault) fired = fault->Fired();
        fault.reset();
        return fired;
    }

    void ExpectCorrectReport(const std::string& input) {
        atYield = [] {};
        messages.clear();
        form.DoItBtnClick();
        const auto lines = ReportLines();
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(form.Output1Text, GmpInBase(input, 16));
        EXPECT_EQ(form.LastOutputText, GmpInBase(input, 2));
        EXPECT_EQ(form.CheckText, input);
        EXPECT_NE(std::find(lines.begin(), lines.end(), Matched), lines.end());
        EXPECT_TRUE(messages.empty());
    }

    std::function<void()> atYield = [] {};
};

TEST_P(OutOfMemoryTest, AFailedRunIsReportedAndTheNextRunIsCorrect) {
    const Case& c = GetParam();
    std::string input = RepeatingDigits(c.digits);
    Choose(input, Base10, Base16, Base2);
    SetTwoSteps(true);
    SetValidate(true);
    SetRoutine(c.routine);
    InstallHooks();
    // Once for what stays built for good (the twists of a transform
    // length), then with cold caches, so that a fault can strike their
    // building.
    form.DoItBtnClick();
    bigint::ReleaseProductCaches();
    const std::vector<Yield> yields = CountedRun();
    ASSERT_TRUE(messages.empty());
    // The allocations between two yields of the engine's own work: yield
    // number (j - 1, counting the first as 0) and the allocation after it.
    struct Point {
        std::size_t after, failAt;
    };
    std::vector<Point> points;
    for (std::size_t j = 1; j < yields.size(); ++j)
        if (!yields[j].windowRan)
            for (std::size_t k = 1; k <= yields[j].allocations - yields[j - 1].allocations; ++k)
                points.push_back({j - 1, k});
    ASSERT_FALSE(points.empty());
    const std::size_t stride = std::max<std::size_t>(1, points.size() / FaultPoints);
    for (std::size_t i = 0; i < points.size(); i += stride) {
        SCOPED_TRACE("allocation " + std::to_string(points[i].failAt) + " after yield " +
                     std::to_string(points[i].after) + " failing");
        bigint::ReleaseProductCaches();
        messages.clear();
        ASSERT_TRUE(FailingRun(points[i].after, points[i].failAt));
        EXPECT_EQ(messages, std::vector<std::string>{OutOfMemory});
        EXPECT_FALSE(form.RunInProgress());
        EXPECT_EQ(bigint::ScratchInUse, 0);
        EXPECT_EQ(conversion::WorkValue, nullptr);
        ASSERT_NO_FATAL_FAILURE(ExpectCorrectReport(input));
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, OutOfMemoryTest,
                         ::testing::Values(Case{FunctionRoutine, 3000}, Case{MethodRoutine, 12000},
                                           Case{FastRoutine, 40000}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.routine == FastRoutine     ? "Fast"
                                    : info.param.routine == MethodRoutine ? "Method"
                                                                          : "Function";
                         });

}  // namespace
}  // namespace apptest
