// The text decoration page through the real main window: each decoration of a selected text
// frame is switched on, coloured, sized and given an extent through the page's own controls;
// each change is one undo step that Undo takes back byte for byte, and the page view's picture
// shows the decoration's colour after the change and not after Undo.
#include "PropertyPageWindow.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DocumentFixture.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "pages/Page2.h"
#include "pages/Sheet.h"
#include "panel/InputView.h"
#include "platform/core/ColorDialog.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/ColorSwatch.h"
#include "platform/gui/NumericField.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/ScriptedPrompt.h"
#include "paper/dialogs/Saizu.h"
#include <QTimer>
#include "support/UserInput.h"
#include "support/ScriptedColors.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace {

class TextDecorationPage : public PropertyPageWindow {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSheetPage(1));
        page = pane->m_pSheet->Page2();
        doc->m_rcFrame = RECT{960, 960, 4800, 2880};
        doc->m_strText = J("あいうえお\r\nかきく");
        ASSERT_EQ(doc->CreateFrame(100), 0);
        textFrame = doc->m_paFrames.GetSize() - 1;
        Select(textFrame);
    }

    void Select(int nIndex) { SelectFrame(nIndex); }
    QString Dump() const { return DumpFrame(static_cast<const CHBase*>(doc->m_paFrames[textFrame])); }
    CHText* Text() const { return static_cast<CHText*>(doc->m_paFrames[textFrame]); }
    template <typename T = QAbstractButton> T* Ctl(int id) const { return qobject_cast<T*>(page->Control(id)); }
    void Click(int id)
    {
        ASSERT_TRUE(MakeActive(frame));
        user::Click(page->Control(id), QPoint(4, 4));
        QApplication::processEvents();
    }
    // Pixels of colour cr on the page view's picture, drawn afresh.
    int PixelsOf(COLORREF cr)
    {
        view->InvalidatePicture();
        view->viewport()->repaint();
        const QImage img = view->Picture().convertToFormat(QImage::Format_RGB32);
        const QRgb want = qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                n += (line[x] & 0xffffff) == (want & 0xffffff);
        }
        return n;
    }
    // One user action: one new undo step, check() holds, Undo gives the frame back byte for byte.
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

    ScriptedColors colors;
    CPage2* page = nullptr;
    int textFrame = -1;
};

TEST_F(TextDecorationPage, EnablingFollowsTheSelectionAndEachSwitch)
{
    EXPECT_TRUE(page->Control(1022)->isEnabled());
    EXPECT_TRUE(page->Control(1067)->isEnabled()) << "the strikeout line radios follow the frame only";
    for (int id : {1063, 1039, 1038, 1000, 1051, 1066, 1006})
        EXPECT_FALSE(page->Control(id)->isEnabled()) << id << " belongs to a decoration that is off";
    Click(1024);
    EXPECT_TRUE(page->Control(1038)->isEnabled());
    EXPECT_TRUE(page->Control(1000)->isEnabled());
    EXPECT_EQ(page->ToolTipFor(1024), J("文字に下線をつけます"));
    // An image frame disables everything and keeps the values shown.
    const QString shown = Ctl<QLineEdit>(1038)->text();
    doc->m_rcFrame = RECT{100, 100, 900, 900};
    view->m_strNewImagePath = "x.png";
    ASSERT_EQ(doc->CreateFrame(200), 0);
    Select(doc->m_paFrames.GetSize() - 1);
    for (int id : {1022, 1024, 1038, 1013, 1067})
        EXPECT_FALSE(page->Control(id)->isEnabled()) << id;
    EXPECT_EQ(Ctl<QLineEdit>(1038)->text(), shown);
    const int steps = doc->m_saUndo.GetSize();
    colors.answer = RGB(255, 0, 0);
    page->Swatch(23)->Choose();
    EXPECT_EQ(colors.asked, 0) << "no colour dialog for an image frame";
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps);
}

