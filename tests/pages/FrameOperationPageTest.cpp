// The frame operation page through the real main window: fill, line, angle (keypad, spin and
// the dial dragged with the mouse), arrow shape, pivot, lock and print exclusion for each frame
// kind; each change is one undo step that Undo takes back byte for byte, and the page view's
// picture shows the change.
#include "PropertyPageWindow.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DocumentFixture.h"
#include "document/PackedDigits.h"
#include "pages/AngleDialMath.h"
#include "pages/Page3.h"
#include "pages/Sheet.h"
#include "panel/InputView.h"
#include "platform/core/ColorDialog.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/ScriptedPrompt.h"
#include "support/UserInput.h"
#include "support/ScriptedColors.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Drives the page with one text frame, one image and one arrow, kept in frames[] in that order;
// the tests use k as an index into it. Most changes go through ExpectOneStep, which undoes them
// again, so the actions of a test do not build on each other unless they are made outside it.
class FrameOperationPage : public PropertyPageWindow {
protected:
    void SetUp() override
    {
        // A fatal failure inside OpenSheetPage only leaves that function, so it has to be passed
        // on here before pane is used.
        ASSERT_NO_FATAL_FAILURE(OpenSheetPage(2));
        page = pane->m_pSheet->Page3();
        doc->m_rcFrame = RECT{960, 960, 4800, 2880};
        doc->m_strText = J("あいうえお");
        ASSERT_EQ(doc->CreateFrame(100), 0);
        frames[0] = doc->m_paFrames.GetSize() - 1;
        doc->m_rcFrame = RECT{960, 3400, 2400, 4800};
        view->m_strNewImagePath = "x.png";
        ASSERT_EQ(doc->CreateFrame(200), 0);
        frames[1] = doc->m_paFrames.GetSize() - 1;
        // The arrow is added to the list directly, so its rectangle must be made to match its
        // shape: from the head at (3600, 3400) a length of 1400 ends at 4800, and half the width
        // of 800 on each side gives 3200 and 4000.
        auto* arrow = new CHArrowBox;
        arrow->m_ptAnchor = POINT{3600, 3400};
        arrow->m_iLength = 1400;
        arrow->m_iWidth = 800;
        arrow->m_iShaftRatio = 50;
        arrow->m_iHeadAngle = 900;
        arrow->m_iBarbAngle = 450;
        arrow->m_rcFrame = RECT{3200, 3400, 4000, 4800};
        frames[2] = doc->m_paFrames.Add(arrow);
    }

