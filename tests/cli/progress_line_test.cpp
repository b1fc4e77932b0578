// The progress line on a clock the test moves: silent for the first second
// of a stage, then at most one redraw per interval, and erased when the
// stage ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bigint/platform.h"
#include "cli/engine_session.h"
#include "cli/progress_line.h"

namespace clitest {
namespace {

using cli::ProgressLine;

// A line whose writes are kept and whose clock is `now`.
struct RecordedLine {
    double now = 100;
    std::vector<std::string> writes;
    ProgressLine line;

    explicit RecordedLine(bool enabled)
        : line(enabled, [this](std::string_view bytes) { writes.emplace_back(bytes); }, [this] { return now; }) {}
    // Moves the clock on, then reports fraction.
    void ReportAfter(double seconds, double fraction) {
        now += seconds;
        line.Report(fraction);
    }
};

TEST(ProgressLine, StaysSilentForTheFirstSecondAndThenThrottlesRedraws) {
    RecordedLine recorded(true);
    recorded.line.StageBegins("converting");
    recorded.ReportAfter(0.9, 0.1);
    EXPECT_TRUE(recorded.writes.empty());
    recorded.ReportAfter(0.2, 0.42);
    ASSERT_EQ(recorded.writes.size(), 1u);
    EXPECT_EQ(recorded.writes[0], "\rbaselore-convert: converting  42.0%  1.1 s");
    recorded.ReportAfter(0.05, 0.5);
    EXPECT_EQ(recorded.writes.size(), 1u);
    recorded.ReportAfter(0.1, 2.0);
    ASSERT_EQ(recorded.writes.size(), 2u);
    EXPECT_EQ(recorded.writes[1], "\rbaselore-convert: converting 100.0%  1.2 s");
    recorded.line.StageEnds();
    ASSERT_EQ(recorded.writes.size(), 3u);
    std::string erase(recorded.writes[1].size() + 1, ' ');
    erase.front() = erase.back() = '\r';
    EXPECT_EQ(recorded.writes[2], erase);
}

TEST(ProgressLine, TheEraseCoversTheWidestLineAndTheNextStageStartsAfresh) {
    RecordedLine recorded(true);
    recorded.line.StageBegins("converting");
    recorded.ReportAfter(1.5, 0.5);
    recorded.ReportAfter(200, 0.9);
    recorded.line.StageEnds();
    recorded.line.StageBegins("checking");
    recorded.ReportAfter(0.5, 0.1);
    recorded.ReportAfter(1.0, 0.5);
    ASSERT_EQ(recorded.writes.size(), 4u);
    EXPECT_EQ(recorded.writes[1], "\rbaselore-convert: converting  90.0%  201.5 s");
    EXPECT_EQ(recorded.writes[2].size(), recorded.writes[1].size() + 1);
    EXPECT_EQ(recorded.writes[3], "\rbaselore-convert: checking  50.0%  1.5 s");
}

TEST(ProgressLine, QuietWhenDisabledOrWhenNothingWasDrawn) {
    RecordedLine disabled(false);
    disabled.line.StageBegins("converting");
    disabled.ReportAfter(5, 0.5);
    disabled.line.StageEnds();
    EXPECT_TRUE(disabled.writes.empty());
    RecordedLine quick(true);
    quick.ReportAfter(5, 0.5);  // outside a stage
    quick.line.StageBegins("converting");
    quick.ReportAfter(0.5, 0.5);
    quick.line.StageEnds();
    EXPECT_TRUE(quick.writes.empty());
}

TEST(ProgressLine, TheEngineSessionSendsTheEngineProgressHookToTheLine) {
    RecordedLine recorded(true);
    {
        const cli::EngineSession session(recorded.line);
        recorded.line.StageBegins("converting");
        recorded.now += 2;
        bigint::ReportProgress(0.25);
        recorded.line.StageEnds();
    }
    // The session has taken its hooks away: the engine reaches the line no more.
    recorded.line.StageBegins("checking");
    recorded.now += 2;
    bigint::ReportProgress(0.5);
    ASSERT_EQ(recorded.writes.size(), 2u);
    EXPECT_EQ(recorded.writes[0], "\rbaselore-convert: converting  25.0%  2.0 s");
}

}  // namespace
}  // namespace clitest
