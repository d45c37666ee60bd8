// Every window of the program in each of its modes, opened the way the program opens it, on the
// dialog face the program uses, at the screen resolution this run is given (QT_FONT_DPI, which
// the page view reads as its screen dpi and every dialog scales its coordinates by). Each window
// is checked by the layout audit: captions fit, nothing overlaps or covers a control, every
// control lies inside the window and the controls of the mode are shown. The findings are printed
// as a table; any fault fails.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DialogFont.h"
#include "platform/gui/PrinterBackend.h"
#include "resources/CommandIds.h"
#include "support/ControlById.h"
#include "support/LayoutAudit.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"
#include "view/DravinelView.h"
#include "app/AboutDlg.h"
#include "document/DravinelViewState.h"
#include "merge/dialogs/LupoSasiDlg.h"
#include "pages/Sheet.h"
#include "pages/dialogs/Syousai.h"
#include "panel/dialogs/InputDlg.h"
#include "panel/dialogs/Suuti.h"
#include "paper/CutFreeRecord.h"
#include "paper/dialogs/Kakudo.h"
#include "paper/dialogs/Saizu.h"
#include "print/dialogs/InsatuSettei.h"
#include "print/dialogs/Settei.h"

#include <QFile>

#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// One window of the table: how to bring it up and which of its controls the mode uses.
struct WindowCase {
    const char* name;
    // May be null. Nothing is reset between the cases of a table, so this must also undo whatever
    // an earlier case left behind that would change the window.
    std::function<void()> prepare;     // puts the document and view into the state the window needs
    // Has to block until the window is closed, because AuditModal stops looking for the window as
    // soon as this returns.
    std::function<void()> open;        // opens the window as the program does (modal)
    // Control ids handed to the audit as the ones this mode must show; an empty list names none.
    std::vector<int> required;
    // Runs while the window is up and before it is measured, so controls that appear only after a
    // click are part of the check.
    std::function<void(QWidget*)> act = {};   // what the user does in the window before it is checked
};

// Gives each test its own program with a shown main window and two fake printers. Tests bring
// windows up through RunCases or AuditModal, or check the pane directly; the findings gather in
// one audit, and Report at the end of the test turns them into a pass or a failure.
class WindowAudit : public ::testing::Test {
protected:
    // Set before any window of the suite exists, so captions are measured in the face the program
    // uses.
    static void SetUpTestSuite() { ApplyDialogFont(); }

