// The progress line on a clock the test moves: silent for the first second
// of a stage, then at most one redraw per interval, each covering the last,
// and erased when the stage ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/progress_line.h"

namespace clitest {
namespace {

using cli::ProgressLine;

struct ProgressRecorder {
    double now = 100;
    std::vector<std::string> writes;
    ProgressLine Line(bool enabled) {
        return ProgressLine(
            enabled, [this](std::string_view bytes) { writes.emplace_back(bytes); }, [this] { return now; });
    }
};

TEST(ProgressLine, StaysSilentForTheFirstSecondAndThenThrottlesRedraws) {
    ProgressRecorder recorder;
    ProgressLine line = recorder.Line(true);
    line.StageBegins("converting");
    recorder.now += 0.9;
    line.Report(0.1);
    EXPECT_TRUE(recorder.writes.empty());
    recorder.now += 0.2;
    line.Report(0.42);
    ASSERT_EQ(recorder.writes.size(), 1u);
    EXPECT_EQ(recorder.writes[0], "\rbaselore-convert: converting  42.0%  1.1 s");
    recorder.now += 0.05;
    line.Report(0.5);
    EXPECT_EQ(recorder.writes.size(), 1u);
    recorder.now += 0.1;
    line.Report(2.0);
    ASSERT_EQ(recorder.writes.size(), 2u);
    EXPECT_EQ(recorder.writes[1], "\rbaselore-convert: converting 100.0%  1.2 s");
    line.StageEnds();
    ASSERT_EQ(recorder.writes.size(), 3u);
    EXPECT_EQ(recorder.writes[2], "\r" + std::string(recorder.writes[1].size() - 1, ' ') + "\r");
}

TEST(ProgressLine, AShorterLineCoversTheLongerOneBeforeIt) {
    ProgressRecorder recorder;
    ProgressLine line = recorder.Line(true);
    line.StageBegins("converting");
    recorder.now += 1.5;
    line.Report(0.5);
    recorder.now += 200;
    line.Report(0.9);
    line.StageEnds();
    line.StageBegins("checking");
    recorder.now += 1.5;
    line.Report(0.5);
    ASSERT_EQ(recorder.writes.size(), 4u);
    EXPECT_EQ(recorder.writes[0].size(), recorder.writes[1].size() - 2);
    // The stage that ended erased the longest line; the next one starts afresh.
    EXPECT_EQ(recorder.writes[2].size(), recorder.writes[1].size() + 1);
    EXPECT_EQ(recorder.writes[3], "\rbaselore-convert: checking  50.0%  1.5 s");
}

TEST(ProgressLine, QuietWhenDisabledOrWhenNothingWasDrawn) {
    ProgressRecorder recorder;
    ProgressLine disabled = recorder.Line(false);
    disabled.StageBegins("converting");
    recorder.now += 5;
    disabled.Report(0.5);
    disabled.StageEnds();
    ProgressLine quick = recorder.Line(true);
    quick.Report(0.5);  // outside a stage
    quick.StageBegins("converting");
    quick.Report(0.5);
    quick.StageEnds();
    EXPECT_TRUE(recorder.writes.empty());
}

}  // namespace
}  // namespace clitest
