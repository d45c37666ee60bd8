// Walking a window with the keyboard alone: Tab and Shift+Tab to a control, checking after every
// key that the focus sits on a control a user can see and reach, and the ring of controls that
// Tab visits.
#pragma once

#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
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

// The menu of the menu bar that a user walking the menus with the keys is in (null when none).
inline QMenu* BarMenu()
{
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    return bar && bar->activeAction() ? bar->activeAction()->menu() : nullptr;
}

// One Right (or Left) from the bar's current menu to the next: a first entry that opens a submenu
// takes the first Right (Left closes it again), as on every desktop.
inline void NextBarMenu(bool bLeft = false)
{
    QMenu* from = BarMenu();
    for (int i = 0; i < 3 && BarMenu() == from; ++i)
        user::Key(bLeft ? Qt::Key_Left : Qt::Key_Right);
}

// Runs a menu entry with the keys alone: Alt+F opens the menu bar's first menu, Right moves to
// the menu captioned path[0], Down to each further caption (Right opens a submenu), Enter runs
// the last. Captions are compared without their "&" and their shortcut text.
inline ::testing::AssertionResult RunMenuByKeys(const QStringList& path)
{
    auto plain = [](QString t) { return t.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0); };
    auto open = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    user::Key(Qt::Key_F, Qt::AltModifier);
    if (!BarMenu())
        return ::testing::AssertionFailure() << "Alt+F opens no menu";
    for (int i = 0; i < 20 && BarMenu() && plain(BarMenu()->title()) != path[0]; ++i)
        NextBarMenu();
    if (!BarMenu() || plain(BarMenu()->title()) != path[0])
        return ::testing::AssertionFailure() << "Right never opens the menu " << path[0].toStdString();
    for (int i = 0; i < 3 && open() != BarMenu(); ++i)
        user::Key(Qt::Key_Left);   // back out of a submenu the last Right opened
    for (int level = 1; level < path.size(); ++level) {
        QMenu* menu = open();
        if (!menu)
            return ::testing::AssertionFailure() << "no menu is open for " << path[level].toStdString();
        for (int i = 0; i < 60 && (!menu->activeAction() || plain(menu->activeAction()->text()) != path[level]); ++i)
            user::Key(Qt::Key_Down);
        if (!menu->activeAction() || plain(menu->activeAction()->text()) != path[level])
            return ::testing::AssertionFailure() << "Down never reaches " << path[level].toStdString();
        if (level + 1 < path.size()) {
            user::Key(Qt::Key_Right);
            if (open() == menu)
                return ::testing::AssertionFailure() << "Right opens no submenu at " << path[level].toStdString();
        }
    }
    user::Key(Qt::Key_Return);
    QApplication::processEvents();
    return ::testing::AssertionSuccess();
}

} // namespace keys
