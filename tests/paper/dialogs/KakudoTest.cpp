// The paper setup dialog on the real main window: opened by its menu command, answered through
// its own controls, then the document, the page view's card grid and the undo list read back.
#include "../../view/MainWindowFixture.h"

#include "document/DravinelDoc.h"
#include "paper/PaperTables.h"
#include "paper/dialogs/Kakudo.h"
#include "paper/dialogs/Saizu.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Profile.h"
#include "platform/gui/Commands.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/RecordingDC.h"
#include "resources/CommandIds.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <deque>
#include <functional>
#include <memory>
#include <set>

namespace {

class ScriptedPad : public INumberPad {
public:
    ScriptedPad() { SetNumberPad(this); }
    ~ScriptedPad() override { SetNumberPad(nullptr); }
    CString AskNumber(int, const CString& strCaption, const CString& strInitial, int nMin, int nMax, BOOL,
                      BOOL* pbCancelled) override
    {
        asked.push_back(ToQString(strCaption) + "|" + ToQString(strInitial) + "|" + QString::number(nMin) + "-"
                        + QString::number(nMax));
        if (pbCancelled)
            *pbCancelled = answers.empty();
        if (answers.empty())
            return strInitial;
        const Answer a = answers.front();
        answers.pop_front();
        if (step && a.step)
            *step += a.step;
        return CString(a.text);
    }
    struct Answer { const char* text; int step; };
    std::deque<Answer> answers;
    QStringList asked;
    int* step = nullptr;
};

class PaperSetup : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        CDravinelDoc& d = app.m_doc;
        d.m_iPaperCode = 9;
        d.m_iPaperWidth = 4961;
        d.m_iPaperLength = 7016;
        d.m_iOrientation = 1;
        d.m_iLayoutTop = d.m_iLayoutBottom = d.m_iLayoutLeft = d.m_iLayoutRight = 354;
        d.m_iPrintScale = 10000;
        d.m_iScalePreset = -1;
        d.m_saUndo.RemoveAll();
        view->m_nCardCols = view->m_nCardRows = 1;
        view->m_iCardWidth = view->m_iCardLength = 0;
        view->m_iCardLeft = view->m_iCardTop = view->m_iCardRight = view->m_iCardBottom = 0;
        pad.step = view->m_piKeypadStep;
        QApplication::processEvents();
        prompt.Clear();   // the start notice
    }

    // Opens the dialog by its menu command; `answer` runs on it once it shows.
    void Run(std::function<void(CKakudo&)> answer, UINT command = ID_FILE_PAGE_SETUP)
    {
        bool ran = false;
        user::WhenModal<CKakudo>([&](CKakudo& dlg) {
            ran = true;
            answer(dlg);
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the paper setup dialog is still open";
                dlg.done(0);
            }
        });
        app.m_router.Execute(command);
        EXPECT_TRUE(ran) << "no paper setup dialog";
    }
    static void Click(CKakudo& d, int id) { user::Click(d.Control(id)); }
    static QComboBox* Combo(CKakudo& d, int id) { return qobject_cast<QComboBox*>(d.Control(id)); }
    static QString Text(CKakudo& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id))->text(); }
    // Picks an entry from a drop-down list's pop-up with the mouse, as a user does.
    static void ChooseEntry(CKakudo& d, int id, int index) { user::Choose(Combo(d, id), index); }
    static void Step(CKakudo& d, int spinId, int steps)
    {
        user::ClickSpinArrow(qobject_cast<QSpinBox*>(d.Control(spinId)), steps > 0, std::abs(steps));
    }

    ScriptedPad pad;
};

} // namespace

TEST_F(PaperSetup, OpensOnTheDocumentsPaper)
{
    Run([&](CKakudo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("用紙設定"));
        EXPECT_EQ(Combo(d, 1066)->currentText(), QStringLiteral("定形用紙"));
        EXPECT_EQ(Combo(d, 1065)->currentText(), QStringLiteral("　Ａ４　(210×297)"));
        EXPECT_TRUE(qobject_cast<QCheckBox*>(d.Control(1021))->isChecked());   // preset -1: automatic fit
        EXPECT_FALSE(Combo(d, 1058)->isEnabled());
        EXPECT_EQ(Text(d, 1001), QStringLiteral("15．0"));
        EXPECT_EQ(Text(d, 1005), QStringLiteral("100．00"));
        Click(d, 2);   // nothing changed: closes without asking
    });
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Last().toStdString();
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 0);
}

