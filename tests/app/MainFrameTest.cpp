/*
 * Runs the whole application inside the test process and checks how its main window is divided,
 * sized, closed and remembered. After one test of the bare geometry functions, the tests declare a
 * ScriptedPrompt, build a CDravinelApp, call InitInstance and then work on app.m_pMainWnd. The
 * prompt comes before the application so that it is there for the start notice and, being
 * destroyed in reverse order, outlives it. Settings the start must read go into the profile before
 * InitInstance, and what the window stores is read back after close(). Between a resize and a look
 * at the layout the queued events have to run.
 */
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "app/WindowGeometry.h"
#include "document/ScriptedFileDialogs.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "resources/CommandIds.h"
#include "resources/ProgramIcon.h"
#include "support/UserCommands.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WindowGeometry, ColumnsAndStoredRectangle)
{
    // The pane is 390 wide at 96 dpi and grows with the resolution: 390 * 144 / 96 = 585, which
    // leaves 1024 - 585 = 439 for the view. A dpi of 0 gives the same pane as 96. At 421 the view
    // still gets 31, but at 420 only 30 would be left, so the width is halved instead. At 15 both
    // columns stay at 10, so their sum may exceed the window.
    struct Case { int w, dpi, view, pane; } cases[] = {
        {421, 96, 31, 390}, {420, 96, 210, 210}, {1024, 144, 439, 585}, {1024, 0, 634, 390}, {15, 96, 10, 10},
    };
    for (const Case& c : cases) {
        // The SIZE serves as a pair of widths here: cx is the page view's and cy the input pane's,
        // not a height.
        const SIZE s = SplitColumnWidths(c.w, c.dpi);
        EXPECT_EQ(s.cx, c.view) << c.w << "@" << c.dpi;
        EXPECT_EQ(s.cy, c.pane) << c.w << "@" << c.dpi;
    }
    // At -2000 a window 1024 wide would end at -976, wholly off the left, so both coordinates go
    // to 0, the valid top of 10 included. At -100 it still reaches 924, and the place is kept.
    EXPECT_EQ(InitialWindowRect(-2000, 10, 1024, 740), (RECT{0, 0, 1024, 740}));
    EXPECT_EQ(InitialWindowRect(-100, -100, 1024, 740), (RECT{-100, -100, 924, 640}));
    // Windows parks minimised windows at -32000, a place that must not come back at the next
    // start. Negative coordinates alone are no reason to refuse, as the next rectangle shows.
    EXPECT_FALSE(MayStoreWindowRect(RECT{-32000, -32000, -31840, -31970}));
    EXPECT_TRUE(MayStoreWindowRect(RECT{-10, 0, 0, 20}));
}

TEST(DravinelApp, StartsUntitledWithBothPanesAtTheirWidthsAndStoresItsRectangleOnClose)
{
    ScriptedPrompt prompt;
    profile::WriteInt("InsatuSyukusyakuRitu", 250);
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("無題 - ルポカ"));
    ASSERT_TRUE(frame->m_bSplitReady);
    EXPECT_EQ(frame->m_wndSplit->widget(0), frame->m_pPageView);
    EXPECT_EQ(frame->m_wndSplit->widget(1), frame->m_pInputView);
    // A first run converts an old print scale and records the version.
    EXPECT_EQ(profile::GetInt("InsatuSyukusyakuRitu", 0), 2500);
    EXPECT_EQ(profile::GetInt("Version", 0), CDravinelApp::kVersion);
    EXPECT_TRUE(app.m_bShowNotice);
    // InitInstance has already recorded the version, so a second call finds nothing to update.
    EXPECT_FALSE(CDravinelApp::UpdateVersionRecord());

    frame->move(40, 30);
    frame->resize(900, 700);
    QApplication::processEvents();
    const int pane = InputPaneWidth(frame->m_pPageView->m_iScreenDpi);
    EXPECT_EQ(frame->m_wndSplit->sizes().value(1), pane);
    // QSplitter::sizes() leaves out the handle, so its width is added before the sum is compared.
    EXPECT_EQ(frame->m_wndSplit->sizes().value(0) + frame->m_wndSplit->handleWidth(), frame->width() - pane)
        << "the page view takes the rest of the window";
    // The page is fitted to the view: a scale and scroll sizes exist from the start.
    EXPECT_GT(app.m_doc.m_iScale, 0);
    EXPECT_GT(frame->m_pPageView->m_sizeScroll.cx, 0);

    frame->close();
    EXPECT_FALSE(frame->isVisible());
    // The place is the window's with its border, the size the one the window is given back at
    // the next start, so that a window manager's border does not grow it run after run.
    EXPECT_EQ(profile::GetInt("width", 0), frame->width());
    EXPECT_EQ(profile::GetInt("height", 0), frame->height());
    EXPECT_EQ(profile::GetInt("left", -1), frame->pos().x());
    EXPECT_EQ(profile::GetInt("top", -1), frame->pos().y());
}

