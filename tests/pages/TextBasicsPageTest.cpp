// The text basics page through the real main window: a selected text frame is edited through
// every kind of control of the page; each change is one undo step that Undo takes back byte for
// byte; the numeric fields open the keypad and the position and size fields chain.
#include "PropertyPageWindow.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DocumentFixture.h"
#include "document/PackedDigits.h"
#include "pages/Page1.h"
#include "panel/InputView.h"
#include "panel/dialogs/Suuti.h"
#include "panel/dialogs/SuutiNumberPad.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "support/ScriptedNumberPad.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedPrompt.h"
#include "support/DialogScript.h"
#include "support/UserInput.h"
#include "support/TestEnvironment.h"
#include <QDir>
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

class TextBasicsPage : public PropertyPageWindow {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSheetPage(0));
        page = pane->m_pPage1;
        // A wide two-line text frame: horizontal writing by the automatic direction.
        doc->m_rcFrame = RECT{960, 960, 4800, 2880};
        doc->m_strText = J("あいうえお\r\nかきく");
        ASSERT_EQ(doc->CreateFrame(100), 0);
        textFrame = doc->m_paFrames.GetSize() - 1;
        Select(textFrame);
    }

    void Select(int nIndex) { SelectFrame(nIndex); }
    QString Dump() const { return DumpFrame(static_cast<const CHBase*>(doc->m_paFrames[textFrame])); }
    template <typename T = QWidget> T* Ctl(int id) const { return qobject_cast<T*>(page->Control(id)); }

    void Click(int id)
    {
        // A combo's popup may have taken the activation; a click gives focus only in the active window.
        ASSERT_TRUE(MakeActive(frame));
        user::Click(page->Control(id), QPoint(4, 4));
    }
    void ChooseInCombo(int id, int index)
    {
        auto* combo = Ctl<QComboBox>(id);
        combo->showPopup();
        QListView* list = qobject_cast<QListView*>(combo->view());
        const QRect r = list->visualRect(list->model()->index(index, 0));
        user::Click(list->viewport(), r.center());
        QApplication::processEvents();
    }

    // One user action on the page: exactly one new undo step, the frame as check wants it, and
    // Undo gives the frame back byte for byte.
    void ExpectOneStep(const char* what, const std::function<void()>& act,
                       const std::function<void()>& check)
    {
        SCOPED_TRACE(what);
        Select(textFrame);
        const QString before = Dump();
        const int steps = doc->m_saUndo.GetSize();
        act();
        QApplication::processEvents();
        EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
        check();
        EXPECT_NE(Dump(), before);
        doc->Undo();
        EXPECT_EQ(Dump(), before);
        Select(textFrame);
    }
    CHText* Text() const { return static_cast<CHText*>(doc->m_paFrames[textFrame]); }

    CPage1* page = nullptr;
    int textFrame = -1;
};

