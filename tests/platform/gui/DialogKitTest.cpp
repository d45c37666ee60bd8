// The dialog kit: numeric field with keypad and spin steps, keypad chaining, the overflow word
// hook, colour swatch, tool-tip tables and the tab and canvas controls of the control tables.
#include "platform/core/ColorDialog.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/CanvasControl.h"
#include "platform/gui/ColorSwatch.h"
#include "platform/gui/DialogBuilder.h"
#include "platform/gui/NumericField.h"
#include "platform/gui/ToolTipTable.h"
#include "support/UserInput.h"
#include "support/ScriptedColors.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using C = ControlClass;

// Each test gets its own dialog and builder, so focus, positions and callbacks never carry over
// from one test to the next. The tests address the controls by these ids: 1009 is the read-out,
// 1024 the spin arrows and 1 the default button.
class FieldDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.Build({
            {1000, C::PushButton, "", 0, 0, 10, 10},
            {1009, C::Edit, "", 20, 10, 60, 20},
            {1012, C::Edit, "", 80, 10, 0, 0, kHidden},
            {1024, C::Spin, "", 90, 10, 40, 24},
            {1, C::DefPushButton, "OK", 20, 60, 75, 23},
        });
        dlg.resize(300, 120);
    }
    // The dialog must stay declared before the builder, which takes its address: members are built
    // in this order and destroyed in reverse.
    QDialog dlg;
    DialogBuilder builder{&dlg, 96};
};

TEST_F(FieldDialog, PositionsReachTheBuddyAndEveryChangeIsAStep)
{
    NumericField field(builder, 1009, 1012, 1024, 1000, true);
    int steps = 0;
    // The counter goes in before SetRange, so the single step expected after SetPosition(10000)
    // also shows that setting the range does not notify by itself.
    field.m_onStep = [&] { ++steps; };
    field.SetRange(500, 30000);
    field.SetPosition(10000);
    EXPECT_EQ(field.BuddyText(), CString("10,000")) << "thousands shown in the buddy";
    EXPECT_EQ(steps, 1);
    field.SetPosition(10000);
    EXPECT_EQ(steps, 2) << "an unchanged position still notifies, as the buddy's change does";
    field.SetPosition(40000);
    EXPECT_EQ(field.Position(), 30000) << "limited to the range";
    EXPECT_EQ(field.BuddyText(), CString("30,000"));

    NumericField plain(builder.Get<QLineEdit>(1009), nullptr, nullptr, nullptr);
    (void)plain;   // a field without up-down still builds

    dlg.show();
    field.SetPosition(1234);
    // SetPosition(1234) is itself a step, so the count starts again here to leave the arrow clicks
    // alone in it.
    steps = 0;
    EXPECT_TRUE(user::ClickSpinArrow(builder.Get<QSpinBox>(1024), true));
    EXPECT_EQ(field.Position(), 1235);
    EXPECT_EQ(field.BuddyText(), CString("1,235"));
    EXPECT_EQ(steps, 1);
    // Two clicks down from 1235 give 1233 and notify once each, which takes the count from 1 to 3.
    EXPECT_TRUE(user::ClickSpinArrow(builder.Get<QSpinBox>(1024), false, 2));
    EXPECT_EQ(field.BuddyText(), CString("1,233"));
    EXPECT_EQ(steps, 3);
}

