// Clicks, wheel turns and keys sent as a user sends them: to the top-level window at the point
// where a control shows, failing when the control is hidden, disabled, clipped away or covered.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace wininput {

// Why a user could not reach the point `local` of control c, or an empty string when they could.
inline std::string Unreachable(QWidget* c, QPoint local)
{
    if (!c)
        return "no control";
    if (!c->isVisible())
        return "hidden";
    if (!c->isEnabled())
        return "disabled";
    if (!c->rect().contains(local))
        return "outside the control";
    // Every parent must show the point: a control moved out of its parent's area is clipped.
    for (QWidget* w = c; w && !w->isWindow(); w = w->parentWidget()) {
        const QPoint inParent = c->mapTo(w->parentWidget(), local);
        if (!w->parentWidget()->rect().contains(inParent))
            return "clipped by its parent";
    }
    QWidget* top = c->window();
    QWidget* hit = top->childAt(c->mapTo(top, local));
    if (!hit)
        hit = top;   // the window's own area, as a menu's items are
    if (hit != c && !c->isAncestorOf(hit))
        return std::string("covered by ") + (hit ? hit->metaObject()->className() : "nothing");
    return {};
}

inline QPoint Centre(QWidget* c) { return c ? c->rect().center() : QPoint(); }

inline bool Reach(QWidget* c, QPoint local)
{
    const std::string why = Unreachable(c, local);
    if (!why.empty()) {
        ADD_FAILURE() << (c ? c->metaObject()->className() : "") << " id "
                      << (c ? c->property("controlId").toInt() : 0) << ": " << why;
        return false;
    }
    if (QWidget* top = c->window()) {
        if (!top->windowHandle())
            top->winId();
    }
    return true;
}

inline QWindow* Window(QWidget* c) { return c->window()->windowHandle(); }
inline QPoint InWindow(QWidget* c, QPoint local) { return c->mapTo(c->window(), local); }

inline bool Click(QWidget* c, QPoint local, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (!Reach(c, local))
        return false;
    QTest::mouseClick(Window(c), button, mods, InWindow(c, local));
    QApplication::processEvents();
    return true;
}
inline bool Click(QWidget* c) { return Click(c, Centre(c)); }

inline bool DoubleClick(QWidget* c, QPoint local)
{
    if (!Reach(c, local))
        return false;
    QWindow* w = Window(c);
    const QPoint p = InWindow(c, local);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
    return true;
}

// One notch of the wheel (away from the user when steps > 0), delivered where the pointer is.
inline bool Wheel(QWidget* c, QPoint local, int steps)
{
    if (!Reach(c, local))
        return false;
    QWidget* top = c->window();
    const QPoint p = InWindow(c, local);
    QWidget* hit = top->childAt(p);
    if (!hit)
        hit = top;
    for (int i = 0; i < std::abs(steps); ++i) {
        const QPoint angle(0, steps > 0 ? 120 : -120);
        QWheelEvent e(hit->mapFrom(top, p), top->mapToGlobal(p), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(hit, &e);
    }
    QApplication::processEvents();
    return true;
}

// A key pressed in the window that has the focus, reaching the focused control as a user's key does.
inline void Key(QWidget* top, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* active = QApplication::activePopupWidget();
    if (!active)
        active = QApplication::activeModalWidget();
    if (!active)
        active = top;
    if (!active->windowHandle())
        active->winId();
    QTest::keyClick(active->windowHandle(), key, mods);
    QApplication::processEvents();
}

// Runs fn once on the next modal dialog when it shows (within a few seconds), as a user answers it.
inline void WhenModal(std::function<void(QWidget*)> fn, int nMs = 5000)
{
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, fn, started, nMs] {
        QWidget* dlg = QApplication::activeModalWidget();
        if (!dlg && started->elapsed() < nMs)
            return;
        timer->stop();
        timer->deleteLater();
        if (dlg && dlg->isVisible())
            fn(dlg);
        else
            ADD_FAILURE() << "no dialog showed";
    });
    timer->start(10);
}

} // namespace wininput