TEST_F(TextBasicsPage, FillsFromTheSelectedFrame)
{
    // A new frame's spacing: the buffer holds minus the ratios shown.
    EXPECT_EQ(Ctl<QLineEdit>(1012)->text(), QString::number(-Text()->m_iCharSpacing));
    EXPECT_EQ(Ctl<QLineEdit>(1013)->text(), QString::number(-Text()->m_iLineSpacing));
    EXPECT_EQ(Ctl<QScrollBar>(1010)->value(), -Text()->m_iCharSpacing);
    EXPECT_EQ(Ctl<QLabel>(1036)->text(), QString::fromUtf8("文字間比率"));
    EXPECT_EQ(Ctl<QLineEdit>(1130)->text(), ToQString(Text()->m_strFontName));
    EXPECT_TRUE(Ctl<QAbstractButton>(1005)->isChecked());
    EXPECT_EQ(Ctl<QComboBox>(1004)->itemText(2), QString::fromUtf8("右寄せ"));
    // The size fields show the frame's size with its drawn extents, one decimal.
    EXPECT_TRUE(Ctl<QLineEdit>(1065)->text().endsWith(QString::fromUtf8("．") + Ctl<QLineEdit>(1065)->text().right(1)));
    for (int id : {1005, 1010, 1004, 1057, 1067, 1098, 1073})
        EXPECT_TRUE(page->Control(id)->isEnabled()) << id;
    EXPECT_FALSE(page->Control(1083)->isEnabled()) << "line alignment needs a fixed line count";
    EXPECT_EQ(page->ToolTipFor(1096), page->ToolTipFor(1097));
    EXPECT_EQ(page->ToolTipFor(1005), J("縦長の枠なら縦書きに、横長なら横書きになります"));

    // Vertical writing moves the character spacing to the vertical bar and swaps the labels.
    Click(1007);
    EXPECT_EQ(GetDigits(1, 1, Text()->m_iTextLayout), 2);
    EXPECT_EQ(Ctl<QLabel>(1036)->text(), QString::fromUtf8("行間比率"));
    EXPECT_EQ(Ctl<QLabel>(1037)->text(), QString::fromUtf8("文字間比率"));
    EXPECT_EQ(Ctl<QScrollBar>(1011)->value(), Text()->m_iCharSpacing);
    EXPECT_EQ(Ctl<QComboBox>(1004)->itemText(2), QString::fromUtf8("下寄せ"));
    const int steps = doc->m_saUndo.GetSize();
    Click(1007);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps) << "the direction already set records nothing";

    // Nothing selected: the page shows its disabled state, and tips are off.
    Select(-1);
    for (int id : {1005, 1010, 1004, 1057, 1067, 1098, 1073, 1058})
        EXPECT_FALSE(page->Control(id)->isEnabled()) << id;
    EXPECT_TRUE(page->Control(1068)->isEnabled());
    EXPECT_EQ(page->ToolTipFor(1005), CString());
    // An image frame: disabled as well, and a keypad entry writes nothing.
    doc->m_rcFrame = RECT{100, 100, 900, 900};
    view->m_strNewImagePath = "x.png";
    ASSERT_EQ(doc->CreateFrame(200), 0);
    Select(doc->m_paFrames.GetSize() - 1);
    EXPECT_FALSE(page->Control(1057)->isEnabled());
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    const int before = doc->m_saUndo.GetSize();
    user::ClickDisabled(page->Field(1057)->Readout());
    EXPECT_TRUE(pad.requests.empty());
    EXPECT_EQ(doc->m_saUndo.GetSize(), before);
}