    void SetUp() override
    {
        // Installed before the program starts, so no real printer decides what the dialogs list.
        // The backend replaced here is kept and put back in TearDown.
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
            {"Office", FakePrinterBackend::StandardPapers(), 0, 600},
            {"Photo", FakePrinterBackend::StandardPapers(), 0, 600}}));
        ThePrinter().SelectPrinter("Office");
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        pane = frame->m_pInputView;
        view = frame->m_pPageView;
        doc = &app.m_doc;
        frame->resize(1100, 800);
        frame->show();
        QApplication::processEvents();
        // Every test begins from the pane of mode 0. Setting the mode alone does not lay the pane
        // out, hence the call after it.
        pane->m_iMode = 0;
        pane->ApplyModeLayout();
        dpi = view->m_iScreenDpi;
    }
    void TearDown() override
    {
        // Cleared before the close, so the main window does not go down with merge data still
        // marked as changed.
        doc->m_bMergeDirty = 0;
        frame->close();
        SetPrinterBackend(std::move(previous));
    }

    // Runs open(); the modal window it shows is audited (after before(), if given) and closed.
    // bMustOpen false: open may show no window (a choice that opens one only for some values).
    bool AuditModal(const QString& name, const std::vector<int>& required, const std::function<void()>& open,
                    const std::function<void(QWidget*)>& before = {}, bool bMustOpen = true, bool bAccept = false)
    {
        // The modal window already open when this call is nested, or null. Only a different window
        // counts as the one opened here; without this, an audit started from inside the paper
        // setup would check the paper setup again.
        QWidget* under = QApplication::activeModalWidget();
        bool seen = false;
        QTimer poll;
        poll.setInterval(5);
        int ticks = 0;
        // open() blocks in the window's own event loop, so the check has to run from a timer that
        // this loop serves. The lambda refers to locals of this function, which is sound because
        // the timer is a local too and ends with them.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            // 600 ticks of 5 ms are about three seconds. The equality makes this run once per
            // call. Rejecting the dialog lets a blocked open() return, so the test fails instead
            // of hanging.
            if (!seen && ++ticks == 600) {
                // Nothing modal came up: close whatever window the command left open.
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(t); d && d != under) {
                        ADD_FAILURE() << name.toStdString() << ": " << t->metaObject()->className() << " \""
                                      << t->windowTitle().toStdString() << "\" runs but is not shown as a modal window"
                                      << " (visible " << t->isVisible() << ", " << t->width() << "x" << t->height() << ")";
                        d->reject();
                    }
            }
            // Keeps polling while nothing new is up, or while the new window is active but not yet
            // visible and so has no final geometry.
            if (seen || !w || w == under || !w->isVisible())
                return;
            // Set, and the timer stopped, before any events are processed: the steps below run
            // event loops of their own, and a tick in one of them would enter this handler a
            // second time.
            seen = true;
            poll.stop();
            QApplication::processEvents();
            if (before)
                before(w);
            // Comes after before(), so the window is measured in the state the caller brought it
            // to.
            audit.Check(name, w, required);
            if (bAccept)   // OK, as the user leaves a choice that only OK keeps
                user::Click(ControlById(w, 1));
            // Skipped for a dialog that OK or before() has already closed.
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                d->reject();
                if (d->isVisible())   // a Cancel that asks first
                    d->done(QDialog::Rejected);
            } else if (!qobject_cast<QDialog*>(w)) {
                // A modal widget that is no dialog has no reject(), so it is closed as a plain
                // window.
                w->close();
            }
        });
        poll.start();
        // Normally returns only after the handler above has closed the window. The stop after it
        // matters when no window came up and the timer is still running.
        open();
        poll.stop();
        if (bMustOpen) {
            EXPECT_TRUE(seen) << name.toStdString() << " did not open";
        }
        // Lets a caller with bMustOpen false tell whether a choice opened its window or something
        // else still has to be pressed.
        return seen;
    }

    // Runs the cases in order on the same document and view, then reports. A faulty window does
    // not stop the table, so one run shows the faults of all its windows.
    void RunCases(const std::vector<WindowCase>& cases, bool bKeyboard = false)
    {
        for (const WindowCase& c : cases) {
            // With AUDIT_TRACE set, the name is written before the window opens, so the last name
            // printed is the case that hung or crashed.
            if (std::getenv("AUDIT_TRACE"))
                std::fprintf(stderr, "opening %s\n", c.name);
            if (c.prepare)
                c.prepare();
            // The resolution is part of the name, as in "print, one page @96", which keeps the
            // tables of runs at different resolutions apart.
            const QString name = QStringLiteral("%1 @%2").arg(QString::fromUtf8(c.name)).arg(dpi);
            AuditModal(name, c.required, c.open, [&](QWidget* w) {
                // The action comes first and its events are processed, so the keyboard check and
                // the audit after it both see the controls it revealed.
                if (c.act) {
                    c.act(w);
                    QApplication::processEvents();
                }
                // The size dialogs' numbers are typed: Tab reaches each of them.
                if (bKeyboard || dynamic_cast<CSaizu*>(w))
                    audit.CheckKeyboard(name, w, dynamic_cast<CSaizu*>(w) != nullptr);
            });
        }
        Report();
    }

    void Report()
    {
        // Printed on success too, so the measurements can be read without a fault.
        std::printf("screen %d dpi, dialog face %s %d px\n%s", dpi,
                    QApplication::font().family().toUtf8().constData(), QFontInfo(QApplication::font()).pixelSize(),
                    audit.Table().toUtf8().constData());
        EXPECT_TRUE(audit.Faults().empty()) << audit.Faults().size() << " layout faults";
    }

    void Command(unsigned id) { app.m_router.Execute(id); }

    // Puts the frame straight into the document's array instead of going through CreateFrame, so
    // the frame list has to be refilled by hand. The returned pointer lets the caller set further
    // fields; the tests never delete it.
    CHText* AddText(RECT rc, const char* utf8 = "abc")
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J(utf8);
        f->m_strFontName = J("ＭＳ ゴシック");
        doc->m_paFrames.Add(f);
        doc->FillFrameListBox();
        return f;
    }
    // Adds one merge text frame and n cells. With one item per record each cell is a whole record:
    // 3 gives r1, r2, r3 as records 1 to 3. Cells are appended, so a second call would add to
    // those of the first.
    void MergeRecords(int n)
    {
        AddText(RECT{100, 100, 1000, 600}, "x")->m_iMergeCode = 11;
        for (int i = 1; i <= n; ++i)
            doc->m_saMergeCells.Add(CString(("r" + std::to_string(i)).c_str()));
        view->m_bMergeLoaded = 1;
        view->m_nMergeItems = 1;
        view->m_nMergeRecord = 1;
    }
    // Two by five cards. Across, the margins and cards take 260 + 2 × 2150 + 260 = 4820; down, the
    // top margin and cards take 250 + 5 × 1299 = 6745. Changing a count or size here alters these
    // sums.
    void CardSheet()
    {
        doc->m_iPaperCode = 1001;
        view->m_nCardCols = 2;
        view->m_nCardRows = 5;
        view->m_iCardWidth = 2150;
        view->m_iCardLength = 1299;
        view->m_iCardLeft = view->m_iCardRight = 260;
        view->m_iCardTop = 250;
    }

    std::unique_ptr<PrinterBackend> previous;
    // Declared before the program, so it is there when the program is built and is destroyed after
    // it.
    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
    CDravinelDoc* doc = nullptr;
    // Only a placeholder until SetUp reads the page view's value, which the dialogs and the case
    // names then use.
    int dpi = 96;
    LayoutAudit audit;
};

