// The page view window: its fit and scroll bars, the window picture and the new-document reset.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Starts the program with its real main window for each test and checks the page view inside it:
// fitting and scrolling, the drawn picture and the reset to a new document. SetUp takes the frame
// from the application and the view from the frame, so InitInstance must succeed first, and
// TearDown closes the window. The printer test stands outside the fixture because its fake printer
// has to be in place before the application is created.
class PageView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        view = frame->m_pPageView;
        frame->resize(1000, 700);
        ASSERT_TRUE(testwait::WindowExposed(frame));
        QApplication::processEvents();
    }
    void TearDown() override { frame->close(); }

    // Declared before the application, so it is constructed first and destroyed last and can
    // answer questions during the program's whole life.
    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CDravinelView* view = nullptr;
};

TEST_F(PageView, WholePageFitsAndAFixedZoomScrolls)
{
    EXPECT_EQ(view->m_strPrinterChoice, "0") << "no printer chosen for the document";
    const RECT rc = view->GetClientRect();
    ASSERT_GT(rc.right, 0);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "the whole page fits";
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(view->m_sizeScroll.cy, rc.bottom);

    app.m_doc.m_iZoomIndex = 9; // 200 %
    view->RefitView();
    EXPECT_EQ(app.m_doc.m_iScale, 500);
    const RECT now = view->GetClientRect();
    // The sheet is 7938 by 11226 layout units, ten to a pixel at 100 %. Doubled, that is 1587.6 by
    // 2245.2 pixels, and the fractions are dropped.
    EXPECT_EQ(view->m_sizeScroll, (SIZE{1587, 2245}));
    // The bar ends where the last part of the page fills the view, so its maximum is the page size
    // less the visible size.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 2245 - now.bottom);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 1587 - now.right);

    // The picture is the viewport's size and shows the white sheet at the scroll origin.
    ASSERT_TRUE(user::ClickScrollArrow(view->verticalScrollBar(), true, 2));
    const int scrolled = view->verticalScrollBar()->value();
    EXPECT_EQ(scrolled, 2 * view->verticalScrollBar()->singleStep());
    // The picture and its scroll origin are read only after a repaint has brought them up to date.
    view->viewport()->repaint();
    ASSERT_EQ(view->Picture().size(), view->viewport()->size());
    EXPECT_EQ(view->m_ptScrollOrg.y, scrolled);
    EXPECT_EQ(view->Picture().pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(PageView, NewDocumentForgetsTheNameAndReturnsToTheStartGuide)
{
    view->m_strDocName = "Old";
    app.m_doc.m_iZoomIndex = 7;
    view->m_iBlackboard = 1;
    frame->m_pInputView->m_iMode = 0;
    app.SetWindowTitle("Old");
    EXPECT_EQ(view->ResetToNewDocument(FALSE), 0);
    EXPECT_TRUE(view->m_strDocName.IsEmpty());
    EXPECT_EQ(app.m_doc.m_iZoomIndex, 0);
    EXPECT_EQ(view->m_iBlackboard, 0);
    EXPECT_EQ(frame->m_pInputView->m_iMode, 1);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("無題 - ルポカ"));

    // With changes, the question comes first; cancelling it stops the reset.
    app.m_doc.m_saUndo.Add("x");
    view->m_strDocName = "Kept";
    prompt.Answer(IDCANCEL);
    EXPECT_EQ(view->ResetToNewDocument(TRUE), 2);
    EXPECT_EQ(view->m_strDocName, "Kept");
    // Leaves no change pending when TearDown closes the window.
    app.m_doc.m_saUndo.RemoveAll();
}

TEST(PageViewPrinter, OrientationAndResolutionComeFromThePrinter)
{
    ScriptedPrompt prompt;
    FakePrinterBackend::Printer printer;
    printer.name = "Fake";
    printer.resolution = 360;
    // The previous backend is kept so that it can be put back at the end.
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{printer}));
    ThePrinter().SelectPrinter("Fake");
    {
        // Written before InitInstance, which takes the starting orientation from the profile: 2
        // gives landscape.
        profile::WriteInt("PaperOrientation", 2);
        CDravinelApp app(FALSE);
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.m_doc.m_iPrinterDpiX, 360);
        EXPECT_EQ(ThePrinter().Settings().orientation, DMORIENT_LANDSCAPE);
        app.m_doc.m_iOrientation = 0; // unknown: the printer keeps its orientation
        app.m_pMainWnd->m_pPageView->ApplyPrinterOrientation();
        EXPECT_EQ(ThePrinter().Settings().orientation, DMORIENT_LANDSCAPE);
        app.m_doc.m_iOrientation = 1;
        app.m_pMainWnd->m_pPageView->ApplyPrinterOrientation();
        EXPECT_EQ(ThePrinter().Settings().orientation, DMORIENT_PORTRAIT);
        // Puts the stored orientation back to portrait, so that a later start does not come up in
        // landscape.
        profile::WriteInt("PaperOrientation", 1);
        app.m_pMainWnd->close();
    }
    EXPECT_EQ(ThePrinter().PrinterNames().GetSize(), 1) << "a printer installed before stays";
    // Runs after the inner block has destroyed the application, so the program never sees its
    // printer backend change.
    SetPrinterBackend(std::move(previous));
}

} // namespace
