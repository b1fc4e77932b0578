// A fixture for ConvertFast on several threads: the pieces handed out made
// as small as they go, so that texts of a few thousand digits already split
// at every level; one thread, the default piece size and the default sizes
// of the halved join and of the pairs joined one after the other come back
// after each test.
#pragma once

#include "conversion/conversion_threads.h"
#include "conversion/halved_join.h"
#include "tests/engine/engine_fixture.h"

namespace enginetest {

class SmallPiecesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        conversion::SetParallelUnits(1);
    }
    void TearDown() override {
        conversion::SetConversionThreads(1);
        conversion::SetParallelUnits(conversion::DefaultParallelUnits);
        conversion::SetHalvedJoinBytes(conversion::DefaultHalvedJoinBytes);
        conversion::SetSplitPairBytes(conversion::DefaultSplitPairBytes);
        EngineTest::TearDown();
    }
};

}  // namespace enginetest