// Every control of the print dialog that the mode shows.
const std::vector<int> kPrintControls = {1099, 1049, 1065, 1000, 1005, 1067, 1110, 1066, 1097, 1021, 1047, 1012,
                                         1030, 1044, 1033, 1031, 1027, 1022, 1018, 1098, 1059, 1034, 1028, 1053,
                                         1009, 1039, 1096, 1023, 1004, 1048, 1, 2};

// The order of the cases matters: the card sheet set by the second stays in force for the merge
// and selection cases, and the merge records of the third are still loaded in the fourth.
TEST_F(WindowAudit, PrintDialog)
{
    auto print = [this] { Command(ID_FILE_PRINT); };
    RunCases({
        {"print, one page", nullptr, print, kPrintControls},
        {"print, card sheet", [this] { CardSheet(); }, print, kPrintControls},
        {"print, merge records", [this] { MergeRecords(12345); }, print, kPrintControls},
        {"print, selected records", [this] { view->m_strRecordSelection = CString(("1" + std::string(3000, '1')).c_str()); }, print,
         kPrintControls},
        {"print, joined sheets", [this] {
             // Undoes the two cases before it, the loaded merge data and the selection of 3001
             // marks, so that only the joined sheets shape the dialog.
             view->m_bMergeLoaded = 0;
             view->m_strRecordSelection.Empty();
             doc->m_iPaperCode = 30303;   // three by three joined sheets
         }, print, kPrintControls},
        {"print, card sheet without its merge data", [this] {
             // Sets the card sheet again, since the case before left the joined-sheet paper code,
             // and marks merge data as loaded once more. Control 1021 is then clicked before the
             // dialog is measured.
             CardSheet();
             view->m_bMergeLoaded = 1;
         }, print, kPrintControls,
         [](QWidget* w) { EXPECT_TRUE(user::ClickCaption(qobject_cast<QAbstractButton*>(ControlById(w, 1021)))); }},
    }, true);
}

