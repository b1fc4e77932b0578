#include <QApplication>

#include "app/form1.h"
#include "app/platform_hooks.h"
#include "bigint/tinteger.h"

int main(int argc, char* argv[]) {
    bigint::StartUp();
    int status = 0;
    {
        QApplication application(argc, argv);
        app::InstallPlatformHooks();
        app::TForm1 Form1;
        Form1.show();
        status = QApplication::exec();
    }
    bigint::ShutDown();
    return status;
}
