// Rectangle, angle and scale changes of the buffer frame: arrow layout from a rectangle, image
// turns about the centre or the corner, coalescing drags, the fit query and layout scaling.
#include "DocumentFixture.h"

namespace {

class FrameChangeTest : public DocumentFixture {
protected:
    // The step as stored: parts separated by tabs, each with eight characters for the frame, a
    // four-digit property code and the old value.
    QString Step(int i) const { return QString::fromLatin1(doc.m_saUndo[i].GetString()); }
    QString LastStep() const { return Step(doc.m_saUndo.GetUpperBound()); }
    int SelectImage(const RECT& rc)
    {
        const int i = AddImage(rc);
        Select(i);
        return i;
    }
    // One step of an angle drag as the page view runs it, then the drag's end.
    void Drag(std::initializer_list<int> angles)
    {
        // 4051 is the repeating form of 4001, the one a drag sends with every move.
        for (int a : angles)
            doc.SetFrameAngle(4051, a);
        doc.m_nRepeatCount = 0;   // the input pane completes the pending move
    }
};

TEST_F(FrameChangeTest, ArrowTakesItsTipLengthAndWidthFromTheRectangle)
{
    const int a = AddArrow({120, 150}, 50, 10);
    Select(a);
    EXPECT_EQ(doc.SetFrameRect(0, 100, 200, 140, 300), 0);
    // At angle 0 the arrow points up: the tip is the middle of the top edge, (100 + 140) / 2 =
    // 120, the height 100 becomes the length and the width 40 stays the width.
    EXPECT_EQ(Arrow(a)->m_ptAnchor, (POINT{120, 200}));
    EXPECT_EQ(Arrow(a)->m_iLength, 100);
    EXPECT_EQ(Arrow(a)->m_iWidth, 40);
    EXPECT_EQ(Arrow(a)->m_rcFrame, (RECT{100, 200, 140, 300}));
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    // One step with four old values: rectangle (0300), tip (3001), length 50 (3011) and width 10
    // (3012). If the layout were missing from the step, Undo would bring back the rectangle around
    // an arrow of the new size.
    EXPECT_EQ(LastStep(), QString("1 3000000300115@150@125@200\t1 3000003001120@150"
                                  "\t1 300000301150\t1 300000301210"));
}

// What the rectangle {100, 200, 140, 300} must yield for one angle, in tenths of a degree.
struct ArrowLayoutCase {
    int angle;
    POINT tip;
    int length, width;
};

TEST_F(FrameChangeTest, ArrowLayoutFollowsItsQuarterTurn)
{
    // At 900 the arrow points left, so the tip is the middle of the left edge and length and width
    // change places: 40 along, 100 across. Angles outside one turn are first taken into it: -900 +
    // 3600 = 2700 and 4500 - 3600 = 900.
    const ArrowLayoutCase cases[] = {
        {900, {100, 250}, 40, 100},
        {1800, {120, 300}, 100, 40},
        {2700, {140, 250}, 40, 100},
        {-900, {140, 250}, 40, 100},    // -900 points right, like 2700
        {-1800, {120, 300}, 100, 40},
        {4500, {100, 250}, 40, 100},    // beyond a full turn: 900
    };
    for (const ArrowLayoutCase& c : cases) {
        const int a = AddArrow();
        Arrow(a)->m_iAngle = c.angle;
        Select(a);
        doc.SetFrameRect(0, 100, 200, 140, 300);
        EXPECT_EQ(Arrow(a)->m_ptAnchor, c.tip) << c.angle;
        EXPECT_EQ(Arrow(a)->m_iLength, c.length) << c.angle;
        EXPECT_EQ(Arrow(a)->m_iWidth, c.width) << c.angle;
    }
}

TEST_F(FrameChangeTest, OtherFramesOnlyChangeTheirRectangle)
{
    const int a = AddArrow({300, 300}, 400, 200);
    Arrow(a)->m_iAngle = 450;
    Select(a);
    // This arrow stands at 45 degrees, where the sides of the rectangle don't give its length and
    // width. The tip stays and the step has a single part, hence no tab.
    doc.SetFrameRect(1, 0, 0, 10, 10);
    EXPECT_EQ(Arrow(a)->m_ptAnchor, (POINT{300, 300}));
    EXPECT_EQ(LastStep().count('\t'), 0);

    const int t = AddText();
    Select(t);
    doc.SetFrameRect(0, 1, 2, 3, 4);
    EXPECT_EQ(Text(t)->m_rcFrame, (RECT{1, 2, 3, 4}));

    doc.m_iCurFrame = -1;   // nothing selected: nothing recorded
    const int steps = doc.m_saUndo.GetSize();
    doc.SetFrameRect(0, 5, 6, 7, 8);
    EXPECT_EQ(doc.m_saUndo.GetSize(), steps);
}

TEST_F(FrameChangeTest, ImageTurnsAboutTheCentreOfWhatItDraws)
{
    const int i = SelectImage({50, 50, 250, 150});
    doc.SetFrameAngle(4001, 900);
    EXPECT_EQ(Image(i)->m_iAngle, 900);
    // The stored rectangle is the unturned one, and its top left corner is the pivot. Turned by 90
    // degrees about (100, 200), the 200 by 100 image covers x from 100 to 200 and y from 0 to 200,
    // with its middle at (150, 100) as before. The rectangle must move for the drawing to stay.
    EXPECT_EQ(Image(i)->m_rcFrame, (RECT{100, 200, 300, 300}));
    // The drawn centre is where it was: (150, 100).
    RECT rc;
    doc.GetFrameBounds(&rc, FALSE, i, nullptr, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ((rc.left + rc.right) / 2, 150);
    EXPECT_EQ((rc.top + rc.bottom) / 2, 100);
    EXPECT_EQ(LastStep(), QString("1 2000004001""0\t1 200000030150@50@250@150"));
}

TEST_F(FrameChangeTest, AnglesPastAHalfTurnAreStoredNegative)
{
    const int i = SelectImage({0, 0, 100, 100});
    doc.SetFrameAngle(4001, 2000);
    // 2000 - 3600 = -1600. Exactly half a turn stays positive, so the stored range includes 1800.
    EXPECT_EQ(Image(i)->m_iAngle, -1600);
    doc.SetFrameAngle(4001, 1800);
    EXPECT_EQ(Image(i)->m_iAngle, 1800);
}

TEST_F(FrameChangeTest, CornerPivotWithoutBorderRecordsOnlyTheAngle)
{
    // Chooses the corner as the pivot in place of the centre. The top left corner is also where
    // the stored rectangle is anchored, so without a border the rectangle need not move and the
    // step holds the angle alone.
    view.m_iRotateOptions = 1;
    const int i = SelectImage({50, 50, 250, 150});
    doc.SetFrameAngle(4001, 450);
    EXPECT_EQ(Image(i)->m_rcFrame, (RECT{50, 50, 250, 150}));
    EXPECT_EQ(LastStep(), QString("1 2000004001""0"));

    // With a border the drawn corner lies outside the rectangle: the rectangle follows.
    const int b = SelectImage({50, 50, 250, 150});
    Image(b)->m_iLineCode = 21;   // border offset 20
    // The frame was already selected, so the document's copy needs the border as well; both must
    // agree.
    doc.m_iLineCode = 21;
    doc.SetFrameAngle(4001, 900);
    // (20, 20) at 0 and turned by 90 degrees: (20, -20); the rectangle moves by (0, -40).
    EXPECT_EQ(Image(b)->m_rcFrame, (RECT{50, 10, 250, 110}));
}

TEST_F(FrameChangeTest, TextCornerPivotKeepsTheDrawnTopLeft)
{
    const int t = AddText({100, 100, 500, 300});
    Text(t)->m_strFontSpec = "0@0@0@0@400@0@0@0@1@0@0@0@0";
    Text(t)->m_bBack = 1;
    Text(t)->m_iBackCode = 3000;   // 30 on every side
    Select(t);
    RECT rc;
    // The background reaches 30 beyond the rectangle, so the drawn corner is (70, 70) and the
    // rectangle starts (30, 30) from it. At 900 that offset turns into (30, -30), which puts the
    // rectangle at (100, 40); at -900 it turns into (-30, 30), giving (40, 100).
    doc.GetRectForAngleAtCorner(&rc, 1, 900);
    EXPECT_EQ(rc, (RECT{100, 40, 500, 240}));
    doc.GetRectForAngleAtCorner(&rc, 1, -900);
    EXPECT_EQ(rc, (RECT{40, 100, 440, 300}));
    // With no frame selected there is no background to allow for, and the rectangle comes back
    // unmoved.
    doc.m_iCurFrame = -1;
    doc.GetRectForAngleAtCorner(&rc, 1, 900);
    EXPECT_EQ(rc, (RECT{100, 100, 500, 300}));
}

TEST_F(FrameChangeTest, SecondDragAboutTheCentreJoinsTheFirstWholly)
{
    const int i = SelectImage({1000, 1000, 1400, 1200});
    // Three moves leave one step, with the angle 0 and the rectangle from before the first of
    // them.
    Drag({100, 200, 300});
    const QString afterFirst = LastStep();
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(afterFirst, QString("1 2000004051""0\t1 20000003511000@1000@1400@1200"));

    // The second drag continues on the same frame, so its step joins the first. Were only the
    // angle joined and the rectangle added again, Undo would pair the first angle with a rectangle
    // from midway.
    Drag({400, 500});
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(LastStep(), afterFirst);   // no intermediate rectangle appended
    EXPECT_EQ(Image(i)->m_iAngle, 500);

    // One undo takes angle and rectangle back together.
    doc.Undo();
    EXPECT_EQ(Image(i)->m_iAngle, 0);
    EXPECT_EQ(Image(i)->m_rcFrame, (RECT{1000, 1000, 1400, 1200}));
}

TEST_F(FrameChangeTest, TextFramesDoNotTurnThroughTheImageAngle)
{
    const int t = AddText();
    Select(t);
    doc.SetFrameAngle(4001, 900);
    // Text keeps its angle in the font description, so the image angle must neither change it nor
    // leave an empty step.
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
}

TEST_F(FrameChangeTest, FitInfoAtThePresentAngle)
{
    const int i = SelectImage({100, 100, 400, 300});
    Image(i)->m_iAngle = 300;
    // The angle is written to the frame and to the document's copy, since Select has already run.
    doc.m_iAngle = 300;
    RECT bounds;
    int offX, offY, w, h, rel, maxW, maxH;
    EXPECT_EQ(doc.GetRotatedFitInfo(&bounds, &offX, &offY, &w, &h, &rel, &maxW, &maxH, 300, 0),
              &bounds);
    // The relative angle is the one asked for less the present one, 300 - 300 = 0. With nothing to
    // turn, no limits are worked out and both maxima are 0.
    EXPECT_EQ(rel, 0);
    EXPECT_EQ(offX, 150);
    EXPECT_EQ(offY, 150);
    EXPECT_EQ(maxW, 0);
    EXPECT_EQ(maxH, 0);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);

    doc.GetRotatedFitInfo(&bounds, &offX, &offY, &w, &h, &rel, &maxW, &maxH, 1200, 0);
    // 1200 - 300 = 900. After a quarter turn the sides lie along the other axes, so 300 by 200 is
    // reported as 200 by 300.
    EXPECT_EQ(rel, 900);
    EXPECT_EQ(w, 200);   // exchanged for a quarter turn
    EXPECT_EQ(h, 300);
    doc.GetRotatedFitInfo(&bounds, &offX, &offY, &w, &h, &rel, &maxW, &maxH, -3900, 0);
    EXPECT_EQ(rel, 3000);   // -4200 taken into 0..3599
}

TEST_F(FrameChangeTest, FitInfoOfATurnedFrameInTheLayoutRange)
{
    doc.m_bNoLayoutRange = 1;   // the whole page, from 0, 0
    doc.m_iPaperWidth = 6000;
    doc.m_iPaperLength = 6000;
    doc.m_iPaperCode = 9;
    const int i = SelectImage({1000, 1000, 1400, 1200});
    RECT bounds;
    int offX, offY, w, h, rel, maxW, maxH;
    doc.GetRotatedFitInfo(&bounds, &offX, &offY, &w, &h, &rel, &maxW, &maxH, 450, 0);
    EXPECT_EQ(rel, 450);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 200);
    int R = 0, B = 0, L = 0, T = 0;
    // Note the order of the outputs: right, bottom, left, top.
    doc.GetLayoutRect(&R, &B, &L, &T);
    const double s45 = std::sin(3.14159265358979323846 / 4);
    // A side of a frame turned by 45 degrees takes up its length times sin 45 on each axis, so
    // free room divided by the sine gives the longest side. The width is limited by the room below
    // and to the right, the height by the room below and to the left; the smaller value counts,
    // with its fraction dropped.
    EXPECT_EQ(maxW, std::min(int((B - 1200) / s45), int((R - 1400) / s45)));
    EXPECT_EQ(maxH, std::min(int((B - 1200) / s45), int((1000 - L) / s45)));
    (void)i;
}

