// The progress line on standard error: the stage, the fraction done and the
// time so far, redrawn in place with "\r" and erased when the stage ends.
// Work that ends within ShowAfter seconds draws nothing, so short runs stay
// quiet; after that the line is redrawn at most once per RedrawInterval.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "cli/conversion_run.h"

namespace cli {

class ProgressLine : public StageListener {
public:
    // Seconds from any fixed start, never going back.
    using Clock = std::function<double()>;
    // Takes the bytes of a redraw, "\r" included.
    using Sink = std::function<void(std::string_view)>;

    static constexpr double ShowAfter = 1.0;
    static constexpr double RedrawInterval = 0.1;

    // A disabled line (standard error is no terminal) ignores every call.
    ProgressLine(bool enabled, Sink sink, Clock clock);

    void StageBegins(std::string_view name) override;
    void StageEnds() override;
    // The engine's progress hook: fraction of the current stage, 0 .. 1.
    void Report(double fraction);

private:
    bool enabled_;
    Sink sink_;
    Clock clock_;
    std::string stage_;
    double stageStart_ = 0;
    double lastDraw_ = 0;
    std::size_t drawnWidth_ = 0;  // 0 while nothing is on the line
};

}  // namespace cli