TEST_F(PaperSetup, B5FromTheListIsOneUndoStep)
{
    Run([&](CKakudo& d) {
        ChooseEntry(d, 1065, 4);
        EXPECT_EQ(Combo(d, 1065)->currentText(), QStringLiteral("　Ｂ５　(182×257)"));
        EXPECT_EQ(d.m_iPaperCode, 13);
        EXPECT_TRUE(qobject_cast<QCheckBox*>(d.Control(1021))->isChecked());
        Click(d, 1);
    });
    CDravinelDoc& doc = app.m_doc;
    EXPECT_EQ(doc.m_iPaperCode, 13);
    EXPECT_EQ(doc.m_iPaperWidth, 4299);
    EXPECT_EQ(doc.m_iPaperLength, 6071);
    EXPECT_EQ(doc.m_iLayoutTop, 354);   // 15.0 mm kept exactly
    EXPECT_EQ(doc.m_iLayoutLeft, 354);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    app.m_router.Execute(ID_EDIT_UNDO);
    EXPECT_EQ(doc.m_iPaperCode, 9);
    EXPECT_EQ(doc.m_iPaperWidth, 4961);
}

TEST_F(PaperSetup, CancelAsksAndChangesNothing)
{
    Run([&](CKakudo& d) {
        Click(d, 1019 - 3);            // 下 row's "上を複写": no change, top equals bottom
        Step(d, 1024, 5);              // top margin 15.0 -> 15.5 mm
        EXPECT_EQ(Text(d, 1001), QStringLiteral("15．5"));
        prompt.Answer(IDNO);
        Click(d, 2);
        EXPECT_TRUE(d.isVisible());    // No: the dialog stays
        prompt.Answer(IDYES);
        Click(d, 2);
    });
    ASSERT_EQ(prompt.Messages().size(), 2);
    EXPECT_EQ(prompt.Last(), QStringLiteral("設定が変更されていますが\n反映せずに閉じてもいいですか。"));
    EXPECT_EQ(app.m_doc.m_iLayoutTop, 354);
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 0);
}

TEST_F(PaperSetup, MarginRowsKeypadChainAndCopyButtons)
{
    Run([&](CKakudo& d) {
        // 上端から by the keypad, "OK 次へ" on to 下端から, then OK there.
        pad.answers = {{"20.0", 1}, {"12.5", 0}};
        user::Click(d.Control(1001));
        ASSERT_EQ(pad.asked.size(), 2);
        EXPECT_TRUE(pad.asked[0].startsWith(QStringLiteral("上端から|15．0|-100-")));
        EXPECT_TRUE(pad.asked[1].startsWith(QStringLiteral("下端から|15．0|-100-")));
        EXPECT_EQ(Text(d, 1001), QStringLiteral("20．0"));
        EXPECT_EQ(Text(d, 1002), QStringLiteral("12．5"));
        Click(d, 1017);                // 左端から: copies the row above (下端から)
        EXPECT_EQ(Text(d, 1003), QStringLiteral("12．5"));
        Click(d, 1019);                // 全てに複写
        EXPECT_EQ(Text(d, 1002), QStringLiteral("20．0"));
        EXPECT_EQ(Text(d, 1004), QStringLiteral("20．0"));
        Click(d, 1);
    });
    EXPECT_EQ(app.m_doc.m_iLayoutTop, 472);     // 20.0 mm
    EXPECT_EQ(app.m_doc.m_iLayoutRight, 472);
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 1);
}

TEST_F(PaperSetup, ScaleAbove300PercentUsesTheOverflow)
{
    app.m_doc.m_iScalePreset = 1;   // free scale
    app.m_doc.m_iPrintScale = 35000;
    Run([&](CKakudo& d) {
        EXPECT_EQ(Text(d, 1005), QStringLiteral("350．00"));
        auto* spin = qobject_cast<QSpinBox*>(d.Control(1028));
        EXPECT_EQ(spin->value(), 25000);
        EXPECT_EQ(d.m_iScaleOverflow, 10000);
        pad.answers = {{"300.01", 0}};
        user::Click(d.Control(1005));
        EXPECT_EQ(Text(d, 1005), QStringLiteral("300．01"));
        Step(d, 1028, -1);
        EXPECT_EQ(Text(d, 1005), QStringLiteral("300．00"));
        EXPECT_EQ(d.m_iScaleOverflow, 0);
        Step(d, 1028, 1);
        EXPECT_EQ(Text(d, 1005), QStringLiteral("300．01"));
        Click(d, 1);
    });
    EXPECT_EQ(app.m_doc.m_iPrintScale, 30001);
}

