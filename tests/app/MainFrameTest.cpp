#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "app/WindowGeometry.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QSplitter>
#include <gtest/gtest.h>

namespace {

TEST(WindowGeometry, ColumnsAndStoredRectangle)
{
    struct Case { int w, dpi, view, pane; } cases[] = {
        {421, 96, 31, 390}, {420, 96, 210, 210}, {1024, 144, 439, 585}, {1024, 0, 634, 390}, {15, 96, 10, 10},
    };
    for (const Case& c : cases) {
        const SIZE s = SplitColumnWidths(c.w, c.dpi);
        EXPECT_EQ(s.cx, c.view) << c.w << "@" << c.dpi;
        EXPECT_EQ(s.cy, c.pane) << c.w << "@" << c.dpi;
    }
    EXPECT_EQ(InitialWindowRect(-2000, 10, 1024, 740), (RECT{0, 0, 1024, 740}));
    EXPECT_EQ(InitialWindowRect(-100, -100, 1024, 740), (RECT{-100, -100, 924, 640}));
    EXPECT_FALSE(MayStoreWindowRect(RECT{-32000, -32000, -31840, -31970}));
    EXPECT_TRUE(MayStoreWindowRect(RECT{-10, 0, 0, 20}));
}

TEST(DravinelApp, StartsUntitledWithBothPanesAndStoresItsRectangleOnClose)
{
    profile::WriteInt("InsatuSyukusyakuRitu", 250);
    CDravinelApp app;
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
    EXPECT_FALSE(CDravinelApp::UpdateVersionRecord());

    frame->move(40, 30);
    frame->resize(900, 700);
    QApplication::processEvents();
    frame->close();
    EXPECT_EQ(profile::GetInt("width", 0), frame->frameGeometry().width());
    EXPECT_EQ(profile::GetInt("height", 0), frame->frameGeometry().height());
}

} // namespace