TEST_F(WindowAudit, TextEntryDialog)
{
    AddText(RECT{100, 100, 1000, 600}, "あいう");
    doc->m_iCurFrame = 0;
    // Loaded from the frame just added, so the modes that work on an existing text find a current
    // frame with its text in the buffer.
    doc->LoadFrameToBuffer(0);
    std::vector<WindowCase> cases;
    static const struct { const char* name; int mode; } modes[] = {
        {"text entry, new text", 1}, {"text entry, edit text", 2}, {"text entry, partial colour", 3},
        {"text entry, message settings", 300}, {"text entry, options", 500}, {"text entry, notice 1011", 1011},
        {"text entry, notice 1012", 1012}, {"text entry, notice 1013", 1013}, {"text entry, notice 1014", 1014},
        {"text entry, notice 1015", 1015}, {"text entry, notice 1016", 1016}, {"text entry, notice 1017", 1017},
    };
    // Each case copies its m, because the cases run only after this loop has ended.
    for (const auto& m : modes)
        cases.push_back({m.name, nullptr, [this, m] {
                             CInputDlg dlg(view->MakeDialogContext(), frame);
                             dlg.m_iMode = m.mode;
                             dlg.m_strText = J("あいう");
                             dlg.DoModal();
                         }, {}});
    // The split options of a new text, by characters (a text of one line) and by lines.
    for (const char* text : {"あいう", "あ\r\nい"})
        cases.push_back({"text entry, new text split", nullptr, [this, text] {
                             // The same mode as the first entry of the table above, but 1045 is
                             // clicked before the check, and the five ids listed are then
                             // required. One text has a single line and the other two, to bring up
                             // both kinds of split.
                             CInputDlg dlg(view->MakeDialogContext(), frame);
                             dlg.m_iMode = 1;
                             dlg.m_strText = J(text);
                             dlg.DoModal();
                         }, {1035, 1036, 1111, 1057, 1041},
                         [](QWidget* w) { EXPECT_TRUE(user::ClickCaption(qobject_cast<QAbstractButton*>(ControlById(w, 1045)))); }});
    RunCases(cases);
}

// The keypad as each kind of caller opens it.
TEST_F(WindowAudit, Keypad)
{
    MergeRecords(3);
    // Returns a function that opens the keypad later. It must copy its captures: the parameters
    // are gone by the time RunCases calls it.
    auto keypad = [this](const char* caption, int nMin, int nMax, BOOL bDecimal, const char* value) {
        return [=] {
            KeypadContext ctx;
            ctx.pParent = frame;
            ctx.nDpi = dpi;
            ctx.pDoc = doc;
            ctx.piKeypadStep = view->m_piKeypadStep;
            CSuuti s(ctx);
            s.m_strCaption = J(caption);
            s.m_nMin = nMin;
            s.m_nMax = nMax;
            s.m_bDecimal = bDecimal;
            s.m_strValue = J(value);
            s.m_strInitial = J(value);
            s.DoModal();
        };
    };
    // The captions and limits vary in length, up to -99999 and 99999, since these texts must fit.
    // The decimal values use the full-width minus and point, which take more room than the ASCII
    // ones.
    RunCases({
        {"keypad, whole number", nullptr, keypad("印刷部数", 1, 999, FALSE, "1"), {}},
        {"keypad, decimal", nullptr, keypad("上余白", -5000, 5000, TRUE, "－12．5"), {}},
        {"keypad, long caption", nullptr, keypad("カード印刷枚数（名刺やタックシール等）", 1, 999, FALSE, "10"), {}},
        {"keypad, negative limits", nullptr, keypad("印刷位置の調整", -99999, 99999, TRUE, "－1234．5"), {}},
        {"keypad, merge item count", nullptr, keypad("差込項目数", 1, 20, FALSE, "3"), {}},
        {"keypad, merge item choice", nullptr, keypad("差込項目指定", 1, 20, FALSE, "1"), {}},
    });
}

