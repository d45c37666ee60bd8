// Waiting in widget tests for something the event loop brings about (a timer's work, a queued
// call, a window coming up), by condition and with one deadline for every wait of the kit.
//
// Every wait ends the moment its condition holds, so a quiet machine waits no longer than the
// program takes. When the condition does not come, the wait runs to its deadline: 30 s, times
// the factor in LUPOKA_TEST_TIMEOUT_SCALE (scripts/asan.sh raises it for the slower sanitizer
// build). A wait asked for a shorter limit still gets the whole deadline: a limit short enough
// to run out on a loaded machine fails a test that is right.
#pragma once

#include "support/Deadline.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testwait {

// Runs the event loop until `done()` holds or the deadline for `limitMs` has passed; gives
// `done()`.
template <class Done>
bool WaitUntil(Done done, int limitMs = kDefaultLimitMs)
{
    const QDeadlineTimer deadline(DeadlineMs(limitMs));
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qSleep(2);   // a condition that needs no event is not polled at full speed
    }
    return true;
}

// Runs the event loop until everything posted before the call has been delivered: events,
// queued calls and zero-time single-shot timers (which Qt posts as queued calls). The sign
// that the program has handled an input, for a test that then looks for what did not happen.
inline bool RoundTrip(int limitMs = kDefaultLimitMs)
{
    bool delivered = false;
    QObject receiver;
    QMetaObject::invokeMethod(&receiver, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    return WaitUntil([&] { return delivered; }, limitMs);
}

// Runs the event loop until `timer` has fired `times` more times, each time after every handler
// connected to it before this call; false when it stops or goes first, or the deadline passes.
inline bool Ticks(QTimer* timer, int times = 1, int limitMs = kDefaultLimitMs)
{
    if (!timer)
        return false;
    int fired = 0;
    QPointer<QTimer> guard(timer);
    const QMetaObject::Connection c = QObject::connect(timer, &QTimer::timeout, [&fired] { ++fired; });
    WaitUntil([&] { return fired >= times || !guard || !guard->isActive(); }, limitMs);
    QObject::disconnect(c);
    return fired >= times;
}

// The running timer of that interval among `owner`'s own children (a timer the program keeps to
// itself), or null.
inline QTimer* TimerOf(QObject* owner, int intervalMs)
{
    QTimer* found = nullptr;
    if (owner)
        for (QTimer* t : owner->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (t->interval() == intervalMs && t->isActive())
                found = t;
    return found;
}

// The window of `w` shown and exposed (drawn on the screen), or shown and the active window.
inline bool WindowExposed(QWidget* w, int limitMs = kDefaultLimitMs)
{
    return QTest::qWaitForWindowExposed(w, DeadlineMs(limitMs));
}
inline bool WindowActive(QWidget* w, int limitMs = kDefaultLimitMs)
{
    return QTest::qWaitForWindowActive(w, DeadlineMs(limitMs));
}

// Sleeps past `intervalMs` and runs the loop, `times` + 1 times: for a timer the test cannot
// reach. Prefer a wait for what the timer does, or Ticks on the timer itself.
inline void TimerTicks(int intervalMs, int times)
{
    for (int i = 0; i <= times; ++i) {
        QTest::qSleep(intervalMs + 2);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace testwait
