// The print preview through the main window's command: the preview window's paint request runs
// the print loop on the preview's printer, with the run's page count, and leaves the run's state
// at rest so every repaint shows the same pages.
#include "view/MainWindowFixture.h"

#include "platform/gui/PrinterBackend.h"
#include "resources/CommandIds.h"
#include "support/UserCommands.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <functional>
#include <memory>

namespace {

class PrintPreviewTask : public MainWindowFixture {
protected:
    void SetUp() override
    {
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
            {"Office", FakePrinterBackend::StandardPapers(), 50, 300}}));
        ThePrinter().SelectPrinter("Office");
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        view->m_fnShowPrintPreview = nullptr;
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
    }
    void CardSheet(int nEndPosition)
    {
        CDravinelDoc& doc = app.m_doc;
        doc.m_iPaperCode = 1001;
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        view->m_nCardCols = 2;
        view->m_nCardRows = 5;
        view->m_iCardWidth = 2150;
        view->m_iCardLength = 1299;
        view->m_iCardLeft = 260;
        view->m_iCardTop = 250;
        view->m_nEndPosition = nEndPosition;
        AddText(RECT{100, 100, 1000, 600}, "x");
    }
    // Opens the preview through the menu command; returns the pages of its first paint and of
    // a repaint, or -1 when no preview opened.
    FakePrinterBackend& Fake() { return static_cast<FakePrinterBackend&>(ThePrinter()); }
    std::pair<int, int> Preview()
    {
        std::pair<int, int> pages{-1, -1};
        view->m_fnShowPrintPreview = [&](QPrintPreviewDialog* dlg) {
            dlg->show();
            QApplication::processEvents();
            auto* widget = dlg->findChild<QPrintPreviewWidget*>();
            ASSERT_TRUE(widget);
            pages.first = widget->pageCount();
            shownPaper = dlg->printer()->pageLayout().pageSize().id();
            widget->updatePreview();
            pages.second = widget->pageCount();
            dlg->close();
        };
        QAction* action = app.m_router.Action(ID_FILE_PRINT_PREVIEW);
        app.m_router.UpdateAction(ID_FILE_PRINT_PREVIEW);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, action));
        return pages;
    }

    std::unique_ptr<PrinterBackend> previous;
    QPageSize::PageSizeId shownPaper = QPageSize::Custom;
};

TEST_F(PrintPreviewTask, CardSheetShowsTheRunsSheetsAndRestsAfterwards)
{
    CardSheet(25);
    const auto pages = Preview();
    EXPECT_EQ(pages.first, 3) << "positions 1 .. 25 on sheets of 10";
    EXPECT_EQ(shownPaper, QPageSize::A4);
    // The run's end put the positions back, so the repaint is a default sheet.
    EXPECT_EQ(pages.second, 1);
    EXPECT_EQ(view->m_nStartPosition, 1);
    EXPECT_EQ(view->m_nEndPosition, 10);
    EXPECT_EQ(view->m_iCardOrder, 0);
    EXPECT_EQ(view->m_nTileCounter, 0);
    EXPECT_EQ(Fake().JobsStarted(), 0) << "nothing went to the printer";
}

TEST_F(PrintPreviewTask, MergeDataShowsEveryRecordOnEachPaint)
{
    MergeRecords(4);
    const auto pages = Preview();
    EXPECT_EQ(pages.first, 4);
    EXPECT_EQ(pages.second, 4);
    EXPECT_EQ(view->m_nMergeRecord, 1);
    EXPECT_EQ(view->m_nMergeLastRecord, 0);
}

// With item names in the first record the preview of the menu shows the records only, as the
// print does: 10 records after the name row fill one sheet of 10 cards.
TEST_F(PrintPreviewTask, TheItemNameRowIsNoCard)
{
    const struct { int records; bool bNames; int pages; } cases[] = {
        {6, true, 5}, {6, false, 6}, {1, true, 1}};
    // The frames of one case go before the next one's; the document owns them.
    const auto clear = [this] {
        app.m_doc.m_iCurFrame = -1;
        for (int i = 0; i < app.m_doc.m_paFrames.GetSize(); ++i)
            delete static_cast<CHBase*>(app.m_doc.m_paFrames[i]);
        app.m_doc.m_paFrames.RemoveAll();
        app.m_doc.m_saMergeCells.RemoveAll();
    };
    for (const auto& c : cases) {
        clear();
        MergeRecords(c.records);
        view->m_bFirstRecordNames = c.bNames ? 1 : 0;
        view->m_nMergeRecord = c.bNames ? 2 : 1;
        EXPECT_EQ(Preview().first, c.pages) << c.records << (c.bNames ? " with names" : "");
    }
    clear();
    CardSheet(10);
    MergeRecords(11);
    view->m_bFirstRecordNames = 1;
    view->m_nMergeRecord = 2;
    EXPECT_EQ(Preview().first, 1) << "10 cards on a sheet of 10";
}

TEST_F(PrintPreviewTask, RefusedWhileClickPlacementRuns)
{
    CardSheet(10);
    pane->m_iMode = 1201;
    EXPECT_EQ(Preview().first, -1);
    pane->m_iMode = 0;
}

} // namespace
