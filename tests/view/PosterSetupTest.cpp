// ポスター印刷設定 on the real main window: the joined-sheet page of the size dialog opened by
// the menu command, answered through its controls (the keypad, the seam question, borderless
// printing with the registration chooser), then the document, the undo step, the printer and
// the input pane read back.
#include "MainWindowFixture.h"
#include "OfficePrinter.h"

#include "document/DravinelDoc.h"
#include "panel/dialogs/Suuti.h"
#include "paper/CutFreeRecord.h"
#include "paper/dialogs/Kakudo.h"
#include "paper/dialogs/Saizu.h"
#include "platform/core/Prompt.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "resources/CommandIds.h"
#include "support/A4Paper.h"
#include "support/ScriptedNumberPad.h"
#include "support/SpoolerJobs.h"
#include "support/UserInput.h"
#include "support/UserCommands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

namespace {

constexpr UINT kPoster = 32896;

// Runs `answer` on the modal dialog of type T once it shows (within two seconds); the answer
// closes it.
template <class T>
void WhenShown(std::function<void(T&)> answer, bool* pRan)
{
    user::WhenModal<T>([answer, pRan](T& dlg) {
        *pRan = true;
        answer(dlg);
        if (dlg.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dlg.done(0);
        }
    }, 2000);
}

QString Shown(CSaizu& d, int id)
{
    QWidget* w = d.Control(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return QString();
}
bool Checked(CSaizu& d, int id) { return qobject_cast<QAbstractButton*>(d.Control(id))->isChecked(); }
void Click(QDialog& d, QWidget* w) { user::Click(w); }
QString U(const char* s) { return QString::fromUtf8(s); }

class PosterSetup : public MainWindowFixture {
protected:
    void SetUp() override
    {
        const FakePrinterBackend::Printer office = OfficePrinter();
        FakePrinterBackend::Printer photo{"Photo", FakePrinterBackend::StandardPapers(), 0, 600};
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{office, photo}));
        ThePrinter().SelectPrinter("Office");
        MainWindowFixture::SetUp();
        CDravinelDoc& d = doc();
        SetA4Portrait(d);
        d.m_iPrintScale = 8000;
        d.m_iScalePreset = -1;
        d.m_iOverlapCode = 0;
        d.m_nJoinLimit = 16;
        d.m_saUndo.RemoveAll();
        QFile::remove(ToQString(CutFreeFilePath()));
        QApplication::processEvents();
        prompt.Clear();   // the start notice
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
    }
    // Opens the dialog through the menu command and answers it.
    void Poster(std::function<void(CSaizu&)> answer)
    {
        bool ran = false;
        WhenShown<CSaizu>(answer, &ran);
        ASSERT_TRUE(Run(kPoster));
        EXPECT_TRUE(ran) << "no joined-sheet page";
    }
    // Everything the poster setup may change, as text.
    QString Page()
    {
        CDravinelDoc& d = doc();
        return ToQString(d.FormatPageSetupSnapshot())
               + QString("|%1 %2 %3 %4|%5").arg(d.m_iRangeTop).arg(d.m_iRangeBottom).arg(d.m_iRangeLeft).arg(d.m_iRangeRight).arg(view->m_iTempRange);
    }
    CString Register(int paper, const char* printer, const char* name, int w, int l, bool preferred)
    {
        const CString names = CString(printer) + "\t" + J("標準") + "\t" + J(name) + "\t" + J("標準");
        CString r = doc().BuildCutFreeRecord("113", paper, 600, 600, 0, 0, w, l, 0, 0, TRUE, names, CString());
        if (preferred)
            r.SetAt(4, '5');
        EXPECT_FALSE(WriteCutFreeFile(&lines, r, CString()));
        lines.Add(r);
        return r;
    }
    bool PaneRadio(int id) { return qobject_cast<QAbstractButton*>(pane->Control(id))->isChecked(); }

    std::unique_ptr<PrinterBackend> previous;
    CStringArray lines;
};

} // namespace

