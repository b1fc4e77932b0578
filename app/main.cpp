/*
 * Runs either as a command that prints its text and exits, or as a window with an event loop. The
 * command line decides which, and the command path returns before the big-integer start-up.
 */
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/platform_hooks.h"
#include "app/quit_with_window.h"
#include "bigint/limbs/worker_threads.h"
#include "bigint/tinteger.h"
#include "conversion/conversion_threads.h"

int main(int argc, char* argv[]) {
    // Before QApplication, which aborts without a display.
    const app::TCommandLine command = app::ReadCommandLine(argc, argv);
    if (!command.openWindow) {
        std::fputs(command.standardError.c_str(), stderr);
        // fputs may only fill the buffer; the flush brings out a failed write, such as one to a
        // full disk.
        if (std::fputs(command.standardOutput.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::perror("baselore: cannot write to standard output");
            return app::WriteErrorExitStatus;
        }
        return command.exitStatus;
    }
    bigint::StartUp();
    // The fast routine on every core this process may use; the others run on one.
    conversion::SetConversionThreads(bigint::AvailableCores());
    // Declared outside the block, which destroys the window and the application before ShutDown
    // runs.
    int status = 0;
    {
        QApplication application(argc, argv);
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/baselore.svg")));
        QApplication::setDesktopFileName(QStringLiteral("baselore"));
        app::InstallPlatformHooks();
        // Made after the application and so destroyed before it, as Qt widgets need.
        app::TForm1 Form1;
        Form1.show();
        const app::TQuitWithWindow quitWithWindow(&Form1);
        status = QApplication::exec();
    }
    bigint::ShutDown();
    return status;
}
