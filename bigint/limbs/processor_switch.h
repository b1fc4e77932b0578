// A switch for a path that runs only where the processor has some feature:
// on where it has it, unless turned off (tests turn such paths off to check
// them against the plain ones). Atomic, so that products running on other
// threads read it without a race.
#pragma once

#include <atomic>

namespace bigint {

class ProcessorSwitch {
public:
    explicit ProcessorSwitch(bool present) : present_(present), on_(present) {}

    bool On() const { return on_.load(std::memory_order_relaxed); }
    // Turns the path off, or back on where the processor has the feature.
    void Use(bool enabled) { on_.store(enabled && present_, std::memory_order_relaxed); }

private:
    const bool present_;
    std::atomic<bool> on_;
};

}  // namespace bigint
