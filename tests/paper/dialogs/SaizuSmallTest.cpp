// The size and layout dialog's split-line, drop-size and blackboard pages, opened through the
// page view's commands on the real main window and answered through their own controls.
#include "../../view/MainWindowFixture.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "paper/dialogs/Saizu.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

class SizePages : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        CDravinelDoc& d = app.m_doc;
        d.m_iPaperCode = 9;
        d.m_iPaperWidth = 4961;
        d.m_iPaperLength = 7016;
        d.m_iOrientation = 1;
        d.m_saUndo.RemoveAll();
        view->m_iSplitLines = 0;
        keypad = std::make_unique<ScriptedNumberPad>(view->m_piKeypadStep);
        QApplication::processEvents();
        prompt.Clear();
    }
    // Runs `answer` on the size dialog that `open` shows.
    void Run(std::function<void(CSaizu&)> answer, std::function<void()> open)
    {
        bool ran = false;
        user::WhenModal<CSaizu>([&](CSaizu& dlg) {
            ran = true;
            answer(dlg);
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dlg.done(0);
            }
        });
        open();
        EXPECT_TRUE(ran) << "no size and layout dialog";
    }
    static QString Text(CSaizu& d, int id)
    {
        if (auto* e = qobject_cast<QLineEdit*>(d.Control(id)))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(d.Control(id)))
            return l->text();
        return qobject_cast<QAbstractButton*>(d.Control(id))->text();
    }
    static void Click(CSaizu& d, int id) { user::Click(d.Control(id)); }
    void Command(UINT id) { app.m_router.Execute(id); }

    std::unique_ptr<ScriptedNumberPad> keypad;   // made once the page view exists
    ScriptedNumberPad& Pad() { return *keypad; }
};

} // namespace

TEST_F(SizePages, SplitLinesCountsLabelsAndOneUndoStep)
{
    Run([&](CSaizu& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("分割線表示設定"));
        Pad().Answer("3", 1);
        Pad().Answer("1");
        user::Click(d.Control(1007));
        EXPECT_EQ(Text(d, 1105), QStringLiteral("分割線は 縦に 2 本"));
        EXPECT_EQ(Text(d, 1104), QStringLiteral("分割なし"));
        // one step up from the top of the range stays at 99
        auto* spin = qobject_cast<QSpinBox*>(d.Control(1030));
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 99);
        Click(d, 1040);               // 最も上
        Click(d, 1);
    }, [&] { Command(ID_VIEW_SPLIT_LINES); });
    const int code = view->m_iSplitLines;
    EXPECT_EQ(GetDigits(1, 1, code), 1);
    EXPECT_EQ(GetDigits(2, 4, code), 3);
    EXPECT_EQ(GetDigits(5, 7, code), 1);
    EXPECT_EQ(GetDigits(9, 9, code), 3);
    ASSERT_EQ(app.m_doc.m_saUndo.GetSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->m_iSplitLines, 0);
}

TEST_F(SizePages, SplitLinesOfOneByOneShowNothing)
{
    view->m_iSplitLines = 200300501;   // 5 x 3 shown, order 2
    Run([&](CSaizu& d) {
        Pad().Answer("1", 1);
        Pad().Answer("1");
        user::Click(d.Control(1007));
        Click(d, 1);
    }, [&] { Command(ID_VIEW_SPLIT_LINES); });
    EXPECT_EQ(GetDigits(1, 1, view->m_iSplitLines), 0);
    EXPECT_EQ(GetDigits(9, 9, view->m_iSplitLines), 2);
}

TEST_F(SizePages, DropSizeFromThePaperAndAboveTenThousand)
{
    Run([&](CSaizu& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("画像サイズ設定"));
        EXPECT_EQ(Text(d, 1071), QStringLiteral("用紙サイズ　（幅 210.0 × 高さ 297.0）"));
        EXPECT_FALSE(d.Control(1139)->isEnabled());   // no frame selected
        Click(d, 1071);
        EXPECT_EQ(Text(d, 1007), QStringLiteral("210．0"));
        EXPECT_EQ(Text(d, 1006), QStringLiteral("297．0"));
        Pad().Answer("2500.0");
        user::Click(d.Control(1007));
        EXPECT_EQ(Text(d, 1007), QStringLiteral("2500．0"));
        EXPECT_EQ(qobject_cast<QSpinBox*>(d.Control(1030))->value(), 15000);
        // Cancel asks; No keeps the dialog
        prompt.Answer(IDNO);
        user::Key(Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        Click(d, 1);
    }, [&] { Command(ID_DROP_IMAGE_SIZE); });
    EXPECT_EQ(prompt.Last(), QStringLiteral("登録せずに終了してもいいですか"));
    EXPECT_EQ(view->m_iMaxWidth, view->MmToDots(1, 25000));
    EXPECT_EQ(view->m_iMaxHeight, view->MmToDots(1, 2970));
}