TEST_F(PaperSetup, BusinessCardSheetLoadsItsGrid)
{
    Run([&](CKakudo& d) {
        ChooseEntry(d, 1066, 4);       // 名刺シート: its first preset, no size dialog
        EXPECT_EQ(Combo(d, 1065)->currentText(), QStringLiteral("　Ａ４名刺シート①"));
        EXPECT_FALSE(qobject_cast<QCheckBox*>(d.Control(1021))->isChecked());
        Click(d, 1);
    });
    EXPECT_EQ(app.m_doc.m_iPaperCode, 1001);
    EXPECT_EQ(view->m_nCardCols, 2);
    EXPECT_EQ(view->m_nCardRows, 5);
    EXPECT_EQ(view->m_iCardWidth, 2149);
    EXPECT_EQ(view->m_iCardLength, 1299);
    EXPECT_EQ(view->m_iCardLeft, 331);
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 1);
    app.m_router.Execute(ID_EDIT_UNDO);
    EXPECT_EQ(view->m_nCardCols, 1);
    EXPECT_EQ(app.m_doc.m_iPaperCode, 9);
}

TEST_F(PaperSetup, PrinterSetupRunsAfterTheDialogClosed)
{
    int calls = 0;
    bool closedFirst = false;
    view->m_fnPrinterSetup = [&] {
        ++calls;
        closedFirst = QApplication::activeModalWidget() == nullptr;
    };
    Run([&](CKakudo& d) {
        ChooseEntry(d, 1065, 4);       // B5
        prompt.Answer(IDYES);          // apply the change first
        Click(d, 1008);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(app.m_doc.m_iPaperCode, 13);
    EXPECT_TRUE(prompt.Last().startsWith(QStringLiteral("プリンタの設定画面を呼び出すと")));
}

TEST_F(PaperSetup, PopupMenuCommandOpensItToo)
{
    Run([&](CKakudo& d) { Click(d, 2); }, ID_POPUP_PAGE_SETUP);
}

namespace {

// Answers the size and layout dialog once it shows (opened from inside the paper setup, after
// the list pop-up has closed), within two seconds.
void AnswerSizeDialog(std::function<void(CSaizu&)> answer, bool* pRan)
{
    user::WhenModal<CSaizu>([answer, pRan](CSaizu& dlg) {
        *pRan = true;
        answer(dlg);
        if (dlg.isVisible()) {
            ADD_FAILURE() << "the size and layout dialog is still open";
            dlg.done(0);
        }
    }, 2000);
}

QString Readout(CSaizu& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id))->text(); }

} // namespace

TEST_F(PaperSetup, CardSheetThroughTheSizeDialog)
{
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            EXPECT_EQ(s.windowTitle(), QStringLiteral("用紙分割詳細設定"));
            EXPECT_EQ(Readout(s, 1008), QStringLiteral("210．0"));   // one column spans the sheet
            // The page's tool tips, answered where the control asks for one.
            EXPECT_EQ(ToQString(s.OnTtnNeedText(1007)), QStringLiteral("横方向の枚数を指定します"));
            EXPECT_EQ(ToQString(s.OnTtnNeedText(1090)),
                      QStringLiteral("未割当（あまり）を行間・列間に振り分けて印刷位置の微調整をします"));
            EXPECT_EQ(s.OnTtnNeedText(1044), CString());
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), s.Control(1008)->mapToGlobal(QPoint(2, 2)));
            EXPECT_TRUE(QApplication::sendEvent(s.Control(1008), &help));
            pad.answers = {{"2", 1}, {"4", 0}};                      // columns, OK 次へ, rows
            user::Click(s.Control(1007));
            EXPECT_EQ(Readout(s, 1007), QStringLiteral("2"));
            EXPECT_EQ(Readout(s, 1006), QStringLiteral("4"));
            EXPECT_EQ(Readout(s, 1008), QStringLiteral("105．0"));   // the cards follow the counts
            EXPECT_EQ(Readout(s, 1009), QStringLiteral("74．2"));
            // 0.2 mm down is left over: OK offers it to the top and bottom margins
            prompt.Answer(IDNO);
            user::Click(s.Control(1));
            EXPECT_TRUE(s.isVisible());
            EXPECT_TRUE(prompt.Last().startsWith(QStringLiteral("設定されていないあまりは次のように余白に振り分けます。")));
            prompt.Answer(IDYES);
            user::Click(s.Control(1));
        }, &sized);
        ChooseEntry(d, 1066, 3);      // 用紙分割 opens the size dialog at once
        EXPECT_TRUE(sized);
        Click(d, 1);
    });
    const CDravinelDoc& doc = app.m_doc;
    EXPECT_EQ(doc.m_iPaperCode / 10000, 40);
    EXPECT_EQ(view->m_nCardCols, 2);
    EXPECT_EQ(view->m_nCardRows, 4);
    EXPECT_EQ(view->m_iCardWidth, 2480);
    EXPECT_EQ(view->m_iCardLength, 1753);
    EXPECT_EQ(view->m_iCardTop, 2);
    EXPECT_EQ(view->m_iCardBottom, 2);
    EXPECT_LE(view->m_iCardLeft + 2 * view->m_iCardWidth + view->m_iCardRight, doc.m_iPaperWidth);
    EXPECT_LE(view->m_iCardTop + 4 * view->m_iCardLength + view->m_iCardBottom, doc.m_iPaperLength);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

