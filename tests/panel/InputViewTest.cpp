// The input pane object: its operation modes, the ends of a pending creation or copy, the
// normal layout, the focus sink and command routing while the pane has the focus.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "panel/GuidePanel.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "view/DravinelView.h"
#include "document/Frames.h"
#include "support/ActiveWindow.h"
#include "support/ControlById.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture with the real main window, left in the mode the application starts in. Tests put the
// pane, view and document into a pending state by writing their fields, call one pane method, and
// check which fields it has reset. The window is not shown by the setup, so tests that depend on
// the focus show and activate it themselves.
class InputPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        pane = frame->m_pInputView;
        view = frame->m_pPageView;
        frame->resize(1000, 740);
        QApplication::processEvents();
    }
    void TearDown() override { frame->close(); }

    CString Caption(int id) { return pane->GetButtonCaption(id); }

    // Constructed before app and destroyed after it, so it can record messages, read back through
    // Messages, for as long as the application runs.
    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
};

TEST_F(InputPane, StartsInTheStartGuideWithTheNormalScreen)
{
    EXPECT_EQ(pane->m_iMode, 1);
    EXPECT_EQ(pane->m_bSplitInit, 0) << "the initial update's first refresh clears it";
    EXPECT_EQ(pane->m_iHighlight, 0);
    EXPECT_EQ(Caption(1011), J("枠作成"));
    EXPECT_EQ(Caption(1005), J("縦置き"));
    auto* zoom = qobject_cast<QComboBox*>(pane->Control(1058));
    ASSERT_NE(zoom, nullptr);
    ASSERT_EQ(zoom->count(), 12);
    // The first entry fits the whole sheet and is not a percentage, so a list index cannot be
    // taken for a zoom step.
    EXPECT_EQ(zoom->itemText(0), QString::fromUtf8("用紙全面"));
    EXPECT_EQ(zoom->itemText(6), QString::fromUtf8("100%"));
    auto* places = qobject_cast<QComboBox*>(pane->Control(1065));
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->count(), 9);
    // The new document has no selected frame, so the commands that act on a frame start disabled.
    for (int id : {1002, 1004, 1016, 1019, 1020, 1008})
        EXPECT_FALSE(pane->Control(id)->isEnabled()) << id;
    // The orientation of the layout defaults is checked.
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(pane->Control(1005))->isChecked());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(pane->Control(1006))->isChecked());
    EXPECT_EQ(pane->m_pSheet->count(), 3);
    EXPECT_EQ(pane->m_pSheet->tabText(2), QString::fromUtf8("枠操作"));
}

TEST_F(InputPane, PlacementAndCreationEndOnlyWhenPending)
{
    // A piece is put in beforehand to show whether the call clears the list.
    app.m_doc.m_saPlacePieces.Add("a");
    pane->m_iMode = 2;
    pane->m_iPanelPage = 3;
    pane->EndPlacementMode(2);
    EXPECT_EQ(pane->m_iMode, 2) << "not a placement mode: nothing changes";
    EXPECT_EQ(app.m_doc.m_saPlacePieces.GetSize(), 1);

    // Each field gets a value different from its idle one, so that a missing reset shows up below.
    pane->m_iMode = 1201;
    pane->m_iFormatSource = 7;
    view->m_iSplitCode = 12;
    view->m_iModeFrame = 4;
    pane->EndPlacementMode(1201);
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_TRUE(app.m_doc.m_saPlacePieces.IsEmpty());
    EXPECT_EQ(pane->m_iPanelPage, 0);
    EXPECT_EQ(pane->m_iFormatSource, 0);
    EXPECT_EQ(view->m_iSplitCode, 0);
    // The idle value is -1 here, not 0 as for the other fields.
    EXPECT_EQ(view->m_iModeFrame, -1);

    // Cancelling a creation needs the button to read キャンセル.
    pane->m_iMode = 2;
    pane->CancelFrameCreation();
    EXPECT_EQ(pane->m_iMode, 2);
    pane->SetButtonCaption(1011, J("キャンセル"));
    // Both flags are set by hand so that the cancel has a drag and a range pick to end.
    view->m_bDragging = 1;
    app.m_doc.m_bRangePick = 1;
    pane->CancelFrameCreation();
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(Caption(1011), J("枠作成"));
    EXPECT_EQ(view->m_bDragging, 0);
    EXPECT_EQ(app.m_doc.m_bRangePick, 0);

    // Copying works the same way with mode 3 and button 1010: its caption marks the pending state,
    // and cancelling restores it.
    pane->m_iMode = 3;
    pane->SetButtonCaption(1010, J("キャンセル"));
    pane->CancelCopyRange();
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(Caption(1010), J("コピー"));
    // After the cancel the button stands at 287 with width 39, while LayoutControls places it at
    // 297 with width 40. A change to one place does not carry over to the other.
    EXPECT_EQ(pane->Control(1010)->geometry(), QRect(pane->Scaled(287), pane->Scaled(33), pane->Scaled(39), pane->Scaled(23)));
}

