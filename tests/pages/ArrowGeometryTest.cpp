// The arrow box's placement limits: at a limit the arrow's outline reaches the range's edge and
// stays inside it; the length and width floors and the head's cap on the width.
#include "pages/ArrowGeometry.h"

#include "document/ArrowShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using arrowgeometry::Arrow;
using arrowgeometry::Compute;
using arrowgeometry::Range;

RECT Box(const Arrow& a)
{
    POINT p[7];
    CalcArrowPolygon(p, a.head.x, a.head.y, a.length, a.width, a.shaftPct, a.angle, a.headAngle, a.barbAngle);
    RECT b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const POINT& q : p) {
        b.left = std::min(b.left, q.x);
        b.top = std::min(b.top, q.y);
        b.right = std::max(b.right, q.x);
        b.bottom = std::max(b.bottom, q.y);
    }
    return b;
}

Arrow Sample(int nAngle)
{
    Arrow a;
    a.head = POINT{5000, 6000};
    a.length = 2000;
    a.width = 1000;
    a.shaftPct = 35;
    a.angle = nAngle;
    a.headAngle = 600;
    a.barbAngle = 700;
    return a;
}

const Range kRange{200, 300, 10000, 14000};

TEST(ArrowGeometry, HeadPositionLimitsPutTheOutlineOnTheRangeEdges)
{
    for (int angle : {0, 900, 1800, 2700, 450, 1350, 2250, 3150}) {
        SCOPED_TRACE(angle);
        Arrow a = Sample(angle);
        const auto x = Compute(a, kRange, 2, false, false, 0);
        const auto y = Compute(a, kRange, 3, false, false, 0);
        EXPECT_EQ(x.box.left, Box(a).left);
        a.head.x = x.min;
        EXPECT_EQ(Box(a).left, kRange.left);
        a.head.x = x.max;
        EXPECT_EQ(Box(a).right, kRange.right);
        a = Sample(angle);
        a.head.y = y.min;
        EXPECT_EQ(Box(a).top, kRange.top);
        a.head.y = y.max;
        EXPECT_EQ(Box(a).bottom, kRange.bottom);
    }
}

TEST(ArrowGeometry, LongestArrowReachesTheEdgeItsBodyPointsTo)
{
    // Stored angle → the side the body grows to. Pointing up (display 0) the body runs down.
    struct Case { int angle; int RECT::*edge; int Range::*limit; } quarter[] = {
        {0, &RECT::bottom, &Range::bottom}, {2700, &RECT::left, &Range::left},
        {1800, &RECT::top, &Range::top},    {900, &RECT::right, &Range::right},
    };
    for (const Case& c : quarter) {
        SCOPED_TRACE(c.angle);
        Arrow a = Sample(c.angle);
        const auto len = Compute(a, kRange, 11, false, false, 0);
        a.length = len.max;
        EXPECT_NEAR(Box(a).*c.edge, kRange.*c.limit, 2);
    }
    // Off the quarter turns the longest arrow still fits.
    for (int angle : {300, 1200, 2100, 3300}) {
        SCOPED_TRACE(angle);
        Arrow a = Sample(angle);
        const auto len = Compute(a, kRange, 11, false, false, 0);
        EXPECT_GT(len.max, a.length);
        a.length = len.max;
        const RECT b = Box(a);
        EXPECT_GE(b.left, kRange.left - 2);
        EXPECT_GE(b.top, kRange.top - 2);
        EXPECT_LE(b.right, kRange.right + 2);
        EXPECT_LE(b.bottom, kRange.bottom + 2);
    }
}

TEST(ArrowGeometry, FloorsAndTheHeadCap)
{
    struct Case { int width, length, head, nMode; int wantMinLength, wantMaxWidthCap; } cases[] = {
        {200, 2000, 900, 0, 100, 4000},     // 100 / tan 45° is 100, not above it
        {1000, 2000, 600, 0, 866, 2309},    // 500 / tan 30°; 2 × 2000 × tan 30°
        {1000, 2000, 600, 1, 100, -1},      // other modes: floor 100, no head cap
    };
    for (const Case& c : cases) {
        Arrow a = Sample(0);
        a.head = POINT{5000, 300};
        a.width = c.width;
        a.length = c.length;
        a.headAngle = c.head;
        const auto len = Compute(a, Range{0, 0, 100000, 100000}, 11, false, false, c.nMode);
        EXPECT_EQ(len.min, c.wantMinLength);
        const auto wid = Compute(a, Range{0, 0, 100000, 100000}, 12, false, false, c.nMode);
        EXPECT_EQ(wid.min, 100);
        if (c.wantMaxWidthCap > 0)
            EXPECT_EQ(wid.max, c.wantMaxWidthCap);
        else
            EXPECT_GT(wid.max, 2309);
    }
    // Free mode: the length may go to twice the range's far edge.
    const auto free = Compute(Sample(0), kRange, 11, true, false, 0);
    EXPECT_EQ(free.max, 2 * kRange.right);
    const auto freeSide = Compute(Sample(900), kRange, 11, true, false, 0);
    EXPECT_EQ(freeSide.max, 2 * kRange.bottom);
}

} // namespace