// The registration chooser and the registration's name entries.
TEST_F(WindowAudit, RegistrationChooser)
{
    // Removes records left by an earlier test or run, so the lists show just the three added
    // below.
    QFile::remove(ToQString(CutFreeFilePath()));
    CStringArray lines;
    // Builds one record and writes it along with those before it. The record joins lines only
    // after the write; added earlier, it would be handed over twice. The four names travel in one
    // string, divided by tabs, in the order printer, overflow, name, quality.
    auto add = [&](int paper, const char* printer, const char* overflow, const char* name, const char* quality) {
        const CString names = CString(printer) + "\t" + J(overflow) + "\t" + J(name) + "\t" + J(quality);
        const CString r = doc->BuildCutFreeRecord("113", paper, 600, 600, 0, 0, 0, 0, 0, 0, TRUE, names, CString());
        EXPECT_FALSE(WriteCutFreeFile(&lines, r, CString()));
        lines.Add(r);
    };
    // Two of the three records are for paper 4, one on each printer; 4 is also the number the
    // position and size cases below pass.
    add(21, "Office", "標準", "写真用紙", "標準");
    add(4, "Office", "右端", "光沢紙", "きれい");
    add(4, "Photo", "標準", "厚紙", "標準");
    // Opens the same class as the keypad, but here m_nMin carries a paper number and not a lower
    // limit. The three tabs of the list key part four blank fields, as in the names of a record.
    auto chooser = [this](const char* caption, int nPaper) {
        return [=] {
            KeypadContext ctx;
            ctx.pParent = frame;
            ctx.nDpi = dpi;
            ctx.pDoc = doc;
            CSuuti s(ctx);
            s.m_strCaption = J(caption);
            s.m_nMin = nPaper;
            s.m_strListKey = "\t\t\t";
            s.DoModal();
        };
    };
    // The paper combo, the printer, quality, overflow and paper-name lists, their headings and the
    // prompt, then the buttons.
    const std::vector<int> lists = {1101, 1133, 1058, 1134, 1066, 1135, 1131, 1136, 1132, 1137, 1067, 1, 2};
    std::vector<int> chooserControls = lists;
    chooserControls.insert(chooserControls.end(), {1138, 1018, 1021, 1022});
    std::vector<int> changeControls = lists;
    changeControls.push_back(1097);
    // Three cases pass paper 0 and differ only in their caption, yet need different controls. The
    // caption therefore picks the layout, and its text must match the program's exactly.
    RunCases({
        {"registration chooser", nullptr, chooser("フチなし設定選択", 0), chooserControls},
        {"registration chooser, position", nullptr, chooser("フチなし印刷位置変更", 4), changeControls},
        {"registration chooser, size", nullptr, chooser("フチなし用紙寸法変更", 4), changeControls},
        {"registration name, overflow", nullptr, chooser("はみ出し量の設定名", 0), {1101, 1028, 1, 2}},
        {"registration name, quality", nullptr, chooser("印刷品質", 0), {1101, 1028, 1, 2}},
    }, true);
}

TEST_F(WindowAudit, SettingsDialog)
{
    // The cases differ only in the mode number, so any difference between their layouts comes from
    // m_nMode. The printer names are given to each of them alike.
    auto settei = [this](int nMode) {
        return [=] {
            SetteiContext ctx;
            ctx.pParent = frame;
            ctx.nDpi = dpi;
            ctx.pDoc = doc;
            ctx.pView = view;
            CSettei d(ctx);
            d.m_nMode = nMode;
            d.m_strDefaultPrinter = J("設定しない");
            d.m_strCurrentPrinter = "Office";
            d.DoModal();
        };
    };
    RunCases({
        {"settings, default printer", nullptr, settei(1), {1, 2}},
        {"settings, merge file", nullptr, settei(2), {1, 2}},
        {"settings, registration 31", nullptr, settei(31), {1, 2}},
        {"settings, registration 32", nullptr, settei(32), {1, 2}},
        {"settings, registration 33", nullptr, settei(33), {1, 2}},
        {"settings, quality name", nullptr, settei(36), {1, 2}},
        {"settings, overflow name", nullptr, settei(37), {1, 2}},
        {"settings, paper name", nullptr, settei(38), {1, 2}},
    });
}