TEST_F(InputPane, ResizingEndsAPendingCreationAndKeepsThePaneWidth)
{
    pane->m_iMode = 2;
    pane->SetButtonCaption(1011, J("キャンセル"));
    // The size must differ from the 1000 x 740 of the setup, as an unchanged size causes no resize
    // event.
    frame->resize(1100, 740);
    QApplication::processEvents();
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(Caption(1011), J("枠作成"));
    // The extra 100 pixels do not go to the pane: its width stays at 390 scaled units.
    EXPECT_EQ(pane->width(), pane->Scaled(390));
}

TEST_F(InputPane, RestoreNormalLayoutChoosesThePageAndTheGuide)
{
    // The page chosen by its tab while the sheet is shown.
    pane->m_iMode = 0;
    // The start guide keeps the sheet parked at y 1920, so it has to be laid out for mode 0 before
    // its tab can be clicked.
    pane->ApplyModeLayout();
    ASSERT_TRUE(user::ClickTab(pane->m_pSheet, 2));
    // With 200 and FALSE the page picked by its tab stays in front. The later call with 0 and TRUE
    // returns to the first page and to mode 1.
    pane->RestoreNormalLayout(200, FALSE);
    EXPECT_EQ(pane->m_pSheet->currentIndex(), 2);
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(pane->m_pSheet->y(), pane->Scaled(191));
    pane->RestoreNormalLayout(0, TRUE);
    EXPECT_EQ(pane->m_pSheet->currentIndex(), 0);
    EXPECT_EQ(pane->m_iMode, 1);
    EXPECT_EQ(pane->m_pSheet->y(), 1920) << "the start guide parks the sheet";

    // Mode 4 asks for the area every time it is laid out.
    pane->m_iMode = 4;
    pane->ApplyModeLayout();
    pane->ApplyModeLayout();
    // Two layout calls give two messages, so a needless layout in mode 4 would be noticed by the
    // user.
    EXPECT_EQ(prompt.Messages().count(QString::fromUtf8("コピーする範囲を指定して下さい")), 2);
}

TEST_F(InputPane, SheetAndPanelFollowTheModeAtAFinerScreen)
{
    view->m_iScreenDpi = 144; // s(v) = (v x 144 + 48) / 96
    // Expected pixels at 144 dpi. The sheet's 191 gives 27552 / 96 = 287, the panel's top 185
    // gives 278, and its height 6 gives 9.5, cut to 9. Where the sheet is parked, the panel takes
    // the space with a height of 660.
    struct Case { int mode; const char* seq; int sheetY; QRect panel; } cases[] = {
        {0, "", 287, QRect(0, 278, 522, 9)},
        {1, "", 1920, QRect(0, 276, 522, 660)},
        {5, "", 1920, QRect(0, 278, 522, 660)},
        {11, "", 1920, QRect(0, 278, 522, 660)},
        {1250, "", 1920, QRect(0, 278, 522, 660)},
        // Suspended placement states: the banner above the sheet, whatever the mode.
        {1, "   1@123456789@x", 287, QRect(0, 0, 522, 278)},
    };
    for (const Case& c : cases) {
        pane->m_iMode = c.mode;
        pane->m_strPlaceSeq = c.seq;
        // The sequence string outranks the mode: mode 1 parks the sheet when it is empty, but
        // shows it at 287 with the banner when it is filled.
        pane->ApplyModeLayout();
        EXPECT_EQ(pane->m_pSheet->pos(), QPoint(0, c.sheetY)) << c.mode << c.seq;
        EXPECT_EQ(pane->m_wndPanel->geometry(), c.panel) << c.mode << c.seq;
    }
    // A mode of no screen of its own moves nothing.
    pane->m_strPlaceSeq.Empty();
    // Mode 0 first brings the sheet to a known place, so that mode 12 can be seen to leave it
    // there.
    pane->m_iMode = 0;
    pane->ApplyModeLayout();
    pane->m_iMode = 12;
    pane->ApplyModeLayout();
    EXPECT_EQ(pane->m_pSheet->pos(), QPoint(0, 287));
    pane->m_iMode = 0;
}