// 選択している枠 takes the frame as drawn: its rectangle with its effect extents on all four
// sides (here an outline of 10 and a background band of 3: 50 on every side).
TEST_F(SizePages, DropSizeOfTheSelectedFrameTakesItsEffectExtents)
{
    CHText* f = AddText(RECT{960, 960, 4800, 2880});
    f->m_bOutline = 1;
    f->m_iOutlineCode = 10;
    f->m_bBack = 1;
    f->m_iBackCode = 3000;
    Select(0);
    Run([&](CSaizu& d) {
        ASSERT_TRUE(d.Control(1139)->isEnabled());
        // 3840 + 100 and 1920 + 100 view units at 96 dpi.
        EXPECT_EQ(Text(d, 1139), QStringLiteral("選択している枠　（幅 104.2 × 高さ 53.4）"));
        Click(d, 1139);
        EXPECT_EQ(Text(d, 1007), QStringLiteral("104．2"));
        EXPECT_EQ(Text(d, 1006), QStringLiteral("53．4"));
        Click(d, 1);
    }, [&] { Command(ID_DROP_IMAGE_SIZE); });
    EXPECT_EQ(view->m_iMaxWidth, view->MmToDots(1, 1042));
    EXPECT_EQ(view->m_iMaxHeight, view->MmToDots(1, 534));
}

TEST_F(SizePages, BlackboardStartsAt500By100)
{
    int w = 0, h = 0;
    BOOL ok = FALSE;
    Run([&](CSaizu& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("黒板サイズ"));
        EXPECT_EQ(Text(d, 1007), QStringLiteral("500"));
        EXPECT_EQ(Text(d, 1006), QStringLiteral("100"));
        user::ClickSpinArrow(qobject_cast<QSpinBox*>(d.Control(1029)), true);
        Click(d, 1);
    }, [&] { ok = view->AskBlackboardSize(&w, &h); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(w, 500);
    EXPECT_EQ(h, 101);
}

TEST_F(SizePages, UnderlinePositionCancelTakesBackOnlyItsOwnStep)
{
    auto* f = new CHText;
    f->m_rcFrame = {960, 960, 4800, 2880};
    f->m_strText = J("abc");
    f->m_strFontName = J("ＭＳ ゴシック");
    app.m_doc.m_paFrames.Add(f);
    app.m_doc.m_iCurFrame = 0;
    app.m_doc.LoadFrameToBuffer(0);
    const int start = app.m_doc.m_iUnderlineCode;
    // An earlier, unrelated step that a wrong Cancel would take back: split lines shown.
    CString record;
    record.Format("%1d%04d%d", 0, 1811, view->m_iSplitLines);
    app.m_doc.CommitChange(TRUE, FALSE, FALSE, record);
    view->m_iSplitLines = 200300501;
    struct Case { const char* what; int repeat; } cases[] = {{"plain", 0}, {"inside a repeated key", 3}};
    for (const Case& c : cases) {
        app.m_doc.m_nRepeatCount = c.repeat;
        // A repeat lasts while its arrow key is held; the input pane's timer ends it otherwise.
        keystate::Set(VK_RIGHT, c.repeat > 0);
        const int steps = app.m_doc.m_saUndo.GetSize();
        Run([&](CSaizu& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("下線の詳細設定"));
            Click(d, 1039);           // 上（左）
            EXPECT_EQ(GetDigits(7, 7, app.m_doc.m_iUnderlineCode), 1);
            Click(d, 1040);           // 上下（左右）
            EXPECT_EQ(GetDigits(7, 7, app.m_doc.m_iUnderlineCode), 2);
            Click(d, 2);
        }, [&] { view->OnUnderlinePosition(); });
        EXPECT_EQ(app.m_doc.m_iUnderlineCode, start) << c.what;
        EXPECT_EQ(app.m_doc.m_saUndo.GetSize(), steps) << c.what;
        EXPECT_EQ(view->m_iSplitLines, 200300501) << c.what;
    }
    app.m_doc.m_nRepeatCount = 0;
    keystate::Set(VK_RIGHT, false);
    Run([&](CSaizu& d) {
        Click(d, 1039);
        Click(d, 1);
    }, [&] { view->OnUnderlinePosition(); });
    EXPECT_EQ(GetDigits(7, 7, app.m_doc.m_iUnderlineCode), 1);
    EXPECT_EQ(GetDigits(7, 7, static_cast<CHText*>(app.m_doc.m_paFrames[0])->m_iUnderlineCode), 1);
}

