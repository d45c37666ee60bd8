// Waiting in widget tests for something the event loop brings about (a timer's work, a queued
// call), by condition and with a generous limit, so a loaded machine that runs the test late
// does not fail it.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>

namespace testwait {

// Runs the event loop until `done()` holds or `limitMs` has passed; gives `done()`.
template <class Done>
bool WaitUntil(Done done, int limitMs = 10000)
{
    const QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qSleep(2);
    }
    return true;
}

// Lets a timer of `intervalMs` fire at least `times` times: each round sleeps past one interval
// and then runs the loop, so a round the machine delayed still delivers its tick.
inline void TimerTicks(int intervalMs, int times)
{
    for (int i = 0; i <= times; ++i) {
        QTest::qSleep(intervalMs + 2);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace testwait