TEST_F(PaperSetup, CancelledSizeDialogRestoresKindAndCode)
{
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) { user::Click(s.Control(2)); }, &sized);
        ChooseEntry(d, 1066, 3);
        EXPECT_TRUE(sized);
        EXPECT_EQ(Combo(d, 1066)->currentIndex(), 0);
        EXPECT_EQ(Combo(d, 1065)->currentText(), QStringLiteral("　Ａ４　(210×297)"));
        EXPECT_EQ(d.m_iPaperCode, 9);
        Click(d, 2);
    });
    EXPECT_EQ(app.m_doc.m_iPaperCode, 9);
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 0);
}

TEST_F(PaperSetup, UserSizeThroughTheSizeDialog)
{
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            EXPECT_EQ(s.windowTitle(), QStringLiteral("自由設定サイズ"));
            EXPECT_EQ(s.OnTtnNeedText(1007), CString()) << "this page has no tool tips";
            pad.answers = {{"100.0", 1}, {"148.0", 0}};
            user::Click(s.Control(1007));
            EXPECT_EQ(Readout(s, 1007), QStringLiteral("100．0"));
            user::Click(s.Control(1));
        }, &sized);
        ChooseEntry(d, 1066, 10);     // 自由設定サイズ
        EXPECT_TRUE(sized);
        Click(d, 1);
    });
    EXPECT_EQ(app.m_doc.m_iPaperCode, 257);
    EXPECT_EQ(app.m_doc.m_iPaperWidth, 2362);
    EXPECT_EQ(app.m_doc.m_iPaperLength, 3496);
}

TEST_F(PaperSetup, RollPaperGetsItsDivisor)
{
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            EXPECT_EQ(s.windowTitle(), QStringLiteral("長尺設定"));
            pad.answers = {{"300", 1}, {"3001", 0}};
            user::Click(s.Control(1007));
            user::Click(s.Control(1));
        }, &sized);
        ChooseEntry(d, 1066, 7);      // 長尺印刷
        EXPECT_TRUE(sized);
        Click(d, 1);
    });
    EXPECT_EQ(app.m_doc.m_iPaperCode, 100000010);   // 3001 mm: divisor 10
    EXPECT_TRUE(prompt.Messages().join("|").contains(QStringLiteral("10倍すると、実際の長さになります。")));
    EXPECT_EQ(app.m_doc.m_iPaperLength, TenthsMmToDocUnits(3001));
}

// A roll set up in whole millimetres is listed again, and handed to the size dialog again, at its
// own width and length, at every divisor and in either orientation, although the page holds it
// at 1/divisor.
TEST_F(PaperSetup, RollIsListedAndReopenedAtItsOwnSize)
{
    struct Case { const char *width, *length; int code; const char* listed; } cases[] = {
        {"297", "1500", 100000005, "　幅 297 × 長さ 1500"},
        {"211", "10000", 100000020, "　幅 211 × 長さ 10000"},
        {"1118", "15000", 100000030, "　幅 1118 × 長さ 15000"},
    };
    for (const Case& c : cases) {
        for (const int orientation : {1, 2}) {
            SCOPED_TRACE(std::string(c.listed) + (orientation == 2 ? ", 横置き" : ", 縦置き"));
            app.m_doc.m_iOrientation = orientation;
            bool sized = false;
            Run([&](CKakudo& d) {
                AnswerSizeDialog([&](CSaizu& s) {
                    pad.answers = {{c.width, 1}, {c.length, 0}};
                    user::Click(s.Control(1007));
                    user::Click(s.Control(1));
                }, &sized);
                ChooseEntry(d, 1066, 7);      // 長尺印刷
                EXPECT_TRUE(sized);
                Click(d, 1);
            });
            ASSERT_EQ(app.m_doc.m_iPaperCode, c.code);
            QString listed, shownWidth, shownLength;
            Run([&](CKakudo& d) {
                listed = Combo(d, 1065)->currentText();
                AnswerSizeDialog([&](CSaizu& s) {
                    shownWidth = Readout(s, 1007);
                    shownLength = Readout(s, 1006);
                    user::Click(s.Control(2));
                }, &sized);
                Click(d, 1020);   // 設定変更
                Click(d, 2);
            });
            EXPECT_EQ(listed.toStdString(), c.listed);
            EXPECT_EQ(shownWidth.toStdString(), c.width);
            EXPECT_EQ(shownLength.toStdString(), c.length);
            // The next roll starts from a plain sheet again.
            app.m_doc.m_iPaperCode = 9;
            app.m_doc.m_iPaperWidth = orientation == 2 ? 7016 : 4961;
            app.m_doc.m_iPaperLength = orientation == 2 ? 4961 : 7016;
        }
    }
}