TEST_F(TextBasicsPage, EveryControlMakesOneUndoStep)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    ExpectOneStep("direction", [&] { Click(1006); },
                  [&] { EXPECT_EQ(GetDigits(1, 1, Text()->m_iTextLayout), 1); });
    const int charSpacing = Text()->m_iCharSpacing;
    ExpectOneStep("character spacing bar", [&] {
        auto* bar = Ctl<QScrollBar>(1010);
        user::Click(bar, QPoint(bar->width() - 4, bar->height() / 2));
    }, [&] {
        EXPECT_EQ(Text()->m_iCharSpacing, charSpacing - 1);
        EXPECT_EQ(Ctl<QLineEdit>(1012)->text(), QString::number(-charSpacing + 1));
    });
    ExpectOneStep("character alignment", [&] { ChooseInCombo(1004, 2); },
                  [&] { EXPECT_EQ(GetDigits(2, 3, Text()->m_iTextLayout), 2); });
    ExpectOneStep("extra character space", [&] { ChooseInCombo(1074, 3); },
                  [&] { EXPECT_EQ(GetDigits(1, 1, Text()->m_iSpacingOptions), 3); });
    ExpectOneStep("blank lines after manual breaks", [&] { ChooseInCombo(1076, 10); },
                  [&] { EXPECT_EQ(GetDigits(3, 4, Text()->m_iSpacingOptions), 80); });
    ExpectOneStep("half-width pair ratio by keypad", [&] {
        pad.Answer("80");
        Click(1057);
    }, [&] { EXPECT_EQ(Text()->m_iHalfPairRatio, 80); });
    ExpectOneStep("character spacing by keypad", [&] {
        pad.Answer("20");
        Click(1012);
    }, [&] { EXPECT_EQ(Text()->m_iCharSpacing, -20); });
    ExpectOneStep("line count", [&] { Click(1090); }, [&] {
        // Two lines and no count yet: the count becomes lines + 2.
        EXPECT_EQ(GetDigits(5, 5, Text()->m_iLineCountCode), 1);
        EXPECT_EQ(Text()->m_iLineCountCode / 100000, 4);
    });
    ExpectOneStep("characters per line", [&] { Click(1067); },
                  [&] { EXPECT_EQ(GetDigits(1, 1, Text()->m_iLineCountCode), 1); });
    ExpectOneStep("automatic line break", [&] { Click(1098); }, [&] {
        EXPECT_EQ(GetDigits(1, 1, Text()->m_iAutoBreakCode), 1);
        EXPECT_GT(GetDigits(2, 4, Text()->m_iAutoBreakCode), 0);
    });
    ExpectOneStep("lock", [&] { Click(1073); }, [&] { EXPECT_EQ(Text()->m_bLocked, 1); });
    ExpectOneStep("left edge by keypad", [&] {
        pad.Answer("50.0");
        Click(1058);
    }, [&] { EXPECT_NE(Text()->m_rcFrame.left, 960); });

    // Controls that need another setting first.
    Click(1090);
    Click(1067);
    Click(1098);
    ASSERT_TRUE(page->Control(1083)->isEnabled());
    ExpectOneStep("line alignment", [&] { ChooseInCombo(1083, 3); },
                  [&] { EXPECT_EQ(GetDigits(4, 5, Text()->m_iTextLayout), 3); });
    pad.requests.clear();
    ExpectOneStep("characters per line by keypad", [&] {
        pad.Answer("150");
        Click(1063);
    }, [&] { EXPECT_EQ(GetDigits(2, 4, Text()->m_iLineCountCode), 150); });
    ASSERT_EQ(pad.requests.size(), 1u);
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("一行文字数"));
    EXPECT_EQ(pad.requests[0].nMin, 1);
    EXPECT_EQ(pad.requests[0].nMax, 200);
    ExpectOneStep("number of lines by keypad", [&] {
        pad.Answer("7");
        Click(1089);
    }, [&] { EXPECT_EQ(Text()->m_iLineCountCode / 100000, 7); });
    ExpectOneStep("automatic break length by keypad", [&] {
        pad.Answer("33");
        Click(1097);
    }, [&] { EXPECT_EQ(GetDigits(2, 4, Text()->m_iAutoBreakCode), 33); });
    ExpectOneStep("automatic re-set with its re-set joined", [&] { Click(1099); },
                  [&] { EXPECT_EQ(GetDigits(5, 5, Text()->m_iAutoBreakCode), 1); });

    // A cancelled keypad changes nothing.
    const int steps = doc->m_saUndo.GetSize();
    Click(1057);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps);
}

