// The arithmetic of the arrangement commands as tables: the aligned coordinate of every kind,
// for frames and arrow boxes, with odd and negative sums; mirrors of places and angles; the
// ratio scaling of thicknesses, distances and margins; the even-spacing gap.
#include "view/Arrangement.h"

#include <gtest/gtest.h>

using namespace arrange;

namespace {

TEST(Arrangement, AlignedCoordFollowsTheTableForEveryKind)
{
    const RECT R{100, 200, 401, 500};   // odd sums: 501 across, 700 down
    const RECT O{-30, -40, 20, 60};
    struct Case {
        int pass, kind;
        bool chained, arrow;
        int w, h;
        int want, axis;
    };
    static const Case cases[] = {
        {1, 1, false, false, 50, 100, 100, 1},
        {1, 2, false, false, 50, 100, 225, 1},        // (100 + 401 - 50) / 2 = 225.5 -> 225
        {1, 3, false, false, 50, 100, 351, 1},
        {1, 3, true, false, 50, 100, 401, 1},         // beside the reference when chained
        {2, 3, true, false, 50, 100, 351, 1},         // the secondary pass is not beside
        {1, 4, false, false, 50, 100, 200, 2},
        {1, 5, false, false, 50, 101, 299, 2},        // (700 - 101) / 2 = 299.5 -> 299
        {1, 6, false, false, 50, 100, 400, 2},
        {1, 6, true, false, 50, 100, 500, 2},
        {1, 7, false, false, 50, 100, 0, 2},
        {1, 0, false, false, 50, 100, 0, 1},
        {3, 3, false, false, 50, 100, 100, 1},        // the mirror takes the near edge
        {3, 6, false, false, 50, 100, 200, 2},
        // arrow boxes: a step from their own box
        {1, 1, false, true, 50, 100, 130, 1},
        {1, 2, false, true, 51, 100, 250 - 25 + 30, 1},   // 501 / 2 = 250, 51 / 2 = 25
        {1, 3, false, true, 50, 100, 401 + 30 - 50, 1},
        {1, 3, true, true, 50, 100, 401 + 30, 1},
        {1, 5, false, true, 50, 101, 350 - 50 + 40, 2},
        {2, 6, true, true, 50, 100, 500 + 40 - 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pass " << c.pass << " kind " << c.kind << (c.arrow ? " arrow" : ""));
        int axis = 0;
        EXPECT_EQ(AlignedCoord(c.pass, c.kind, c.chained, c.arrow, R, O, c.w, c.h, &axis), c.want);
        EXPECT_EQ(axis, c.axis);
    }
}

TEST(Arrangement, CentringOfNegativeSumsTruncatesTowardsZero)
{
    // (-301 + 0 - 0) / 2 = -150.5 -> -150, never -151
    EXPECT_EQ(AlignedCoord(1, 2, false, false, RECT{-301, -7, 0, 0}, RECT{}, 0, 0, nullptr), -150);
    EXPECT_EQ(AlignedCoord(1, 5, false, false, RECT{-301, -7, 0, 0}, RECT{}, 0, 0, nullptr), -3);
    // An arrow's half width and the centre truncate each on their own: -151 / 2 - 3 / 2 = -75 - 1
    EXPECT_EQ(AlignedCoord(1, 2, false, true, RECT{-301, 0, 150, 0}, RECT{}, 3, 0, nullptr), -76);
}

TEST(Arrangement, MirrorsGiveTheFrameBackWhenAppliedTwice)
{
    struct Case {
        int nearEdge, farEdge, c, s, want;
    };
    static const Case cases[] = {
        {0, 4961, 1000, 500, 3461},
        {120, 4841, 1000, 0, 3961},
        {0, 4961, -200, 300, 4861},     // a frame hanging out on the left
        {-100, 100, 30, 40, -70},
    };
    for (const Case& c : cases) {
        const int m = MirrorCoord(c.nearEdge, c.farEdge, c.c, c.s);
        EXPECT_EQ(m, c.want);
        EXPECT_EQ(MirrorCoord(c.nearEdge, c.farEdge, m, c.s), c.c);
    }
}

TEST(Arrangement, MirroredAnglesStayInOneTurn)
{
    struct Case {
        int axis, angle, want;
    };
    static const Case cases[] = {
        {1010, 300, 3300}, {1010, 0, 0},      {1010, -300, 300},   {1040, 300, 1500},
        {1040, 2700, 2700}, {1140, 300, 2100}, {1140, 2000, 200},  {1140, -1800, 0},
        {9999, 450, 450},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MirrorAngle(c.axis, c.angle), c.want) << c.axis << " " << c.angle;
    EXPECT_EQ(TextAngle(3300), -300);
    EXPECT_EQ(TextAngle(1800), 1800);
    EXPECT_EQ(TextAngle(1801), -1799);
    EXPECT_EQ(TextAngle(-300), -300);
    EXPECT_EQ(TextAngle(3600), 0);
}

TEST(Arrangement, SplitBlocksTurnRoundWithinTheirGrid)
{
    // Two digits each from the units digit: first column, first row, last column, last row.
    struct Case { int code, cols, rows, want; } cases[] = {
        {1010101, 3, 2, 2030203},     // the upper left cell → the lower right one
        {2020101, 3, 2, 2030102},     // columns 1..2 of rows 1..2 → columns 2..3
        {3020101, 3, 3, 3030102},     // rows 1..3 stay all rows; columns 1..2 → 2..3
        {2010101, 4, 2, 2040104},     // column 1 of both rows → column 4
        {2040101, 4, 2, 2040101},     // the whole grid is its own mirror
        {99990000, 3, 2, 99990000},   // the empty block
        {0, 3, 2, 0},                 // no range, and a frame's range, stay
        {17, 3, 2, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MirrorSplitBlock(c.code, c.cols, c.rows), c.want) << c.code;
    // Twice is the block again.
    EXPECT_EQ(MirrorSplitBlock(MirrorSplitBlock(2030102, 5, 4), 5, 4), 2030102);
}

TEST(Arrangement, RatioScalingRoundsAndHoldsEachFieldToItsDigits)
{
    // thickness: max(1, round), at most 999
    EXPECT_EQ(ScaleThickness(3, 5000), 2);      // 1.5 -> 2, half away from zero
    EXPECT_EQ(ScaleThickness(1, 4000), 1);      // 0.4 -> 0 -> 1
    EXPECT_EQ(ScaleThickness(600, 20000), 999);
    EXPECT_EQ(ScaleDistance(5, 5000, 999), 3);
    EXPECT_EQ(ScaleDistance(700, 20000, 999), 999);
    EXPECT_EQ(ScaleDistance(0, 20000, 999), 0);
    // a code keeps its other digits; the second value goes back into digits 4-6 of the same code
    EXPECT_EQ(ScaleDecorationCode(1012003, 20000, true), 1024006);
    EXPECT_EQ(ScaleDecorationCode(1012003, 20000, false), 1012006);
    EXPECT_EQ(ScaleDecorationCode(1600700, 20000, true), 1999999);
    // margins: four groups of five digits, each held to 99999
    EXPECT_EQ(ScaleMargins("00010000030010060000", 15000), CString("00015000050015090000"));
    EXPECT_EQ(ScaleMargins("70000000000000000001", 20000), CString("99999000000000000002"));
    EXPECT_EQ(MulDivRound64(-3, 5000, 10000), -2);   // -1.5 -> -2
    EXPECT_EQ(MulDivRound64(-1, 4000, 10000), 0);
}

TEST(Arrangement, EvenGapSharesTheRoomAndNeverDividesByZero)
{
    // a reference 100 wide at 0, targets 100 and 150 wide, the farthest edge at 600
    EXPECT_EQ(EvenGap(0, 600, 350, 2), 125);
    EXPECT_EQ(EvenGap(0, 601, 350, 2), 126);    // 125.5 rounds away from zero
    EXPECT_EQ(EvenGap(0, 300, 351, 2), -26);    // overlapping frames: a negative gap
    EXPECT_EQ(EvenGap(0, 600, 350, 0), 0);
}

TEST(Arrangement, OpCodesSplitIntoTheirDigits)
{
    const OpDigits d = SplitOpCode(5430);
    EXPECT_EQ(d.size, 0);
    EXPECT_EQ(d.primary, 3);
    EXPECT_EQ(d.secondary, 4);
    EXPECT_EQ(d.variant, 5);
    const OpDigits m = SplitOpCode(1140);
    EXPECT_EQ(m.primary, 4);
    EXPECT_EQ(m.secondary, 1);
    EXPECT_EQ(m.variant, 1);
}

} // namespace
