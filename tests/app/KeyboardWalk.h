// Walking a window with the keyboard alone: Tab and Shift+Tab to a control, checking after every
// key that the focus sits on a control a user can see and reach, and the ring of controls that
// Tab visits.
#pragma once

#include "support/UserInput.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace keys {

// The dialog control that holds the focus widget (a spin box's edit belongs to its spin box).
inline QWidget* ControlOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property("controlId").isValid())
            return p;
        if (p->isWindow())
            break;
    }
    return w;
}

inline int FocusedId()
{
    QWidget* c = ControlOf(user::Focused());
    return c ? c->property("controlId").toInt() : -1;
}

// Whether the focus is where a user can see it: on a shown, uncovered, enabled control.
inline ::testing::AssertionResult FocusSeen()
{
    QWidget* f = user::Focused();
    if (!f)
        return ::testing::AssertionFailure() << "nothing has the focus";
    if (!f->isVisible())
        return ::testing::AssertionFailure() << "the focus is on hidden " << user::Describe(f).toStdString();
    return user::Reachable(ControlOf(f));
}

// Presses Tab (or Shift+Tab) until the control `id` has the focus, at most `limit` times; every
// stop on the way must be seen.
inline ::testing::AssertionResult TabTo(int id, bool bBack = false, int limit = 40)
{
    for (int i = 0; i < limit; ++i) {
        if (FocusedId() == id)
            return ::testing::AssertionSuccess();
        if (!(bBack ? user::BackTab() : user::Tab()))
            return ::testing::AssertionFailure() << "the key could not be sent";
        if (auto seen = FocusSeen(); !seen)
            return seen << " (after " << (i + 1) << (bBack ? " Shift+Tab" : " Tab") << ")";
    }
    return ::testing::AssertionFailure() << "Tab never reaches control " << id << "; the focus ends on "
                                         << user::Describe(user::Focused()).toStdString();
}

// The controls Tab visits from the focused one until it comes back, each checked as seen.
inline std::vector<int> TabRing(int limit = 60)
{
    std::vector<int> ring;
    QWidget* start = user::Focused();
    for (int i = 0; i < limit; ++i) {
        user::Tab();
        EXPECT_TRUE(FocusSeen()) << "after " << (i + 1) << " Tab";
        if (user::Focused() == start)
            return ring;
        ring.push_back(FocusedId());
    }
    ADD_FAILURE() << "Tab does not come back to where it started";
    return ring;
}

} // namespace keys