TEST_F(WindowAudit, PaperAndSizeDialogs)
{
    // Paper code, size and orientation are set together so that they describe one upright sheet,
    // longer than it is wide.
    doc->m_iPaperCode = 9;
    doc->m_iPaperWidth = 4961;
    doc->m_iPaperLength = 7016;
    doc->m_iOrientation = 1;
    // The dialogs come up by three routes: built here, through a menu command, or through a method
    // of the view. Each blocks until its window closes, as AuditModal needs.
    RunCases({
        {"paper setup", nullptr, [this] { CKakudo d(view->MakeDialogContext(), frame); d.DoModal(); }, {1, 2}},
        {"split lines", nullptr, [this] { Command(ID_VIEW_SPLIT_LINES); }, {1, 2}},
        {"drop size", nullptr, [this] { Command(ID_DROP_IMAGE_SIZE); }, {1}},
        {"poster", nullptr, [this] { Command(32896); }, {1, 2}},
        {"underline position", [this] {
             doc->m_rcFrame = RECT{960, 960, 4800, 2880};
             doc->m_strText = J("あいう");
             doc->CreateFrame(100);
             // The new frame is the last in the array. It is made current and loaded into the
             // buffer before the view is asked for the underline position, which works on a
             // frame's text.
             doc->m_iCurFrame = doc->m_paFrames.GetSize() - 1;
             doc->LoadFrameToBuffer(doc->m_iCurFrame);
         }, [this] { view->OnUnderlinePosition(); }, {1}},
        {"blackboard size", nullptr, [this] { view->AskBlackboardSize(nullptr, nullptr); }, {1}},
        {"borderless position and size", nullptr, [this] { view->EnterCutFreeValues(31); }, {1}},
        {"borderless position", nullptr, [this] { view->EnterCutFreeValues(34); }, {1}},
        {"borderless size", nullptr, [this] { view->EnterCutFreeValues(35); }, {1}},
        {"print details, card sheet", [this] { CardSheet(); },
         [this] { CInsatuSettei d(view->MakeDialogContext(), frame); d.m_iPaperCode = doc->m_iPaperCode; d.DoModal(); }, {1, 2}},
        {"print details, joined sheets", [this] { doc->m_iPaperCode = 30303; },
         [this] { CInsatuSettei d(view->MakeDialogContext(), frame); d.m_iPaperCode = doc->m_iPaperCode; d.DoModal(); }, {1, 2}},
    });
}

// The size and layout dialog of each paper kind, from the paper setup's 設定変更 as the user opens it.
TEST_F(WindowAudit, SizeDialogOfEachPaperKind)
{
    doc->m_iPaperCode = 9;
    doc->m_iPaperWidth = 4961;
    doc->m_iPaperLength = 7016;
    doc->m_iOrientation = 1;
    // Must equal the entries of the paper setup's combo, because the kind is chosen by its text.
    static const char* const kinds[] = {"名刺シート", "タックシール", "連結用紙", "長尺印刷", "ラベルテープ",
                                        "その他＿（名刺単票他）", "自由設定サイズ"};
    // Opens a fresh paper setup for each kind. The setup's own audit names no required controls;
    // the size dialog opened from inside it is the window of interest, and its audit nests in the
    // setup's.
    for (const char* kind : kinds) {
        AuditModal(QStringLiteral("paper setup, %1 @%2").arg(QString::fromUtf8(kind)).arg(dpi), {},
                   [this] { CKakudo d(view->MakeDialogContext(), frame); d.DoModal(); },
                   [&](QWidget* setup) {
                       // This name hides the outer array: from here on, kinds is the combo of the
                       // open paper setup.
                       auto* kinds = qobject_cast<QComboBox*>(ControlById(setup, 1066));
                       ASSERT_NE(kinds, nullptr);
                       const QString name = QStringLiteral("size, %1 @%2").arg(QString::fromUtf8(kind)).arg(dpi);
                       // The size dialog's numbers are typed: Tab reaches each of them.
                       auto keys = [&](QWidget* size) { audit.CheckKeyboard(name, size, true); };
                       // Some kinds open the size dialog as soon as they are chosen.
                       if (AuditModal(name, {1}, [&] { EXPECT_TRUE(user::Choose(kinds, QString::fromUtf8(kind))); }, keys,
                                      false, true))
                           return;
                       // Reached only if choosing the kind opened nothing. When it did, the size
                       // dialog was left with OK so that the choice is kept, and the lambda has
                       // already returned.
                       QWidget* change = ControlById(setup, 1020);
                       // A kind whose change button is hidden or disabled has no size dialog to
                       // check, and passes without one.
                       if (change->isVisible() && change->isEnabled())
                           AuditModal(name, {1}, [&] { user::Click(change); }, keys, false);
                   });
    }
    Report();
}

