// Printing through the main window's print command: the print dialog opens, is answered through
// its own controls (printer, copies or cards, record range, start position, reverse order), and
// OK runs the print loop while Cancel prints nothing. Once on a test printer, once through the
// spooler's PDF queue with the PDF read back.
#include "view/MainWindowFixture.h"

#include "platform/gui/PrinterBackend.h"
#include "paper/CutFreeRecord.h"
#include "platform/gui/QtPrinterBackend.h"
#include "print/dialogs/PrinterProperties.h"
#include "resources/CommandIds.h"
#include "support/OfficeAndPhotoPrinters.h"
#include "support/ScriptedNumberPad.h"
#include "support/ControlById.h"
#include "support/UnreachableControls.h"
#include "support/UserInput.h"
#include "support/SpoolerJobs.h"
#include "support/SpoolerQueue.h"
#include "support/TenUpCardSheet.h"
#include "support/UserCommands.h"
#include "support/WaitUntil.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>

#include "document/DravinelDoc.h"

namespace {


// Runs `answer` on the print dialog once it is shown.
void OnPrintDialog(std::function<void(QDialog*)> answer)
{
    user::WhenModal([answer](QWidget* modal) {
        auto* dlg = qobject_cast<QDialog*>(modal);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("印刷"));
        answer(dlg);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "the print dialog is still open";
            dlg->done(0);
        }
    }, 30000);
}

QWidget* ById(QDialog* dlg, int id)
{
    for (QWidget* w : dlg->findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id)
            return w;
    return nullptr;
}
QSpinBox* SpinOf(QDialog* dlg, int id) { return qobject_cast<QSpinBox*>(ById(dlg, id)); }
void ClickOn(QDialog* dlg, int id) { user::Click(ById(dlg, id)); }
// The number fields' read-outs: start record, end record, start position, copies.
constexpr int kStartRecord = 1012, kEndRecord = 1033, kStartPosition = 1034, kCopies = 1009;
QString Shown(QDialog* dlg, int readout) { return qobject_cast<QLineEdit*>(ById(dlg, readout))->text(); }
// A click on a field's read-out: it opens the keypad.
void Focus(QDialog* dlg, int readout)
{
    user::Click(ById(dlg, readout));
    QApplication::processEvents();
}
// A number typed on the keypad that a click on the field's read-out opens.
void Enter(ScriptedNumberPad& pad, QDialog* dlg, int readout, const char* value, int nStep = 0)
{
    pad.Answer(value, nStep);
    Focus(dlg, readout);
}

class PrintDialogTask : public MainWindowFixture {
protected:
    void SetUp() override
    {
        previous = UseOfficeAndPhotoPrinters();
        MainWindowFixture::SetUp();
        pad = std::make_unique<ScriptedNumberPad>(view->m_piKeypadStep);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
    }
    FakePrinterBackend& Fake() { return static_cast<FakePrinterBackend&>(ThePrinter()); }
    // A 2 x 5 sheet of cards on A4 with one frame in every card.
    void CardSheet()
    {
        CDravinelDoc& doc = app.m_doc;
        UseTenUpCardSheet(doc, *view);
        view->m_nEndPosition = 10;
        AddText(RECT{100, 100, 1000, 600}, "x");
    }
    void Print() { EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PRINT))); }

    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<ScriptedNumberPad> pad;   // made once the page view exists
};

TEST_F(PrintDialogTask, CardsFromAStartPositionOverTwoSheets)
{
    CardSheet();
    OnPrintDialog([this](QDialog* dlg) {
        EXPECT_EQ(Shown(dlg, kCopies), QStringLiteral("10")) << "a sheet's cards by default";
        EXPECT_EQ(Shown(dlg, kStartPosition), QStringLiteral("1"));
        Enter(*pad, dlg, kStartPosition, "3");
        Enter(*pad, dlg, kCopies, "9");
        ASSERT_EQ(pad->requests.size(), 2u);
        EXPECT_EQ(pad->requests[0].caption, QStringLiteral("開始位置"));
        EXPECT_EQ(pad->requests[0].nMax, 10) << "up to the cards of a sheet";
        EXPECT_EQ(pad->requests[1].caption, QStringLiteral("印刷部数"));
        EXPECT_EQ(pad->requests[1].initial, QStringLiteral("10"));
        EXPECT_EQ(pad->requests[1].nMax, 999);
        EXPECT_EQ(Shown(dlg, kStartPosition), QStringLiteral("3"));
        // The copies' spin answers its tool-tip request.
        QWidget* copies = SpinOf(dlg, 1039);
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), copies->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(copies, &help);
        EXPECT_EQ(QToolTip::text(), QStringLiteral("印刷する部数を指定します"));
        ClickOn(dlg, 1);
    });
    Print();
    ASSERT_EQ(Fake().JobsStarted(), 1);
    EXPECT_EQ(Fake().PrintedPages().size(), 2u) << "positions 3 .. 11";
    EXPECT_EQ(ThePrinter().Settings().copies, 1) << "cards are counted by positions";
    EXPECT_EQ(view->m_strPrinterChoice.Left(1), CString("1"));
    // The run's state is back at rest.
    EXPECT_EQ(view->m_nStartPosition, 1);
    EXPECT_EQ(view->m_nEndPosition, 10);
}

