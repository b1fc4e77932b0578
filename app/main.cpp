#include <QApplication>
#include <QIcon>

#include "app/form1.h"
#include "app/platform_hooks.h"
#include "bigint/tinteger.h"

int main(int argc, char* argv[]) {
    bigint::StartUp();
    int status = 0;
    {
        QApplication application(argc, argv);
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/baselore.svg")));
        QApplication::setDesktopFileName(QStringLiteral("baselore"));
        app::InstallPlatformHooks();
        app::TForm1 Form1;
        Form1.show();
        status = QApplication::exec();
    }
    bigint::ShutDown();
    return status;
}