TEST_F(TextDecorationPage, EachDecorationSwitchedColouredSizedAndExtended)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    // A colour chosen while the decoration is off switches it on in the same step; the colour
    // then shows on the page, and after Undo it is gone again.
    struct Deco { const char* name; int slot; int button; int check; COLORREF cr; BYTE CHText::*flag; } decos[] = {
        {"background", 22, 1020, 1021, RGB(250, 10, 10), &CHText::m_bBack},
        {"underline", 23, 1010, 1024, RGB(10, 250, 10), &CHText::m_bUnderline},
        {"strikeout", 24, 1011, 1025, RGB(10, 10, 250), &CHText::m_bStrikeout},
        {"enclosure", 26, 1048, 1045, RGB(250, 10, 250), &CHText::m_bBox},
        {"outline", 28, 1012, 1027, RGB(10, 250, 250), &CHText::m_bOutline},
    };
    for (const Deco& d : decos) {
        SCOPED_TRACE(d.name);
        ASSERT_EQ(PixelsOf(d.cr), 0);
        ExpectOneStep("colour while off", [&] {
            colors.answer = d.cr;
            Click(d.button);
        }, [&] {
            EXPECT_EQ(Text()->*d.flag, 1);
            EXPECT_TRUE(Ctl(d.check)->isChecked());
            EXPECT_EQ(page->Swatch(d.slot)->Color(), d.cr);
            EXPECT_GT(PixelsOf(d.cr), 0);
        });
        EXPECT_EQ(PixelsOf(d.cr), 0) << "Undo takes the decoration off the page";
        EXPECT_FALSE(Ctl(d.check)->isChecked());
        ExpectOneStep("switch", [&] { Click(d.check); }, [&] { EXPECT_EQ(Text()->*d.flag, 1); });
    }
    // The text colour has no switch.
    ExpectOneStep("text colour", [&] {
        colors.answer = RGB(200, 100, 0);
        Click(1004);
    }, [&] { EXPECT_GT(PixelsOf(RGB(200, 100, 0)), 0); });
    colors.answer.reset();
    const int steps = doc->m_saUndo.GetSize();
    Click(1004);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps) << "a cancelled colour records nothing";

    ExpectOneStep("bold", [&] { Click(1022); }, [&] {
        EXPECT_EQ(GetAtField(Text()->m_strFontSpec, 4), CString("700"));
    });
    ExpectOneStep("italic", [&] { Click(1023); }, [&] {
        EXPECT_EQ(GetAtField(Text()->m_strFontSpec, 5), CString("1"));
    });

    // Thickness by one spin step (a continuous step) and by keypad, per decoration.
    struct Size { const char* name; int check; int readout; int code; int CHText::*member; } sizes[] = {
        {"underline", 1024, 1038, 1401, &CHText::m_iUnderlineCode},
        {"strikeout", 1025, 1039, 1402, &CHText::m_iStrikeoutCode},
        {"enclosure", 1045, 1051, 1403, &CHText::m_iBoxCode},
        {"outline", 1027, 1066, 1408, &CHText::m_iOutlineCode},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.name);
        Click(s.check);
        Select(textFrame);
        const int thick = GetDigits(1, 3, Text()->*s.member);
        ExpectOneStep("spin", [&] { user::ClickSpinArrow(page->Field(s.readout)->UpDown(), true); }, [&] {
            EXPECT_EQ(GetDigits(1, 3, Text()->*s.member), thick + 1);
            EXPECT_EQ(Ctl<QLineEdit>(s.readout)->text(), QString::number(thick + 1));
        });
        ExpectOneStep("keypad", [&] {
            pad.Answer("7");
            Click(s.readout);
        }, [&] {
            EXPECT_EQ(GetDigits(1, 3, Text()->*s.member), 7);
            EXPECT_EQ(pad.requests.back().caption, QString::fromUtf8("線の太さ指定"));
        });
        // The present thickness typed again records nothing.
        const int before = doc->m_saUndo.GetSize();
        pad.Answer(QString::number(thick).toUtf8().constData());
        Click(s.readout);
        EXPECT_EQ(doc->m_saUndo.GetSize(), before);
    }
    EXPECT_EQ(pad.requests.back().nMax, 50) << "the outline goes up to 50";

    // Distances by keypad.
    Click(1021);
    struct Gap { int readout; int CHText::*member; } gaps[] = {
        {1063, &CHText::m_iBackCode}, {1044, &CHText::m_iUnderlineCode}, {1060, &CHText::m_iBoxCode},
    };
    for (const Gap& g : gaps) {
        SCOPED_TRACE(g.readout);
        ExpectOneStep("distance", [&] {
            pad.Answer("12");
            Click(g.readout);
        }, [&] { EXPECT_EQ(GetDigits(4, 6, Text()->*g.member), 12); });
    }

    // Extents: the radios of each group; the checked one records nothing.
    struct Ext { int radio; std::function<int()> read; int want; } exts[] = {
        {1035, [&] { return Text()->m_iBackExtent; }, 2},
        {1008, [&] { return Text()->m_iUnderlineExtent; }, 1},
        {1019, [&] { return GetDigits(1, 1, Text()->m_iStrikeoutStyle); }, 2},
        {1041, [&] { return Text()->m_iBoxExtent; }, 1},
        {1068, [&] { return GetDigits(2, 2, Text()->m_iStrikeoutStyle); }, 1},
    };
    for (const Ext& e : exts)
        ExpectOneStep("extent", [&] { Click(e.radio); }, [&] { EXPECT_EQ(e.read(), e.want); });
    const int before = doc->m_saUndo.GetSize();
    Click(1007);
    EXPECT_EQ(doc->m_saUndo.GetSize(), before) << "the checked extent radio records nothing";
}

