/*
 * Runs a QAction through the controls that show it in a main window, so a test meets the same
 * hidden, grey or covered states as a user. ChooseCommand hands the action to ThroughMenus, which
 * finds it by pointer in the menu tree and reports through a flag whether some menu holds it. Once
 * that flag is set the menu result is final, and neither toolbar nor shortcut is tried. Clicks and
 * keys go through the UserInput helpers, while the AssertionResult returned names the step that
 * stopped.
 */
#include "support/UserCommands.h"

#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <vector>

namespace user {

namespace {

// The items from a menu of the bar down to `action`.
bool PathTo(QMenu* menu, QAction* action, std::vector<QAction*>* path)
{
    // Depth first, first match in menu order. A false return leaves `path` as the caller passed
    // it, because each failed branch takes its own entry off again.
    for (QAction* a : menu->actions()) {
        if (a == action) {
            path->push_back(a);
            return true;
        }
        // A menu that lists an action leading back to itself would otherwise recurse without end.
        if (a->menu() && a->menu() != menu) {
            path->push_back(a);
            if (PathTo(a->menu(), action, path))
                return true;
            path->pop_back();
        }
    }
    return false;
}

bool ShownAndWaited(QMenu* menu)
{
    return testwait::WaitUntil([&] { return menu->isVisible(); });
}

::testing::AssertionResult ThroughMenus(QMainWindow* window, QAction* action, bool* found)
{
    *found = false;
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    // A window without a QMenuBar leaves `found` false, so ChooseCommand goes on to the toolbars.
    if (!bar)
        return ::testing::AssertionSuccess();
    for (QAction* title : bar->actions()) {
        if (!title->menu())
            continue;
        std::vector<QAction*> path{title};
        if (!PathTo(title->menu(), action, &path))
            continue;
        *found = true;
        if (!title->isVisible() || !title->isEnabled())
            return ::testing::AssertionFailure() << "the menu " << title->text().toStdString() << " is not there";
        if (!Click(bar, bar->actionGeometry(title).center()))
            return ::testing::AssertionFailure() << "the menu bar cannot be clicked";
        QMenu* menu = title->menu();
        if (!ShownAndWaited(menu))
            return ::testing::AssertionFailure() << "the menu " << title->text().toStdString() << " does not open";
        // path[0] is the title already clicked. For Edit > Insert > Date, i = 1 clicks Insert and
        // moves `menu` to its submenu, and i = 2 clicks Date there.
        for (size_t i = 1; i < path.size(); ++i) {
            QAction* item = path[i];
            const QString name = item->text().section('\t', 0, 0);
            if (!item->isVisible() || !item->isEnabled()) {
                // An open pop-up would make Reachable refuse the controls of other windows.
                menu->close();
                return ::testing::AssertionFailure() << "the item " << name.toStdString() << " is hidden or grey";
            }
            const QPoint at = menu->actionGeometry(item).center();
            if (!Hover(menu, at) || !Click(menu, at))
                return ::testing::AssertionFailure() << "the item " << name.toStdString() << " cannot be clicked";
            if (item->menu()) {
                menu = item->menu();
                if (!ShownAndWaited(menu))
                    return ::testing::AssertionFailure() << "the submenu " << name.toStdString() << " does not open";
            }
        }
        QApplication::processEvents();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult ChooseCommand(QMainWindow* window, QAction* action)
{
    if (!window || !action)
        return ::testing::AssertionFailure() << "no window or no command";
    bool found = false;
    const ::testing::AssertionResult menus = ThroughMenus(window, action, &found);
    if (found)
        return menus;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        QWidget* button = bar->widgetForAction(action);
        // A hidden toolbar is passed over, but a visible grey button ends the search with a
        // failure.
        if (button && bar->isVisible() && button->isVisible()) {
            if (!action->isEnabled())
                return ::testing::AssertionFailure() << "the toolbar button " << action->text().toStdString()
                                                     << " is grey";
            if (!Click(button))
                return ::testing::AssertionFailure() << "the toolbar button cannot be clicked";
            QApplication::processEvents();
            return ::testing::AssertionSuccess();
        }
    }
    if (!action->shortcut().isEmpty()) {
        // Key picks the receiving window itself, by pop-up, modal dialog and focus, so the key
        // need not go to `window`.
        const QKeyCombination key = action->shortcut()[0];
        if (!Key(key.key(), key.keyboardModifiers()))
            return ::testing::AssertionFailure() << "the shortcut cannot be pressed";
        QApplication::processEvents();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the command " << action->text().toStdString()
                                         << " has no menu item, toolbar button or key";
}

} // namespace user
