// The pick commands of 枠の配置 (今の枠に揃える, 今の枠に並べる, 指定量だけ変更, 指定倍率に拡大・縮小)
// on the real main window: started from the menu, frames picked with QTest clicks and bands on
// the page, amounts typed on the keypad; each pick one undo step that Undo takes back.
#include "PageCommandFixture.h"

#include "document/NumericHelpers.h"
#include "paper/Placement.h"
#include "pages/dialogs/Syousai.h"
#include "support/ActiveWindow.h"
#include "support/ScriptedNumberPad.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Drives frame-arranging commands end to end: a test adds frames, selects a reference if the
// command needs one, starts the command with Run, and then picks frames with mouse input on the
// viewport. Between start and pick the state sits in the view's m_iPendingOp and the pane's mode,
// so tests check both to see whether a pick is still open. Results are read from frame rectangles
// and packed decoration codes, and Undo is checked by comparing FramesState text taken before and
// after. The helpers here turn layout coordinates into viewport points and wrap the clicks, bands
// and selection resets.
class PageArrange : public PageCommandFixture {
protected:
    QString State() { return FramesState(); }
    // Turns layout units into viewport pixels at the current zoom, then takes off the scroll
    // origin. With m_iScale at 1000, x = 3000 gives 300 less the scroll. Both values are read on
    // each call, so a point is good only until the view scrolls or zooms.
    QPoint ClientOf(int x, int y) const
    {
        return QPoint(MulDivRound(x, 100, app.m_doc.m_iScale) - view->m_ptScrollOrg.x,
                      MulDivRound(y, 100, app.m_doc.m_iScale) - view->m_ptScrollOrg.y);
    }
    // Reads the frame's rectangle at the time of the call, so a frame that an earlier pick moved
    // is still hit in its middle.
    QPoint Centre(int i)
    {
        const RECT& rc = Text(i)->m_rcFrame;
        return ClientOf((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    // Events are processed before returning, so that work queued by the click is done when the
    // test reads its results.
    void Click(int i, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        user::Click(view->viewport(), Centre(i), mods);
        QApplication::processEvents();
    }
    // A band from one page point to another.
    void Band(POINT a, POINT b, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        user::Press(view->viewport(), ClientOf(a.x, a.y), mods);
        user::MoveTo(view->viewport(), ClientOf(b.x, b.y));
        user::Release(view->viewport(), ClientOf(b.x, b.y), mods);
        QApplication::processEvents();
    }
    // Clears the single selection, the multi-selection and its bounding rectangle together;
    // leaving one behind would still give a command something selected.
    void Deselect()
    {
        doc().m_iCurFrame = -1;
        view->m_saSelection.RemoveAll();
        view->m_rcSelection = RECT{};
    }
    // Both halves must hold: an operation is stored in the view and the pane shows mode 5. A pick
    // ended in only one of the two places does not count as waiting.
    bool PickWaits() const { return view->m_iPendingOp != 0 && pane->m_iMode == 5; }
};

TEST_F(PageArrange, RightNeighbourLinesPickedFramesUpOneAfterAnother)
{
    AddText(RECT{1000, 1000, 2000, 1500});
    AddText(RECT{3000, 2500, 3800, 3100});
    AddText(RECT{1200, 4000, 1700, 4800});
    AddText(RECT{2500, 5200, 2900, 5600});
    const QString before = State();
    const int steps = doc().m_saUndo.GetSize();
    Select(0);
    ASSERT_TRUE(Run(32945)); // 右隣に 上端を揃えて
    EXPECT_TRUE(PickWaits());
    EXPECT_EQ(pane->GetButtonCaption(1011), J("キャンセル"));

    // Ctrl keeps the pick for the next frame; each frame goes beside the one picked before.
    Click(1, Qt::ControlModifier);
    // The left edge goes to frame 0's right edge at 2000 and the top to 1000; the 800 x 600 size
    // is kept, giving 2800 and 1600.
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{2000, 1000, 2800, 1600}));
    Click(2, Qt::ControlModifier);
    // The left edge is 2800, the right edge frame 1 has just been given. Had frame 0 stayed the
    // reference it would be 2000.
    EXPECT_EQ(Text(2)->m_rcFrame, (RECT{2800, 1000, 3300, 1800}));
    EXPECT_TRUE(PickWaits());
    // A plain click applies once more and ends the pick.
    Click(3);
    EXPECT_EQ(Text(3)->m_rcFrame, (RECT{3300, 1000, 3700, 1400}));
    EXPECT_EQ(view->m_iPendingOp, 0);
    EXPECT_EQ(pane->m_iMode, 0);
    EXPECT_NE(pane->GetButtonCaption(1011), J("キャンセル"));

    ASSERT_EQ(doc().m_saUndo.GetSize(), steps + 3) << "one step per pick";
    for (int i = 0; i < 3; ++i)
        doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageArrange, AltClickChangesOnlyTheReferenceAndEscapeEndsThePick)
{
    AddText(RECT{1000, 1000, 2000, 1500});
    AddText(RECT{3000, 2500, 3800, 3100});
    AddText(RECT{1500, 4000, 2100, 4800});
    Select(0);
    ASSERT_TRUE(Run(32936)); // 左端を揃える
    const QString before = State();
    const int steps = doc().m_saUndo.GetSize();
    Click(2, Qt::AltModifier);
    // Alt+click must neither move a frame nor add an undo step, so the state and the step count
    // are both compared.
    EXPECT_EQ(State(), before);
    EXPECT_EQ(doc().m_saUndo.GetSize(), steps);
    // The pending value packs two things: the remainder by 10000 is the index of the reference
    // frame, the quotient is the operation.
    EXPECT_EQ(view->m_iPendingOp % 10000, 2) << "frame 2 is the reference now";
    EXPECT_TRUE(PickWaits()) << "Alt keeps the pick";
    Click(1, Qt::ControlModifier);
    // The left edge comes from frame 2 at 1500, not from frame 0 at 1000. The top and the 800
    // width stay as they were.
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{1500, 2500, 2300, 3100}));
    // Esc ends the waiting pick; a later click only selects.
    // The pick's clicks leave the focus on the pane's sink; the page takes the key first from there.
    ASSERT_TRUE(user::HasFocus(pane->Control(1000)));
    Key(Qt::Key_Escape);
    EXPECT_EQ(view->m_iPendingOp, 0);
    EXPECT_NE(pane->GetButtonCaption(1011), J("キャンセル"));
    // Were the pick still waiting, this click would move frame 0's left edge from 1000 to the
    // reference's 1500.
    Click(0);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000, 1000, 2000, 1500}));
}

