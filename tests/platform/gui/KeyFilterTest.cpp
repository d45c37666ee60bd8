/*
 * Sends key presses to a window holding a line edit and an F5 shortcut, with a filter that offers
 * each press to a handler first. The handler's answer decides whether the press goes on. Separate
 * checks cover the mapping from Qt keys to Windows codes and the held-key state.
 */
#include "platform/gui/VirtualKeys.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(KeyFilter, HandlerSeesKeysBeforeShortcutsAndUsedKeysGoNoFurther)
{
    QMainWindow window;
    auto* edit = new QLineEdit(&window);
    window.setCentralWidget(edit);
    int shortcutHits = 0;
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(Qt::Key_F5));
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, [&] { ++shortcutHits; });
    window.show();
    window.activateWindow();
    // Qt fires a window's shortcut only while that window is active; without this, zero hits would
    // prove nothing about the filter.
    ASSERT_TRUE(testwait::WindowActive(&window));
    ASSERT_TRUE(user::Click(edit));

    std::vector<int> seen;
    // Captured by reference, so changing it later switches the installed handler from using keys
    // to passing them on.
    BOOL use = TRUE;
    KeyFilter filter;
    filter.SetHandler([&](int vk, bool shift, bool) {
        // The sign carries the Shift state: Shift+A is stored as -65, plain B as 66.
        seen.push_back(shift ? -vk : vk);
        return use;
    });
    filter.Install();

    user::Key(Qt::Key_F5);
    EXPECT_EQ(shortcutHits, 0);
    user::Key(Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), QString());
    use = FALSE;
    user::Key(Qt::Key_B);
    EXPECT_EQ(edit->text(), QString("b"));
    user::Key(Qt::Key_F5);
    EXPECT_EQ(shortcutHits, 1);
    // Each press offered exactly once, although it passes the shortcut check and the widget chain;
    // the Shift key itself is a key press too.
    EXPECT_EQ(seen, (std::vector<int>{VK_F1 + 4, -VK_SHIFT, -'A', 'B', VK_F1 + 4}));
    qApp->removeEventFilter(&filter);
}

TEST(VirtualKeys, MapsQtKeys)
{
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Left), VK_LEFT);
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Tab), VK_TAB);
    // Qt reports Shift+Tab as Backtab, while Windows has one code for both.
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Backtab), VK_TAB);
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_Z), 'Z');
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_5, true), VK_NUMPAD0 + 5);
    EXPECT_EQ(QtKeyToVirtualKey(Qt::Key_F12), VK_F12);
    keystate::Set(VK_TAB, true);
    EXPECT_TRUE(keystate::IsDown(VK_TAB));
    keystate::Clear();
    EXPECT_FALSE(keystate::IsDown(VK_TAB));
}

} // namespace