TEST_F(PosterSetup, PlainA4BecomesAPosterAndUndoBringsItBack)
{
    ThePrinter().Settings().paper = DMPAPER_A3;
    const QString before = Page();
    ScriptedNumberPad keypad(view->m_piKeypadStep);
    Poster([&](CSaizu& s) {
        EXPECT_EQ(s.windowTitle(), U("連結用紙設定"));
        EXPECT_EQ(Shown(s, 1003), U("　Ａ４　(210×297)"));
        EXPECT_EQ(Shown(s, 1007), U("1"));
        EXPECT_EQ(Shown(s, 1006), U("1"));
        EXPECT_FALSE(Checked(s, 1045));
        keypad.Answer("2", 1);   // across, OK 次へ
        keypad.Answer("3", 0);   // down
        user::Click(s.Control(1007));
        EXPECT_EQ(Shown(s, 1007), U("2"));
        EXPECT_EQ(Shown(s, 1006), U("3"));
        EXPECT_EQ(Shown(s, 1105), U("枚 （1 ～ 5）"));   // 16 sheets at most: 16 / 3 down
        EXPECT_EQ(Shown(s, 1104), U("枚 （1 ～ 8）"));
        prompt.Answer(IDYES);   // overlap the seams by the printer's unprintable lengths
        Click(s, s.Control(1));
    });
    ASSERT_EQ(keypad.requests.size(), 2u);
    EXPECT_EQ(keypad.requests[0].caption, U("横枚数"));
    EXPECT_EQ(keypad.requests[1].caption, U("縦枚数"));
    CDravinelDoc& d = doc();
    EXPECT_EQ(d.m_iPaperCode, 410203);
    EXPECT_EQ(d.m_iPaperWidth, 4961);
    EXPECT_EQ(d.m_iPaperLength, 7016);
    for (int m : {d.m_iLayoutTop, d.m_iLayoutBottom, d.m_iLayoutLeft, d.m_iLayoutRight, d.m_iRangeTop,
                  d.m_iRangeBottom, d.m_iRangeLeft, d.m_iRangeRight})
        EXPECT_EQ(m, 0);
    EXPECT_EQ(d.m_iScalePreset, 1);
    EXPECT_EQ(d.m_iPrintScale, 10000);
    EXPECT_EQ(d.m_iOverlapCode, 1000000001);
    // 100 + 30 dots across and 50 + 70 down at 600 dpi, in 0.01 mm.
    EXPECT_EQ(d.m_iOverlapTotal, 508 * 100000 + 550);
    EXPECT_EQ(d.m_saUndo.GetSize(), 1);
    EXPECT_TRUE(PaneRadio(1005));
    EXPECT_FALSE(PaneRadio(1006));
    // The sheet's paper is on the printer.
    EXPECT_EQ(ThePrinter().Settings().paper, DMPAPER_A4);

    d.Undo();
    EXPECT_EQ(Page(), before);
    EXPECT_EQ(d.m_saUndo.GetSize(), 0);
}

TEST_F(PosterSetup, ExistingPosterKeepsItsMarginsAndOneUndoTakesBackTheTemporaryRange)
{
    CDravinelDoc& d = doc();
    d.m_iPaperCode = 410203;
    d.m_iScalePreset = 1;
    AddText(RECT{1000, 1000, 4000, 3000});
    Select(0);
    d.SetTempLayoutRange(false, true, false, false, 0);
    ASSERT_EQ(view->m_iTempRange, 1);
    d.m_saUndo.RemoveAll();
    const QString before = Page();
    Poster([&](CSaizu& s) {
        EXPECT_EQ(Shown(s, 1007), U("2"));
        EXPECT_EQ(Shown(s, 1006), U("3"));
        Click(s, s.Control(1));   // nothing changed, and no question on a poster
    });
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
    EXPECT_EQ(d.m_iPaperCode, 410203);
    EXPECT_EQ(d.m_iLayoutLeft, 354);
    EXPECT_EQ(d.m_iLayoutTop, 354);
    EXPECT_EQ(view->m_iTempRange, 0);
    EXPECT_EQ(d.m_iRangeLeft, 354);
    EXPECT_EQ(d.m_iPrintScale, 10000);
    ASSERT_EQ(d.m_saUndo.GetSize(), 1);   // pushed although nothing changed, the range with it
    d.Undo();
    EXPECT_EQ(Page(), before);
}

TEST_F(PosterSetup, JoinedSheetPageShowsThePrintersUnprintableTotals)
{
    // Office: 100 + 30 dots across, 50 + 70 down at 600 dpi.
    Poster([&](CSaizu& s) {
        auto* label = qobject_cast<QLabel*>(s.Control(1084));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), U("左右合計 5．50 ㎜　上下合計 5．08 ㎜"));
        Click(s, s.Control(2));
    });
    // Exact arithmetic: truncated hundredths, both through the horizontal resolution.
    PrinterMetrics m;
    m.dpiX = 300;
    m.dpiY = 600;
    m.physicalWidth = 2480;
    m.printableWidth = 2480 - 3;     // 0.254 mm
    m.physicalHeight = 3508;
    m.printableHeight = 3508 - 119;  // 119 dots at 300: 10.0753 mm
    EXPECT_EQ(ToQString(UnprintableTotalsText(m)), U("左右合計 0．25 ㎜　上下合計 10．07 ㎜"));
    m.printableWidth = m.physicalWidth;
    m.printableHeight = m.physicalHeight;
    EXPECT_EQ(ToQString(UnprintableTotalsText(m)), U("左右合計 0．00 ㎜　上下合計 0．00 ㎜"));
}