TEST_F(PaperSetup, PosterOverJoinedSheets)
{
    app.m_doc.m_nJoinLimit = 16;
    view->m_strPrinterChoice = "1lupoka-pdf";
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            EXPECT_EQ(s.windowTitle(), QStringLiteral("連結用紙設定"));
            pad.answers = {{"2", 0}};
            user::Click(s.Control(1007));
            EXPECT_EQ(Readout(s, 1007), QStringLiteral("2"));
            EXPECT_EQ(qobject_cast<QLabel*>(s.Control(1104))->text(), QStringLiteral("枚 （1 ～ 8）"));
            // The two overlaps chain with OK 次へ; their tips stand on their own fields.
            pad.answers = {{"2.50", 1}, {"1", 0}};
            user::Click(s.Control(1008));
            EXPECT_EQ(Readout(s, 1008), QStringLiteral("2．50"));
            EXPECT_EQ(Readout(s, 1009), QStringLiteral("1．00"));
            EXPECT_EQ(ToQString(s.OnTtnNeedText(1008)), QStringLiteral("横方向のつなぎ目を重複して印刷する量を指定します"));
            // the overlap asked for at OK: the printer's unprintable lengths
            prompt.Answer(IDYES);
            user::Click(s.Control(1));
        }, &sized);
        ChooseEntry(d, 1066, 6);      // 連結用紙
        EXPECT_TRUE(sized);
        Click(d, 1);
    });
    const CDravinelDoc& doc = app.m_doc;
    EXPECT_EQ(doc.m_iPaperCode, 410201);
    EXPECT_EQ(GetPaperClass(doc.m_iPaperCode), 21);
    EXPECT_EQ(doc.m_iOverlapCode, 1000000001);
    EXPECT_TRUE(prompt.Messages().join("|").contains(QStringLiteral("継ぎ目部分を重複して印刷しますか。")));
    EXPECT_EQ(view->m_strPrinterChoice.Left(1), CString("0"));   // the paper goes on the printer again
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}

namespace {

// The card guide's segments on the screen: the points moved to while its dash-dot pen is in use.
std::vector<QPoint> CardGuideCorners(CDravinelView* view)
{
    RecordingDC dc(view->m_iScreenDpi);
    view->OnDraw(&dc);
    std::vector<QPoint> corners;
    bool guide = false;
    for (const DrawCall& c : dc.Calls()) {
        if (c.name == QLatin1String("SelectPen"))
            guide = c.args.size() >= 3 && c.args[0] == PS_DASHDOT && c.args[2] == int(RGB(128, 0, 64));
        else if (guide && c.name == QLatin1String("MoveTo"))
            corners.emplace_back(c.args[0], c.args[1]);
    }
    return corners;
}

bool HasCorner(const std::vector<QPoint>& corners, int x, int y)
{
    for (const QPoint& p : corners)
        if (std::abs(p.x() - x) <= 1 && std::abs(p.y() - y) <= 1)
            return true;
    return false;
}

} // namespace