TEST_F(WindowAudit, DetailsTablePasteAndAbout)
{
    doc->m_rcFrame = RECT{960, 960, 4800, 2880};
    doc->m_strText = J("あいう");
    // CreateFrame builds the frame from the rectangle and text set just above, so those come
    // first; 0 is its answer on success. Without the frame the details dialogs would have nothing
    // to show, hence the assertion.
    ASSERT_EQ(doc->CreateFrame(100), 0);
    doc->m_iCurFrame = 0;
    doc->LoadFrameToBuffer(0);
    auto details = [this](int nMode) {
        return [=] {
            SyousaiContext ctx;
            ctx.pDoc = doc;
            ctx.pState = view;
            ctx.pPageView = view;
            CSyousai d(ctx, frame);
            d.m_iMode = nMode;
            d.DoModal();
        };
    };
    RunCases({
        {"details, outline", nullptr, details(1), {1, 2}},
        {"details, magnification", nullptr, details(2), {1, 2}},
        {"table paste", nullptr, [this] { CLupoSasiDlg d(view, frame); d.DoModal(); }, {1, 2}},
        {"about", nullptr, [this] { CAboutDlg d(frame); d.exec(); }, {}},
        {"file history", nullptr, [this] { Command(ID_FILE_HISTORY_LIST); }, {}},
    });
}