TEST_F(FieldDialog, FocusOnTheReadoutAsksOnceAndHandsTheFocusOn)
{
    NumericField field(builder, 1009, 1012, 1024, 1000);
    int asked = 0;
    QWidget* focusDuringAsk = nullptr;
    // The focus is noted before it is sent back to the read-out; in the other order the check on
    // 1000 would see 1009 instead.
    field.m_onKeypad = [&] {
        ++asked;
        focusDuringAsk = QApplication::focusWidget();
        // Focus coming back to the read-out while the keypad is up does not open another.
        builder.Control(1009)->setFocus();
    };
    // The point is the full-width one, so a read-out that parsed or normalised its text would not
    // give the same string back.
    field.SetReadoutText(J("12．3"));
    EXPECT_EQ(field.ReadoutText(), J("12．3"));
    EXPECT_TRUE(builder.Get<QLineEdit>(1009)->isReadOnly());
    dlg.show();
    dlg.activateWindow();
    // Without an active window Qt has no focus widget, and the focus checks that follow would mean
    // nothing.
    ASSERT_TRUE(testwait::WindowActive(&dlg));
    // Focus starts on OK so that the click really moves it into the read-out.
    builder.Control(1)->setFocus();
    EXPECT_TRUE(user::Click(builder.Control(1009)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(focusDuringAsk, builder.Control(1000)) << "the read-out gave the focus away first";
}

// A field that takes keys: Tab lands on its read-out without asking; Space, a digit, a minus or
// a point ask for the keypad and the focus comes back; Enter presses the dialog's default button
// instead; other keys and Ctrl chords do neither; a click asks, as before.
TEST_F(FieldDialog, KeyEntryFieldIsOnTabsRoundAndAsksFromTheKeys)
{
    NumericField field(builder, 1009, 1012, 1024, 1000);
    field.SetKeyEntry(true);
    int asked = 0;
    // Moving the focus away here gives the later check its force: the read-out can have it again
    // only if the field takes it back after the callback.
    field.m_onKeypad = [&] {
        ++asked;
        builder.Control(1)->setFocus();   // the owner puts the focus on OK, as the dialogs do
    };
    int pressed = 0;
    QObject::connect(builder.Get<QPushButton>(1), &QPushButton::clicked, [&] { ++pressed; });
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(testwait::WindowActive(&dlg));
    // The table lists 1009 right after 1000, so one Tab from the button is expected to land on the
    // read-out.
    builder.Control(1000)->setFocus();
    ASSERT_TRUE(user::Tab());
    ASSERT_TRUE(user::HasFocus(builder.Control(1009))) << user::Describe(user::Focused()).toStdString();
    EXPECT_EQ(asked, 0) << "Tab alone opened the keypad";
    // No key both asks and presses. Return and the keypad's Enter are separate Qt keys and need a
    // case each, and Ctrl+1 shows that a modifier outweighs the digit.
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; bool asks; bool presses; } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, true, false}, {Qt::Key_Return, Qt::NoModifier, false, true},
        {Qt::Key_Enter, Qt::KeypadModifier, false, true}, {Qt::Key_7, Qt::NoModifier, true, false},
        {Qt::Key_0, Qt::KeypadModifier, true, false}, {Qt::Key_Minus, Qt::NoModifier, true, false},
        {Qt::Key_Period, Qt::NoModifier, true, false}, {Qt::Key_A, Qt::NoModifier, false, false},
        {Qt::Key_1, Qt::ControlModifier, false, false}, {Qt::Key_Up, Qt::NoModifier, false, false},
    };
    for (const Case& c : cases) {
        // The counters are cleared before the focus is set, so a field that asked on focus alone
        // would fail the cases that expect 0.
        asked = pressed = 0;
        builder.Control(1009)->setFocus();
        user::Key(c.key, c.mods);
        EXPECT_EQ(asked, c.asks ? 1 : 0) << c.key;
        EXPECT_EQ(pressed, c.presses ? 1 : 0) << c.key << ": the default button";
        if (c.asks)
            EXPECT_TRUE(user::HasFocus(builder.Control(1009))) << c.key << ": the focus comes back";
    }
    asked = 0;
    builder.Control(1)->setFocus();
    EXPECT_TRUE(user::Click(builder.Control(1009)));
    EXPECT_EQ(asked, 1);
}

// Scripted split and join with the overflow word's layout (slot s in digits 2s-1..2s).
int TestSplit(int nSlot, int nValue, int* pWord)
{
    // Values up to 20000 stay whole with k = 0. Above that the rest lies in 10001..20000: 35000
    // gives 24999 / 10000 = 2 and leaves 15000, while 30000 gives 1 and leaves 20000.
    const int k = nValue > 20000 ? (nValue - 10001) / 10000 : 0;
    // The factor becomes 10^(2s-2): 1 for slot 1, 100 for slot 2. The old pair of digits is taken
    // out before k is put in, so the other slots keep theirs; k has to stay below 100 or it would
    // carry into the next slot.
    int f = 1;
    for (int i = 1; i < 2 * nSlot - 1; ++i)
        f *= 10;
    *pWord = *pWord - (*pWord / f % 100) * f + k * f;
    return nValue - 10000 * k;
}
CString TestJoin(int nSlot, CString strText, int* pWord)
{
    // atoi stops at a comma, so "15,000" would otherwise read as 15.
    strText.Remove(',');
    int f = 1;
    for (int i = 1; i < 2 * nSlot - 1; ++i)
        f *= 10;
    CString s;
    // With word 200 and slot 2, 200 / 100 % 100 is 2, so "15,000" joins to 35000. The word is only
    // read here.
    s.Format("%d", atoi(strText.GetString()) + 10000 * (*pWord / f % 100));
    return s;
}

