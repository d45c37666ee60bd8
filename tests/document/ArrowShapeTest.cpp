// Arrow boxes: the seven-point outline, head angles, box corners and the two setters of the
// buffer arrow.
#include "DocumentFixture.h"

#include "document/ArrowShape.h"
#include "document/NumericHelpers.h"

#include <climits>

namespace {

TEST(CalcArrowPolygonTest, UprightArrowWithSquareBackEdge)
{
    POINT p[7];
    CalcArrowPolygon(p, 100, 100, 200, 100, 45, 0, 900, 900);
    const POINT want[7] = {{100, 100}, {150, 150}, {123, 150}, {123, 300},
                           {77, 300},  {77, 150},  {50, 150}};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(p[k], want[k]) << k;
}

TEST(CalcArrowPolygonTest, TurnsCounterclockwise)
{
    POINT p[7];
    CalcArrowPolygon(p, 100, 100, 200, 100, 45, 900, 900, 900);   // points left
    EXPECT_EQ(p[3].x, 300);
    EXPECT_EQ(p[4].x, 300);
    EXPECT_EQ((p[3].y + p[4].y) / 2, 100);
    EXPECT_EQ(p[1], (POINT{150, 50}));     // the first head corner above the axis

    POINT q[7];
    CalcArrowPolygon(q, 100, 100, 200, 100, 45, -2700, 900, 900);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(q[k], p[k]) << k;

    CalcArrowPolygon(p, 100, 100, 200, 100, 45, 1800, 900, 900);   // points down
    EXPECT_EQ(p[3].y, -100);
    CalcArrowPolygon(p, 100, 100, 200, 100, 45, 2700, 900, 900);   // points right
    EXPECT_EQ(p[3].x, -100);
}

TEST(CalcArrowPolygonTest, SweptBackBarbsAndDegenerateAngles)
{
    POINT p[7];
    // A wide head angle makes a short head; a small barb angle sweeps the head corners far
    // back of the shaft joint: J = 4.37 - 50 / tan(10 degrees) * 0.6 = -165.8.
    CalcArrowPolygon(p, 0, 0, 400, 100, 40, 0, 1700, 100);
    EXPECT_EQ(p[1].y, 4);      // 50 / tan(85 degrees) = 4.37
    EXPECT_EQ(p[2].y, -166);
    EXPECT_EQ(p[5].y, -166);

    // Flat angles have no finite tangent: the points saturate instead of overflowing.
    CalcArrowPolygon(p, 100, 100, 400, 100, 40, 0, 0, 0);
    EXPECT_EQ(p[1].y, INT_MAX);
    EXPECT_EQ(p[3], (POINT{120, 500}));
    CalcArrowPolygon(p, 100, -100, 400, 100, 40, 1800, 0, 0);
    EXPECT_EQ(p[1].y, INT_MIN);
}

TEST(CalcArrowHeadAngleTest, TruncatedTenthsOfTheOpening)
{
    EXPECT_EQ(CalcArrowHeadAngle(80, 100), 640);
    EXPECT_EQ(CalcArrowHeadAngle(50, 100), 900);
    EXPECT_EQ(CalcArrowHeadAngle(80, -100), -640);
    EXPECT_EQ(CalcArrowHeadAngle(0, 100), 1800);
    EXPECT_EQ(CalcArrowHeadAngle(0, 0), 0);
}

class ArrowDocTest : public DocumentFixture {
protected:
    ArrowDocTest() { view.m_iScreenDpi = 254; }   // 0.1 mm is then exactly 10 layout units
    int SelectArrow(POINT tip, int len, int width)
    {
        const int i = AddArrow(tip, len, width);
        Select(i);
        return i;
    }
    QString LastStep() const
    {
        return doc.m_saUndo.IsEmpty() ? QString()
                                      : QString::fromLatin1(doc.m_saUndo[doc.m_saUndo.GetUpperBound()].GetString());
    }
};

TEST_F(ArrowDocTest, PolygonCornersAndRect)
{
    const int a = AddArrow({300, 300}, 400, 200);
    const int t = AddText();
    POINT p[7];
    EXPECT_TRUE(doc.GetArrowPolygon(p, 0, a));
    EXPECT_EQ(p[3].y, 700);
    EXPECT_FALSE(doc.GetArrowPolygon(p, 0, t));
    EXPECT_FALSE(doc.GetArrowPolygon(p, 0, -1));
    EXPECT_THROW(doc.GetArrowPolygon(p, 0, 2), InvalidArgument);

    POINT c[4];
    doc.GetArrowCorners(a, c, FALSE, FALSE, 0, FALSE);
    EXPECT_EQ(c[0], (POINT{200, 300}));
    EXPECT_EQ(c[1], (POINT{400, 300}));
    EXPECT_EQ(c[2], (POINT{400, 700}));
    EXPECT_EQ(c[3], (POINT{200, 700}));
    doc.GetArrowCorners(a, c, TRUE, TRUE, 0, FALSE);   // shaft 50 %, tenths
    EXPECT_EQ(c[0], (POINT{25, 30}));
    EXPECT_EQ(c[2], (POINT{35, 70}));
    EXPECT_THROW(doc.GetArrowCorners(-1, c, FALSE, FALSE, 0, FALSE), InvalidArgument);

    // A given angle with the centre pivot is centred on the stored box.
    doc.GetArrowCorners(a, c, FALSE, FALSE, 900, TRUE);
    EXPECT_EQ((c[0].x + c[2].x) / 2, 300);
    EXPECT_EQ((c[0].y + c[2].y) / 2, 500);
    view.m_iRotateOptions = 1;
    doc.GetArrowCorners(a, c, FALSE, FALSE, 900, TRUE);
    EXPECT_EQ(c[0], (POINT{300, 400}));   // turned about the tip

    RECT rc{1, 1, 1, 1};
    int w = -1, h = -1;
    doc.GetArrowRect(&rc, a, FALSE, &w, &h);
    EXPECT_EQ(rc, (RECT{0, 0, 200, 400}));
    doc.GetArrowRect(&rc, a, TRUE, &w, &h);
    EXPECT_EQ(rc, (RECT{200, 300, 400, 700}));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 400);
    w = h = -1;
    doc.GetArrowRect(&rc, t, TRUE, &w, &h);
    EXPECT_EQ(rc, (RECT{}));
    EXPECT_EQ(w, -1);
}