TEST_F(PosterSetup, OpensOnTheDocumentsPaperAndCancelChangesNothing)
{
    struct Case {
        int code, width, length;
        const char* entry;
    } cases[] = {
        {12, 6071, 8598, "　Ｂ４　(257×364)"},
        {43, 2362, 3496, "　ハガキ　(100×148)"},
        {257, 3000, 4000, "　自由設定サイズ"},
        {1, 5100, 6600, "　Ａ４　(210×297)"},   // Letter: not a borderless paper
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        doc().m_iPaperCode = c.code;
        doc().m_iPaperWidth = c.width;
        doc().m_iPaperLength = c.length;
        const QString before = Page();
        Poster([&](CSaizu& s) {
            EXPECT_EQ(Shown(s, 1003), U(c.entry));
            EXPECT_EQ(s.Control(1002)->isEnabled(), c.code == 257);   // サイズ変更: the user size only
            Click(s, s.Control(2));
        });
        EXPECT_EQ(Page(), before);
        EXPECT_EQ(doc().m_saUndo.GetSize(), 0);
        EXPECT_TRUE(prompt.Messages().isEmpty());
    }
}

TEST_F(PosterSetup, BorderlessRegistrationChosenInTheChooser)
{
    Register(21, "Office", "写真用紙", 0, 0, false);
    const CString plain = Register(4, "Office", "普通紙", 120, -80, false);
    const CString gloss = Register(4, "Photo", "光沢紙", 0, 0, true);
    ThePrinter().SelectPrinter("Photo");
    const QString before = Page();
    Poster([&](CSaizu& s) {
        // On: the preferred registration of Ａ４ is taken without asking.
        Click(s, s.Control(1045));
        EXPECT_TRUE(Checked(s, 1045));
        EXPECT_TRUE(Shown(s, 1053).contains(U("  プリンタ：　\tPhoto\n")));
        EXPECT_TRUE(Shown(s, 1053).contains(U("  補正サイズ：\t光沢紙\n")));
        EXPECT_EQ(Shown(s, 1057), U("　210．00　×　297．00"));
        EXPECT_FALSE(Checked(s, 1067));
        EXPECT_TRUE(s.Control(1048)->isEnabled());

        // 設定データ変更: the chooser, where the other printer's registration is picked.
        bool chose = false;
        WhenShown<CSuuti>([&](CSuuti& c) {
            EXPECT_EQ(c.windowTitle(), U("カット不要印刷設定"));
            auto* printers = qobject_cast<QListWidget*>(c.Control(1066));
            ASSERT_EQ(printers->count(), 2);
            EXPECT_EQ(printers->item(0)->text(), U("Photo"));   // the preferred one on top
            printers->setCurrentRow(1);
            user::Click(c.Control(1));
        }, &chose);
        Click(s, s.Control(1048));
        EXPECT_TRUE(chose);
        EXPECT_TRUE(Shown(s, 1053).contains(U("  プリンタ：　\tOffice\n")));
        EXPECT_EQ(Shown(s, 1057), U("　211．20　×　296．20"));   // with its corrections

        // Off keeps the record behind "@" and overlaps by the printer's lengths; on again
        // takes it back.
        Click(s, s.Control(1045));
        EXPECT_FALSE(Checked(s, 1045));
        EXPECT_TRUE(Checked(s, 1067));
        EXPECT_EQ(ToQString(s.m_strPrintSetting), "@" + ToQString(plain));
        Click(s, s.Control(1045));
        EXPECT_TRUE(Checked(s, 1045));
        EXPECT_EQ(s.m_strPrintSetting, plain);
        Click(s, s.Control(1));   // borderless: no seam question
    });
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
    CDravinelDoc& d = doc();
    EXPECT_EQ(d.m_strPrintSetting, plain);
    EXPECT_EQ(d.m_iPaperCode, 410101);
    // 1.20 mm and -0.80 mm in document units, added to Ａ４.
    EXPECT_EQ(d.m_iPaperWidth, 4961 + 28);
    EXPECT_EQ(d.m_iPaperLength, 7016 - 19);
    // The registration's printer is the application's, with the sheet's paper on it.
    EXPECT_EQ(ThePrinter().Settings().printerName, CString("Office"));
    EXPECT_EQ(view->m_strPrinterChoice.Mid(1), CString("Office"));
    EXPECT_EQ(ThePrinter().Settings().paper, DMPAPER_A4);
    EXPECT_EQ(d.m_saUndo.GetSize(), 1);
    d.Undo();
    EXPECT_EQ(Page(), before);
    (void)gloss;
}