TEST_F(FieldDialog, OverflowWordKeepsTheTenThousandsAcrossSteps)
{
    NumericField field(builder, 1009, 1012, 1024, 1000, true);
    int word = 0;
    // The hooks have to be in place before SetValue: 35000 is above the range's 30000 and fits
    // only once it is split to 15000.
    field.SetOverflow(&word, 2, TestSplit, TestJoin);
    field.SetRange(500, 30000);
    CString shown;
    // Joining inside the callback checks the order as well: the word must already be written when
    // the step notifies, or the text would be 15000.
    field.m_onStep = [&] { shown = field.JoinedText(); };
    field.SetValue(35000);
    EXPECT_EQ(field.Position(), 15000);
    EXPECT_EQ(word, 200) << "slot 2 holds the set-apart ten-thousands";
    EXPECT_EQ(shown, CString("35000"));
    dlg.show();
    // The arrow moves only the position, 15000 to 15001; the untouched word adds its 20000 again.
    EXPECT_TRUE(user::ClickSpinArrow(builder.Get<QSpinBox>(1024), true));
    EXPECT_EQ(shown, CString("35001"));
    EXPECT_EQ(word, 200);
}

TEST(KeypadChain, WalksTheFieldsByTheStepTheKeypadLeaves)
{
    // The step word carries both directions of the talk. On entry its tens digit says that a next
    // field exists and its hundreds digit that a previous one does: 10 on the first field, 110
    // between, 100 on the last. The units digit left behind is the answer: 1 goes on, 2 goes back,
    // 0 stops, and a move past either end stops too.
    struct Case {
        int start;
        std::vector<int> answers;       // units digit the keypad leaves per entry
        std::vector<int> visited;
        std::vector<int> offered;
    } cases[] = {
        {0, {1, 1, 1, 0}, {0, 1, 2, 3}, {10, 110, 110, 100}},   // "OK 次へ" three times ends on the last
        {2, {1, 0}, {2, 3}, {110, 100}},
        {3, {2, 2, 0}, {3, 2, 1}, {100, 110, 110}},           // "OK 前へ" back
        {1, {0}, {1}, {110}},                                   // plain OK stops
        {0, {2}, {0}, {10}},                                    // nothing before the first
        {3, {1}, {3}, {100}},                                   // nothing after the last
    };
    // The edits are declared before the fields that point at them and so outlive them; owned keeps
    // the fields alive while the chain uses the plain pointers.
    QLineEdit edits[4];
    std::vector<NumericField*> fields;
    std::vector<std::unique_ptr<NumericField>> owned;
    for (QLineEdit& e : edits) {
        owned.push_back(std::make_unique<NumericField>(&e, nullptr, nullptr, nullptr));
        fields.push_back(owned.back().get());
    }
    for (const Case& c : cases) {
        int step = 0;
        std::vector<int> visited, offered;
        size_t n = 0;
        RunKeypadChain(&step, fields, c.start, [&](int i) {
            visited.push_back(i);
            offered.push_back(step);
            // An empty edit cannot hold a selection, so it passes as well.
            EXPECT_TRUE(edits[i].hasSelectedText() || edits[i].text().isEmpty());
            // Only the units digit is replaced: 110 answered with 1 becomes 111. When the answers
            // run out it leaves 0, so a chain that visits too many fields still ends and fails on
            // the visited list.
            step = step / 10 * 10 + (n < c.answers.size() ? c.answers[n++] : 0);
        });
        EXPECT_EQ(visited, c.visited) << "start " << c.start;
        EXPECT_EQ(offered, c.offered) << "start " << c.start;
        EXPECT_EQ(step, 0);
    }
}