TEST_F(PaperSetup, PageIsDrawnWithTheNewCardGrid)
{
    view->m_iSheetOptions = 1;   // cards printed on one side: the screen shows their guide
    EXPECT_TRUE(CardGuideCorners(view).empty()) << "a plain sheet has no card guide";
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            pad.answers = {{"3", 1}, {"2", 0}};   // 3 columns, OK 次へ, 2 rows
            user::Click(s.Control(1007));
            user::Click(s.Control(1));
        }, &sized);
        ChooseEntry(d, 1066, 3);
        ASSERT_TRUE(sized);
        Click(d, 1);
    });
    ASSERT_EQ(view->m_nCardCols, 3);
    ASSERT_EQ(view->m_nCardRows, 2);
    // The guide is drawn at the new grid: six cards, each edge at its card's place.
    const std::vector<QPoint> corners = CardGuideCorners(view);
    EXPECT_EQ(corners.size(), 6u * 4u);
    auto px = [this](int docUnits) { return (docUnits * view->m_iScreenDpi + 300) / 600; };
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) {
            const int x = px(view->m_iCardLeft + c * view->m_iCardWidth);
            const int y = px(view->m_iCardTop + r * view->m_iCardLength);
            EXPECT_TRUE(HasCorner(corners, x, y)) << "card " << c << "," << r << " at " << x << "," << y;
        }
    EXPECT_TRUE(HasCorner(corners, px(view->m_iCardLeft + view->m_iCardWidth), 0)
                || HasCorner(corners, px(view->m_iCardLeft + view->m_iCardWidth), px(view->m_iCardTop)));
}

// Label tape: the maker, its tape, the length by the keypad, the label printer; the paper setup
// takes the tape code and size and names the label printer for the next print.
TEST_F(PaperSetup, LabelTapeThroughTheSizeDialog)
{
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
        {"Office", FakePrinterBackend::StandardPapers()}, {"Label", FakePrinterBackend::StandardPapers()}}));
    ThePrinter().SelectPrinter("Office");
    profile::WriteString("LabelP", "Gone");   // a label printer that is no longer installed
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            EXPECT_EQ(s.windowTitle(), QStringLiteral("ラベルテープ"));
            EXPECT_TRUE(prompt.Messages().join("|").contains(QStringLiteral("\nは見つかりません。")));
            auto* makers = qobject_cast<QComboBox*>(s.Control(1041));
            auto* tapes = qobject_cast<QComboBox*>(s.Control(1004));
            auto* printers = qobject_cast<QComboBox*>(s.Control(1042));
            EXPECT_EQ(makers->currentText(), QStringLiteral("カシオ　（ネームランド）"));
            EXPECT_EQ(tapes->currentText(), QStringLiteral("１２ ミリ"));   // tape code 260
            EXPECT_EQ(Readout(s, 1007), QStringLiteral("12．0"));
            EXPECT_EQ(Readout(s, 1006), QStringLiteral("100．0"));
            EXPECT_EQ(printers->itemText(0), QStringLiteral("Label")) << "last enumerated first";
            EXPECT_EQ(printers->currentText(), QStringLiteral("Office")) << "the current printer instead";
            // Another maker: its first tape, and a word about the printer.
            user::Choose(makers, 2);
            EXPECT_EQ(prompt.Last(), QStringLiteral("メーカーが変更になったので\nプリンタを確認して下さい"));
            EXPECT_EQ(tapes->currentText(), QStringLiteral(" 12 mm"));
            EXPECT_EQ(GetDigits(1, 4, s.m_iPaperCode), 259);
            user::Choose(tapes, 3);                      // " 18 mm": tape 260, 18.1 mm wide
            EXPECT_EQ(Readout(s, 1007), QStringLiteral("18．0"));
            pad.answers = {{"300.0", 0}};
            user::Click(s.Control(1006));
            EXPECT_EQ(Readout(s, 1006), QStringLiteral("300．0"));
            ASSERT_FALSE(pad.asked.isEmpty());
            EXPECT_TRUE(pad.asked.back().startsWith(QStringLiteral("長さ|100．0|50-12000")));
            user::Choose(printers, 0);
            prompt.Answer(IDYES);
            prompt.Answer(IDOK);
            user::Click(s.Control(1001));
            EXPECT_EQ(ToQString(profile::GetString("LabelP")), QStringLiteral("Label"));
            user::Click(s.Control(1));
        }, &sized);
        ChooseEntry(d, 1066, 8);      // ラベルテープ
        ASSERT_TRUE(sized);
        Click(d, 1);
    });
    const CDravinelDoc& doc = app.m_doc;
    EXPECT_EQ(doc.m_iPaperCode, 200300260);
    EXPECT_EQ(GetPaperClass(doc.m_iPaperCode), 41);
    EXPECT_EQ(doc.m_iPaperWidth, TenthsMmToDocUnits(181));
    EXPECT_EQ(doc.m_iPaperLength, TenthsMmToDocUnits(3000));
    EXPECT_EQ(view->m_strPrinterChoice, CString("8Label"));
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
    SetPrinterBackend(std::move(previous));
}

