#include "resources/ProgramIcon.h"

#include <QIcon>

// Q_INIT_RESOURCE declares the resource's initialiser: it must stand outside any namespace.
static void InitProgramResourceFile()
{
    Q_INIT_RESOURCE(program);
}

QIcon ProgramIcon()
{
    static const bool done = (InitProgramResourceFile(), true);
    (void)done;
    return QIcon::fromTheme(QStringLiteral("lupoka"), QIcon(QStringLiteral(":/program/lupoka.svg")));
}