TEST_F(ArrowDocTest, HeadRatioAndAnchorForAngle)
{
    SelectArrow({100, 100}, 200, 100);
    doc.m_iHeadAngle = 900;
    EXPECT_EQ(doc.CalcArrowHeadRatio(), 1000);
    doc.m_iHeadAngle = 0;
    EXPECT_EQ(doc.CalcArrowHeadRatio(), 0);

    POINT tip;
    doc.GetArrowAnchorForAngle(&tip, 900);
    EXPECT_EQ(tip, (POINT{0, 200}));     // the middle (100, 200) stays
    doc.GetArrowAnchorForAngle(&tip, -900);
    EXPECT_EQ(tip, (POINT{200, 200}));
    doc.m_iCurFrame = -1;
    doc.GetArrowAnchorForAngle(&tip, 900);
    EXPECT_EQ(tip, (POINT{100, 100}));
}

TEST_F(ArrowDocTest, WidthKeepsTheHeadCornerAndRecordsOneStep)
{
    const int a = SelectArrow({300, 300}, 400, 100);
    doc.SetArrowParameter(12, "14", FALSE);   // 140 layout units
    EXPECT_EQ(Arrow(a)->m_iWidth, 140);
    EXPECT_EQ(Arrow(a)->m_ptAnchor, (POINT{320, 300}));   // left corner stays at 250
    EXPECT_EQ(doc.m_rcFrame, (RECT{250, 300, 390, 700}));
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(LastStep(), QString("1 3000000312250@300@350@700\t1 30000030121"
                                  "00\t1 3000003001300@300"));
}

TEST_F(ArrowDocTest, AngleAboutTheCentreMovesTheTip)
{
    const int a = SelectArrow({300, 300}, 400, 200);
    doc.SetArrowParameter(13, "900", FALSE);
    EXPECT_EQ(Arrow(a)->m_iAngle, 900);
    EXPECT_EQ(Arrow(a)->m_ptAnchor, (POINT{100, 500}));   // the middle (300, 500) stays
    // The frame list names the arrow by its new angle (clockwise: 270 degrees).
    ASSERT_FALSE(host.calls.filter("SetFrameListItems(").isEmpty());
    EXPECT_TRUE(host.calls.filter("SetFrameListItems(").last().contains(
        QString::fromLatin1(J("矢印_270.0").GetString())));
    const QString step = LastStep();
    EXPECT_TRUE(step.contains("\t1 30000030130\t")) << step.toStdString();
    EXPECT_TRUE(step.endsWith("\t1 3000003001300@300")) << step.toStdString();
}

TEST_F(ArrowDocTest, HeadAngleWidensTheBarbInTheSameStep)
{
    const int a = SelectArrow({300, 300}, 400, 200);
    doc.m_iBarbAngle = 400;
    doc.SetArrowParameter(21, "1000", FALSE);
    EXPECT_EQ(Arrow(a)->m_iHeadAngle, 1000);
    EXPECT_EQ(Arrow(a)->m_iBarbAngle, 501);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(LastStep(), QString("1 3000003021900\t1 3000003022400"));
}