// With no printer installed the label printer cannot be stored: the button says so and the
// stored name stays as it was.
TEST_F(PaperSetup, NoLabelPrinterToStoreWithoutPrinters)
{
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{}));
    profile::WriteString("LabelP", "Label");
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            prompt.Answer(IDOK);
            user::Click(s.Control(1001));
            EXPECT_EQ(prompt.Last(), QStringLiteral("プリンタが見つかりません。"));
            EXPECT_FALSE(prompt.Messages().join("|").contains(QStringLiteral("システムに登録しました")));
            user::Click(s.Control(2));
        }, &sized);
        ChooseEntry(d, 1066, 8);
        ASSERT_TRUE(sized);
        Click(d, 2);
    });
    EXPECT_EQ(ToQString(profile::GetString("LabelP")), QStringLiteral("Label"));
    SetPrinterBackend(std::move(previous));
}

// The tape stored as the default is what a later label tape starts from; Cancel of the size
// dialog leaves the document as it was even after the default was stored.
TEST_F(PaperSetup, StoredTapeDefaultAndCancel)
{
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            auto* tapes = qobject_cast<QComboBox*>(s.Control(1004));
            user::Choose(tapes, 5);                     // "２４ ミリ": tape 262
            pad.answers = {{"55.5", 0}};
            user::Click(s.Control(1006));
            prompt.Answer(IDYES);
            prompt.Answer(IDOK);
            user::Click(s.Control(1000));
            user::Click(s.Control(2));
        }, &sized);
        ChooseEntry(d, 1066, 8);
        ASSERT_TRUE(sized);
        Click(d, 2);
    });
    EXPECT_EQ(app.m_doc.m_iPaperCode, 9);
    EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 0);
    EXPECT_EQ(profile::GetInt("Rbtpps", 0), 200100262);
    EXPECT_EQ(profile::GetInt("Rbtppl", 0), 555);
    sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            EXPECT_EQ(qobject_cast<QComboBox*>(s.Control(1004))->currentText(), QStringLiteral("２４ ミリ"));
            EXPECT_EQ(Readout(s, 1007), QStringLiteral("24．0"));
            EXPECT_EQ(Readout(s, 1006), QStringLiteral("55．5"));
            user::Click(s.Control(1));
        }, &sized);
        ChooseEntry(d, 1066, 8);
        ASSERT_TRUE(sized);
        Click(d, 1);
    });
    EXPECT_EQ(app.m_doc.m_iPaperCode, 200100262);
}

TEST_F(PaperSetup, NewBorderlessRegistrationAskedForInTheSizeDialogStartsAfterIt)
{
    bool sized = false;
    Run([&](CKakudo& d) {
        AnswerSizeDialog([&](CSaizu& s) {
            // What the registration chooser's 新規に追加 leaves behind before it cancels.
            app.m_doc.m_bCutFreeRequest = 1;
            user::Click(s.Control(2));
        }, &sized);
        prompt.Answer(IDNO);   // the registration's first question
        ChooseEntry(d, 1066, 6);   // 連結用紙
        EXPECT_TRUE(sized);
        EXPECT_FALSE(d.isVisible()) << "the paper setup closed for the registration";
    });
    EXPECT_EQ(app.m_doc.m_bCutFreeRequest, 0);
    const QString shown = prompt.Messages().join("|");
    EXPECT_TRUE(shown.contains(QStringLiteral("登録したい用紙のフチなし印刷が"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("フチなし印刷が可能なら\n再度実行してください。")));
    EXPECT_EQ(app.m_doc.m_iPaperCode, 9) << "the paper setup changed nothing";
}

// 印刷可能範囲確認 with a printer that fails: none installed, the document's printer gone, a
// driver without papers. Each gives its report (zeros without a printer) and the dialog still
// closes with キャンセル, the printer and the document as they were.
TEST_F(PaperSetup, PrintableAreaCheckWithFailingPrinters)
{
    using Printers = std::vector<FakePrinterBackend::Printer>;
    struct Case {
        const char* name;
        Printers printers;
        const char* choice;      // the view's printer choice
        const char* selectSays;  // "" when no printer change is tried
        const char* report;      // how the margin report starts
    };
    const Case cases[] = {
        {"no printer", {}, "1", "", " では\n用紙端から次の範囲は印刷されません\n\n上　0．0ミリ\n下　0．0ミリ"},
        {"document's printer gone", {{"Office", FakePrinterBackend::StandardPapers(), 50, 600}}, "8Gone",
         "ファイルで指定されているプリンタ\nGone", "Office では\n用紙端から次の範囲は印刷されません\n\n上　2．1ミリ"},
        {"driver without papers", {{"Bare", {}, 50, 600}}, "1", "", "Bare では\n用紙端から次の範囲は印刷されません\n\n上　2．1ミリ"},
    };
    std::unique_ptr<PrinterBackend> previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_unique<FakePrinterBackend>(c.printers);
        if (!c.printers.empty())
            fake->SelectPrinter(c.printers.front().name);
        auto old = SetPrinterBackend(std::move(fake));
        if (!previous)
            previous = std::move(old);
        const CString printer = ThePrinter().Settings().printerName;
        view->m_strPrinterChoice = c.choice;
        prompt.Clear();
        Run([&](CKakudo& d) {
            Click(d, 1022);
            const QString shown = prompt.Messages().join("|");
            EXPECT_EQ(shown.contains(QString::fromUtf8(c.selectSays)), true) << shown.toStdString();
            if (!*c.selectSays) {
                EXPECT_FALSE(shown.contains(QString::fromUtf8("への変更ができませんでした")));
            }
            EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8(c.report))) << prompt.Last().toStdString();
            EXPECT_TRUE(d.isVisible());
            Click(d, 2);
        });
        EXPECT_EQ(ThePrinter().Settings().printerName, printer);
        EXPECT_EQ(view->m_strPrinterChoice, CString(c.choice));
        EXPECT_EQ(app.m_doc.m_iPaperCode, 9);
        EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), 0);
    }
    SetPrinterBackend(std::move(previous));
}

