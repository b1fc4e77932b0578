// Test fixtures that install recording platform hooks: every message the
// engine shows, every yield it makes and every progress fraction it reports
// is recorded, and the separator it is given can be chosen. Each test must leave ScratchInUse where it found it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bigint/platform.h"
#include "bigint/tinteger.h"

namespace enginetest {

class PlatformRecorder {
public:
    PlatformRecorder();
    ~PlatformRecorder();
    PlatformRecorder(const PlatformRecorder&) = delete;
    PlatformRecorder& operator=(const PlatformRecorder&) = delete;

    std::vector<std::string> messages;
    int yields = 0;
    std::vector<double> progress;
    char separator = ',';
    // Runs at every yield after it is counted, as a host handler would.
    std::function<void()> onYield;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { scratchAtStart_ = bigint::ScratchInUse; }
    void TearDown() override { EXPECT_EQ(bigint::ScratchInUse, scratchAtStart_); }

    PlatformRecorder platform;

private:
    int32_t scratchAtStart_ = 0;
};

// For operations that must neither show a message nor let the host in.
class QuietEngineTest : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        EXPECT_TRUE(platform.messages.empty()) << "first message: " << platform.messages.front();
        EXPECT_EQ(platform.yields, 0);
    }
};

}  // namespace enginetest
