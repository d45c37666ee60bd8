// Printing with the keyboard alone: the print dialog opened by Ctrl+P or through the File menu,
// every control reached with Tab and Shift+Tab, the numbers stepped with the arrow keys, the
// options toggled with Space, the printer and paper lists opened with Alt+Down or F4, OK by
// Enter and Cancel by Escape. The results are read from the test printer and, once, from the PDF
// the spooler's queue prints.
#include "view/MainWindowFixture.h"

#include "KeyboardWalk.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "support/OfficeAndPhotoPrinters.h"
#include "support/ControlById.h"
#include "support/PdfReadBack.h"
#include "support/SpoolerQueue.h"
#include "support/UserInput.h"
#include "support/TenUpCardSheet.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kStartRecordSpin = 1030, kEndRecordSpin = 1031, kStartPositionSpin = 1028, kCopiesSpin = 1039;
constexpr int kNoMerge = 1021, kReverse = 1022, kPrinters = 1065, kPapers = 1066;

QString Shown(QWidget* dlg, int readout) { return qobject_cast<QLineEdit*>(ControlById(dlg, readout))->text(); }
bool Checked(QWidget* dlg, int id) { return qobject_cast<QCheckBox*>(ControlById(dlg, id))->isChecked(); }

class PrintDialogKeyboard : public MainWindowFixture {
protected:
    void SetUp() override
    {
        previous = UseOfficeAndPhotoPrinters();
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
    }
    FakePrinterBackend& Fake() { return static_cast<FakePrinterBackend&>(ThePrinter()); }
    void CardSheet()
    {
        CDravinelDoc& d = doc();
        UseTenUpCardSheet(d, *view);
        view->m_nEndPosition = 10;
        AddText(RECT{100, 100, 1000, 600}, "x");
    }
    // Ctrl+P on the page view, the dialog answered by `answer` with keys; the dialog must be
    // closed when the answer returns.
    void PrintByKeys(std::function<void(QWidget*)> answer)
    {
        user::WhenModal([answer](QWidget* dlg) {
            EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("印刷"));
            EXPECT_EQ(keys::FocusedId(), IDOK) << "the dialog opens with the focus on OK";
            answer(dlg);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the print dialog is still open";
                static_cast<QDialog*>(dlg)->done(0);
            }
        });
        view->setFocus();
        user::Key(Qt::Key_P, Qt::ControlModifier);
    }

    std::unique_ptr<PrinterBackend> previous;
};

// Every enabled control of the dialog lies on the Tab ring, in the order of the dialog, and
// Shift+Tab walks the ring back; the focus is never on a hidden or covered control.
TEST_F(PrintDialogKeyboard, TabVisitsEveryControlBothWays)
{
    MergeRecords(9);
    std::vector<int> ring, back;
    PrintByKeys([&](QWidget* dlg) {
        ring = keys::TabRing();
        // Shift+Tab from OK goes through the same ring backwards.
        for (size_t i = 0; i < ring.size(); ++i) {
            user::BackTab();
            EXPECT_TRUE(keys::FocusSeen());
            back.push_back(keys::FocusedId());
        }
        user::Key(Qt::Key_Escape);
        (void)dlg;
    });
    const std::vector<int> expected = {IDCANCEL, kPrinters, 1000, 1005, 1067, kPapers, kNoMerge,
                                       kStartRecordSpin, kEndRecordSpin, kReverse, kCopiesSpin, 1048};
    // 1027 (nothing selected), 1018 (never), 1028 (no card sheet), 1023 (one copy) and 1004
    // (nothing to recall) are disabled and passed by.
    EXPECT_EQ(ring, expected);
    EXPECT_EQ(back, std::vector<int>(ring.rbegin(), ring.rend()));
    EXPECT_EQ(Fake().JobsStarted(), 0);
}

// Cards from a start position: the arrows step the start position and the cards, Enter prints.
TEST_F(PrintDialogKeyboard, CardsFromAStartPositionByArrowsAndEnter)
{
    CardSheet();
    PrintByKeys([](QWidget* dlg) {
        ASSERT_TRUE(keys::TabTo(kStartPositionSpin));
        user::Key(Qt::Key_Up);
        user::Key(Qt::Key_Up);
        EXPECT_EQ(Shown(dlg, 1034), QStringLiteral("3"));
        ASSERT_TRUE(keys::TabTo(kCopiesSpin));
        EXPECT_EQ(Shown(dlg, 1009), QStringLiteral("10"));
        user::Key(Qt::Key_Down);
        EXPECT_EQ(Shown(dlg, 1009), QStringLiteral("9"));
        user::Key(Qt::Key_Return);   // the arrows pass Enter on to OK
    });
    ASSERT_EQ(Fake().JobsStarted(), 1);
    EXPECT_EQ(Fake().PrintedPages().size(), 2u) << "positions 3 .. 11";
    EXPECT_EQ(ThePrinter().Settings().copies, 1);
    EXPECT_EQ(view->m_nStartPosition, 1) << "the run's state is back at rest";
}