TEST_F(TextBasicsPage, SpinStepsOfOneDragCoalesce)
{
    auto* spin = Ctl<QSpinBox>(1054);
    const int ratio = Text()->m_iHalfPairRatio;
    const int steps = doc->m_saUndo.GetSize();
    for (int i = 0; i < 5; ++i)
        user::ClickSpinArrow(spin, true);
    EXPECT_EQ(Text()->m_iHalfPairRatio, ratio + 5);
    EXPECT_EQ(Ctl<QLineEdit>(1057)->text(), QString::number(ratio + 5));
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
    doc->Undo();
    EXPECT_EQ(Text()->m_iHalfPairRatio, ratio);

    // The left edge: a drag of steps is one step; the page repaints when the move completes.
    Select(textFrame);
    const RECT before = Text()->m_rcFrame;
    const CString shown = page->Field(1058)->ReadoutText();
    const int count = doc->m_saUndo.GetSize();
    auto* left = Ctl<QSpinBox>(1030);
    for (int i = 0; i < 3; ++i)
        user::ClickSpinArrow(left, true);
    EXPECT_EQ(doc->m_saUndo.GetSize(), count + 1);
    EXPECT_GT(Text()->m_rcFrame.left, before.left);
    EXPECT_EQ(Text()->m_rcFrame.right - Text()->m_rcFrame.left, before.right - before.left);
    EXPECT_NE(page->Field(1058)->ReadoutText(), shown);
    pane->FinishPendingMove(TRUE);
    EXPECT_EQ(doc->m_bNoPageRefresh, 0);
    EXPECT_EQ(doc->m_nRepeatCount, 0);
    doc->Undo();
    EXPECT_EQ(Text()->m_rcFrame, before);
    // The next change after the completed move is a step of its own.
    user::ClickSpinArrow(left, true);
    EXPECT_EQ(doc->m_saUndo.GetSize(), count + 1);
}

TEST_F(TextBasicsPage, PositionAndSizeKeypadsChainInOrder)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    pad.Answer("30.0", 1);
    pad.Answer("40.0", 1);
    pad.Answer("120.0", 2);   // back from the width to the top
    pad.Answer("45.0", 1);
    pad.Answer("125.0", 1);
    pad.Answer("60.0", 0);
    Click(1058);
    ASSERT_EQ(pad.requests.size(), 6u);
    const char* captions[] = {"左端から", "上端から", "枠の幅", "上端から", "枠の幅", "枠の高さ"};
    const int offered[] = {10, 110, 110, 110, 110, 100};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pad.requests[i].caption, QString::fromUtf8(captions[i])) << i;
        EXPECT_EQ(pad.requests[i].nStepOffered, offered[i]) << i;
    }
    EXPECT_EQ(pane->m_iKeypadStep, 0);
    EXPECT_EQ(page->Field(1058)->ReadoutText(), J("30．0"));
    EXPECT_EQ(page->Field(1059)->ReadoutText(), J("45．0"));
    // The drawn width follows the typed size (extents included).
    EXPECT_EQ(page->Field(1065)->ReadoutText(), J("125．0"));
    EXPECT_EQ(page->Field(1066)->ReadoutText(), J("60．0"));
}

} // namespace

namespace {

TEST_F(TextBasicsPage, ArrowKeysInThePageMoveTheFrame)
{
    auto* combo = Ctl<QComboBox>(1004);
    user::Click(combo);              // the list opens; Escape closes it and leaves the focus
    user::Key(Qt::Key_Escape);
    ASSERT_TRUE(user::HasFocus(combo));
    const RECT before = Text()->m_rcFrame;
    const int index = combo->currentIndex();
    user::Key(Qt::Key_Right);
    QApplication::processEvents();
    pane->FinishPendingMove(TRUE);
    EXPECT_GT(Text()->m_rcFrame.left, before.left) << "the page view took the key";
    EXPECT_EQ(combo->currentIndex(), index) << "the key never reached the list";
}

} // namespace