TEST_F(PageArrange, ClickOnEmptyPageEndsThePickWithoutChange)
{
    AddText(RECT{1000, 1000, 2000, 1500});
    AddText(RECT{3000, 2500, 3800, 3100});
    Select(0);
    ASSERT_TRUE(Run(33016)); // 中心点を揃える
    const QString before = State();
    // The point lies outside both frames, so the pick finds nothing to apply to.
    user::Click(view->viewport(), ClientOf(4000, 6000));
    QApplication::processEvents();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(view->m_iPendingOp, 0);
    EXPECT_EQ(pane->m_iMode, 0);
}

TEST_F(PageArrange, AmountsComeFromTheKeypadAndChangeEachFrameAgainstItself)
{
    ScriptedNumberPad pad;
    AddText(RECT{1000, 1000, 2000, 1500});
    AddText(RECT{3000, 2500, 3800, 3100});
    Deselect();
    EXPECT_FALSE(Update(32936)->isEnabled()) << "aligning needs a selected reference";
    // No answer has been scripted yet, so the keypad request is recorded but comes back cancelled.
    ASSERT_TRUE(Run(32951)); // 横方向に移動
    ASSERT_EQ(pad.requests.size(), 1u);
    EXPECT_EQ(pad.requests[0].caption, QString::fromUtf8("項目"));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("次に出てくるウインドゥで値を入力して下さい。\n"));
    EXPECT_FALSE(PickWaits()) << "a cancelled keypad starts no pick";
    EXPECT_EQ(doc().m_saUndo.GetSize(), 0);

    pad.Answer("5.0");
    ASSERT_TRUE(Run(32951));
    ASSERT_TRUE(PickWaits());
    // MmToDots takes tenths of a millimetre, so the typed 5.0 is passed as 50.
    const int d = view->MmToDots(1, 50);
    Click(0);
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000 + d, 1000, 2000 + d, 1500}));
    EXPECT_FALSE(PickWaits());

    // 幅を増減 with -2.5: the drawn width loses 2.5 mm.
    Deselect();
    pad.Answer("-2.5");
    ASSERT_TRUE(Run(32953));
    const int dpi = view->m_iScreenDpi;
    // The width is first turned into tenths of a millimetre, the 25 taken off there, and the
    // result turned back. The expected value takes the same route because the conversions round,
    // and subtracting a converted 2.5 mm from 800 could differ by a unit.
    const int before = placement::Mm10(800, dpi);
    const int steps = doc().m_saUndo.GetSize();
    Click(1);
    const RECT& rc = Text(1)->m_rcFrame;
    EXPECT_EQ(rc.right - rc.left, view->MmToDots(1, before - 25));
    // The left edge is fixed; the change in width shows at the right edge.
    EXPECT_EQ(rc.left, 3000);
    EXPECT_EQ(doc().m_saUndo.GetSize(), steps + 1);
}

