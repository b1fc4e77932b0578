// The engine test runner: the integer unit is started before the tests and
// shut down after them, as the application does.
#include <gtest/gtest.h>

#include "bigint/tinteger.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    bigint::StartUp();
    const int result = RUN_ALL_TESTS();
    bigint::ShutDown();
    return result;
}