namespace {

TEST_F(TextBasicsPage, EveryNumericFieldOpensItsKeypad)
{
    // The settings the fields need to be enabled: fixed counts, automatic break, blank lines.
    Click(1090);
    Click(1067);
    Click(1098);
    ChooseInCombo(1076, 2);
    Select(textFrame);
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    struct Case { int readout; const char* caption; int lo, hi; bool decimals; } cases[] = {
        {1012, "文字間比率", -50, 300, false},
        {1013, "行間比率", -100, 300, false},
        {1057, "半角間比率", -300, 100, false},
        {1063, "一行文字数", 1, 200, false},
        {1089, "行間文字数指定", 2, 100, false},
        {1097, "自動改行文字数", 1, 300, false},
        {1079, "空白行比率", 0, 400, false},
        {1058, "左端から", 0, 0, true},
        {1059, "上端から", 0, 0, true},
        {1065, "枠の幅", 0, 0, true},
        {1066, "枠の高さ", 0, 0, true},
    };
    for (const Case& c : cases) {
        pad.requests.clear();
        const int steps = doc->m_saUndo.GetSize();
        ASSERT_TRUE(page->Control(c.readout)->isEnabled()) << c.readout;
        Click(c.readout);
        ASSERT_EQ(pad.requests.size(), 1u) << c.readout;
        const auto& r = pad.requests[0];
        EXPECT_EQ(r.caption, QString::fromUtf8(c.caption)) << c.readout;
        EXPECT_EQ(r.bDecimal != FALSE, c.decimals) << c.readout;
        if (!c.decimals) {
            EXPECT_EQ(r.nMin, c.lo) << c.readout;
            EXPECT_EQ(r.nMax, c.hi) << c.readout;
        } else {
            EXPECT_LT(r.nMin, r.nMax) << c.readout;
        }
        EXPECT_EQ(doc->m_saUndo.GetSize(), steps) << "cancelled: nothing changes";
        EXPECT_NE(QApplication::focusWidget(), page->Control(c.readout)) << "the read-out gave the focus away";
    }
    // The face read-out opens no keypad.
    pad.requests.clear();
    Click(1130);
    EXPECT_TRUE(pad.requests.empty());
}

TEST_F(TextBasicsPage, FaceListTakesMissingFaces)
{
    EXPECT_FALSE(page->SelectFontInList(CString()));
    EXPECT_FALSE(page->SelectFontInList(J("ＭＳ ゴシック"))) << "missing: added";
    EXPECT_TRUE(page->SelectFontInList(J("ＭＳ ゴシック")));
    page->ResetFontList();
    EXPECT_FALSE(page->SelectFontInList(J("ＭＳ ゴシック")));
}

} // namespace

namespace {

TEST_F(TextBasicsPage, PlacementCommandsAreOneStepEach)
{
    int R = 0, B = 0, L = 0, T = 0;
    doc->GetLayoutRect(&R, &B, &L, &T);
    const QString before = Dump();
    const int steps = doc->m_saUndo.GetSize();

    // 幅 最大: to the left edge (recorded), then as wide as the range allows (not recorded).
    page->ExecutePlacement(31);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
    RECT b{};
    POINT pts[4];
    int angle = 0, kind = 0;
    BOOL rotated = FALSE;
    doc->GetFrameBounds(&b, FALSE, textFrame, pts, &angle, &kind, &rotated, 0, 0);
    EXPECT_NEAR(b.left, L, 4);
    EXPECT_NEAR(b.right, R, 8);
    doc->Undo();
    EXPECT_EQ(Dump(), before) << "one Undo gives back position and width";

    // 左右中央 and 下端: a step each.
    Select(textFrame);
    page->ExecutePlacement(12);
    doc->GetFrameBounds(&b, FALSE, textFrame, pts, &angle, &kind, &rotated, 0, 0);
    EXPECT_NEAR((b.left + b.right) / 2, (L + R) / 2, 8);
    page->ExecutePlacement(23);
    doc->GetFrameBounds(&b, FALSE, textFrame, pts, &angle, &kind, &rotated, 0, 0);
    EXPECT_NEAR(b.bottom, B, 8);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 2);
    // The same command again changes nothing and records nothing.
    page->ExecutePlacement(23);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 2);
    doc->Undo();
    doc->Undo();
    EXPECT_EQ(Dump(), before);
}

TEST_F(TextBasicsPage, StepwisePlacementRecordsOnlyItsFirstStep)
{
    const QString before = Dump();
    const int steps = doc->m_saUndo.GetSize();
    CString tag = page->StepFrameGeometry(1, 300, CString());
    EXPECT_EQ(tag, CString("zz"));
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
    const RECT first = Text()->m_rcFrame;
    for (int v : {400, 500, 600})
        tag = page->StepFrameGeometry(1, v, tag);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1) << "following steps add no undo step";
    EXPECT_GT(Text()->m_rcFrame.left, first.left);
    doc->Undo();
    EXPECT_EQ(Dump(), before);
}

} // namespace