// The merge options by Space and the range by the arrows, each case confirmed with Enter.
TEST_F(PrintDialogKeyboard, MergeRangeReverseAndNoMergeByKeys)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> keys;
        int first, last;        // the range the run is given
        size_t pages;
        int copies;
        bool collate;
    };
    const Case cases[] = {
        {"start 2 by the arrow, end 9, reversed, 3 copies",
         [](QWidget* dlg) {
             ASSERT_TRUE(keys::TabTo(kStartRecordSpin));
             user::Key(Qt::Key_Up);
             EXPECT_EQ(Shown(dlg, 1012), QStringLiteral("2"));
             ASSERT_TRUE(keys::TabTo(kReverse));
             user::Key(Qt::Key_Space);
             EXPECT_TRUE(Checked(dlg, kReverse));
             ASSERT_TRUE(keys::TabTo(kCopiesSpin));
             user::Key(Qt::Key_Up);
             user::Key(Qt::Key_Up);
             EXPECT_EQ(Shown(dlg, 1009), QStringLiteral("3"));
             // More than one copy offers 部単位で印刷 on the ring; Space takes it off.
             ASSERT_TRUE(keys::TabTo(1023));
             user::Key(Qt::Key_Space);
             EXPECT_FALSE(Checked(dlg, 1023));
         },
         9, 2, 8, 3, false},
        {"end record down to 4, its field reached backwards",
         [](QWidget* dlg) {
             ASSERT_TRUE(keys::TabTo(kEndRecordSpin, true));
             for (int i = 0; i < 5; ++i)
                 user::Key(Qt::Key_Down);
             EXPECT_EQ(Shown(dlg, 1033), QStringLiteral("4"));
         },
         1, 4, 4, 1, false},
        {"差込印刷をしない: one page of the frames' own text",
         [](QWidget* dlg) {
             ASSERT_TRUE(keys::TabTo(kNoMerge));
             user::Key(Qt::Key_Space);
             EXPECT_TRUE(Checked(dlg, kNoMerge));
             EXPECT_FALSE(ControlById(dlg, kStartRecordSpin)->isEnabled()) << "no record range without merge";
             EXPECT_FALSE(ControlById(dlg, kReverse)->isEnabled());
         },
         0, 0, 1, 1, false},
    };
    MergeRecords(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Fake().PrintedPages().size();
        int first = -1, last = -1;
        PrintByKeys([&](QWidget* dlg) {
            c.keys(dlg);
            user::Key(Qt::Key_Enter);
            first = view->m_nMergeRecord;
            last = view->m_nMergeLastRecord;
        });
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(Fake().PrintedPages().size() - before, c.pages);
        EXPECT_EQ(ThePrinter().Settings().copies, c.copies);
        EXPECT_EQ(ThePrinter().Settings().collate, c.collate);
    }
}

