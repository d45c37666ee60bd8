// The angle dial's mapping between a point on the dial and the display angle, per frame kind,
// and the value that is stored for it.
#include "pages/AngleDialMath.h"

#include <gtest/gtest.h>

namespace {

using angledial::AngleFromPoint;

TEST(AngleDialMath, PointToAngleByKind)
{
    struct Case { int kind; int dx, dy; int stored; int want; } cases[] = {
        // text: the right half 0..180, the left half negative
        {1, 0, -50, 0, 0},     {1, 50, 0, 0, 900},     {1, 0, 50, 0, -1800},   {1, -50, 0, 0, -900},
        {1, 50, -50, 0, 450},  {1, -50, -50, 0, -450}, {1, 1, -100, 0, 10},    {1, -1, -100, 0, -10},
        // image: as text, but an image turned past 180 keeps the left half at 180..359
        {2, -50, 0, 0, -900},  {2, -50, 0, -2700, 2700}, {2, -50, 50, -2700, 2250},
        {2, 0, -50, -2700, 0}, {2, 50, 50, -2700, 1350},
        // arrow boxes: clockwise 0..359
        {3, 0, -50, 0, 0},     {3, 50, 0, 0, 900},     {3, 0, 50, 0, 1800},    {3, -50, 0, 0, 2700},
        {3, -50, -50, 0, 3150}, {3, -1, -100, 0, 3590},
    };
    for (const Case& c : cases) {
        int angle = -99999;
        ASSERT_TRUE(AngleFromPoint(c.kind, c.dx, c.dy, c.stored, &angle));
        EXPECT_EQ(angle, c.want) << "kind " << c.kind << " at (" << c.dx << ", " << c.dy << ")";
    }
}

TEST(AngleDialMath, WholeDegreesAndTheCentreChangesNothing)
{
    for (int kind = 1; kind <= 3; ++kind) {
        int angle = 12345;
        EXPECT_FALSE(AngleFromPoint(kind, 0, 0, 0, &angle));
        EXPECT_EQ(angle, 12345);
        for (int dx = -60; dx <= 60; dx += 7)
            for (int dy = -60; dy <= 60; dy += 11) {
                if (!AngleFromPoint(kind, dx, dy, 0, &angle))
                    continue;
                EXPECT_EQ(angle % 10, 0) << dx << "," << dy;
                if (kind == 3) {
                    EXPECT_GE(angle, 0);
                    EXPECT_LT(angle, 3600);
                } else {
                    EXPECT_GE(angle, -1800);
                    EXPECT_LE(angle, 1800);
                }
            }
    }
}

TEST(AngleDialMath, StoredValueAndPointerTip)
{
    EXPECT_EQ(angledial::StoredFromDisplay(3, 0), 0) << "an arrow turned to 0 stores 0, not 3600";
    EXPECT_EQ(angledial::StoredFromDisplay(3, 900), 2700);
    EXPECT_EQ(angledial::StoredFromDisplay(3, 2700), 900);
    EXPECT_EQ(angledial::StoredFromDisplay(1, 900), -900);
    EXPECT_EQ(angledial::StoredFromDisplay(2, -450), 450);
    // 96 dpi: centre 70, radius 65, the tip 45 from the centre.
    const angledial::Geometry g = angledial::GeometryAt(96);
    EXPECT_EQ(g.c, 70);
    EXPECT_EQ(g.r, 65);
    const POINT up = angledial::TipPoint(0, 96), right = angledial::TipPoint(900, 96);
    EXPECT_EQ(up.x, 70);
    EXPECT_EQ(up.y, 25);
    EXPECT_EQ(right.x, 115);
    EXPECT_EQ(right.y, 70);
    // A point on the tip's ray gives back the tip's angle.
    for (int a : {0, 300, 900, 1450, 2700, 3300}) {
        const POINT t = angledial::TipPoint(a, 96);
        int back = 0;
        ASSERT_TRUE(AngleFromPoint(3, t.x - 70, t.y - 70, 0, &back));
        EXPECT_NEAR(back, a, 20) << a;
    }
}

} // namespace
