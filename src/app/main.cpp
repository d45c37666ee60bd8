// The program's entry point.
#include "app/DravinelApp.h"
#include "platform/core/System.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/DialogFont.h"
#include "platform/gui/QtTranslations.h"

#include <clocale>

int main(int argc, char** argv)
{
    sys::UseUtf8Locale();
    GuardedApplication app(argc, argv);
    // Numbers in files and dialogs are read and written with a decimal point, whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName("Kestoravi");
    QApplication::setApplicationName("Dravinel");
    InstallQtTranslations();
    ApplyDialogFont();
    CDravinelApp theApp;
    if (!theApp.InitInstance(app.arguments().mid(1)))
        return 1;
    return app.exec();
}
