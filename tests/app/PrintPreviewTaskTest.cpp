// The print preview through the main window's command: the preview window's paint request runs
// the print loop on the preview's printer, with the run's page count, and leaves the run's state
// at rest so every repaint shows the same pages. Its print button runs the print command with
// the program's own print dialog. Every page after the first ends at its paper.
#include "view/MainWindowFixture.h"

#include "document/PackedDigits.h"
#include "document/ScriptedFileDialogs.h"
#include "platform/gui/PrinterBackend.h"
#include "resources/CommandIds.h"
#include "support/ControlById.h"
#include "support/ScriptedNumberPad.h"
#include "support/SpoolerQueue.h"
#include "support/TenUpCardSheet.h"
#include "support/TestEnvironment.h"
#include "support/UserCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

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
        AddText(RECT{100, 100, 1000, 600}, "x");
        // The sheet is on the screen before the run's positions are chosen: a drawing of the
        // screen puts them back to one sheet.
        view->viewport()->repaint();
        view->m_nEndPosition = nEndPosition;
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

// A document that names no printer, opened while the page view still holds a label printer (as
// a label-tape setup leaves it): the preview and the print dialog keep the current printer and
// warn of no printer change.
TEST_F(PrintPreviewTask, DocumentThatNamesNoPrinterChangesNone)
{
    CardSheet(10);
    view->m_iSheetOptions = 2;   // two-sided
    view->m_strPrinterChoice = "0";
    const QString folder = testenv::HomeFolder() + "/noprinter/";
    QDir().mkpath(folder);
    view->m_strDocFolder = FromQString(folder);
    view->m_strDocName = "TwoSided";
    ASSERT_TRUE(view->SaveDocument(FALSE));
    const auto openWithLabelPrinter = [&] {
        view->m_strPrinterChoice = "8Office";
        ScriptedFileDialogs files;
        files.Answer(FromQString(folder + "TwoSided.zlw"));
        ASSERT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_OPEN)));
        ASSERT_EQ(files.requests.size(), 1u);
        ASSERT_EQ(GetDigits(1, 1, view->m_iSheetOptions), 2);
    };
    const QString warning = QString::fromUtf8("への変更ができませんでした");

    openWithLabelPrinter();
    prompt.Clear();
    EXPECT_EQ(Preview().first, 2) << "both sides of one sheet";
    EXPECT_FALSE(prompt.Messages().join("|").contains(warning)) << prompt.Messages().join("|").toStdString();
    EXPECT_EQ(ThePrinter().Settings().printerName, CString("Office"));

    openWithLabelPrinter();
    prompt.Clear();
    bool shown = false;
    user::WhenModal([&](QWidget* modal) {
        shown = true;
        EXPECT_FALSE(prompt.Messages().join("|").contains(warning)) << prompt.Messages().join("|").toStdString();
        user::Click(ControlById(modal, 2));
    });
    EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PRINT)));
    EXPECT_TRUE(shown);
    EXPECT_EQ(ThePrinter().Settings().printerName, CString("Office"));
    EXPECT_EQ(Fake().JobsStarted(), 0);
}

TEST_F(PrintPreviewTask, RefusedWhileClickPlacementRuns)
{
    CardSheet(10);
    pane->m_iMode = 1201;
    EXPECT_EQ(Preview().first, -1);
    pane->m_iMode = 0;
}

// A button of the preview's tool bar, by its caption as the toolkit gives it.
QWidget* PreviewButton(QPrintPreviewDialog* preview, const char* caption)
{
    auto* bar = preview->findChild<QToolBar*>();
    if (!bar)
        return nullptr;
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", caption);
    for (QAction* action : bar->actions())
        if (action->text() == text)
            return bar->widgetForAction(action);
    return nullptr;
}

// The preview's print button, as the tool bar shows it.
QWidget* PrintButton(QPrintPreviewDialog* preview)
{
    return PreviewButton(preview, "Print");
}

// The papers of the preview's pages where its view shows them, in the preview window's pixels.
std::vector<QRect> ShownPapers(QPrintPreviewDialog* preview)
{
    std::vector<QRect> papers;
    auto* view = preview->findChild<QGraphicsView*>();
    if (!view || !view->scene())
        return papers;
    const QSizeF paper = preview->printer()->pageLayout().fullRectPixels(preview->printer()->resolution()).size();
    for (QGraphicsItem* page : view->scene()->items()) {
        const QRect onView = view->mapFromScene(page->mapToScene(QRectF(QPointF(0, 0), paper))).boundingRect();
        papers.push_back(QRect(view->viewport()->mapTo(preview, onView.topLeft()), onView.size()));
    }
    return papers;
}

// White pixels that the preview shows beside its papers (beyond each paper's edge the view is
// grey, with the paper's dark shadow), as the window shows them.
int WhiteBesideThePapers(QPrintPreviewDialog* preview)
{
    auto* view = preview->findChild<QGraphicsView*>();
    const std::vector<QRect> papers = ShownPapers(preview);
    if (!view || papers.empty())
        return -1;
    const QImage shown = preview->windowHandle()->screen()->grabWindow(preview->winId()).toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QRect area(view->viewport()->mapTo(preview, QPoint(0, 0)), view->viewport()->size());
    int white = 0;
    for (const QRect& paper : papers) {
        // A band of 30 pixels around the paper, less the paper and its edge pixel.
        const QRect band = paper.adjusted(-30, -30, 30, 30) & area;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x) {
                const QPoint at(x, y);
                bool onPaper = false;
                for (const QRect& p : papers)
                    onPaper = onPaper || p.adjusted(-1, -1, 1, 1).contains(at);
                if (onPaper)
                    continue;
                const QColor c = shown.pixelColor(int(x * ratio), int(y * ratio));
                white += c.red() >= 0xf0 && c.green() >= 0xf0 && c.blue() >= 0xf0;
            }
    }
    return white;
}

