// The program's entry point.
#include "app/DravinelApp.h"
#include "platform/core/System.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/FontSubstitution.h"
#include "platform/gui/QtTranslations.h"

#include <QFont>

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
    // The dialogs are laid out for the Windows dialog face at 9 points.
    QFont ui;
    ui.setFamilies(SubstituteFace(QStringLiteral("MS UI Gothic")));
    ui.setPointSize(9);
    QApplication::setFont(ui);
    CDravinelApp theApp;
    if (!theApp.InitInstance(app.arguments().mid(1)))
        return 1;
    return app.exec();
}