TEST_F(PrintDialogTask, ReverseRecordRangeAndCopiesToTheDriver)
{
    MergeRecords(9);
    int first = -1, last = -1;
    OnPrintDialog([&](QDialog* dlg) {
        if (user::Covered(dlg, {kStartRecord, kCopies, 1022, 1}))
            return;
        // The start record's keypad goes on to the end record with OK 次へ.
        pad->Answer("2", 1);
        pad->Answer("9");
        Focus(dlg, kStartRecord);
        ASSERT_EQ(pad->requests.size(), 2u);
        EXPECT_EQ(pad->requests[0].caption, QStringLiteral("開始番号"));
        EXPECT_EQ(pad->requests[0].nStepOffered, 10);
        EXPECT_EQ(pad->requests[1].caption, QStringLiteral("終了番号"));
        EXPECT_EQ(pad->requests[1].nStepOffered, 100);
        EXPECT_EQ(pad->requests[1].nMin, 1);
        EXPECT_EQ(pad->requests[1].nMax, 9);
        EXPECT_EQ(Shown(dlg, kStartRecord), QStringLiteral("2"));
        EXPECT_EQ(Shown(dlg, kEndRecord), QStringLiteral("9"));
        Enter(*pad, dlg, kCopies, "3");
        ClickOn(dlg, 1022);
        ClickOn(dlg, 1);
        first = view->m_nMergeRecord;
        last = view->m_nMergeLastRecord;
    });
    Print();
    FAIL_IF_COVERED();
    EXPECT_EQ(first, 9);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(ThePrinter().Settings().copies, 3);
    EXPECT_TRUE(ThePrinter().Settings().collate);
    EXPECT_EQ(Fake().PrintedPages().size(), 8u);
    EXPECT_EQ(view->m_nMergeRecord, 1) << "the shown record is put back";
}

// The spin arrows step the shown number; OK 前へ from the end record goes back to the start
// record; a cancelled keypad leaves the field as it was.
TEST_F(PrintDialogTask, NumberFieldsArrowsBackChainAndCancelledKeypad)
{
    MergeRecords(6);
    view->m_bFirstRecordNames = 1;   // record 0 holds the item names
    int first = -1, last = -1;
    OnPrintDialog([&](QDialog* dlg) {
        if (user::Covered(dlg, {1039, kEndRecord, kCopies, 1}))
            return;
        EXPECT_EQ(Shown(dlg, kEndRecord), QStringLiteral("5"));
        user::ClickSpinArrow(SpinOf(dlg, 1039), true);
        user::ClickSpinArrow(SpinOf(dlg, 1039), true);
        EXPECT_EQ(Shown(dlg, kCopies), QStringLiteral("3"));
        EXPECT_TRUE(ById(dlg, 1023)->isEnabled()) << "collation offered for more than one copy";
        pad->Answer("4", 2);   // OK 前へ
        pad->Answer("0");
        Focus(dlg, kEndRecord);
        ASSERT_EQ(pad->requests.size(), 2u);
        EXPECT_EQ(pad->requests[0].nMin, 0) << "the keypad offers 0 .. records - 1";
        EXPECT_EQ(pad->requests[0].nMax, 5);
        EXPECT_EQ(pad->requests[1].caption, QStringLiteral("開始番号"));
        EXPECT_EQ(Shown(dlg, kStartRecord), QStringLiteral("0"));
        Focus(dlg, kCopies);   // nothing answered: the keypad is cancelled
        EXPECT_EQ(Shown(dlg, kCopies), QStringLiteral("3"));
        ClickOn(dlg, 1);
        first = view->m_nMergeRecord;
        last = view->m_nMergeLastRecord;
    });
    Print();
    FAIL_IF_COVERED();
    EXPECT_EQ(first, 1) << "records counted from the item-name row";
    EXPECT_EQ(last, 5);
    EXPECT_EQ(ThePrinter().Settings().copies, 3);
}