    // Makes a frame current, loads it into the edit buffer and only then refreshes the page. It is
    // also called after an Undo or between two clicks, so that the controls start from the frame's
    // stored values. A negative index clears the selection and loads nothing.
    void Select(int nIndex)
    {
        current = nIndex;
        doc->m_iCurFrame = nIndex;
        if (nIndex >= 0)
            doc->LoadFrameToBuffer(nIndex);
        view->RefreshPropertyPage();
        QApplication::processEvents();
    }
    QString Dump() const { return DumpFrame(static_cast<const CHBase*>(doc->m_paFrames[current])); }
    CHBase* Cur() const { return static_cast<CHBase*>(doc->m_paFrames[current]); }
    template <typename T = QAbstractButton> T* Ctl(int id) const { return qobject_cast<T*>(page->Control(id)); }
    void Click(int id)
    {
        ASSERT_TRUE(MakeActive(frame));
        user::Click(page->Control(id), QPoint(4, 4));
        QApplication::processEvents();
    }
    QImage Picture()
    {
        // The cached picture is dropped and repaint() draws at once, so the result shows the
        // present state. The copy keeps it apart from later drawing.
        view->InvalidatePicture();
        view->viewport()->repaint();
        return view->Picture().copy();
    }
    int PixelsOf(COLORREF cr)
    {
        const QImage img = Picture().convertToFormat(QImage::Format_RGB32);
        // COLORREF keeps red in the low byte and QRgb keeps blue there, so the colour is rebuilt
        // channel by channel. The mask drops the alpha byte. Only exact matches count, so blended
        // edge pixels are left out.
        const QRgb want = qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)) & 0xffffff;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xffffff) == want;
        return n;
    }
    // One action: one new undo step, check() holds, the page drawn afresh differs, and Undo
    // gives the frame and the picture back.
    void ExpectOneStep(const char* what, const std::function<void()>& act,
                       const std::function<void()>& check, bool bShows = true)
    {
        // The frame is selected again before the first dump and picture, so both are taken from a
        // freshly loaded state. check() runs before the Undo and sees the changed frame. Pass
        // bShows as false where the picture need not differ; the picture after Undo is compared in
        // either case.
        SCOPED_TRACE(what);
        Select(current);
        const QString before = Dump();
        const QImage pic = Picture();
        const int steps = doc->m_saUndo.GetSize();
        act();
        QApplication::processEvents();
        EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
        check();
        EXPECT_NE(Dump(), before);
        if (bShows) {
            EXPECT_FALSE(Picture() == pic) << "the page shows the change";
        }
        doc->Undo();
        EXPECT_EQ(Dump(), before);
        EXPECT_TRUE(Picture() == pic);
        Select(current);
    }
    // Presses on the dial at a point from its centre, drags to another and releases there.
    void DragDial(QPoint from, QPoint to, QImage* pDuring = nullptr)
    {
        ASSERT_TRUE(MakeActive(frame));
        QWidget* dial = page->Control(1060);
        // The centre depends on the screen resolution, 70 at 96 dpi. The pointer goes through the
        // midpoint, so a drag from (0, -40) to (40, 0) passes (20, -20).
        const int c = angledial::GeometryAt(view->m_iScreenDpi).c;
        const QPoint centre(c, c);
        user::Press(dial, centre + from);
        user::MoveTo(dial, centre + (from + to) / 2);
        user::MoveTo(dial, centre + to);
        // Taken before the button is released and without InvalidatePicture, so it holds only what
        // the drag itself has drawn.
        if (pDuring)
            *pDuring = view->Picture().copy();
        user::Release(dial, centre + to);
        QApplication::processEvents();
    }
    // Reads the angle in tenths of a degree from where each kind keeps it; a text frame has it as
    // field 2 of its font specification. Text and image store the displayed angle negated, an
    // arrow stores 3600 minus it.
    int StoredAngle() const
    {
        if (current == frames[0])
            return CDravinelDoc::FontField(static_cast<CHText*>(Cur())->m_strFontSpec, 2);
        if (current == frames[1])
            return static_cast<CHImage*>(Cur())->m_iAngle;
        return static_cast<CHArrowBox*>(Cur())->m_iAngle;
    }

    ScriptedColors colors;
    CPage3* page = nullptr;
    int frames[3] = {-1, -1, -1};
    int current = -1;
};

TEST_F(FrameOperationPage, TheDialTurnsEachKindOfFrameInOneStep)
{
    // Dragging from straight up to the right turns the frame to 90 degrees clockwise.
    const int wantStored[3] = {-900, -900, 2700};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Select(frames[k]);
        const QImage still = Picture();
        QImage during;
        ExpectOneStep("dial", [&] { DragDial(QPoint(0, -40), QPoint(40, 0), &during); }, [&] {
            EXPECT_EQ(StoredAngle(), wantStored[k]);
            EXPECT_EQ(page->DialAngle(), 900);
            EXPECT_EQ(Ctl<QLineEdit>(1018)->text(), QString::fromUtf8("90．0"));
        });
        EXPECT_FALSE(during == still) << "the turned outline shows on the page while dragging";
        EXPECT_EQ(page->DialAngle(), 0) << "after Undo the dial shows the frame's angle again";
    }
    // An arrow turned back to straight up stores 0.
    Select(frames[2]);
    // The Undo in the loop left the arrow at 0, so this drag goes out to the right and back up.
    // Taken literally, 3600 minus 0 would store 3600.
    DragDial(QPoint(40, 0), QPoint(0, -40));
    EXPECT_EQ(StoredAngle(), 0);
    // A press on the centre, or on a locked frame, changes nothing.
    Select(frames[0]);
    const int steps = doc->m_saUndo.GetSize();
    DragDial(QPoint(0, 0), QPoint(0, 0));
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps);
    Click(1037);
    ASSERT_EQ(doc->m_bLocked, 1);
    // The click on the lock is an undo step of its own, so the steps are counted again after it.
    const int locked = doc->m_saUndo.GetSize();
    DragDial(QPoint(0, -40), QPoint(-40, 0));
    EXPECT_EQ(doc->m_saUndo.GetSize(), locked);
    EXPECT_FALSE(page->Control(1018)->isEnabled());
    EXPECT_FALSE(page->Control(1013)->isEnabled());
    EXPECT_TRUE(page->Control(1022)->isEnabled()) << "fill stays enabled on a locked frame";
}