// 輪郭線 keeps the frame's stored rectangle, but the drawn box (the bounds the position and size
// rows show) grows on every side by the outline's reach, both outlines together: (4 + 3) × 5.
// Undo takes the switch back and the box with it.
TEST_F(TextDecorationPage, OutlineGrowsTheDrawnBoxByItsReach)
{
    Text()->m_iOutlineCode = 3004;   // two outlines, 4 and 3 pixels
    Select(textFrame);
    auto bounds = [&] {
        RECT b{};
        POINT pts[4];
        int angle = 0, kind = 0;
        BOOL rotated = FALSE;
        doc->GetFrameBounds(&b, FALSE, textFrame, pts, &angle, &kind, &rotated, 0, 0);
        return b;
    };
    const RECT rect = Text()->m_rcFrame, before = bounds();
    ASSERT_EQ(before, rect) << "no margins or decorations: the drawn box is the rectangle";
    // The click goes to the main window where the check box shows.
    ASSERT_TRUE(MakeActive(frame));
    QWidget* check = page->Control(1027);
    ASSERT_TRUE(check->isVisible() && check->isEnabled());
    ASSERT_TRUE(user::Click(check, QPoint(4, check->height() / 2)));
    ASSERT_EQ(Text()->m_bOutline, 1);
    EXPECT_EQ(Text()->m_rcFrame, rect);
    EXPECT_EQ(bounds(), (RECT{rect.left - 35, rect.top - 35, rect.right + 35, rect.bottom + 35}));
    doc->Undo();
    EXPECT_EQ(Text()->m_bOutline, 0);
    EXPECT_EQ(Text()->m_rcFrame, rect);
    EXPECT_EQ(bounds(), before);
}

TEST_F(TextDecorationPage, StrikeoutLineKeepsTheExtentDigit)
{
    Click(1025);
    Click(1018);
    Select(textFrame);
    ASSERT_EQ(GetDigits(1, 1, Text()->m_iStrikeoutStyle), 1);
    Click(1068);
    EXPECT_EQ(Text()->m_iStrikeoutStyle % 100, 11);
    Click(1067);
    EXPECT_EQ(Text()->m_iStrikeoutStyle % 100, 1);
    Select(textFrame);
    EXPECT_TRUE(Ctl(1067)->isChecked());
    EXPECT_TRUE(Ctl(1018)->isChecked());
}