TEST_F(PosterSetup, NoRegistrationAsksForOneAndTheRegistrationStarts)
{
    int started = 0;
    view->OnCommand(32971, [&] { ++started; });
    const QString before = Page();
    // No: nothing is picked and the dialog stays.
    Poster([&](CSaizu& s) {
        prompt.Answer(IDNO);
        Click(s, s.Control(1045));
        EXPECT_TRUE(s.isVisible());
        EXPECT_FALSE(Checked(s, 1045));
        Click(s, s.Control(2));
    });
    EXPECT_EQ(started, 0);
    // Yes: the dialog ends and the registration starts once.
    Poster([&](CSaizu& s) {
        prompt.Answer(IDYES);
        Click(s, s.Control(1045));
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_TRUE(prompt.Messages().join("|").contains(U("フチなし印刷用の設定情報がありません")));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(doc().m_bCutFreeRequest, 0);
    EXPECT_EQ(Page(), before);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);

    // The user size is refused.
    doc().m_iPaperCode = 257;
    prompt.Clear();
    Poster([&](CSaizu& s) {
        Click(s, s.Control(1045));
        EXPECT_FALSE(Checked(s, 1045));
        Click(s, s.Control(2));
    });
    EXPECT_EQ(prompt.Last(), U("自由設定サイズのときは\nカット不要印刷に設定できません。\n手動で設定してください。"));
}

TEST_F(PosterSetup, GreyWhileAFrameIsBeingCreatedAndReachedFromThePane)
{
    const UINT items[] = {kPoster, ID_CUTFREE_REGISTER_NEW, ID_CUTFREE_FIX_POSITION, ID_CUTFREE_FIX_SIZE,
                          ID_FILE_PAGE_SETUP, ID_EDIT_PASTE};
    for (UINT id : items)
        EXPECT_TRUE(Update(id)->isEnabled()) << id;
    pane->SetButtonCaption(1011, J("キャンセル"));
    pane->m_iMode = 2;
    for (UINT id : items)
        EXPECT_FALSE(Update(id)->isEnabled()) << id;
    // The same with the input pane focused.
    ASSERT_TRUE(ClickIntoFrameList());   // a click on 1011 would cancel the creation
    ASSERT_EQ(frame->ActiveView(), static_cast<CCmdTarget*>(pane));
    for (UINT id : items)
        EXPECT_FALSE(Update(id)->isEnabled()) << id;
    pane->SetButtonCaption(1011, J("枠作成"));
    pane->m_iMode = 0;

    // With the input pane focused the command goes through the pane to the page view.
    for (UINT id : items)
        EXPECT_TRUE(Update(id)->isEnabled()) << id;
    Poster([&](CSaizu& s) { Click(s, s.Control(2)); });
}

TEST_F(PosterSetup, PaperSetupStartsTheRegistrationAskedForOnItsJoinedSheetPage)
{
    int started = 0;
    view->OnCommand(32971, [&] { ++started; });
    const QString before = Page();
    bool ranSetup = false, ranSize = false;
    WhenShown<CKakudo>([&](CKakudo& setup) {
        WhenShown<CSaizu>([&](CSaizu& s) {
            EXPECT_EQ(s.windowTitle(), U("連結用紙設定"));
            prompt.Answer(IDYES);   // no registration yet: make one
            Click(s, s.Control(1045));
        }, &ranSize);
        // 連結用紙 from the kind list's pop-up, as a user picks it.
        auto* kinds = qobject_cast<QComboBox*>(setup.Control(1066));
        ASSERT_NE(kinds, nullptr);
        user::Choose(kinds, 6);
        EXPECT_TRUE(ranSize);
        EXPECT_FALSE(setup.isVisible());
    }, &ranSetup);
    ASSERT_TRUE(Run(ID_FILE_PAGE_SETUP));
    EXPECT_TRUE(ranSetup);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(doc().m_bCutFreeRequest, 0);
    EXPECT_EQ(Page(), before);
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);
}