TEST_F(FrameOperationPage, FillLineAngleLockAndPrintForEachKind)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Select(frames[k]);
        if (k != 1) {
            ExpectOneStep("fill colour while off", [&] {
                colors.answer = RGB(250, 20, 20);
                Click(1005);
            }, [&] {
                EXPECT_TRUE(Ctl(1022)->isChecked());
                EXPECT_GT(PixelsOf(RGB(250, 20, 20)), 0);
            });
            // The Undo of the step before has switched the fill off again, so one click turns it
            // on.
            ExpectOneStep("fill", [&] { Click(1022); }, [&] { EXPECT_TRUE(Ctl(1022)->isChecked()); });
        } else {
            EXPECT_FALSE(page->Control(1022)->isEnabled()) << "an image has no fill";
        }
        ExpectOneStep("line colour", [&] {
            colors.answer = RGB(20, 20, 250);
            Click(1006);
        }, [&] {
            EXPECT_TRUE(Ctl(1023)->isChecked());
            EXPECT_GT(PixelsOf(RGB(20, 20, 250)), 0);
        });
        // On the screen an arrow box without its outline is drawn with one all the same.
        ExpectOneStep("line", [&] { Click(1023); }, [&] { EXPECT_TRUE(Ctl(1023)->isChecked()); }, k != 2);
        ExpectOneStep("angle keypad", [&] {
            pad.Answer(k == 2 ? "30.0" : "270.0");
            Click(1018);
        }, [&] {
            // 270 on a text frame is shown as -90; the arrow stores its angle counter-clockwise.
            EXPECT_EQ(StoredAngle(), k == 0 ? 900 : k == 1 ? -2700 : 3300);
        });
        // Starts from 0 again and goes up by a tenth of a degree: -1 for text and image, 3600 - 1
        // = 3599 for the arrow.
        ExpectOneStep("angle spin", [&] { user::ClickSpinArrow(page->Field(1018)->UpDown(), true); },
                      [&] { EXPECT_EQ(StoredAngle(), k == 2 ? 3599 : -1); }, k != 2);
        ExpectOneStep("lock", [&] { Click(1037); }, [&] { EXPECT_EQ(doc->m_bLocked, 1); }, false);
        ExpectOneStep("print exclusion", [&] { Click(1038); }, [&] { EXPECT_EQ(doc->m_bNoPrint, 1); }, false);
    }
    // The arrow's shape by keypad, and a head angle below what the arrow's width allows refused.
    Select(frames[2]);
    ExpectOneStep("head angle", [&] {
        pad.Answer("120.0");
        Click(1032);
    }, [&] { EXPECT_EQ(static_cast<CHArrowBox*>(Cur())->m_iHeadAngle, 1200); });
    ExpectOneStep("shaft ratio", [&] {
        pad.Answer("80");
        Click(1034);
    }, [&] { EXPECT_EQ(static_cast<CHArrowBox*>(Cur())->m_iShaftRatio, 80); });
    const int steps = doc->m_saUndo.GetSize();
    // Half the arrow's width is 400, so a head of 5 degrees would need a length of 400 / tan 2.5°,
    // about 9160, where the arrow has 1400.
    pad.Answer("5.0");
    Click(1032);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps) << "a head angle below the floor changes nothing";
}

TEST_F(FrameOperationPage, AngleSpinRunsOnPastTheEndsAndThicknessSteps)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    // Text: up from 180.0 goes on at -179.9; down from -179.9 back to 180.0.
    Select(frames[0]);
    pad.Answer("180.0");
    Click(1018);
    ASSERT_EQ(StoredAngle(), -1800);
    Select(frames[0]);
    // These clicks are not undone, so each starts where the last one ended. 180.0 plus 0.1 wraps
    // to -179.9, which is stored as 1799.
    user::ClickSpinArrow(page->Field(1018)->UpDown(), true);
    EXPECT_EQ(StoredAngle(), 1799);
    EXPECT_EQ(Ctl<QLineEdit>(1018)->text(), QString::fromUtf8("-179．9")) << "the angle text keeps the ASCII minus";
    Select(frames[0]);
    user::ClickSpinArrow(page->Field(1018)->UpDown(), false);
    EXPECT_EQ(StoredAngle(), -1800);
    // Arrow: down from 0 gives 359.9, up from there 0 again (stored 0, not 3600).
    Select(frames[2]);
    // One step below 0 shows 359.9 and stores 3600 - 3599 = 1.
    user::ClickSpinArrow(page->Field(1018)->UpDown(), false);
    EXPECT_EQ(StoredAngle(), 1);
    Select(frames[2]);
    user::ClickSpinArrow(page->Field(1018)->UpDown(), true);
    EXPECT_EQ(StoredAngle(), 0);

    // Line thickness by spin and keypad, per kind (the line switched on first).
    struct Case { int k; int max; } cases[] = {{0, 50}, {1, 30}, {2, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        Select(frames[c.k]);
        // Done outside ExpectOneStep, so the line stays on for both thickness steps below.
        Click(1023);
        Select(frames[c.k]);
        ASSERT_TRUE(page->Control(1010)->isEnabled());
        const int shown = page->Field(1010)->Position();
        ExpectOneStep("thickness spin", [&] { user::ClickSpinArrow(page->Field(1010)->UpDown(), true); },
                      [&] { EXPECT_EQ(Ctl<QLineEdit>(1010)->text(), QString::number(shown + 1)); },
                      false);   // a step finer than a screen pixel on some kinds; the keypad's 9 shows
        ExpectOneStep("thickness keypad", [&] {
            pad.Answer("9");
            Click(1010);
        }, [&] {
            EXPECT_EQ(page->Field(1010)->Position(), 9);
            // The maximum offered to the keypad depends on the kind: 50 for a text frame, 30 for
            // an image or an arrow.
            EXPECT_EQ(pad.requests.back().nMax, c.max);
        });
    }
}