// A text frame from a damaged file may hold an extent or a strikeout line that no radio stands
// for. Selected after a sound frame, a group whose value is negative keeps the one radio it
// showed, a group whose digit is 3-9 shows none, and every other group shows the frame's own
// value: never two radios at once.
TEST_F(TextDecorationPage, ValuesNoRadioStandsForKeepOneRadioPerGroup)
{
    // background, underline, strikeout extent, enclosure, strikeout line
    const std::vector<std::vector<int>> groups = {
        {1033, 1034, 1035}, {1007, 1008, 1009}, {1017, 1018, 1019}, {1040, 1041, 1043}, {1067, 1068}};
    const int sound[5] = {1034, 1008, 1018, 1041, 1068};     // extents 1, single line
    const int damaged[5] = {1035, 1009, 1019, 1043, 1067};   // extents 2, double line
    auto setUp = [](CHText* t, int extent, int strikeout) {
        t->m_iBackExtent = t->m_iUnderlineExtent = t->m_iBoxExtent = extent;
        t->m_iStrikeoutStyle = strikeout;
    };
    setUp(Text(), 1, 11);
    doc->m_rcFrame = RECT{960, 3000, 4800, 4000};
    ASSERT_EQ(doc->CreateFrame(100), 0);
    const int other = doc->m_paFrames.GetSize() - 1;
    CHText* t = static_cast<CHText*>(doc->m_paFrames[other]);

    struct Case {
        int CHText::*field;
        int value;
        std::vector<int> kept;      // the groups that keep the sound frame's radio
        std::vector<int> cleared;   // the groups that show no radio
    };
    std::vector<Case> cases;
    // Extents are read from a file within +-1,000,000.
    for (int value : {-1, -2, -12, -999999}) {
        cases.push_back({&CHText::m_iBackExtent, value, {0}, {}});
        cases.push_back({&CHText::m_iUnderlineExtent, value, {1}, {}});
        cases.push_back({&CHText::m_iBoxExtent, value, {3}, {}});
    }
    for (int value : {7, 13, 999999}) {
        cases.push_back({&CHText::m_iBackExtent, value, {}, {0}});
        cases.push_back({&CHText::m_iUnderlineExtent, value, {}, {1}});
        cases.push_back({&CHText::m_iBoxExtent, value, {}, {3}});
    }
    // The strikeout style (digit 1 its extent, digit 2 its line) is read as it stands.
    struct Strikeout { int value; std::vector<int> kept, cleared; };
    for (const Strikeout& s : std::vector<Strikeout>{
             {-2, {2}, {}}, {7, {}, {2}}, {-12, {2, 4}, {}}, {32, {}, {4}}, {INT_MIN, {2, 4}, {}}})
        cases.push_back({&CHText::m_iStrikeoutStyle, s.value, s.kept, s.cleared});
    for (const Case& c : cases) {
        setUp(t, 2, 2);
        t->*c.field = c.value;
        SCOPED_TRACE(Dump().toStdString());
        Select(textFrame);
        Select(other);
        for (int g = 0; g < 5; ++g) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), g) != c.kept.end();
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), g) != c.cleared.end();
            std::vector<int> checked;
            for (int id : groups[g])
                if (Ctl(id)->isChecked())
                    checked.push_back(id);
            const std::vector<int> due = cleared ? std::vector<int>{}
                                                 : std::vector<int>{kept ? sound[g] : damaged[g]};
            EXPECT_EQ(checked, due) << "group " << g << ", value " << c.value;
        }
    }
}

TEST_F(TextDecorationPage, LinePositionButtonOpensTheUnderlinePageOfTheSizeDialog)
{
    Click(1024);  // 下線
    Select(textFrame);
    ASSERT_EQ(Text()->m_bUnderline, 1);
    ASSERT_TRUE(Ctl(1000)->isEnabled());
    bool opened = false;
    user::WhenModal<CSaizu>([&](CSaizu& dlg) {
        CSaizu* d = &dlg;
        opened = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("下線の詳細設定"));
        user::Click(d->findChild<QWidget*>(QStringLiteral("1039")));
        user::Click(d->findChild<QWidget*>(QStringLiteral("1")));
        if (d->isVisible()) {
            ADD_FAILURE() << "the size dialog is still open";
            d->done(0);
        }
    });
    Click(1000);
    EXPECT_TRUE(opened);
    EXPECT_EQ(GetDigits(7, 7, Text()->m_iUnderlineCode), 1) << "上（左） reached the frame";
}

} // namespace
