// The page's right button and double click through the real main window: a right click over a
// frame selects it and opens menu 136, whose items run their commands; the items follow the
// frame; no menu while a creation waits; a double click on the empty page starts the
// selection by range.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/Frames.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

class PageMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        pane = frame->m_pInputView;
        view = frame->m_pPageView;
        view->m_iMessageFlags = 0;
        frame->resize(1000, 740);
        frame->show();
        QApplication::processEvents();
        pane->m_iMode = 0;
        AddText({200, 200, 1200, 700}, "下");
        AddText({2000, 200, 3000, 700}, "上");
        pane->LayoutControls();
        QApplication::processEvents();
    }
    void TearDown() override { frame->close(); }

    void AddText(RECT rc, const char* text)
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J(text);
        f->m_strFontName = J("ＭＳ ゴシック");
        app.m_doc.m_paFrames.Add(f);
        app.m_doc.FillFrameListBox();
    }
    QPoint CentreOf(int i)
    {
        const RECT rc = app.m_doc.GetFrameRect(i);
        RECT client{};
        app.m_doc.DocToClientRect(&client, rc.left, rc.top, rc.right, rc.bottom);
        return QPoint((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    }
    // Right click at p; when the menu opens, f looks at it and chooses an item (or none).
    void RightClick(QPoint p, std::function<QAction*(QMenu&)> f)
    {
        menuSeen = false;
        const int gen = ++generation;
        const QDeadlineTimer deadline(testwait::DeadlineMs());
        QTimer::singleShot(0, &timers, [this, f, deadline, gen] { Answer(f, deadline, gen); });
        user::Press(view->viewport(), p, Qt::NoModifier, Qt::RightButton);
        user::Release(view->viewport(), p, Qt::NoModifier, Qt::RightButton);
        QApplication::processEvents();
    }
    // Looks for the menu every few milliseconds, from the loop the menu runs, until it shows.
    void Answer(std::function<QAction*(QMenu&)> f, QDeadlineTimer deadline, int gen)
    {
        if (gen != generation)
            return;   // a later click waits for its own menu
        QMenu* menu = view->m_pOpenMenu;
        if (!menu || !menu->isVisible()) {
            if (!deadline.hasExpired())
                QTimer::singleShot(5, &timers, [this, f, deadline, gen] { Answer(f, deadline, gen); });
            return;
        }
        menuSeen = true;
        // The item chosen is clicked where it shows; an item in a sub-menu is reached through it.
        QAction* a = f(*menu);
        if (a)
            ClickItem(*menu, a);
        if (menu->isVisible())
            menu->close();
    }
    static bool ClickItem(QMenu& menu, QAction* item)
    {
        if (menu.actions().contains(item))
            return user::Hover(&menu, menu.actionGeometry(item).center())
                   && user::Click(&menu, menu.actionGeometry(item).center());
        for (QAction* a : menu.actions())
            if (a->menu() && Item(*a->menu(), item)) {
                if (!user::Hover(&menu, menu.actionGeometry(a).center())
                    || !user::Click(&menu, menu.actionGeometry(a).center()))
                    return false;
                testwait::WaitUntil([&] { return a->menu()->isVisible(); });
                return ClickItem(*a->menu(), item);
            }
        ADD_FAILURE() << "the menu does not hold the item";
        return false;
    }
    static bool Item(QMenu& menu, QAction* item)
    {
        for (QAction* a : menu.actions())
            if (a == item || (a->menu() && Item(*a->menu(), item)))
                return true;
        return false;
    }
    static QAction* Item(QMenu& menu, const char* caption)
    {
        for (QAction* a : menu.actions()) {
            if (a->text() == QString::fromUtf8(caption))
                return a;
            if (a->menu())
                if (QAction* sub = Item(*a->menu(), caption))
                    return sub;
        }
        return nullptr;
    }

    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
    bool menuSeen = false;
    // The waits for a menu end with the test that started them.
    QObject timers;
    int generation = 0;
};

TEST_F(PageMenu, RightClickSelectsTheFrameAndTheMenuDeletesIt)
{
    ASSERT_EQ(app.m_doc.m_iCurFrame, -1);
    bool editEnabled = false, topEnabled = true;
    RightClick(CentreOf(1), [&](QMenu& menu) {
        editEnabled = Item(menu, "文字編集")->isEnabled();
        topEnabled = Item(menu, "最も上へ")->isEnabled();
        return Item(menu, "削除");
    });
    EXPECT_TRUE(menuSeen);
    EXPECT_TRUE(editEnabled) << "a text frame is selected";
    EXPECT_FALSE(topEnabled) << "the top-most frame cannot go up";
    ASSERT_EQ(app.m_doc.m_paFrames.GetSize(), 1);
    EXPECT_EQ(static_cast<CHText*>(app.m_doc.m_paFrames[0])->m_strText, J("下"));
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(view->m_bMenuOpen, 0);
}

TEST_F(PageMenu, MenuItemsRunThePaneButtonsAndTheFrameFlags)
{
    RightClick(CentreOf(0), [&](QMenu& menu) { return Item(menu, "最も上へ"); });
    EXPECT_EQ(static_cast<CHText*>(app.m_doc.m_paFrames[1])->m_strText, J("下"));
    EXPECT_EQ(app.m_doc.m_iCurFrame, 1);

    RightClick(CentreOf(1), [&](QMenu& menu) { return Item(menu, "位置サイズロック"); });
    EXPECT_EQ(app.m_doc.m_bLocked, 1);
    bool lockChecked = false;
    RightClick(CentreOf(1), [&](QMenu& menu) {
        lockChecked = Item(menu, "位置サイズロック")->isChecked();
        return Item(menu, "全フォント一覧表示");
    });
    EXPECT_TRUE(lockChecked);
    EXPECT_EQ(pane->m_bFontList, 1);
    // With the font list open only its own item works; choosing it closes the list.
    bool deleteEnabled = true;
    RightClick(CentreOf(1), [&](QMenu& menu) {
        deleteEnabled = Item(menu, "削除")->isEnabled();
        return Item(menu, "全フォント一覧表示");
    });
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(pane->m_bFontList, 0);
}

TEST_F(PageMenu, NoMenuWhileACreationWaitsAndADismissedMenuKeepsTheSkip)
{
    pane->SetButtonCaption(1011, J("キャンセル"));
    RightClick(CentreOf(0), [&](QMenu&) { return nullptr; });
    EXPECT_FALSE(menuSeen);
    pane->SetButtonCaption(1011, J("枠作成"));

    RightClick(QPoint(5, 5), [&](QMenu& menu) {
        EXPECT_FALSE(Item(menu, "文字編集")->isEnabled()) << "nothing selected";
        EXPECT_TRUE(Item(menu, "複数枠選択")->isEnabled());
        return nullptr;
    });
    EXPECT_TRUE(menuSeen);
    EXPECT_EQ(app.m_doc.m_iCurFrame, -1);
    EXPECT_EQ(app.m_doc.m_paFrames.GetSize(), 2);
}

TEST_F(PageMenu, DoubleClickOnThePageStartsTheSelectionByRange)
{
    user::DoubleClick(view->viewport(), QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(pane->m_iMode, 6);
    // The release that ends the double click is taken up by it and leaves nothing running.
    EXPECT_EQ(view->m_iPickDrag, 0);
    EXPECT_EQ(app.m_doc.m_iCurFrame, -1);
    // The next drag on the page is the range: it picks both frames it encloses.
    const RECT last = app.m_doc.GetFrameRect(1);
    RECT client{};
    app.m_doc.DocToClientRect(&client, last.left, last.top, last.right, last.bottom);
    user::Drag(view->viewport(), QPoint(2, 2), QPoint(client.right + 10, client.bottom + 10));
    QApplication::processEvents();
    EXPECT_EQ(view->m_iPickDrag, 0);
    EXPECT_EQ(view->m_saSelection.GetSize(), 2);
}

} // namespace