TEST_F(PageArrange, BandPicksAlignEveryEnclosedFrameAndSpaceThemEvenly)
{
    AddText(RECT{1000, 1000, 1500, 1500});   // reference
    AddText(RECT{2000, 1100, 2300, 1400});
    AddText(RECT{4000, 1200, 4700, 1600});
    AddText(RECT{2600, 1050, 2800, 1350});
    const QString before = State();
    const int steps = doc().m_saUndo.GetSize();
    Select(0);
    ASSERT_TRUE(Run(33019)); // 右側へ均等に
    Click(1);
    EXPECT_EQ(State(), before) << "even spacing needs a band: a click changes nothing";
    EXPECT_FALSE(PickWaits());
    // The refused click has ended the pick, so the reference is selected and the command started
    // anew.
    Select(0);
    ASSERT_TRUE(Run(33019));
    // The band encloses frames 1, 2 and 3 but not the reference at 1000..1500, which still
    // supplies the starting edge and its width in the sum.
    Band(POINT{1900, 900}, POINT{4800, 1700});
    // Room 1000..4700 less the widths 500 + 300 + 200 + 700, shared by three gaps: 666.7 -> 667.
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{2167, 1100, 2467, 1400}));
    // Frames are spaced in their order across the page, not by index: frame 3 stood left of frame
    // 2, so it comes second, at 2467 + 667 = 3134.
    EXPECT_EQ(Text(3)->m_rcFrame, (RECT{3134, 1050, 3334, 1350}));
    // 3334 + 667 = 4001. The rounded gaps add up to 2001 instead of 2000, so the last right edge
    // lands one unit past the old 4700.
    EXPECT_EQ(Text(2)->m_rcFrame, (RECT{4001, 1200, 4701, 1600}));
    EXPECT_EQ(view->m_iPendingOp, 0);

    // Undoes down to the remembered count, so the test does not depend on how many steps a band
    // pick records.
    while (doc().m_saUndo.GetSize() > steps)
        doc().Undo();
    EXPECT_EQ(State(), before);

    // 左端を揃える on a band: every enclosed frame but the reference.
    Select(0);
    ASSERT_TRUE(Run(32936));
    // This band starts left of and above frame 0, so the reference itself is enclosed and must be
    // left out of the change.
    Band(POINT{900, 900}, POINT{4800, 1700});
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000, 1000, 1500, 1500}));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Text(i)->m_rcFrame.left, 1000) << i;
}