TEST(DravinelApp, EveryWindowShowsTheProgramsIcon)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    app.m_pMainWnd->show();
    const QImage icon = ProgramIcon().pixmap(32).toImage();
    // Two null images compare equal, so without this check a missing icon would pass everywhere.
    ASSERT_FALSE(icon.isNull());
    // QIcon has no comparison of its own, so the icons are compared as pixels at one size.
    const auto showsIcon = [&](QWidget* w) { return w->windowIcon().pixmap(32).toImage() == icon; };
    EXPECT_TRUE(showsIcon(app.m_pMainWnd));
    bool answered = false;
    // Set up before the command is chosen, because the modal box holds up the code below until
    // Escape closes it. The flag proves that the box came up; otherwise the expectation inside
    // might never run.
    user::WhenModal([&](QWidget* about) {
        answered = true;
        EXPECT_TRUE(showsIcon(about)) << about->windowTitle().toStdString();
        user::Key(Qt::Key_Escape);
    });
    EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_APP_ABOUT)));
    EXPECT_TRUE(answered);
}

TEST(DravinelApp, TheNextStartTakesTheStoredSize)
{
    ScriptedPrompt prompt;
    profile::WriteInt("width", 880);
    profile::WriteInt("height", 610);
    {
        CDravinelApp app(FALSE);
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.m_pMainWnd->size(), QSize(880, 610));
        app.m_pMainWnd->close();
    }
    EXPECT_EQ(profile::GetInt("width", 0), 880) << "closing unchanged stores the same size";
    EXPECT_EQ(profile::GetInt("height", 0), 610);
}

TEST(DravinelApp, TheToolbarDockedAtTheSideRefitsThePage)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    frame->resize(900, 500);
    QApplication::processEvents();
    const int before = app.m_doc.m_iScale;
    // Docked at the side the toolbar takes width from the split window, not from the frame.
    frame->addToolBar(Qt::LeftToolBarArea, frame->m_wndToolBar);
    QApplication::processEvents();
    const int after = app.m_doc.m_iScale;
    // An explicit refit serves as the measure: if the docking has already fitted the page, it
    // changes nothing. The scale must therefore be taken before this call.
    frame->m_pPageView->RefitView();
    EXPECT_EQ(after, app.m_doc.m_iScale) << "the zoom already fits the new page view";
    // Rules out an empty pass in which docking never changed the scale at all.
    EXPECT_NE(after, before);
    EXPECT_EQ(frame->m_wndSplit->sizes().value(1), InputPaneWidth(frame->m_pPageView->m_iScreenDpi));
    frame->close();
}

TEST(DravinelApp, DraggingTheSplitBarGivesThePaneItsWidthBackAndRefitsThePage)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    frame->resize(900, 700);
    QApplication::processEvents();
    const int pane = InputPaneWidth(frame->m_pPageView->m_iScreenDpi);
    const int scale = app.m_doc.m_iScale;
    frame->show();
    ASSERT_TRUE(testwait::WindowExposed(frame));
    // The split bar dragged until the page view is 300 wide.
    QSplitterHandle* bar = frame->m_wndSplit->handle(1);
    const QPoint grip = bar->rect().center();
    QSignalSpy moved(frame->m_wndSplit, &QSplitter::splitterMoved);
    // The distance is the wanted width less the present one: from a view 500 wide, 300 - 500 moves
    // the bar 200 to the left.
    user::Drag(bar, grip, grip + QPoint(300 - frame->m_wndSplit->sizes().value(0), 0));
    QApplication::processEvents();
    // The width and scale checked below equal those before the drag, so they would also hold if
    // the mouse had missed the bar.
    ASSERT_GE(moved.count(), 1) << "the bar moved under the mouse";
    EXPECT_EQ(frame->m_wndSplit->sizes().value(1), pane);
    EXPECT_EQ(app.m_doc.m_iScale, scale) << "the page is fitted to the page view's width again";
    frame->close();
}

TEST(DravinelApp, CloseStopsWhenTheSaveQuestionIsCancelled)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    // A marker written after the start, so the window has not taken it as its size. It survives
    // the cancelled close and is overwritten by the real one.
    profile::WriteInt("width", 777);
    app.m_doc.m_saUndo.Add("1@0@0"); // a change not yet saved
    prompt.Answer(IDCANCEL);
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("新規文書への変更を保存しますか？"));
    EXPECT_EQ(profile::GetInt("width", 0), 777) << "nothing is stored while the window stays";

    prompt.Answer(IDNO);
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(profile::GetInt("width", 0), frame->width());
}