// 詳細設定 from the print dialog: the position typed on the keypad with OK 次へ to the second
// field, OK as one undo step; a second visit cancelled changes nothing.
TEST_F(PrintDialogTask, PrintDetailsThroughTheKeypad)
{
    CardSheet();
    const int undo = app.m_doc.m_saUndo.GetSize();
    auto details = [this](std::function<void(QDialog*)> answer) {
        user::WhenModal<QDialog>([answer](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("印刷位置調整とトンボ設定"));
            answer(&d);
        });
    };
    OnPrintDialog([&](QDialog* dlg) {
        details([this](QDialog* d) {
            pad->Answer("1.5", 1);
            pad->Answer("-2", 0);
            Focus(d, 1006);
            EXPECT_EQ(Shown(d, 1006), QString::fromUtf8("1．5"));
            EXPECT_EQ(Shown(d, 1007), QString::fromUtf8("－2．0"));
            ClickOn(d, 1);
        });
        ClickOn(dlg, 1048);
        details([this](QDialog* d) {
            pad->Answer("9.9");
            Focus(d, 1007);
            ClickOn(d, 2);
        });
        ClickOn(dlg, 1048);
        ClickOn(dlg, 2);
    });
    Print();
    ASSERT_EQ(pad->requests.size(), 3u);
    EXPECT_EQ(pad->requests[1].caption, QString::fromUtf8("右方向に"));
    CDravinelDoc& doc = app.m_doc;
    EXPECT_EQ(doc.m_iPrintAdjustTop, view->ConvertDocUnits(TRUE, view->MmToDots(1, 15)));
    EXPECT_EQ(doc.m_iPrintAdjustLeft, view->ConvertDocUnits(TRUE, view->MmToDots(1, -20)));
    EXPECT_EQ(doc.m_saUndo.GetSize(), undo + 1);
    doc.Undo();
    EXPECT_EQ(doc.m_iPrintAdjustTop, 0);
    EXPECT_EQ(doc.m_iPrintAdjustLeft, 0);
}

TEST_F(PrintDialogTask, SelectedOnlyWithoutASelectionPrintsNothingAndSays)
{
    MergeRecords(4);
    view->m_strRecordSelection = "10000";
    OnPrintDialog([&](QDialog* dlg) {
        ClickOn(dlg, 1);
        EXPECT_TRUE(dlg->isVisible()) << "the dialog stays open";
        EXPECT_EQ(prompt.Last(), QString::fromUtf8("選択されているデータがありません。"));
        ClickOn(dlg, 2);
    });
    Print();
    EXPECT_EQ(Fake().JobsStarted(), 0);
}

TEST_F(PrintDialogTask, CancelPrintsNothingAndChangesNothing)
{
    CardSheet();
    const int undo = app.m_doc.m_saUndo.GetSize();
    // キャンセル and Escape alike (the dialog's number fields go with it either way).
    const std::function<void(QDialog*)> ways[] = {
        [](QDialog* dlg) { ClickOn(dlg, 2); },
        [](QDialog*) { EXPECT_TRUE(user::Key(Qt::Key_Escape)); },
    };
    for (const auto& close : ways) {
        OnPrintDialog([this, close](QDialog* dlg) {
            Enter(*pad, dlg, kStartPosition, "4");
            close(dlg);
        });
        Print();
        EXPECT_EQ(Fake().JobsStarted(), 0);
        EXPECT_EQ(view->m_nStartPosition, 1);
        EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), undo);
        EXPECT_EQ(app.m_doc.m_iPaperCode, 1001);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog is closed";
    }
}

TEST_F(PrintDialogTask, PrinterChosenInTheDialogAndRecalledWithAllDigits)
{
    CardSheet();
    OnPrintDialog([this](QDialog* dlg) {
        auto* printers = qobject_cast<QComboBox*>(ById(dlg, 1065));
        ASSERT_TRUE(printers);
        if (user::Covered(dlg, {1065, 1067, kStartPosition, 2}))
            return;
        EXPECT_EQ(printers->itemText(0), QStringLiteral("Photo")) << "last enumerated first";
        user::Choose(printers, 0);
        ClickOn(dlg, 1067);
        Enter(*pad, dlg, kStartPosition, "7");
        ClickOn(dlg, 2);
    });
    Print();
    FAIL_IF_COVERED();
    EXPECT_EQ(ThePrinter().Settings().printerName, CString("Photo"));
    EXPECT_EQ(view->m_strPrinterChoice.Left(6), CString("1Photo"));
    OnPrintDialog([](QDialog* dlg) {
        EXPECT_EQ(Shown(dlg, kStartPosition), QStringLiteral("1"));
        ASSERT_TRUE(ById(dlg, 1004)->isEnabled());
        ClickOn(dlg, 1004);
        EXPECT_EQ(Shown(dlg, kStartPosition), QStringLiteral("7"));
        ClickOn(dlg, 2);
    });
    Print();
}

