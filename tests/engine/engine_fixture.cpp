/*
 * Hooks capture the recorder's own address, so the destructor installs a default-constructed set
 * before the lists and counters they write to disappear.
 */
#include "tests/engine/engine_fixture.h"

namespace enginetest {

PlatformRecorder::PlatformRecorder() {
    bigint::SetPlatform({
        [this](const std::string& text) { messages.push_back(text); },
        [this] {
            ++yields;
            if (onYield) onYield();
        },
        [this] { return separator; },
        [this](double fraction) { progress.push_back(fraction); },
    });
}

PlatformRecorder::~PlatformRecorder() { bigint::SetPlatform({}); }

}  // namespace enginetest
