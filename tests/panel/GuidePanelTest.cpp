// The input pane's lower panel through the real main window: what it paints per mode, the
// clicks of format copy and the selection filter, the options of frames created with a chosen
// frame's format, the click-placement controls, and the suspension of a click placement.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/Frames.h"
#include "panel/GuidePanel.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GuidePanel : public ::testing::Test {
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
        auto* f = new CHText;
        f->m_rcFrame = {100, 100, 600, 300};
        f->m_strText = J("字");
        f->m_strFontName = J("ＭＳ ゴシック");
        app.m_doc.m_paFrames.Add(f);
        app.m_doc.FillFrameListBox();
    }
    void TearDown() override { frame->close(); }

    void Mode(int nMode)
    {
        pane->m_iMode = nMode;
        pane->ApplyModeLayout();
        QApplication::processEvents();
    }
    // A click at a point of the pane's form (what the panel hands on).
    void ClickPane(int x, int y) { pane->OnLButtonDown(0, QPoint(x, y)); }
    QImage Grab()
    {
        QImage img(pane->m_wndPanel->size(), QImage::Format_RGB32);
        pane->m_wndPanel->render(&img);
        return img;
    }

    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
};

TEST_F(GuidePanel, EachGuideModePaintsItsFrameAndFill)
{
    const struct { int mode; QRgb fill; } cases[] = {
        {1, qRgb(0xFF, 0xFF, 0xE1)}, {3, qRgb(0xFF, 0xEB, 0xFA)}, {2, qRgb(0xE6, 0xE1, 0xFF)}, {6, qRgb(0xE6, 0xE1, 0xFF)},
    };
    for (const auto& c : cases) {
        Mode(c.mode);
        const QImage img = Grab();
        EXPECT_EQ(img.pixel(1, 1), qRgb(0x32, 0x32, 0xFA)) << c.mode << ": the blue border";
        EXPECT_EQ(img.pixel(img.width() - 20, img.height() - 20), c.fill) << c.mode;
    }
    // The normal screen shows the thin separator, unpainted.
    Mode(0);
    EXPECT_EQ(pane->m_wndPanel->height(), pane->Scaled(6));
}

TEST_F(GuidePanel, FormatCopyRowsAndHeadingsToggleTheAttributes)
{
    view->m_iPendingOp = 34560000;   // format copy waits
    Mode(5);
    ClickPane(pane->Scaled(260), 350);   // □ 太字 (row 345-365, third column)
    EXPECT_EQ(pane->m_iCopyAttrs1, 100);
    ClickPane(pane->Scaled(260), 350);
    EXPECT_EQ(pane->m_iCopyAttrs1, 0);
    ClickPane(pane->Scaled(230), 330);   // 全選択 of 文字飾り
    EXPECT_EQ(pane->m_iCopyAttrs1, 111111111);
    ClickPane(pane->Scaled(300), 330);   // 全解除
    EXPECT_EQ(pane->m_iCopyAttrs1, 0);
    ClickPane(pane->Scaled(60), 545);    // □ 枠の回転
    EXPECT_EQ(pane->m_iCopyAttrs2, 100000000);
    ClickPane(pane->Scaled(200), 605);   // □ 背景枠 (the state code's digit 9)
    EXPECT_EQ(view->m_iStateCode, 100000000);

    // The selection filter: row 0 is 文字枠, digit 1 of the state code.
    view->m_iPendingOp = 0;
    view->m_iStateCode = 0;
    Mode(6);
    ClickPane(pane->Scaled(60), pane->Scaled(344) + 10);
    EXPECT_EQ(view->m_iStateCode, 1);
    ClickPane(pane->Scaled(60), pane->Scaled(344) + 3);   // between two rows: nothing
    EXPECT_EQ(view->m_iStateCode, 1);
}