TEST_F(PageArrange, SizesFollowTheReferenceFrame)
{
    AddText(RECT{1000, 1000, 2000, 1500});
    AddText(RECT{3000, 2500, 3300, 2700});
    Select(0);
    ASSERT_TRUE(Run(32944)); // 幅と高さを揃える
    const QString before = State();
    Click(1);
    // Takes the reference's 1000 x 500 while the top-left stays: 3000 + 1000 and 2500 + 500.
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{3000, 2500, 4000, 3000}));
    doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageArrange, ScaleByRatioThroughTheDetailsDialogIsOneStep)
{
    ScriptedNumberPad pad;
    // The odd right edge, 2001, is there to test rounding: half of it is 1000.5, which must become
    // 1001.
    CHText* t = AddText(RECT{1000, 1200, 2001, 1600});
    t->m_bUnderline = 1;
    t->m_iUnderlineCode = 5003;   // 3 thick, 5 from the text
    t->m_bBox = 1;
    t->m_iBoxCode = 7001;         // 1 thick, 7 away
    AddText(RECT{3000, 2500, 3800, 3100});
    Deselect();
    const QString before = State();
    const int steps = doc().m_saUndo.GetSize();
    bool answered = false;
    // The handler has to be set before Run, because the command does not return while its dialog
    // is open. An ASSERT inside the lambda leaves only the lambda, so the answered flag shows that
    // it ran to its end.
    user::WhenModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<CSyousai*>(w);
        ASSERT_NE(dlg, nullptr);
        MakeActive(dlg);
        pad.Answer("50.0");
        user::Click(dlg->Control(1009), QPoint(3, 3));
        user::Click(dlg->Control(1), QPoint(3, 3));
        answered = true;
    });
    ASSERT_TRUE(Run(33044)); // 指定倍率に拡大・縮小
    ASSERT_TRUE(answered);
    // The ratio is kept as text in hundredths of a percent: 50.0 becomes 5000.
    EXPECT_EQ(view->m_strCutFreeJob, CString("5000"));
    ASSERT_TRUE(PickWaits());
    Click(0);
    // Every edge about the page origin, halves away from zero.
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{500, 600, 1001, 800}));
    // The code is distance x 1000 + thickness, and each part is scaled alone: 5 to 2.5 to 3, and 3
    // to 1.5 to 2. Scaling 5003 as one number would give 2502.
    EXPECT_EQ(Text(0)->m_iUnderlineCode, 3002);
    EXPECT_EQ(Text(0)->m_iBoxCode, 4001) << "a thickness never goes below 1; the distance keeps its own digits";
    EXPECT_EQ(view->m_strCutFreeJob, CString("")) << "the ratio is spent when the pick ends";
    ASSERT_EQ(doc().m_saUndo.GetSize(), steps + 1);
    // Recorded under the continuous code of the underline's thickness (its distance in the same
    // record); the box's thickness stays 1 and is not recorded, its distance is.
    const QString step = ToQString(doc().m_saUndo[doc().m_saUndo.GetUpperBound()]);
    EXPECT_TRUE(step.contains("1 1000001451")) << step.toStdString();
    EXPECT_FALSE(step.contains("1 1000001401")) << step.toStdString();
    EXPECT_FALSE(step.contains("1 1000001453")) << step.toStdString();
    EXPECT_TRUE(step.contains("1 1000001413")) << step.toStdString();
    doc().Undo();
    EXPECT_EQ(State(), before);

    // With 位置も拡大･縮小する switched off on the guide panel the frame keeps its top-left.
    view->m_strCutFreeJob = "5000";
    // Starts the pick without the dialog, which is why the ratio is put back by hand first; the
    // previous pick had emptied it.
    view->BeginArrangement(5);
    ASSERT_TRUE(PickWaits());
    pane->OnLButtonDown(0, QPoint(60, 344 + 7 * 23 + 12));
    // The switch is held in the billions digit of the state code, and 1 there means the position
    // is not scaled.
    EXPECT_EQ(view->m_iStateCode / 1000000000, 1);
    Click(0);
    // Only the size is halved: 1001 gives 500.5, rounded to 501, and 400 gives 200, both measured
    // from the unchanged corner 1000, 1200.
    EXPECT_EQ(Text(0)->m_rcFrame, (RECT{1000, 1200, 1501, 1400}));
}