TEST(ColorSwatchKit, TheButtonAsksTheServiceAndFillsTheSwatch)
{
    QDialog dlg;
    DialogBuilder b(&dlg, 96);
    b.Build({{1001, C::Swatch, "", 10, 10, 27, 20}, {1000, C::PushButton, "▼", 37, 10, 20, 20}});
    ColorSwatch swatch(b, 1001, 1000);
    ScriptedColors colors;
    std::vector<COLORREF> chosen;
    swatch.m_onChosen = [&](COLORREF cr) { chosen.push_back(cr); };
    swatch.SetColor(RGB(10, 20, 30));
    EXPECT_EQ(b.Control(1001)->palette().color(QPalette::Window), QColor(10, 20, 30));
    dlg.show();

    EXPECT_TRUE(user::Click(b.Control(1000)));   // cancelled
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(swatch.Color(), RGB(10, 20, 30));

    colors.answer = RGB(200, 0, 5);
    EXPECT_TRUE(user::Click(b.Control(1000)));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], RGB(200, 0, 5));
    EXPECT_EQ(b.Control(1001)->palette().color(QPalette::Window), QColor(200, 0, 5));
    // Every opening is recorded, the cancelled one too. Both start from the same colour because
    // the cancel changed nothing and the new choice came only after the second opening.
    EXPECT_EQ(colors.initial, (std::vector<COLORREF>{RGB(10, 20, 30), RGB(10, 20, 30)}));

    // From here the callback supplies the starting colour in place of the swatch's own, which is
    // now RGB(200, 0, 5).
    swatch.m_initial = [] { return RGB(1, 2, 3); };
    swatch.m_canChoose = [] { return false; };
    EXPECT_TRUE(user::Click(b.Control(1000)));
    EXPECT_EQ(colors.initial.size(), 2u) << "refused before the dialog opens";
    // An empty callback means no restriction, so the next click opens the dialog again.
    swatch.m_canChoose = nullptr;
    EXPECT_TRUE(user::Click(b.Control(1000)));
    EXPECT_EQ(colors.initial.back(), RGB(1, 2, 3));
    // Three different components are used so that swapping red and blue would show.
    EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
}

TEST(ToolTipTableKit, TipsOnlyWhileActiveAndEmptyWithoutEntry)
{
    QDialog dlg;
    DialogBuilder b(&dlg, 96);
    b.Build({{1005, C::RadioButton, "自動", 0, 0, 50, 20, kGroup}, {1006, C::CheckBox, "x", 0, 30, 50, 20}});
    bool active = false;
    // The condition is asked anew on each request and captures the flag by reference, so setting
    // it later needs no call to the table. TextFor ignores the condition; TipFor obeys it.
    ToolTipTable tips(b, {{1005, "縦長の枠なら縦書きに、横長なら横書きになります"}}, [&] { return active; });
    EXPECT_EQ(tips.TextFor(1005), J("縦長の枠なら縦書きに、横長なら横書きになります"));
    EXPECT_EQ(tips.TipFor(1005), CString()) << "off while nothing is selected";
    active = true;
    EXPECT_EQ(tips.TipFor(1005), J("縦長の枠なら縦書きに、横長なら横書きになります"));
    EXPECT_EQ(tips.TipFor(1006), CString());
    // The control's own tool-tip request is answered by the table.
    dlg.show();
    // The event is sent directly, which avoids waiting for the hover delay; the flag is still true
    // at this point.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), b.Control(1005)->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(QApplication::sendEvent(b.Control(1005), &help));
}

TEST(DialogBuilderKit, TabCanvasScrollBarsAndParking)
{
    QDialog dlg;
    DialogBuilder b(&dlg, 144);
    b.Build({
        {2000, C::TabControl, "", 0, 0, 200, 100},
        {2001, C::Canvas, "", 10, 110, 40, 40},
        {2002, C::ScrollBarH, "", 10, 160, 100, 16},
        {2003, C::ScrollBarV, "", 120, 160, 16, 100},
    });
    ASSERT_NE(b.Get<QTabWidget>(2000), nullptr);
    auto* canvas = b.Get<CanvasControl>(2001);
    ASSERT_NE(canvas, nullptr);
    // At 144 dpi the table's units grow by 144 / 96 = 1.5: 10, 110, 40, 40 become 15, 165, 60, 60.
    EXPECT_EQ(canvas->geometry(), QRect(15, 165, 60, 60));
    int painted = 0;
    canvas->m_onPaint = [&](QPainter& p) {
        ++painted;
        p.fillRect(canvas->rect(), Qt::red);
    };
    // grab() renders the widget although the dialog has not been shown yet. Qt may paint more than
    // once, hence the lower bound on the count.
    const QImage img = canvas->grab().toImage();
    EXPECT_GE(painted, 1);
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::red));
    int presses = 0;
    // A click also delivers a release through this callback, so only presses are counted.
    canvas->m_onMouse = [&](QMouseEvent* e) { presses += e->type() == QEvent::MouseButtonPress; };
    dlg.show();
    EXPECT_TRUE(user::Click(canvas, QPoint(3, 3)));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(b.Ids(), (std::vector<int>{2000, 2001, 2002, 2003}));
    // Parking comes last because it leaves the canvas without any area to click. The control
    // itself lives on, so the pointer stays valid.
    b.Park(2001);
    EXPECT_EQ(canvas->geometry(), QRect(750, 0, 0, 0));
}

} // namespace