// The input pane in each screen, and the property pages for each kind of frame.
TEST_F(WindowAudit, InputPaneAndPropertyPages)
{
    doc->m_rcFrame = RECT{960, 960, 4800, 2880};
    doc->m_strText = J("あいうえお");
    ASSERT_EQ(doc->CreateFrame(100), 0);
    doc->m_rcFrame = RECT{960, 3400, 2400, 4800};
    view->m_strNewImagePath = "x.png";
    // The frames must arise in the order text, image, arrow, because the loop below uses an index
    // into kinds as the frame index too.
    ASSERT_EQ(doc->CreateFrame(200), 0);
    // Filled in by hand, so the fields must agree: the anchor at x 3600 with a width of 800 gives
    // 3200 to 4000, and y 3400 with a length of 1400 gives 3400 to 4800.
    auto* arrow = new CHArrowBox;
    arrow->m_ptAnchor = POINT{3600, 3400};
    arrow->m_iLength = 1400;
    arrow->m_iWidth = 800;
    arrow->m_iShaftRatio = 50;
    arrow->m_iHeadAngle = 900;
    arrow->m_iBarbAngle = 450;
    arrow->m_rcFrame = RECT{3200, 3400, 4000, 4800};
    doc->m_paFrames.Add(arrow);
    doc->FillFrameListBox();
    QWidget* form = pane->widget();
    // Makes one frame current as a click would: the selection is emptied, the frame loaded, and
    // only then the property page refreshed, since it shows the loaded values. A negative index
    // loads nothing.
    auto select = [this](int nIndex) {
        view->m_saSelection.RemoveAll();
        doc->m_iCurFrame = nIndex;
        if (nIndex >= 0)
            doc->LoadFrameToBuffer(nIndex);
        view->RefreshPropertyPage();
        QApplication::processEvents();
    };
    static const char* const kinds[] = {"text", "image", "arrow"};
    static const char* const tabs[] = {"文字基本", "文字飾り", "枠操作"};
    for (int kind = 0; kind < 3; ++kind) {
        for (int tab = 0; tab < 3; ++tab) {
            select(kind);
            EXPECT_TRUE(user::ClickTab(pane->m_pSheet, tab));
            QApplication::processEvents();
            const QString name = QStringLiteral("pane, %1 frame, %2 @%3").arg(QString::fromLatin1(kinds[kind]), QString::fromUtf8(tabs[tab])).arg(dpi);
            audit.Check(name, form);
            // Only the page in front is walked with the keyboard, while the audit before it covers
            // the whole pane.
            audit.CheckKeyboard(name, pane->m_pSheet->currentWidget());
        }
    }
    // select() empties the selection, so it has to come before the two entries. The indexes are
    // kept as strings, and the page is refreshed again to show the pair.
    select(0);
    view->m_saSelection.Add("0");
    view->m_saSelection.Add("1");
    view->RefreshPropertyPage();
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_TRUE(user::ClickTab(pane->m_pSheet, tab));
        QApplication::processEvents();
        audit.Check(QStringLiteral("pane, two frames, %1 @%2").arg(QString::fromUtf8(tabs[tab])).arg(dpi), form);
    }
    select(0);
    pane->OpenFontList();
    QApplication::processEvents();
    audit.Check(QStringLiteral("pane, font list @%1").arg(dpi), form);
    pane->OnBnClickedDelete();
    MergeRecords(12345);
    doc->m_strMergeFile = "letters.zxt";
    // MergeRecords appended its frame after the three above, so the last index, 3, is the merge
    // frame.
    select(doc->m_paFrames.GetSize() - 1);   // the merge frame
    Command(32886);   // 差込設定画面表示
    QApplication::processEvents();
    // The merge checks below mean nothing on another screen, so the test ends here if the command
    // did not switch the pane.
    ASSERT_EQ(pane->m_iMode, 11);
    pane->UpdateControlStates();
    // The counter at the last of five-digit records.
    EXPECT_TRUE(user::Click(ControlById(form, 1019)));
    QApplication::processEvents();
    audit.Check(QStringLiteral("pane, merge setup @%1").arg(dpi), form);
    audit.CheckKeyboard(QStringLiteral("pane, merge setup @%1").arg(dpi), form);
    // An image frame selected: its size and position lists take the place of the line options.
    for (int i = 0; i < doc->m_paFrames.GetSize(); ++i)
        if (doc->GetFrameKind(i) == 2) {
            select(i);
            // select() refreshes only the property page; the pane's own controls need this call to
            // follow the frame.
            pane->UpdateControlStates();
            QApplication::processEvents();
            audit.Check(QStringLiteral("pane, merge setup, image frame @%1").arg(dpi), form, {1067, 1065});
            break;
        }
    // Sets the mode directly instead of going through a command, so the pane must be told to apply
    // and lay it out before it is measured.
    pane->m_iMode = 1201;
    pane->ApplyModeLayout();
    pane->LayoutControls();
    QApplication::processEvents();
    audit.Check(QStringLiteral("pane, click placement @%1").arg(dpi), form);
    // The guide screens of the modes that show no notice first.
    for (int mode : {1, 5, 6}) {
        pane->m_iMode = mode;
        pane->ApplyModeLayout();
        QApplication::processEvents();
        audit.Check(QStringLiteral("pane, guide of mode %1 @%2").arg(mode).arg(dpi), form);
    }
    // Returns the pane to its starting screen, so the window is not closed in the middle of a
    // guide.
    pane->m_iMode = 0;
    pane->ApplyModeLayout();
    pane->LayoutControls();
    Report();
}

} // namespace