TEST_F(FrameOperationPage, ArrowSizeBeyondItsLimitIsRefusedWithTheMessage)
{
    ScriptedNumberPad pad(&pane->m_iKeypadStep);
    Select(frames[2]);
    RECT box{};
    CString label;
    int mn = 0, mx = 0;
    page->GetArrowGeometryText(&box, 12, &mn, &mx, &label, 0, FALSE, FALSE);
    EXPECT_EQ(label, J("矢印の幅"));
    ASSERT_GT(mx, mn);
    const QString before = Dump();
    const int steps = doc->m_saUndo.GetSize();
    CString beyond;
    // The limits are in tenths of the unit typed on the keypad, so a maximum of 1234 would be
    // exceeded here with 128.4.
    beyond.Format("%d.%d", (mx + 50) / 10, (mx + 50) % 10);
    // The scripted keypad returns this value although it lies above the offered maximum, so the
    // refusal has to come from the page.
    pad.Answer(beyond.GetString());
    Click(1015);
    ASSERT_FALSE(pad.requests.empty());
    EXPECT_EQ(pad.requests.back().nMax, mx) << "the keypad is offered the arrow's own limit";
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("すでに最大値になっています。"));
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps);
    EXPECT_EQ(Dump(), before);
    // Within the limit the width changes, one step.
    CString within;
    within.Format("%d.%d", (mn + 20) / 10, (mn + 20) % 10);
    pad.Answer(within.GetString());
    Click(1015);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps + 1);
}

TEST_F(FrameOperationPage, PivotOptionAndLabelsFollowTheKind)
{
    Select(frames[2]);
    EXPECT_EQ(page->ToolTipFor(1015), J("矢印の幅（左右の角の間隔）を設定します"));
    EXPECT_EQ(page->ToolTipFor(1037), J("選択している枠の移動やサイズ変更をできなくします"));
    EXPECT_EQ(Ctl(1067)->text(), QString::fromUtf8("◆先頭を中心に回転"));
    EXPECT_EQ(Ctl(1023)->text(), QString::fromUtf8("外形線あり"));
    const int steps = doc->m_saUndo.GetSize();
    Click(1067);
    // The first digit of the view's rotation options holds the pivot choice. It belongs to the
    // view and not to a frame, so the box stays ticked for the text frame below and only its label
    // changes.
    EXPECT_EQ(GetDigits(1, 1, view->m_iRotateOptions), 1);
    EXPECT_EQ(doc->m_saUndo.GetSize(), steps) << "the pivot is a view option, not recorded";
    Select(frames[0]);
    EXPECT_EQ(page->ToolTipFor(1015), J("枠の横幅（角度には関わらず）を指定します"));
    EXPECT_EQ(page->ToolTipFor(1072), J("下端・左端・右端の値を上端と同じにします"));
    EXPECT_EQ(Ctl(1067)->text(), QString::fromUtf8("◆左上を中心に回転"));
    EXPECT_TRUE(Ctl(1067)->isChecked()) << "the option survives frame changes";
    EXPECT_EQ(Ctl(1023)->text(), QString::fromUtf8("枠線あり"));
    Click(1067);
    EXPECT_EQ(GetDigits(1, 1, view->m_iRotateOptions), 0);
}

} // namespace
