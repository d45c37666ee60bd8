/*
 * Turns bursts of mouse, key, wheel, shortcut and drop events into single runs of the router's
 * UpdateAll. The filter sees an event before its receiver does, so it only schedules and lets the
 * event go on; a zero timer runs the update later, and m_bPending joins the requests made until
 * then.
 */
#include "platform/gui/IdleCommandUpdate.h"

#include "platform/gui/Commands.h"
#include "platform/gui/EventGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

IdleCommandUpdate::IdleCommandUpdate(CommandRouter* pRouter, QObject* parent)
    : QObject(parent), m_pRouter(pRouter)
{
}

IdleCommandUpdate::~IdleCommandUpdate()
{
    if (m_bInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void IdleCommandUpdate::Install()
{
    if (m_bInstalled || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_bInstalled = true;
}

void IdleCommandUpdate::Schedule()
{
    if (m_bPending)
        return;
    m_bPending = true;
    // A zero timer fires once the events already queued have been handled.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the handlers run, so a request made during the update starts a new timer
        // instead of being dropped.
        m_bPending = false;
        if (m_pRouter)
            Guarded([&] { m_pRouter->UpdateAll(); });
    });
}

bool IdleCommandUpdate::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::Drop:
        Schedule();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
