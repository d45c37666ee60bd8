// The menu bar walked with the keys alone: Alt+F opens the first menu, Right and Left move
// through every menu of the bar and Escape closes it, with the page's own keys out of the way
// (a frame selected on the page takes the arrows only while no menu is open).
#include "view/MainWindowFixture.h"

#include "KeyboardWalk.h"

#include <QMenu>
#include <QMenuBar>

namespace {

class MenuKeyboard : public MainWindowFixture {};

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

TEST_F(MenuKeyboard, RightAndLeftWalkEveryMenuOfTheBar)
{
    AddText(RECT{600, 600, 2400, 1400});
    Select(0);   // the arrows would move this frame on the page
    const RECT before = Text(0)->m_rcFrame;
    QStringList titles;
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu())
            titles << a->menu()->title();
    ASSERT_GT(titles.size(), 5);
    view->setFocus();
    user::Key(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(OpenMenu());
    for (int i = 0; i < titles.size(); ++i) {
        ASSERT_TRUE(keys::BarMenu()) << "after " << i << " menus";
        EXPECT_EQ(keys::BarMenu()->title(), titles[i]);
        EXPECT_TRUE(OpenMenu()) << "its menu is open";
        if (i + 1 < titles.size())
            keys::NextBarMenu();
    }
    for (int i = titles.size() - 2; i >= 0; --i) {
        keys::NextBarMenu(true);
        ASSERT_TRUE(keys::BarMenu()) << "Left back to " << titles[i].toStdString();
        EXPECT_EQ(keys::BarMenu()->title(), titles[i]);
    }
    for (int i = 0; i < 4 && OpenMenu(); ++i)
        user::Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(OpenMenu(), nullptr);
    const RECT after = Text(0)->m_rcFrame;
    EXPECT_TRUE(after.left == before.left && after.top == before.top) << "the frame did not move";
    // Back on the page, the arrows move the frame again.
    view->setFocus();
    user::Key(Qt::Key_Right);
    QApplication::processEvents();
    pane->FinishPendingMove(TRUE);
    EXPECT_GT(Text(0)->m_rcFrame.left, before.left);
}

} // namespace