TEST_F(FrameChangeTest, ScaleAllFramesRoundsHalfAwayFromZero)
{
    const int t = AddText({3, 3, 5, 5});
    const int n = AddText({-3, -3, -5, -5});
    const int a = AddArrow({3, 5}, 5, 3);
    Arrow(a)->m_rcFrame = {1, 5, 5, 10};
    Select(t);
    // Halving odd numbers hits the exact halves: 3 gives 1.5 and becomes 2, 5 gives 2.5 and
    // becomes 3, and -3 and -5 become -2 and -3. Rounding that adds 0.5 and rounds down would give
    // -1 and -2 for these.
    doc.ScaleAllFrames(1, 2);
    EXPECT_EQ(Text(t)->m_rcFrame, (RECT{2, 2, 3, 3}));
    EXPECT_EQ(Text(n)->m_rcFrame, (RECT{-2, -2, -3, -3}));
    EXPECT_EQ(Arrow(a)->m_ptAnchor, (POINT{2, 3}));
    EXPECT_EQ(Arrow(a)->m_iLength, 3);
    EXPECT_EQ(Arrow(a)->m_iWidth, 2);
    EXPECT_EQ(Arrow(a)->m_rcFrame, (RECT{1, 3, 3, 5}));
    // The buffer follows, so the next change keeps the scaled rectangle.
    EXPECT_EQ(doc.m_rcFrame, (RECT{2, 2, 3, 3}));
    // A change that has nothing to do with the rectangle. If the document's copy still held {3, 3,
    // 5, 5}, it would come back to the frame here.
    doc.PushPropertyUndo(721, "0");
    EXPECT_EQ(Text(t)->m_rcFrame, (RECT{2, 2, 3, 3}));
}

TEST_F(FrameChangeTest, ScaleByAZeroRatioChangesNothing)
{
    const int t = AddText({10, 10, 50, 50});
    // A numerator of 0 would collapse the frames to a point and a denominator of 0 cannot be
    // divided by, so both are ignored.
    doc.ScaleAllFrames(0, 2);
    doc.ScaleAllFrames(2, 0);
    EXPECT_EQ(Text(t)->m_rcFrame, (RECT{10, 10, 50, 50}));
}

} // namespace