TEST_F(PageArrange, ThePanesCancelEndsThePickAndShiftAsksNoAmountForCentring)
{
    ScriptedNumberPad pad;
    AddText(RECT{1000, 1000, 2000, 1500});
    AddText(RECT{3000, 2500, 3800, 3100});
    Select(0);
    keystate::Set(VK_SHIFT, true);
    ASSERT_TRUE(Run(33016)); // Shift+中心点を揃える
    // Shift matters while the command starts; it is let go here so that it cannot affect the
    // clicks that follow.
    keystate::Clear();
    EXPECT_TRUE(pad.requests.empty());
    EXPECT_EQ(view->m_iPendingOp / 10000, 250);
    auto* cancel = qobject_cast<QAbstractButton*>(pane->Control(1011));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString::fromUtf8("キャンセル"));
    user::Click(cancel);
    QApplication::processEvents();
    EXPECT_EQ(view->m_iPendingOp, 0);
    EXPECT_NE(pane->m_iMode, 5);
    // Shift+左端を揃える is the amount variant.
    Select(0);
    keystate::Set(VK_SHIFT, true);
    pad.Answer("2.0");
    ASSERT_TRUE(Run(32936));
    keystate::Clear();
    EXPECT_EQ(view->m_iPendingOp / 10000, 5010);
    Click(1);
    // The amount is added to the reference's left edge, with 2.0 mm passed as 20 tenths.
    EXPECT_EQ(Text(1)->m_rcFrame.left, 1000 + view->MmToDots(1, 20));
}