// Joined sheets printed with overlaps fix the scale: 自動調整 is unchecked and off, and so are
// the presets and the numeric scale. キャンセル changes nothing; OK stores the automatic fit
// turned off and says so.
TEST_F(PaperSetup, OverlapPrintingOnJoinedSheetsLocksTheScale)
{
    CDravinelDoc& doc = app.m_doc;
    doc.m_iPaperCode = 410201;   // 2 x 2 A4 sheets
    doc.m_iPaperWidth = 2 * 4961;
    doc.m_iPaperLength = 2 * 7016;
    doc.m_iOverlapCode = 1000000001;
    doc.m_iScalePreset = -1;
    for (int button : {2, 1}) {
        SCOPED_TRACE(button == 1 ? "OK" : "Cancel");
        prompt.Clear();
        Run([&](CKakudo& d) {
            auto* autoScale = qobject_cast<QCheckBox*>(d.Control(1021));
            EXPECT_FALSE(autoScale->isChecked());
            EXPECT_FALSE(autoScale->isEnabled());
            EXPECT_FALSE(Combo(d, 1058)->isEnabled());
            EXPECT_FALSE(d.Control(1005)->isEnabled());
            Click(d, button);
        });
        EXPECT_EQ(doc.m_iPaperCode, 410201);
        EXPECT_EQ(doc.m_iOverlapCode, 1000000001);
        EXPECT_EQ(doc.m_iScalePreset, button == 1 ? 1 : -1);
        EXPECT_EQ(prompt.Messages().join("|").contains(QStringLiteral("印刷縮尺率の自動調整を解除しました。")), button == 1);
    }
}

// A landscape document takes the chosen size crossed, and its margins as the list gives them.
TEST_F(PaperSetup, B5OnALandscapeDocumentIsCrossed)
{
    CDravinelDoc& doc = app.m_doc;
    doc.m_iOrientation = 2;
    doc.m_iPaperWidth = 7016;
    doc.m_iPaperLength = 4961;
    Run([&](CKakudo& d) {
        EXPECT_EQ(Combo(d, 1065)->currentText(), QStringLiteral("　Ａ４　(210×297)"));
        ChooseEntry(d, 1065, 4);
        EXPECT_EQ(Text(d, 1001), QStringLiteral("15．0"));
        EXPECT_EQ(Text(d, 1003), QStringLiteral("15．0"));
        Click(d, 1);
    });
    EXPECT_EQ(doc.m_iPaperCode, 13);
    EXPECT_EQ(doc.m_iOrientation, 2);
    EXPECT_EQ(doc.m_iPaperWidth, 6071);
    EXPECT_EQ(doc.m_iPaperLength, 4299);
    EXPECT_EQ(doc.m_iLayoutTop, 354);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1);
}