TEST_F(ArrowDocTest, UnchangedValueOnlyGivesTheFocusBack)
{
    SelectArrow({300, 300}, 400, 200);
    doc.SetArrowParameter(23, "50", FALSE);
    doc.SetArrowParameter(11, "40", FALSE);   // 400 layout units: the present length
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_EQ(host.Count("ClickFocusButton()"), 2);

    doc.m_iCurFrame = -1;
    doc.SetArrowParameter(23, "70", FALSE);
    doc.SetArrowPosition(2, "10");
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());

    // A text frame in the buffer has no arrow shape to set.
    Select(AddText());
    doc.SetArrowParameter(11, "10", FALSE);
    doc.SetArrowPosition(2, "10");
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
}

TEST_F(ArrowDocTest, NoRectangleStepJoinsTheCallersStepOrStartsOne)
{
    const int a = SelectArrow({300, 300}, 400, 200);
    doc.SetArrowParameter(11, "50", TRUE);   // nothing to join yet: a step of its own
    EXPECT_EQ(Arrow(a)->m_iLength, 500);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 1);
    EXPECT_EQ(LastStep(), QString("1 3000003011400"));
    doc.SetFrameRect(0, 0, 0, 100, 100);
    doc.SetArrowParameter(12, "30", TRUE);
    ASSERT_EQ(doc.m_saUndo.GetSize(), 2);
    EXPECT_TRUE(LastStep().endsWith("\t1 3000003012100")) << LastStep().toStdString();
}

TEST_F(ArrowDocTest, ShaftRatioUpdatesTheShapePage)
{
    struct PageHost : RecordingHost {
        int GetActivePageIndex() override { return 2; }
    } pageHost;
    doc.SetHost(&pageHost);
    SelectArrow({300, 300}, 400, 200);
    doc.SetArrowParameter(23, "70", FALSE);
    doc.SetArrowParameter(22, "455", FALSE);
    EXPECT_TRUE(pageHost.Has("SetArrowShapeControl(1065,70,1034,70)"));
    EXPECT_TRUE(pageHost.Has("SetArrowShapeControl(1062,455,1033,45"));
    doc.SetHost(&host);
}

TEST_F(ArrowDocTest, PositionMovesBoxAndTipTogether)
{
    const int a = SelectArrow({300, 300}, 400, 200);
    doc.SetArrowPosition(2, "50");   // tip x to 500
    EXPECT_EQ(Arrow(a)->m_ptAnchor, (POINT{500, 300}));
    EXPECT_EQ(Arrow(a)->m_rcFrame, (RECT{400, 300, 600, 700}));
    EXPECT_EQ(LastStep(), QString("1 3000000302200@300@400@700\t1 3000003002300@300"));

    // "n" and two letters: measured from the arrow's length along its axis.
    doc.SetArrowPosition(3, "nxy50");   // length 400 wanted as 500: moves back by 100
    EXPECT_EQ(Arrow(a)->m_ptAnchor, (POINT{500, 200}));
}

} // namespace

namespace {

// The shape page's angle spin sets the defer flag and calls the setter for every step without
// a commit of its own; the arrow must still end up whole in its frame, box included, and the
// changes after the spin must be stored again.
TEST_F(ArrowDocTest, DeferredAngleSpinStoresTheArrowAndLeavesCommitsWhole)
{
    const int a = SelectArrow({300, 300}, 400, 200);
    const QString before = DumpPage();
    for (const char* v : {"10", "20", "30"}) {
        ++doc.m_nRepeatCount;
        doc.m_bDeferCommit = 1;
        doc.m_nDeferredCommits = 0;
        doc.SetArrowParameter(63, v, FALSE);
    }
    doc.m_nRepeatCount = 0;   // the input pane finishes the pending move
    EXPECT_EQ(doc.m_bDeferCommit, 0);
    EXPECT_EQ(Arrow(a)->m_iAngle, 30);
    POINT c[4];
    doc.GetArrowCorners(a, c, FALSE, FALSE, 0, FALSE);
    EXPECT_EQ(Arrow(a)->m_rcFrame, BoundingRectOfPoints(c, 4));
    const QString spun = DumpPage();

    doc.SetFrameColor(41, RGB(1, 2, 3));   // a later change reaches the frame
    EXPECT_EQ(Arrow(a)->m_crFill, RGB(1, 2, 3));
    doc.Undo();
    EXPECT_EQ(DumpPage(), spun);
    doc.Undo();
    EXPECT_EQ(DumpPage(), before);
}

} // namespace
