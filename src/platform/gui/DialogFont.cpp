/*
 * Builds a font from substitute families and installs it application-wide.
 */
#include "platform/gui/DialogFont.h"

#include "platform/gui/FontSubstitution.h"

#include <QApplication>

QFont DialogFont()
{
    QFont ui;
    // Earlier families win; later ones are fallbacks.
    ui.setFamilies(SubstituteFace(QStringLiteral("MS UI Gothic")));
    ui.setPointSize(9);
    return ui;
}

void ApplyDialogFont()
{
    QApplication::setFont(DialogFont());
}