// Every decoration that is on scales its thickness and its second value, each in its own
// digits: strikeout offset, box distance, second outline, background margin. A second outline
// keeps at least 1 as a thickness does. One Undo takes the whole pick back and Redo brings it
// again.
TEST_F(PageArrange, ScaleByRatioScalesTheDecorationsSecondValues)
{
    // Expected codes are worked out part by part. At 150 %, strikeout 4003 gives 4 to 6 and 3 to
    // 4.5 to 5, so 6005; outline 1006004 gives 6 to 9 and 4 to 6 with the leading million
    // untouched, so 1009006. At 30 %, box 10002 gives 10 to 3 and 2 to 0.6 to 1, so 3001, and
    // margin 8 gives 2.4, so 2000.
    const struct Case {
        const char* percent;
        const char* ratio;
        int outlineBefore;
        int strikeout, box, outline, back;
        std::vector<const char*> codes;   // recorded in the pick's step
    } cases[] = {
        // 4 thick, second outline 6, text on top
        {"150.0", "15000", 1006004, 6005, 15003, 1009006, 12000,
         {"1452", "1412", "1453", "1413", "1458", "1408", "1407"}},
        // 1 thick with a second outline of 1: neither goes to 0
        {"30.0", "3000", 1001001, 1001, 3001, 1001001, 2000, {"1452", "1412", "1453", "1413", "1407"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        ScriptedNumberPad pad;
        // Frames and both histories are emptied for each case, so the new frame is index 0 again
        // and no step of the previous case can be undone or matched.
        doc().FreeFrameList(1);
        doc().m_saUndo.RemoveAll();
        doc().m_saRedo.RemoveAll();
        CHText* t = AddText(RECT{1000, 1000, 2000, 1500});
        t->m_bStrikeout = 1;
        t->m_iStrikeoutCode = 4003;   // 3 thick, offset 4
        t->m_bBox = 1;
        t->m_iBoxCode = 10002;        // 2 thick, 10 away
        t->m_bOutline = 1;
        t->m_iOutlineCode = c.outlineBefore;
        t->m_bBack = 1;
        t->m_iBackCode = 8000;        // margin 8
        Deselect();
        const QString before = State();
        const int steps = doc().m_saUndo.GetSize();
        user::WhenModal([&](QWidget* w) {
            auto* dlg = dynamic_cast<CSyousai*>(w);
            ASSERT_NE(dlg, nullptr);
            MakeActive(dlg);
            pad.Answer(c.percent);
            user::Click(dlg->Control(1009), QPoint(3, 3));
            user::Click(dlg->Control(1), QPoint(3, 3));
        });
        ASSERT_TRUE(Run(33044)); // 指定倍率に拡大・縮小
        ASSERT_EQ(view->m_strCutFreeJob, CString(c.ratio));
        Click(0);
        EXPECT_EQ(Text(0)->m_iStrikeoutCode, c.strikeout);
        EXPECT_EQ(Text(0)->m_iBoxCode, c.box);
        EXPECT_EQ(Text(0)->m_iOutlineCode, c.outline);
        EXPECT_EQ(Text(0)->m_iBackCode, c.back);
        ASSERT_EQ(doc().m_saUndo.GetSize(), steps + 1);
        const QString step = ToQString(doc().m_saUndo[doc().m_saUndo.GetUpperBound()]);
        for (const char* code : c.codes)
            EXPECT_TRUE(step.contains(QString("1 100000") + code)) << code << " in " << step.toStdString();
        const QString after = State();
        doc().Undo();
        EXPECT_EQ(State(), before);
        doc().Redo();
        EXPECT_EQ(State(), after);
    }
}

TEST_F(PageArrange, FormatCopyTakesTheReferencesLookOntoTheClickedFrame)
{
    AddText(RECT{1000, 1000, 2000, 1500})->m_crText = RGB(200, 0, 0);
    CHText* target = AddText(RECT{3000, 2500, 3800, 3100});
    // The target gets a font of its own, so that taking over the reference's font is a visible
    // change.
    target->m_strFontName = J("ＭＳ 明朝");
    Select(0);
    ASSERT_TRUE(Run(33133)); // 文字飾り・書式コピー（置換）
    EXPECT_EQ(pane->m_iCopyAttrs1, 111111111);
    EXPECT_EQ(view->m_iStateCode, 10000001) << "format copy takes text frames only";
    const QString before = State();
    Click(1);
    EXPECT_EQ(Text(1)->m_strFontName, J("ＭＳ ゴシック"));
    EXPECT_EQ(Text(1)->m_crText, COLORREF(RGB(200, 0, 0)));
    EXPECT_EQ(Text(1)->m_rcFrame, (RECT{3000, 2500, 3800, 3100}));
    doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageArrange, ArrowBoxesMoveByStepsInLayoutUnits)
{
    // The left edge is an uneven 1003, so a position rounded through tenths of a millimetre would
    // show as a difference.
    AddText(RECT{1003, 1000, 2000, 1500});
    CHArrowBox* a = AddArrow(POINT{3300, 2500}, 400, 200);
    const QString before = State();
    Select(0);
    ASSERT_TRUE(Run(32936)); // 左端を揃える
    // The arrow box covers 3200..3400 by 2500..2900, so this is its middle.
    user::Click(view->viewport(), ClientOf(3300, 2700));
    QApplication::processEvents();
    RECT outline;
    doc().GetArrowRect(&outline, 1, TRUE, nullptr, nullptr);
    EXPECT_EQ(outline.left, 1003) << "the outline's left exactly on the reference's, no 0.1 mm round trip";
    // The tip must move with the outline: it stays half the width of 200 to the right of the left
    // edge.
    EXPECT_EQ(a->m_ptAnchor.x - outline.left, 3300 - 3200);
    doc().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(PageArrange, ImageRatioTakesThePortraitReferencesScaleFromItsHeight)
{
    // The directory and its pictures are deleted with this object, so it has to live until the
    // pick has read them.
    QTemporaryDir dir;
    auto image = [&](const char* name, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::green);
        img.setDotsPerMeterX(3780);   // 96 dpi
        img.setDotsPerMeterY(3780);
        const QString path = dir.filePath(QString::fromLatin1(name));
        img.save(path);
        return FromQString(path);
    };
    auto* ref = new CHImage;
    // The two sides give different scales, 1100 / 2000 = 0.55 and 2000 / 4000 = 0.5, so the result
    // tells which one was used.
    ref->m_rcFrame = RECT{500, 500, 1600, 2500};   // 2000 x 4000 shown 1100 x 2000
    ref->m_strImagePath = image("ref.png", 200, 400);
    doc().m_paFrames.Add(ref);
    auto* img = new CHImage;
    // Starts at 300 x 900, out of proportion for a square picture; a width-based ratio would end
    // at 550 x 550 instead of 500 x 500.
    img->m_rcFrame = RECT{3000, 3000, 3300, 3900};
    img->m_strImagePath = image("target.png", 100, 100);
    doc().m_paFrames.Add(img);
    Select(0);
    ASSERT_TRUE(Run(33042)); // 元画像との比率を揃える
    user::Click(view->viewport(), ClientOf(3150, 3450));
    QApplication::processEvents();
    EXPECT_EQ(img->m_rcFrame, (RECT{3000, 3000, 3500, 3500})) << "2000 / 4000 of its natural 1000 x 1000";
}

} // namespace