// A paper change after a print keeps what the document holds: the printer when the print kept
// one with the document (この文書の印刷は上記プリンタを使用), none otherwise; the check shows
// just that the next time the print dialog opens, and the remembered settings give way.
TEST_F(PrintDialogTask, PaperChangeAfterAPrintKeepsTheDocumentsPrinterChoice)
{
    AddText(RECT{100, 100, 1000, 600}, "x");
    const struct { bool bKeep; const char* paper; const char* saved; } cases[] = {
        {false, "　Ｂ５　(182×257)", ""},
        {true, "　Ａ４　(210×297)", "Photo"},
        {false, "　Ａ５　(148×210)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        OnPrintDialog([&](QDialog* dlg) {
            auto* printers = qobject_cast<QComboBox*>(ById(dlg, 1065));
            ASSERT_TRUE(printers);
            user::Choose(printers, QStringLiteral("Photo"));
            auto* keep = qobject_cast<QAbstractButton*>(ById(dlg, 1067));
            if (keep->isChecked() != c.bKeep)
                ClickOn(dlg, 1067);
            ClickOn(dlg, 1);
        });
        Print();
        ASSERT_EQ(view->m_strPrinterChoice.Left(1), CString("1"));
        // ファイル/用紙設定: another size of 定形用紙.
        user::WhenModal([&](QWidget* modal) {
            auto* sizes = qobject_cast<QComboBox*>(ControlById(modal, 1065));
            ASSERT_TRUE(sizes);
            EXPECT_TRUE(user::Choose(sizes, QString::fromUtf8(c.paper)));
            user::Click(ControlById(modal, 1));
        });
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PAGE_SETUP)));
        EXPECT_EQ(view->m_strPrinterChoice, CString("0") + c.saved) << "the paper goes on the printer again";
        EXPECT_EQ(GetSavedPrinterName(view->m_strPrinterChoice), CString(c.saved)) << "what a save keeps";
        OnPrintDialog([&](QDialog* dlg) {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(ById(dlg, 1067))->isChecked(), c.bKeep);
            EXPECT_FALSE(ById(dlg, 1004)->isEnabled()) << "no settings to recall for the new paper";
            ClickOn(dlg, 2);
        });
        Print();
    }
}

TEST_F(PrintDialogTask, BorderlessQuestionsKeepTheDialogUntilAnsweredNo)
{
    CardSheet();
    const CString names = CString("Photo\t") + J("標準") + "\t" + J("光沢紙") + "\t" + J("標準");
    app.m_doc.m_strPrintSetting =
        app.m_doc.BuildCutFreeRecord("113", 4, 300, 300, 0, 0, 0, 0, 0, 0, TRUE, names, CString());
    ASSERT_TRUE(IsCutFreeRecordInForce(app.m_doc.m_strPrintSetting));
    int properties = 0;
    auto previousService = SetPrinterPropertiesService([&properties](QWidget*) {
        ++properties;
        return TRUE;
    });
    OnPrintDialog([&](QDialog* dlg) {
        prompt.Answer(IDCANCEL);   // the other printer: Cancel stays in the dialog
        ClickOn(dlg, 1);
        EXPECT_TRUE(dlg->isVisible());
        prompt.Answer(IDNO);       // print on this printer after all
        prompt.Answer(IDYES);      // the same offsets as at normal printing: check the settings
        ClickOn(dlg, 1);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(properties, 1);
        EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("フチなし印刷になっていない可能性があります。")));
        prompt.Answer(IDNO);
        prompt.Answer(IDNO);
        ClickOn(dlg, 1);
    });
    Print();
    SetPrinterPropertiesService(previousService);
    EXPECT_EQ(Fake().JobsStarted(), 1);
}