// Closing a new document's window, はい to the save question, then the save dialog cancelled:
// nothing failed, so nothing is said, and the window stays with its changes.
TEST(DravinelApp, CloseWithTheSaveDialogCancelledSaysNothingAndStays)
{
    ScriptedPrompt prompt;
    ScriptedFileDialogs files;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    ASSERT_TRUE(MakeActive(frame));
    prompt.Clear();   // the start notice
    app.m_doc.m_saUndo.Add("1@0@0"); // a change not yet saved
    // Both answers are queued beforehand, since close() goes through the question and the save
    // dialog before it returns.
    prompt.Answer(IDYES);
    files.Cancel();
    frame->close();
    // Comparing the whole list, not just the last message, shows that no failure message followed
    // the question.
    EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8("新規文書への変更を保存しますか？")})
        << prompt.Messages().join("|").toStdString();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_TRUE(files.requests[0].bSave);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 1);

    prompt.Answer(IDNO);
    frame->close();
    EXPECT_FALSE(frame->isVisible());
}

// ファイル/アプリケーションの終了 from the menu, with unsaved changes: the question comes once;
// Cancel keeps the window and the changes, いいえ ends the program.
TEST(DravinelApp, ExitFromTheMenuAsksOnce)
{
    const struct { int answer; bool bStays; } cases[] = {{IDCANCEL, true}, {IDNO, false}};
    for (const auto& c : cases) {
        ScriptedPrompt prompt;
        CDravinelApp app(FALSE);
        ASSERT_TRUE(app.InitInstance({}));
        CMainFrame* frame = app.m_pMainWnd;
        ASSERT_TRUE(MakeActive(frame));
        prompt.Clear();   // the start notice
        app.m_doc.m_saUndo.Add("1@0@0"); // a change not yet saved
        prompt.Answer(c.answer);
        // With いいえ first, a second question would take this answer and leave the window visible;
        // with Cancel first, the message list below would show the repeat.
        prompt.Answer(IDCANCEL);   // a second question would stop the exit

        QMenuBar* bar = frame->menuBar();
        QAction* fileMenu = bar->actions().value(0);
        ASSERT_NE(fileMenu, nullptr);
        ASSERT_TRUE(user::Click(bar, bar->actionGeometry(fileMenu).center()));
        QMenu* menu = fileMenu->menu();
        ASSERT_TRUE(menu && menu->isVisible());
        QAction* exit = app.m_router.Action(ID_APP_EXIT);
        ASSERT_TRUE(menu->actions().contains(exit));
        ASSERT_TRUE(user::Click(menu, menu->actionGeometry(exit).center()));

        EXPECT_EQ(prompt.Messages(), QStringList{QString::fromUtf8("新規文書への変更を保存しますか？")}) << c.answer;
        EXPECT_EQ(frame->isVisible(), c.bStays) << c.answer;
        EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 1) << "the changes are kept";
        // In the Cancel case the window is still open. With the change removed, the close below
        // has nothing to ask about.
        app.m_doc.m_saUndo.RemoveAll();
        frame->close();
    }
}

TEST(DravinelApp, SizeIsKeptWhileThePaneShowsAFullScreen)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    frame->resize(900, 700);
    QApplication::processEvents();
    // If the contents demanded more than 500, the resize below would stop at their minimum and not
    // at 500.
    EXPECT_LE(frame->minimumWidth(), 500);
    frame->resize(300, 300);
    EXPECT_EQ(frame->size(), QSize(500, 500)) << "no smaller than 500 x 500";

    frame->resize(900, 700);
    QApplication::processEvents();
    // The state is set directly, without opening the list, so that OnSizing and the resize are
    // tested on this flag alone.
    frame->m_pInputView->m_bFontList = 1;
    EXPECT_TRUE(frame->OnSizing());
    frame->resize(1000, 760);
    // The size is read only after the queued events have run, so that a size put back by an event
    // handler counts too.
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(900, 700));
    frame->m_pInputView->m_bFontList = 0;
    // With the list flag cleared, this mode must hold the size by itself.
    frame->m_pInputView->m_iMode = 1201;
    EXPECT_TRUE(frame->OnSizing());
    // With neither condition left, the same resize that was undone before now goes through.
    frame->m_pInputView->m_iMode = 0;
    frame->resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(1000, 760));
}

} // namespace