TEST_F(InputPane, FocusSinkTakesTheFocusAndCommandsGoToThePaneFirst)
{
    frame->show();
    // Keyboard focus is tracked for the active window, so the routing can be tested only once the
    // activation has arrived.
    frame->activateWindow();
    ASSERT_TRUE(testwait::WindowActive(frame));

    int paneHits = 0, viewHits = 0;
    const UINT id = 39999;
    // Pane and view both register the same command id; the counters tell which of them the router
    // reached.
    pane->OnCommand(id, [&] { ++paneHits; });
    view->OnCommand(id, [&] { ++viewHits; });

    user::Click(view);
    app.m_router.Execute(id);
    EXPECT_EQ(viewHits, 1);
    EXPECT_EQ(paneHits, 0);

    // A click on the pane's 用紙設定 leaves the focus there once its dialog is cancelled.
    user::WhenModal([](QWidget* dlg) {
        user::Click(ControlById(dlg, 2));
        // A dialog left open would keep its modal loop running and hang the test, so it is
        // reported and then closed.
        if (dlg->isVisible()) {
            ADD_FAILURE() << "the paper setup dialog is still open";
            dlg->close();
        }
    });
    // The click returns after the dialog has ended, which is why the closing code above had to be
    // set up first.
    user::Click(pane->Control(1035));
    MakeActive(frame);   // the window manager hands the activation back when the dialog closes
    ASSERT_TRUE(pane->isAncestorOf(user::Focused())) << user::Describe(user::Focused()).toStdString();
    app.m_router.Execute(id);
    EXPECT_EQ(paneHits, 1) << "the pane that has the focus is asked first";
    // The view's count stays at 1: once the pane has handled the command, it is not passed on.
    EXPECT_EQ(viewHits, 1);

    pane->m_bPendingMove = 1;
    pane->FocusSinkClick();
    EXPECT_EQ(pane->m_bPendingMove, 0);
    // The focus is checked after the waiting events have run.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), pane->Control(1000));

}

TEST_F(InputPane, FontNameOfTheFontListHandsTheFocusOnToTheSink)
{
    // The read-only name 1009 shows in the font list, which the page's menu opens for a text frame.
    auto* text = new CHText;
    text->m_rcFrame = RECT{200, 200, 1200, 700};
    text->m_strText = J("字");
    text->m_strFontName = J("ＭＳ ゴシック");
    app.m_doc.m_paFrames.Add(text);
    app.m_doc.FillFrameListBox();
    frame->show();
    MakeActive(frame);
    RECT client{};
    // The frame is given in document units but the click needs client pixels, so the rectangle is
    // converted and its centre is used.
    app.m_doc.DocToClientRect(&client, 200, 200, 1200, 700);
    const QPoint onFrame((client.left + client.right) / 2, (client.top + client.bottom) / 2);
    // Context object of the timers: a callback still waiting when it is destroyed is dropped and
    // cannot touch the test's local variables.
    QObject waits;
    // Looks for the menu every few milliseconds, from the loop the menu runs, until it shows.
    const QDeadlineTimer deadline(testwait::DeadlineMs());
    // Kept in a std::function because it schedules itself again by name, which a plain auto lambda
    // cannot do.
    std::function<void()> choose = [&] {
        QMenu* menu = view->m_pOpenMenu;
        if (!menu || !menu->isVisible()) {
            // Past the deadline it stops trying, and the check on m_bFontList below reports the
            // failure.
            if (!deadline.hasExpired())
                QTimer::singleShot(5, &waits, [&] { choose(); });
            return;
        }
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8("全フォント一覧表示"))
                user::Click(menu, menu->actionGeometry(a).center());
        // A menu still open here would hold up the right click that opened it.
        if (menu->isVisible()) {
            ADD_FAILURE() << "the menu has no 全フォント一覧表示 a click closes it with";
            menu->close();
        }
    };
    // Must be scheduled before the right click, which does not return until the menu is gone.
    QTimer::singleShot(0, &waits, [&] { choose(); });
    user::RightClick(view->viewport(), onFrame);
    QApplication::processEvents();
    ASSERT_EQ(pane->m_bFontList, 1);

    QWidget* name = pane->Control(1009);
    EXPECT_EQ(qobject_cast<QLineEdit*>(name)->text(), QString::fromUtf8("ＭＳ ゴシック"));
    // The field gets a real click, since passing the focus on to 1000 is a reaction to receiving
    // it.
    ASSERT_TRUE(user::Click(name));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), pane->Control(1000));
}

} // namespace