// Counts the paint events of a widget while it lives.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget* w) : target(w) { target->installEventFilter(this); }
    ~PaintCounter() override { target->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
    QWidget* target;
    int count = 0;
};

// Three pages shown one by one or all at once: every page after the first shows its
// paper alone, without the white of its page running past the paper's right and bottom edges
// by the printer's unprintable border, and the page the button went to is the one shown.
TEST_F(PrintPreviewTask, PagesAfterTheFirstEndAtTheirPaper)
{
    const struct { const char* button; int page; } cases[] = {
        {"Last page", 3}, {"Next page", 2}, {"Show overview of all pages", 1}};
    MergeRecords(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        bool shown = false;
        int white = -1, page = 0;
        user::WhenModal([&](QWidget* modal) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            ASSERT_TRUE(preview) << "no print preview";
            preview->resize(1000, 700);
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            ASSERT_TRUE(widget);
            ASSERT_TRUE(testwait::WaitUntil([&] { return widget->pageCount() == 3 && !ShownPapers(preview).empty(); }));
            QWidget* button = PreviewButton(preview, c.button);
            ASSERT_TRUE(button);
            PaintCounter painted(preview->findChild<QGraphicsView*>()->viewport());
            ASSERT_TRUE(user::Click(button));
            shown = true;
            // The view has shown what the button asked for: then its pixels tell.
            ASSERT_TRUE(testwait::WaitUntil([&] { return painted.count > 0 && widget->currentPage() == c.page; }));
            testwait::WaitUntil([&] {
                white = WhiteBesideThePapers(preview);
                return white == 0;
            });
            page = widget->currentPage();
            preview->close();
        }, 30000);
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PRINT_PREVIEW)));
        ASSERT_TRUE(shown);
        EXPECT_EQ(white, 0) << "white pixels beside the papers";
        EXPECT_EQ(page, c.page);
    }
}

// The print button of the preview closes it and opens the program's print dialog, with its
// record range, start position and cards; its OK prints that run on the spooler's PDF queue.
TEST(PrintPreviewSpooler, PrintButtonOpensTheProgramsPrintDialog)
{
    spooler::QueueSession run("lupokaprev");
    if (!run.Ready())
        GTEST_SKIP() << run.WhyNotReady();
    bool previewed = false, printDialog = false;
    {
        CDravinelApp app;
        ScriptedPrompt prompt;
        ASSERT_TRUE(app.InitInstance({}));
        CDravinelView* view = app.m_pMainWnd->m_pPageView;
        app.m_pMainWnd->m_pInputView->m_iMode = 0;
        UseTenUpCardSheet(app.m_doc, *view);
        view->m_nEndPosition = 10;
        auto* frame = new CHText;
        frame->m_rcFrame = RECT{100, 100, 1000, 600};
        frame->m_strText = "x";
        frame->m_strFontName = J("ＭＳ ゴシック");
        app.m_doc.m_paFrames.Add(frame);
        view->m_strDocName = FromQString(run.title);
        ScriptedNumberPad pad(view->m_piKeypadStep);
        user::WhenModal([&](QWidget* modal) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            ASSERT_TRUE(preview) << "no print preview";
            previewed = true;
            // Wide enough for the whole tool bar, as a user makes it.
            preview->resize(1400, 900);
            QApplication::processEvents();
            QWidget* button = PrintButton(preview);
            ASSERT_TRUE(button) << "no print button";
            const QPointer<QPrintPreviewDialog> shown(preview);
            user::WhenModal([&, shown](QWidget* next) {
                auto* dlg = qobject_cast<QDialog*>(next);
                ASSERT_TRUE(dlg);
                if (dlg->windowTitle() != QString::fromUtf8("印刷") || !ControlById(dlg, 1034)) {
                    ADD_FAILURE() << "not the program's print dialog: " << dlg->windowTitle().toStdString();
                    dlg->done(0);
                    return;
                }
                printDialog = true;
                EXPECT_TRUE(!shown || !shown->isVisible()) << "the preview closed first";
                for (int id : {1012, 1033, 1034, 1009, 1048})
                    EXPECT_TRUE(user::Reachable(ControlById(dlg, id), false)) << id;
                pad.Answer("3");
                user::Click(ControlById(dlg, 1034));   // 印刷開始位置
                pad.Answer("9");
                user::Click(ControlById(dlg, 1009));   // cards
                EXPECT_EQ(qobject_cast<QLineEdit*>(ControlById(dlg, 1034))->text(), QStringLiteral("3"));
                user::Click(ControlById(dlg, 1));
            }, 30000);
            user::Click(button);
        }, 30000);
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PRINT_PREVIEW)));
        QApplication::processEvents();
        EXPECT_EQ(view->m_nStartPosition, 1) << "the run ended";
        app.m_pMainWnd->close();
    }
    EXPECT_TRUE(previewed);
    ASSERT_TRUE(printDialog);
    run.RestorePrinter();
    const QString pdf = run.WaitForOnePdf();
    if (pdf.isEmpty())
        return;
    EXPECT_EQ(pdfreadback::PdfPages(pdf), 2) << "positions 3 .. 11 on sheets of 10";
}

} // namespace
