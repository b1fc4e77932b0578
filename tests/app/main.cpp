// The window tests need a QApplication; they run on the offscreen platform
// unless the caller chose another.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/platform_hooks.h"
#include "bigint/tinteger.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    bigint::StartUp();
    int status = 0;
    {
        QApplication application(argc, argv);
        // Tests close windows; the application must outlive them.
        QApplication::setQuitOnLastWindowClosed(false);
        app::InstallPlatformHooks();
        status = RUN_ALL_TESTS();
    }
    bigint::ShutDown();
    return status;
}
