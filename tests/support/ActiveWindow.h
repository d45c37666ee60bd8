// Makes a window the active one before a click that must give the focus: the offscreen platform
// does not always hand the activation back after a popup or to a modal dialog by itself.
#pragma once

#include "support/WaitUntil.h"

#include <QApplication>
#include <QWidget>

inline bool MakeActive(QWidget* w)
{
    if (w->isActiveWindow())
        return true;
    w->activateWindow();
    (void)testwait::WindowActive(w);
    if (!w->isActiveWindow())
        QApplication::setActiveWindow(w);
    return w->isActiveWindow();
}