// Against the spooler's PDF queue: the registration names the queue, which becomes the
// application's printer with the sheet's paper on it.
TEST(PosterSetupSpooler, RegistrationsPrinterGetsTheSheetsPaper)
{
    auto backend = std::make_unique<QtPrinterBackend>();
    if (!backend->HasPrinter() || !backend->SelectPrinter(spooler::kTestQueue))
        GTEST_SKIP() << "the test print queue is not set up";
    auto previous = SetPrinterBackend(std::move(backend));
    ThePrinter().Settings().paper = DMPAPER_A3;
    {
        CDravinelApp app{FALSE};
        ScriptedPrompt prompt;
        ASSERT_TRUE(app.InitInstance({}));
        app.m_pMainWnd->m_pInputView->m_iMode = 0;
        CDravinelView* view = app.m_pMainWnd->m_pPageView;
        CDravinelDoc& doc = app.m_doc;
        doc.m_iPaperCode = 9;
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
        doc.m_saUndo.RemoveAll();
        QFile::remove(ToQString(CutFreeFilePath()));
        const CString names = CString(spooler::kTestQueue) + "\t" + J("標準") + "\t" + J("普通紙") + "\t" + J("標準");
        const CString record = doc.BuildCutFreeRecord("113", 4, 600, 600, 0, 0, 0, 0, 0, 0, TRUE, names, CString());
        ASSERT_FALSE(WriteCutFreeFile(nullptr, record, CString()));
        bool ran = false;
        WhenShown<CSaizu>([&](CSaizu& s) {
            Click(s, s.Control(1045));   // the only registration of Ａ４ is taken at once
            EXPECT_EQ(s.m_strPrintSetting, record);
            Click(s, s.Control(1));
        }, &ran);
        app.m_router.UpdateAction(kPoster);
        ASSERT_TRUE(app.m_router.Action(kPoster)->isEnabled());
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(kPoster)));
        EXPECT_TRUE(ran);
        EXPECT_EQ(doc.m_strPrintSetting, record);
        EXPECT_EQ(doc.m_iPaperCode, 410101);
        EXPECT_EQ(ThePrinter().Settings().printerName, CString(spooler::kTestQueue));
        EXPECT_EQ(ThePrinter().Settings().paper, DMPAPER_A4);
        EXPECT_EQ(view->m_strPrinterChoice.Mid(1), CString(spooler::kTestQueue));
        EXPECT_TRUE(prompt.Messages().filter(QString::fromUtf8("できません")).isEmpty()) << prompt.Last().toStdString();
        app.m_pMainWnd->close();
    }
    SetPrinterBackend(std::move(previous));
}

TEST_F(PosterSetup, RegistrationDeletedInTheChooserIsDroppedFromTheSheet)
{
    const CString only = Register(4, "Office", "普通紙", 120, -80, false);
    CDravinelDoc& d = doc();
    d.m_strPrintSetting = only;
    d.m_iPaperWidth = 4961 + 28;
    d.m_iPaperLength = 7016 - 19;
    Poster([&](CSaizu& s) {
        EXPECT_TRUE(Checked(s, 1045));   // the document's registration is in use
        EXPECT_EQ(Shown(s, 1057), U("　211．20　×　296．20"));
        bool chose = false;
        WhenShown<CSuuti>([&](CSuuti& c) {
            prompt.Answer(IDOK);   // 今の組み合わせを削除しますか
            user::Click(c.Control(1021));
            user::Click(c.Control(1));   // nothing left to choose
        }, &chose);
        Click(s, s.Control(1048));
        EXPECT_TRUE(chose);
        EXPECT_TRUE(prompt.Messages().join("|").contains(U("選択肢がなくなった項目があるので")));
        EXPECT_FALSE(Checked(s, 1045));
        EXPECT_TRUE(s.m_strPrintSetting.IsEmpty());
        prompt.Answer(IDNO);   // the seam question: no overlap
        Click(s, s.Control(1));
    });
    EXPECT_TRUE(d.m_strPrintSetting.IsEmpty());
    EXPECT_EQ(d.m_iPaperWidth, 4961);   // the paper's own size again
    EXPECT_EQ(d.m_iPaperLength, 7016);
    EXPECT_EQ(d.m_iOverlapCode, 0);
    CStringArray left;
    EXPECT_EQ(d.QueryCutFreeFile(1, 0, CString(), CString(), CString(), &left), 0);
}