namespace {

TEST_F(TextBasicsPage, WidestOfATurnedFrameIsOneStep)
{
    doc->SetFontField(3, FALSE, 300);   // turned by 30 degrees
    Select(textFrame);
    const QString before = Dump();
    const int steps = doc->m_saUndo.GetSize();
    const int width = Text()->m_rcFrame.right - Text()->m_rcFrame.left;
    page->ExecutePlacement(31);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
    EXPECT_NE(Text()->m_rcFrame.right - Text()->m_rcFrame.left, width) << "widened";
    doc->Undo();
    EXPECT_EQ(Dump(), before) << "one Undo gives back the turned frame's position and width";
}

} // namespace

namespace {

// The real keypad: "OK 次へ" walks from 左端から to 上端から to 枠の幅; Cancel there ends the chain.
TEST_F(TextBasicsPage, TheKeypadsOwnButtonsWalkThePositionFields)
{
    SuutiNumberPad keypad([this] { return frame->GetKeypadContext(); });
    SetNumberPad(&keypad);
    QStringList captions;
    DialogScript keypads;   // no answer outlives the test
    for (int i = 0; i < 3; ++i) {
        // The next keypad is answered once this one has closed.
        keypads.Then([](QWidget* w) { return dynamic_cast<CSuuti*>(w) != nullptr; },
                     [&, last = i == 2](QWidget* w) {
                         auto* k = dynamic_cast<CSuuti*>(w);
                         captions << ToQString(k->m_strCaption);
                         MakeActive(k);
                         if (last)
                             k->reject();
                         else
                             user::Click(k->Control(1021));   // OK 次へ
                     });
    }
    Click(1058);
    SetNumberPad(nullptr);
    EXPECT_EQ(captions, QStringList({QString::fromUtf8("左端から"), QString::fromUtf8("上端から"),
                                     QString::fromUtf8("枠の幅")}));
    EXPECT_EQ(pane->m_iKeypadStep, 0);
}

} // namespace

namespace {

TEST_F(TextBasicsPage, WholePaperCheckIsADocumentStep)
{
    const int steps = doc->m_saUndo.GetSize();
    Click(1068);
    EXPECT_EQ(doc->m_bNoLayoutRange, 1);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
    doc->Undo();
    EXPECT_EQ(doc->m_bNoLayoutRange, 0);
    Select(textFrame);
    EXPECT_FALSE(Ctl<QAbstractButton>(1068)->isChecked());
    // A temporary layout range disables it, with or without a selection.
    view->m_iTempRange = 1;
    Select(-1);
    EXPECT_FALSE(page->Control(1068)->isEnabled());
    view->m_iTempRange = 0;
    Select(-1);
    EXPECT_TRUE(page->Control(1068)->isEnabled());
}

TEST_F(TextBasicsPage, SwitchingAutomaticBreakOffAsksForLongLines)
{
    struct Case { int length; int answer; bool asked; bool off; } cases[] = {
        {150, IDYES, false, true},
        {151, IDNO, true, false},
        {151, IDYES, true, true},
    };
    for (const Case& c : cases) {
        CString line;
        for (int i = 0; i < c.length; ++i)
            line += "a";
        doc->m_strText = line;
        doc->m_iAutoBreakCode = 301;   // on, 30 characters
        doc->StoreBufferToFrame(textFrame);
        Select(textFrame);
        ASSERT_TRUE(Ctl<QAbstractButton>(1098)->isChecked());
        prompt.Clear();
        if (c.asked)
            prompt.Answer(c.answer);
        const int steps = doc->m_saUndo.GetSize();
        Click(1098);
        EXPECT_EQ(!prompt.Messages().isEmpty(), c.asked) << c.length;
        EXPECT_EQ(GetDigits(1, 1, Text()->m_iAutoBreakCode) == 0, c.off) << c.length;
        EXPECT_EQ(doc->m_saUndo.GetSize(), steps + (c.off ? 1 : 0)) << c.length;
        EXPECT_EQ(Ctl<QAbstractButton>(1098)->isChecked(), !c.off) << c.length;
    }
}

} // namespace

