// The control of a dialog built from a control table, found by its control id.
#pragma once

#include <QVariant>
#include <QWidget>

inline QWidget* ControlById(QWidget* pDialog, int nId)
{
    for (QWidget* w : pDialog->findChildren<QWidget*>())
        if (w->property("controlId").toInt() == nId)
            return w;
    return nullptr;
}