TEST_F(PrintDialogTask, PaperFitStatus)
{
    CardSheet();
    auto status = [](QDialog* dlg) { return qobject_cast<QLabel*>(ById(dlg, 1109))->text(); };
    OnPrintDialog([&](QDialog* dlg) {
        EXPECT_EQ(status(dlg), QString()) << "A4 on A4";
        ClickOn(dlg, 2);
    });
    Print();
    app.m_doc.m_iPaperCode = 9;
    app.m_doc.m_iScalePreset = 0;
    app.m_doc.m_iPaperLength = 6000;   // the page is shorter than the printer's A4
    OnPrintDialog([&](QDialog* dlg) {
        EXPECT_EQ(status(dlg), QString::fromUtf8("■ 用紙縦横比不一致"));
        ClickOn(dlg, 2);
    });
    Print();
    // No printer at all: no status, and the dialog still answers.
    auto none = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    OnPrintDialog([&](QDialog* dlg) {
        EXPECT_EQ(status(dlg), QString());
        ClickOn(dlg, 2);
    });
    Print();
    SetPrinterBackend(std::move(none));
}

// The same task on the spooler's PDF queue: start position 3 and five cards fit one sheet.
TEST(PrintDialogSpooler, CardsThroughTheQueue)
{
    spooler::QueueSession run("lupokadlg");
    if (!run.Ready())
        GTEST_SKIP() << run.WhyNotReady();
    const QString &queue = run.queue, &folder = run.folder, &title = run.title;
    {
        CDravinelApp app;
        ScriptedPrompt prompt;
        ASSERT_TRUE(app.InitInstance({}));
        CDravinelView* view = app.m_pMainWnd->m_pPageView;
        app.m_pMainWnd->m_pInputView->m_iMode = 0;
        CDravinelDoc& doc = app.m_doc;
        UseTenUpCardSheet(doc, *view);
        view->m_strDocName = FromQString(title);
        ScriptedNumberPad pad(view->m_piKeypadStep);
        OnPrintDialog([&pad](QDialog* dlg) {
            if (user::Covered(dlg, {1065, kStartPosition, kCopies, 1}))
                return;
            auto* printers = qobject_cast<QComboBox*>(ById(dlg, 1065));
            const int at = printers->findText(QString::fromUtf8(spooler::kTestQueue));
            ASSERT_GE(at, 0);
            user::Choose(printers, at);
            Enter(pad, dlg, kStartPosition, "3");
            Enter(pad, dlg, kCopies, "5");
            ClickOn(dlg, 1);
        });
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PRINT)));
        if (!user::CoveredReason().empty())
            app.m_pMainWnd->close();
        FAIL_IF_COVERED();
        app.m_pMainWnd->close();
    }
    run.RestorePrinter();
    // The job by its state, or by its file where the spooler no longer lists it: a loaded
    // spooler can hold a job back for tens of seconds.
    const spooler::Printed result = spooler::WaitForPrinted(queue, title, title, folder);
    ASSERT_FALSE(result.timedOut) << "jobs seen: " << result.jobs.size() << ", files: " << result.files.size();
    ASSERT_LE(result.jobs.size(), 1u);
    if (!result.jobs.empty()) {
        EXPECT_TRUE(result.jobs[0].completed);
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() || spooler::OutputFolder(queue) != folder)
        return;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*%1*.pdf").arg(title)}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QDir(folder).filePath(files.first())});
    p.waitForFinished(testwait::DeadlineMs(60000));
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
}

} // namespace

// The record range of a merge print is entered on the keypad that a click on either field opens,
// as on the copies and start position fields; each answer shows in its field.
TEST_F(PrintDialogTask, RecordFieldsOpenTheirKeypadUnderTheMouse)
{
    MergeRecords(9);
    OnPrintDialog([&](QDialog* dlg) {
        const struct { int readout; const char* caption; const char* answer; } fields[] = {
            {kStartRecord, "開始番号", "3"}, {kEndRecord, "終了番号", "7"}, {kCopies, "印刷部数", "2"}};
        for (const auto& f : fields) {
            pad->Answer(f.answer);
            const size_t before = pad->requests.size();
            ASSERT_TRUE(user::Click(ById(dlg, f.readout)));
            ASSERT_EQ(pad->requests.size(), before + 1) << f.caption;
            EXPECT_EQ(pad->requests.back().caption, QString::fromUtf8(f.caption));
            EXPECT_EQ(Shown(dlg, f.readout), QString::fromUtf8(f.answer));
        }
        user::Key(Qt::Key_Escape);
    });
    Print();
    EXPECT_TRUE(Fake().PrintedPages().empty());
}