namespace {

TEST_F(TextBasicsPage, TheSameDragOnAnotherFrameIsANewStep)
{
    doc->m_rcFrame = RECT{960, 3000, 2880, 4000};
    doc->m_strText = J("さしす");
    ASSERT_EQ(doc->CreateFrame(100), 0);
    const int other = doc->m_paFrames.GetSize() - 1;
    auto* spin = Ctl<QSpinBox>(1054);
    const int steps = doc->m_saUndo.GetSize();
    for (int i = 0; i < 20; ++i)
        user::ClickSpinArrow(spin, false);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
    pane->FinishPendingMove(TRUE);
    Select(other);
    for (int i = 0; i < 3; ++i)
        user::ClickSpinArrow(spin, false);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 2);
}

} // namespace

namespace {

// A frame that reaches past the paper's left edge shows its position with the full-width minus
// of every other decimal text; the keypad of the field starts from that value.
TEST_F(TextBasicsPage, NegativePositionShowsTheFullWidthMinus)
{
    Text()->m_rcFrame = RECT{-312, 960, 3000, 2880};
    Select(textFrame);
    QApplication::processEvents();
    const QString shown = page->Field(1058)->Readout()->text();
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("－"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains('-')) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("．"))) << shown.toStdString();

    ScriptedNumberPad pad;
    ASSERT_TRUE(MakeActive(frame));
    ASSERT_TRUE(user::Click(page->Field(1058)->Readout()));
    ASSERT_FALSE(pad.requests.empty());
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("左端から"));
    EXPECT_EQ(pad.requests[0].initial.left(1), QString::fromUtf8("－"));
    EXPECT_EQ(Text()->m_rcFrame.left, -312) << "a cancelled keypad moves nothing";
}

} // namespace

namespace {

// Another document opened in place of the one shown: the page shows none of the old frame's
// values (the frame sat past the paper's left edge, a value no blank page shows).
TEST_F(TextBasicsPage, AnotherDocumentLeavesNoTraceOfTheOldFrame)
{
    Text()->m_rcFrame = RECT{-312, 960, 3000, 2880};
    Select(textFrame);
    QApplication::processEvents();
    const int ids[] = {1058, 1059, 1065, 1066};
    std::vector<QString> old;
    for (int id : ids)
        old.push_back(page->Field(id)->Readout()->text());
    ASSERT_TRUE(old[0].startsWith(QString::fromUtf8("－")));

    const QString folder = testenv::HomeFolder() + "/another/";
    QDir().mkpath(folder);
    CDravinelView* v = frame->m_pPageView;
    v->m_strDocFolder = FromQString(folder);
    v->m_strDocName = "Old";
    ASSERT_TRUE(v->SaveDocument(FALSE));
    ASSERT_EQ(v->ResetToNewDocument(FALSE), 0);
    v->m_strDocName = "Other";
    ASSERT_TRUE(v->SaveDocument(FALSE));
    ASSERT_EQ(v->OpenDocument(FromQString(folder + "Other.zlw")), 0);
    QApplication::processEvents();
    ASSERT_EQ(doc->m_iCurFrame, -1);
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_NE(page->Field(ids[i])->Readout()->text(), old[i]) << ids[i] << " still shows the old frame";

    // Opening the old one again and choosing its frame shows it as before.
    ASSERT_EQ(v->OpenDocument(FromQString(folder + "Old.zlw")), 0);
    Select(0);
    QApplication::processEvents();
    EXPECT_EQ(page->Field(1058)->Readout()->text(), old[0]);
}

} // namespace
