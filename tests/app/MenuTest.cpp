// The main menu, the pop-up menus and the accelerators: exact captions and ids, one action per
// id shared by menu and toolbar, and commands without a handler disabled.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "resources/CommandIds.h"
#include "resources/MenuResource.h"
#include "support/ScriptedPrompt.h"
#include "panel/InputView.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <set>

namespace {

QMenu* TopMenu(CMainFrame* frame, const char* title)
{
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu() && a->text() == QString::fromUtf8(title))
            return a->menu();
    return nullptr;
}

QAction* Find(QMenu* menu, unsigned id)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            if (QAction* found = Find(a->menu(), id))
                return found;
        } else if (a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

TEST(Menus, MainMenuHoldsTheCommandsWithTheirCaptions)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;

    QStringList titles;
    for (QAction* a : frame->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles.join(","), QString::fromUtf8("ファイル(&F),編集(&E),表示(&V),枠の配置,画像,差込印刷,ポスター印刷,設定,マニュアル,ヘルプ(&H)"));

    struct Item { const char* menu; unsigned id; const char* caption; } items[] = {
        {"ファイル(&F)", 57600, "新規作成\tCtrl+N"},     {"ファイル(&F)", 33038, "用紙設定"},
        {"ファイル(&F)", 32780, "設定ファイル"},         {"ファイル(&F)", 57606, "プリンタの設定"},
        {"編集(&E)", 57637, "貼り付け\tCtrl+V"},     {"編集(&E)", 33133, "文字飾り・書式コピー（置換）"},
        {"表示(&V)", 33060, "黒板モードＯＮ"},           {"枠の配置", 32842, "幅 １／２"},
        {"枠の配置", 33100, "中心で対称位置へ（角度も）"}, {"差込印刷", 33124, "編集時は枠の元データを表示"},
        {"ポスター印刷", 33079, "はみ出し量名称変更"},   {"ヘルプ(&H)", 57664, "バージョン情報"},
    };
    for (const Item& it : items) {
        QMenu* menu = TopMenu(frame, it.menu);
        ASSERT_NE(menu, nullptr) << it.menu;
        QAction* a = Find(menu, it.id);
        ASSERT_NE(a, nullptr) << it.id;
        EXPECT_EQ(a->text(), QString::fromUtf8(it.caption)) << it.id;
        EXPECT_EQ(a, app.m_router.Action(it.id)) << "one action per id";
    }

    // The toolbar and the menu share the action; a command is enabled only when it can act.
    QAction* copy = app.m_router.Action(ID_EDIT_COPY);
    EXPECT_TRUE(frame->m_wndToolBar->actions().contains(copy));
    app.m_router.UpdateAll();
    EXPECT_TRUE(app.m_router.Action(ID_FILE_OPEN)->isEnabled());
    EXPECT_TRUE(app.m_router.Action(ID_APP_ABOUT)->isEnabled());
    EXPECT_FALSE(app.m_router.Action(32834)->isEnabled()) << "no frame to place";
    EXPECT_FALSE(app.m_router.Action(ID_EDIT_UNDO)->isEnabled()) << "nothing to undo";
    app.m_doc.m_saUndo.Add("x");
    app.m_router.UpdateAll();
    EXPECT_TRUE(app.m_router.Action(ID_EDIT_UNDO)->isEnabled());
    app.m_doc.m_saUndo.RemoveAll();

    // Accelerators, including the cut command that has no menu item.
    EXPECT_TRUE(app.m_router.Action(ID_EDIT_CUT)->shortcuts().contains(QKeySequence("Shift+Del")));
    EXPECT_TRUE(app.m_router.Action(ID_EDIT_PASTE)->shortcuts().contains(QKeySequence("Ctrl+V")));
    EXPECT_TRUE(frame->actions().contains(app.m_router.Action(ID_EDIT_CUT)));

    // Every id of the tables is an action.
    for (unsigned id : AllCommandIds())
        EXPECT_TRUE(app.m_router.HasAction(id)) << id;
    frame->close();
}

TEST(Menus, KeyTextAfterTheTabIsOnlyTheKeys)
{
    // The text after a tab is shown as the item's keys: a mnemonic there would show as "(P)".
    for (const MenuEntry& e : Menu128()) {
        if (!e.caption)
            continue;
        const QString caption = QString::fromUtf8(e.caption);
        const qsizetype tab = caption.indexOf('\t');
        if (tab < 0)
            continue;
        const QString keys = caption.mid(tab + 1);
        EXPECT_FALSE(keys.contains('&')) << e.id;
        EXPECT_FALSE(QKeySequence(keys).isEmpty()) << e.id;
    }
}

TEST(Menus, PopupMenusInTheirOrder)
{
    CommandRouter router;
    QMenu menu136;
    BuildPopupMenu(&menu136, Menu136(), router);
    QStringList items;
    for (QAction* a : menu136.actions())
        items << (a->menu() ? "[" + a->text() + "]" : a->text());
    EXPECT_EQ(items.join(","), QString::fromUtf8("枠の作成,文字編集,コピー,貼り付け,削除,用紙設定,複数枠選択,doraz置換,"
                                                 "[枠の重なりの上下],全フォント一覧表示,マージンを含めて表示,位置サイズロック,"
                                                 "印刷対象から外す,レイアウト範囲を使用しない"));
    QMenu* order = menu136.actions().at(8)->menu();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->actions().size(), 6);
    EXPECT_EQ(order->actions().at(5)->data().toUInt(), 33137u);

    QMenu menu140;
    BuildPopupMenu(&menu140, Menu140(), router);
    const QList<QAction*> fonts = menu140.actions();
    ASSERT_EQ(fonts.size(), 10);
    EXPECT_TRUE(fonts.at(5)->isSeparator());
    EXPECT_EQ(fonts.at(3)->text(), QString::fromUtf8("半角（日本語フォントのみ）"));
    EXPECT_EQ(fonts.at(9)->data().toUInt(), 33053u);
}

TEST(Menus, AcceleratorOnThePageRunsItsCommandAfterTheKeyHandlerDeclines)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    frame->activateWindow();
    ASSERT_TRUE(testwait::WindowActive(frame));
    int runs = 0;
    frame->m_pPageView->OnCommand(ID_FILE_SAVE, [&] { ++runs; });
    user::Click(frame->m_pPageView);
    user::Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(runs, 1) << "one press, one command";
    frame->close();
}

} // namespace

TEST(Menus, EveryCommandHasItsWorker)
{
    // The main menu, the toolbar and the accelerators hold no command that nothing on the route
    // (page view, input pane, main frame, application) would carry out. The two pop-up menus'
    // own items are carried out by the window that opened them, from the item chosen.
    std::set<unsigned> popupOnly;
    for (const auto* table : {&Menu136(), &Menu140()})
        for (const MenuEntry& e : *table)
            popupOnly.insert(e.id);
    for (const MenuEntry& e : Menu128())
        popupOnly.erase(e.id);
    for (const Accelerator& a : Accelerators128())
        popupOnly.erase(a.id);
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    const CCmdTarget* targets[] = {frame->m_pPageView, frame->m_pInputView, frame, &app};
    std::vector<unsigned> without;
    for (unsigned id : AllCommandIds()) {
        if (popupOnly.count(id))
            continue;
        bool handled = false;
        for (const CCmdTarget* t : targets)
            handled = handled || t->HasCommand(id);
        if (!handled)
            without.push_back(id);
    }
    EXPECT_TRUE(without.empty()) << ::testing::PrintToString(without);
    frame->close();
}
