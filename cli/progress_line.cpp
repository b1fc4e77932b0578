// The progress line: a throttle on the clock and a line padded to cover the
// previous one (no terminal control codes beyond "\r").
#include "cli/progress_line.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace cli {

ProgressLine::ProgressLine(bool enabled, Sink sink, Clock clock)
    : enabled_(enabled), sink_(std::move(sink)), clock_(std::move(clock)) {}

void ProgressLine::StageBegins(std::string_view name) {
    if (!enabled_) return;
    stage_ = name;
    stageStart_ = clock_();
}

void ProgressLine::Report(double fraction) {
    if (!enabled_ || stage_.empty()) return;
    const double now = clock_();
    if (now - stageStart_ < ShowAfter) return;
    // A zero drawnWidth_ lets the first draw of a stage through at once, whatever lastDraw_ holds
    // from an earlier stage.
    if (drawnWidth_ > 0 && now - lastDraw_ < RedrawInterval) return;
    lastDraw_ = now;
    if (!(fraction >= 0)) fraction = 0;  // NaN too
    if (fraction > 1) fraction = 1;
    char text[96];
    const int length = std::snprintf(text, sizeof text, "baselore-convert: %s %5.1f%%  %.1f s", stage_.c_str(),
                                     100 * fraction, now - stageStart_);
    std::string line(1, '\r');
    // snprintf returns the length the whole text would need, or a negative number on failure, so
    // the count is clamped to 0 .. 95, the bytes really in text.
    line.append(text, std::min(static_cast<std::size_t>(std::max(length, 0)), sizeof text - 1));
    const std::size_t width = line.size() - 1;
    // Spaces cover the tail of a longer earlier draw: 48 columns after 50 get two.
    if (width < drawnWidth_) line.append(drawnWidth_ - width, ' ');
    drawnWidth_ = std::max(width, drawnWidth_);
    sink_(line);
}

void ProgressLine::StageEnds() {
    if (!enabled_) return;
    if (drawnWidth_ > 0) {
        // Return, drawnWidth_ spaces, return: the line is wiped and the cursor ends in column 0.
        std::string blank(drawnWidth_ + 2, ' ');
        blank.front() = blank.back() = '\r';
        sink_(blank);
    }
    drawnWidth_ = 0;
    stage_.clear();
}

}  // namespace cli