TEST_F(GuidePanel, CreationOptionsOfAFormatSource)
{
    pane->m_iFormatSource = 1;
    view->m_iSplitCode = 10;   // inherit off
    Mode(2);
    auto at = [&](int x, int y) { ClickPane(pane->Scaled(x), pane->Scaled(185) + pane->Scaled(y)); };
    at(100, 70);   // the check line: digit 2 back to 0
    EXPECT_EQ(view->m_iSplitCode, 0);
    at(200, 165);   // 上辺の中点
    EXPECT_EQ(view->m_iSplitCode, 3);
    at(100, 190);   // 中心
    EXPECT_EQ(view->m_iSplitCode, 0);
    at(150, 270);   // Shift: 縦方向へ
    at(250, 350);   // Ctrl: 枠の幅
    EXPECT_EQ(view->m_iSplitCode, 700000);
    at(140, 165);   // between two options: a beep, nothing changes
    EXPECT_EQ(view->m_iSplitCode, 700000);
}

TEST_F(GuidePanel, WhiteTextTogglesTheSequenceTail)
{
    pane->m_iMode = 1201;
    pane->m_strPlaceSeq = "   0@123456789";
    pane->LayoutControls();
    auto* white = qobject_cast<QAbstractButton*>(pane->Control(1052));
    ASSERT_TRUE(white);
    user::Click(white, QPoint(4, white->height() / 2));
    EXPECT_EQ(pane->m_strPlaceSeq, CString("   0@12345Siro"));
    user::Click(white, QPoint(4, white->height() / 2));
    EXPECT_EQ(pane->m_strPlaceSeq, CString("   0@123456789"));
    auto* left = qobject_cast<QAbstractButton*>(pane->Control(1051));
    user::Click(left, QPoint(4, left->height() / 2));
    EXPECT_EQ(view->m_iSplitCode % 10, 5);
}

TEST_F(GuidePanel, SuspendAndResumeRestoreTheOlderStateAndDropAll)
{
    pane->m_iMode = 1201;
    pane->m_strPlaceSeq = "   0@123456789";
    view->m_iSplitCode = 2001;
    view->m_iModeFrame = 0;
    pane->LayoutControls();
    pane->SuspendMode();
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(view->m_iSplitCode, 0);
    EXPECT_GE(pane->m_strPlaceSeq.GetLength(), 15);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("キャンセル"));
    EXPECT_EQ(pane->m_wndPanel->geometry(), QRect(0, 0, pane->Scaled(348), pane->Scaled(185))) << "the banner";
    for (QAction* a : frame->menuBar()->actions())
        EXPECT_FALSE(a->isEnabled()) << "the menu bar is greyed";
    // A second suspended state after the first.
    pane->m_strPlaceSeq += "@   0@   0@77@-1@0@0@1202@0";
    ClickPane(50, 50);   // on the banner
    EXPECT_EQ(pane->m_iMode, 1201) << "the older state comes back";
    EXPECT_EQ(view->m_iSplitCode, 2001);
    EXPECT_EQ(pane->m_strPlaceSeq, CString("   0@123456789"));
    EXPECT_EQ(app.m_doc.m_bRangePick, 1);
    for (QAction* a : frame->menuBar()->actions())
        EXPECT_TRUE(a->isEnabled());

    // Too few fields for a suspended state: nothing happens.
    pane->m_iMode = 0;
    pane->m_strPlaceSeq = "   0@123456789@1@2";
    pane->ResumeMode();
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_EQ(pane->m_strPlaceSeq, CString("   0@123456789@1@2"));
}

TEST_F(GuidePanel, ANewDocumentDropsASuspendedPlacement)
{
    pane->m_iMode = 1201;
    pane->m_strPlaceSeq = "   0@123456789";
    app.m_doc.m_saPlacePieces.Add("a");
    pane->LayoutControls();
    pane->SuspendMode();
    ASSERT_GE(pane->m_strPlaceSeq.GetLength(), 15);
    pane->RestoreNormalLayout(0, TRUE);
    EXPECT_TRUE(pane->m_strPlaceSeq.IsEmpty());
    EXPECT_TRUE(app.m_doc.m_saPlacePieces.IsEmpty());
    EXPECT_EQ(app.m_doc.m_bRangePick, 0);
    EXPECT_EQ(pane->GetButtonCaption(1011), J("枠作成"));
    for (QAction* a : frame->menuBar()->actions())
        EXPECT_TRUE(a->isEnabled());
}

} // namespace