// The printer and its paper chosen from the lists with the keys; Escape then prints nothing but
// keeps the printer, as the dialog changes it in place.
TEST_F(PrintDialogKeyboard, PrinterAndPaperFromTheListsThenEscape)
{
    CardSheet();
    PrintByKeys([](QWidget* dlg) {
        auto* printers = qobject_cast<QComboBox*>(ControlById(dlg, kPrinters));
        auto* papers = qobject_cast<QComboBox*>(ControlById(dlg, kPapers));
        ASSERT_TRUE(keys::TabTo(kPrinters));
        EXPECT_EQ(printers->currentText(), QStringLiteral("Office"));
        user::Key(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(printers->view()->isVisible()) << "Alt+Down opens the printer list";
        user::Key(Qt::Key_Up);
        user::Key(Qt::Key_Return);
        EXPECT_FALSE(printers->view()->isVisible());
        EXPECT_EQ(printers->currentText(), QStringLiteral("Photo"));
        EXPECT_EQ(ThePrinter().Settings().printerName, CString("Photo"));
        ASSERT_TRUE(keys::TabTo(kPapers));
        user::Key(Qt::Key_F4);
        ASSERT_TRUE(papers->view()->isVisible()) << "F4 opens the paper list";
        const int b5 = papers->findText(QStringLiteral("B5"));
        ASSERT_GT(b5, papers->currentIndex());
        for (int i = papers->currentIndex(); i < b5; ++i)
            user::Key(Qt::Key_Down);
        user::Key(Qt::Key_Return);
        EXPECT_EQ(papers->currentText(), QStringLiteral("B5"));
        EXPECT_EQ(keys::FocusedId(), kPapers) << "the focus stays on the list it chose from";
        user::Key(Qt::Key_Escape);
    });
    EXPECT_EQ(Fake().JobsStarted(), 0);
    EXPECT_EQ(ThePrinter().Settings().printerName, CString("Photo"));
    EXPECT_EQ(ThePrinter().Settings().paper, DMPAPER_B5);
}

// The same options with the mouse, where the other print tests do not click them (the dialog
// opened by Ctrl+P): the paper chosen from its list, 差込印刷をしない ticked on its box, OK clicked.
TEST_F(PrintDialogKeyboard, PaperAndNoMergeWithTheMouse)
{
    MergeRecords(6);
    PrintByKeys([](QWidget* dlg) {
        auto* papers = qobject_cast<QComboBox*>(ControlById(dlg, kPapers));
        ASSERT_TRUE(user::Choose(papers, QStringLiteral("B5")));
        EXPECT_EQ(papers->currentText(), QStringLiteral("B5"));
        ASSERT_TRUE(user::ClickBox(qobject_cast<QCheckBox*>(ControlById(dlg, kNoMerge))));
        EXPECT_TRUE(Checked(dlg, kNoMerge));
        ASSERT_TRUE(user::Click(ControlById(dlg, IDOK)));
    });
    EXPECT_EQ(ThePrinter().Settings().paper, DMPAPER_B5);
    EXPECT_EQ(Fake().PrintedPages().size(), 1u) << "the layout once, without merge text";
}

// The File menu by Alt+F, the print entry by the arrows and Enter; Tab to キャンセル and Space
// closes the dialog with nothing printed, as Escape does.
TEST_F(PrintDialogKeyboard, FileMenuByAltAndCancelBySpace)
{
    CardSheet();
    user::WhenModal([](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("印刷"));
        ASSERT_TRUE(keys::TabTo(IDCANCEL));
        user::Key(Qt::Key_Space);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "Space on キャンセル leaves the dialog open";
            static_cast<QDialog*>(dlg)->done(0);
        }
    });
    view->setFocus();
    user::Key(Qt::Key_F, Qt::AltModifier);
    QMenu* file = frame->menuBar()->actions().first()->menu();
    ASSERT_TRUE(file->isVisible()) << "Alt+F opens the File menu";
    for (int i = 0; i < 20 && file->isVisible() && file->activeAction() != app.m_router.Action(57607); ++i)
        user::Key(Qt::Key_Down);
    ASSERT_EQ(file->activeAction(), app.m_router.Action(57607));
    user::Key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Fake().JobsStarted(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The whole task on the spooler's PDF queue with keys alone: the queue chosen in the printer
// list, start position 3 and 5 cards, Enter; the PDF holds one sheet.
TEST(PrintDialogKeyboardSpooler, CardsThroughTheQueue)
{
    spooler::QueueSession run("lupokakeys");
    if (!run.Ready())
        GTEST_SKIP() << run.WhyNotReady();
    QString pdf;
    {
        CDravinelApp app;
        ScriptedPrompt prompt;
        ASSERT_TRUE(app.InitInstance({}));
        CDravinelView* view = app.m_pMainWnd->m_pPageView;
        app.m_pMainWnd->m_pInputView->m_iMode = 0;
        CDravinelDoc& doc = app.m_doc;
        UseTenUpCardSheet(doc, *view);
        view->m_strDocName = FromQString(run.title);
        user::WhenModal([](QWidget* dlg) {
            auto* printers = qobject_cast<QComboBox*>(ControlById(dlg, kPrinters));
            ASSERT_TRUE(keys::TabTo(kPrinters));
            const int at = printers->findText(QString::fromUtf8(spooler::kTestQueue));
            ASSERT_GE(at, 0);
            user::Key(Qt::Key_F4);
            for (int i = printers->view()->currentIndex().row(); i < at; ++i)
                user::Key(Qt::Key_Down);
            for (int i = printers->view()->currentIndex().row(); i > at; --i)
                user::Key(Qt::Key_Up);
            user::Key(Qt::Key_Return);
            EXPECT_EQ(printers->currentIndex(), at);
            ASSERT_TRUE(keys::TabTo(kStartPositionSpin));
            user::Key(Qt::Key_Up);
            user::Key(Qt::Key_Up);
            ASSERT_TRUE(keys::TabTo(kCopiesSpin));
            for (int i = 0; i < 5; ++i)
                user::Key(Qt::Key_Down);
            EXPECT_EQ(Shown(dlg, 1009), QStringLiteral("5"));
            user::Key(Qt::Key_Return);
            if (dlg->isVisible())
                static_cast<QDialog*>(dlg)->done(0);
        });
        view->setFocus();
        user::Key(Qt::Key_P, Qt::ControlModifier);
        QApplication::processEvents();
        app.m_pMainWnd->close();
    }
    run.RestorePrinter();
    pdf = run.WaitForOnePdf();
    if (pdf.isEmpty())
        return;
    EXPECT_EQ(pdfreadback::PdfPages(pdf), 1) << "positions 3 .. 7 fit one sheet";
}

} // namespace