// The values read off the borderless measurement sheet: the four fields chained by the keypad,
// each held to whole document units, a spin click that always moves, and Cancel that asks.
TEST_F(SizePages, AdjustmentValuesChainHoldAndAsk)
{
    int rc = 0;
    CSaizu dlg(view->MakeDialogContext(), frame);
    dlg.m_nMode = 31;
    dlg.m_iHorz = 100;
    dlg.m_iVert = -200;
    Run([&](CSaizu& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("調整値と補正値の入力"));
        EXPECT_EQ(Text(d, 1007), QStringLiteral("1．00"));
        EXPECT_EQ(Text(d, 1006), QStringLiteral("－2．00"));
        Pad().Answer("0.05", 1);
        Pad().Answer("0.07", 1);
        Pad().Answer("-5.00", 1);
        Pad().Answer("5", 0);
        user::Click(d.Control(1007));
        ASSERT_EQ(Pad().requests.size(), 4u);
        const char* captions[] = {"①横位置", "②たて位置", "③　幅", "④　長さ"};
        const int offered[] = {10, 110, 110, 100};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Pad().requests[i].caption, QString::fromUtf8(captions[i]));
            EXPECT_EQ(Pad().requests[i].nStepOffered, offered[i]);
        }
        EXPECT_EQ(Pad().requests[0].nMax, 999);
        EXPECT_EQ(Pad().requests[2].nMax, 500);
        EXPECT_EQ(Text(d, 1007), QStringLiteral("0．04"));
        EXPECT_EQ(Text(d, 1006), QStringLiteral("0．08"));
        EXPECT_EQ(Text(d, 1008), QStringLiteral("－5．00"));
        EXPECT_EQ(Text(d, 1009), QStringLiteral("5．00"));
        // One click up moves a whole document unit even where 0.01 mm would not.
        user::ClickSpinArrow(qobject_cast<QSpinBox*>(d.Control(1030)), true);
        EXPECT_EQ(Text(d, 1007), QStringLiteral("0．08"));
        EXPECT_EQ(ToQString(d.OnTtnNeedText(1008)), QStringLiteral("規定の用紙の幅との差を入力"));
        prompt.Answer(IDNO);
        Click(d, 2);
        EXPECT_TRUE(d.isVisible()) << "No keeps the dialog with its values";
        EXPECT_EQ(prompt.Last(), QStringLiteral("登録せずに終了してもいいですか"));
        Click(d, 1);
    }, [&] { rc = dlg.DoModal(); });
    EXPECT_EQ(rc, IDOK);
    EXPECT_EQ(dlg.m_iHorz, 8);
    EXPECT_EQ(dlg.m_iVert, 8);
    EXPECT_EQ(dlg.m_iPaperWidth, -500);
    EXPECT_EQ(dlg.m_iPaperLength, 500);
}

// The position only (34) and the corrections only (35): the other pair is out of sight and the
// keypad chain stays within the pair.
TEST_F(SizePages, AdjustmentPairsShowOnlyTheirFields)
{
    for (int mode : {34, 35}) {
        CSaizu dlg(view->MakeDialogContext(), frame);
        dlg.m_nMode = mode;
        int rc = 0;
        Run([&](CSaizu& d) {
            const int first = mode == 34 ? 1007 : 1008, hidden = mode == 34 ? 1008 : 1007;
            EXPECT_GT(d.Control(first)->width(), 0);
            EXPECT_EQ(d.Control(hidden)->width(), 0);
            Pad().requests.clear();
            Pad().Answer("1.00", 1);
            Pad().Answer("1.00", 1);   // OK 次へ on the last field ends the chain
            user::Click(d.Control(first));
            ASSERT_EQ(Pad().requests.size(), 2u) << mode;
            EXPECT_EQ(Pad().requests[1].nStepOffered, 100);
            prompt.Answer(IDYES);
            Click(d, 2);
        }, [&] { rc = dlg.DoModal(); });
        EXPECT_EQ(rc, IDCANCEL);
    }
}
