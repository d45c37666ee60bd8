// Frame placement arithmetic: field values and ranges, placement targets, value strings applied
// to a rectangle and the size cap of a shape-keeping image; all at 96 dpi over an A4-like range.
#include "document/DravinelViewState.h"
#include "paper/Placement.h"
#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

namespace {

using namespace placement;

// 960 x 480 view units at (960, 960): 25.4 mm from the left and top, 25.4 mm wide.
Frame PlainFrame()
{
    Frame f;
    f.rc = RECT{960, 960, 1920, 1440};
    f.bounds = f.rc;
    return f;
}

const Range kRange{0, 0, 4800, 6720};

TEST(PlacementFields, ValuesAndRangesByFieldModeAndAngle)
{
    struct Case {
        int what;
        bool whole;
        int relAngle;
        const char* label;
        const char* value;
        int lo, hi;
    } cases[] = {
        {1, false, 0, "左端から", "25．4", 0, 1016},
        {1, true, 0, "左端から", "25．4", -214, 1230},   // may leave the range to the keep-visible margin
        {2, false, 0, "上端から", "25．4", 0, 1651},
        {3, false, 0, "枠の幅", "25.4", 26, 1016},
        {4, false, 0, "枠の高さ", "12.7", 26, 1524},
        {3, true, 0, "枠の幅", "25.4", 26, 2540},         // mode W: twice the range
        {3, false, 900, "枠の幅", "25.4", 26, 1498},      // B - top - layout top margin (100)
        {3, false, 1800, "枠の幅", "25.4", 26, 495},      // right - layout left margin (50)
        {4, false, 2700, "枠の高さ", "12.7", 26, 1003},   // R - left - left margin (50): 3790
        {3, false, 300, "枠の幅", "25.4", 26, 661},       // off a quarter turn: width + extra (1540)
    };
    for (const Case& c : cases) {
        Frame f = PlainFrame();
        f.relAngle = c.relAngle;
        f.extraW = 1540;
        const Field got = GetField(c.what, f, kRange, c.whole, false, 50, 100, 96);
        EXPECT_EQ(got.label, J(c.label)) << c.what << "/" << c.relAngle;
        EXPECT_EQ(got.value, J(c.value)) << c.what << "/" << c.relAngle;
        EXPECT_EQ(got.nMin, c.lo) << c.what << "/" << c.relAngle;
        EXPECT_EQ(got.nMax, c.hi) << c.what << "/" << c.relAngle;
    }
    // Asked with the label "左端から", a quarter-turned frame keeps no margin.
    Frame f = PlainFrame();
    f.relAngle = 900;
    EXPECT_EQ(GetField(3, f, kRange, false, true, 50, 100, 96).nMax, 1524);
    // Drawn extents raise the smallest size and shrink the largest.
    f = PlainFrame();
    f.hx = 96;
    EXPECT_EQ(GetField(3, f, kRange, false, false, 0, 0, 96).nMin, 52);
    EXPECT_EQ(GetField(3, f, kRange, false, false, 0, 0, 96).nMax, 991);
    EXPECT_EQ(Mm10(-48, 96), -13) << "half away from zero, sign kept";
    EXPECT_EQ(Mm10(48, 96), 13);
}

TEST(PlacementTargets, EveryCommandAndTheFractionsOfTheRange)
{
    const Frame f = PlainFrame();
    Field pos;
    pos.nMin = 0;
    pos.nMax = 1016;
    Field top = pos;
    top.nMax = 1524;
    struct Case { int k; const Field* field; int target; } cases[] = {
        {11, &pos, 0},   {12, &pos, 508},  {13, &pos, 1016}, {21, &top, 0},  {22, &top, 826},
        {23, &top, 1524}, {14, &pos, 318}, {15, &pos, 423},  {16, &pos, 635}, {26, &top, 889},
        {31, &pos, 1016}, {32, &pos, 508}, {33, &pos, 339},  {41, &top, 1524}, {42, &top, 762},
        {43, &top, 508},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacementTarget(c.k, *c.field, kRange, f.bounds, 96), c.target) << c.k;

    EXPECT_EQ(CheckPlacementFit(16, 635, f.bounds, kRange, 96), CString());
    const RECT wide{0, 0, 2600, 480};
    EXPECT_EQ(CheckPlacementFit(16, 635, wide, kRange, 96),
              J("指定した位置では幅が収まらないので、実行できません。"));
    const RECT tall{0, 0, 100, 4000};
    EXPECT_EQ(CheckPlacementFit(26, 889, tall, kRange, 96),
              J("指定した位置では長さが収まらないので、実行できません。"));
    EXPECT_EQ(CheckPlacementFit(13, 9999, wide, kRange, 96), CString()) << "only the Shift fractions are checked";
}

TEST(PlacementChanges, ValueStringsMoveAndResizeTheRectangle)
{
    CDravinelViewState view;
    view.m_iScreenDpi = 96;
    struct Case {
        int code;
        const char* value;
        const char* current;
        RECT rc;
        int hx;
        bool keepShape;
        int angle;
        RECT expected;
        const char* prefix;
        const char* refusal;
    } cases[] = {
        {12, "508", "254", {960, 960, 1920, 1440}, 0, false, 0, {1920, 960, 2880, 1440}, "", ""},
        {11, "sa100", "254", {960, 960, 1920, 1440}, 0, false, 0, {378, 960, 1338, 1440}, "sa", ""},
        {1, "0", "－254", {960, 960, 1920, 1440}, 0, false, 0, {1920, 960, 2880, 1440}, "", ""},
        {2, "zz300", "254", {960, 960, 1920, 1440}, 0, false, 0, {960, 1134, 1920, 1614}, "zz", ""},
        {31, "sb1016", "254", {960, 960, 1920, 1440}, 0, false, 0, {960, 960, 4800, 1440}, "sb", ""},
        // the spin step of the width field works on the width
        {53, "300", "254", {960, 960, 1920, 1440}, 0, false, 0, {960, 960, 2094, 1440}, "", ""},
        {54, "300", "254", {960, 960, 1920, 1440}, 0, false, 0, {960, 960, 1920, 1614}, "", ""},
        // half width keeps half the extents off
        {32, "sb508", "254", {960, 960, 1920, 1440}, 100, false, 0, {960, 960, 2830, 1440}, "sb", ""},
        // a size command whose width changes by less than 3 leaves it
        {33, "sb255", "254", {960, 960, 1920, 1440}, 4, false, 0, {960, 960, 1920, 1440}, "sb", ""},
        // an image that keeps its shape follows with its height, and a flat one divides by nothing
        {3, "300", "254", {960, 960, 1920, 1440}, 0, true, 0, {960, 960, 2094, 1527}, "", ""},
        {3, "300", "254", {960, 960, 1920, 960}, 0, true, 0, {960, 960, 2094, 960}, "", ""},
        {4, "300", "254", {960, 960, 960, 1440}, 0, true, 0, {960, 960, 960, 1614}, "", ""},
        // too narrow once the change is made
        {3, "10", "254", {960, 960, 1920, 1440}, 0, false, 0, {960, 960, 1920, 1440}, "",
         "余白を除いた枠の幅が不足するので、実行できません"},
        {4, "10", "127", {960, 960, 1920, 1440}, 0, false, 0, {960, 960, 1920, 1440}, "",
         "余白を除いた枠の長さがが不足するので、実行できません"},
        // turned a quarter: the move runs along the frame's own axis
        {11, "nsa1016", "0", {960, 960, 1920, 1440}, 0, false, 900, {960, 3840, 1920, 4320}, "sa", ""},
        {21, "nsa1016", "0", {960, 960, 1920, 1440}, 0, false, 1800, {960, 4320, 1920, 4800}, "sa", ""},
    };
    for (const Case& c : cases) {
        Change ch;
        ch.nCode = c.code;
        ch.strValue = c.value;
        ch.strCurrent = J(c.current);
        ch.rc = c.rc;
        ch.hx = c.hx;
        ch.bKeepShape = c.keepShape;
        ch.nAngle = c.angle;
        const Result r = ApplyChange(ch, view);
        EXPECT_EQ(r.rc, c.expected) << c.code << " " << c.value << ": " << r.rc.left << "," << r.rc.top
                                    << "," << r.rc.right << "," << r.rc.bottom;
        EXPECT_EQ(r.prefix, CString(c.prefix)) << c.code << " " << c.value;
        EXPECT_EQ(r.refusal, J(c.refusal)) << c.code << " " << c.value;
    }
}

TEST(PlacementChanges, FittingCapOfAShapeKeepingImage)
{
    struct Case {
        int what;
        bool keep;
        int angle;
        POINT P, Q;
        int cap;
    } cases[] = {
        {3, false, 0, {}, {}, 0},
        {3, true, 0, {}, {}, 3048},                          // height maximum x 2
        {4, true, 0, {}, {}, 508},                           // width maximum / 2
        {3, true, 450, {960, 960}, {1920, 960}, 1016},       // a level side: only the x room counts
        {3, true, 450, {960, 960}, {960, 960}, 3048},        // no extent either way: no turn cap
        {3, true, 450, {960, 960}, {1920, 1440}, 1016},
        {3, true, 1350, {2000, 3000}, {1000, 2000}, 508},    // towards the left and top edges
    };
    for (const Case& c : cases) {
        FitCap f;
        f.nWhat = c.what;
        f.bKeepShape = c.keep;
        f.w0 = 960;
        f.h0 = 480;
        f.maxW = 1016;
        f.maxH = 1524;
        f.nAngle = c.angle;
        f.P = c.P;
        f.Q = c.Q;
        EXPECT_EQ(GetFittingMaxSize(f, kRange, 96), c.cap) << c.what << "/" << c.angle;
    }
    FitCap flat;
    flat.bKeepShape = true;
    flat.w0 = 960;
    EXPECT_EQ(GetFittingMaxSize(flat, kRange, 96), 0) << "no height, no shape to keep";
}

} // namespace

namespace {

TEST(SpinOverflow, JoinSpinValueJoinsAndSplitsAgain)
{
    int word = 1;   // slot 1 holds one ten-thousand
    EXPECT_EQ(JoinSpinValue(1, "15,000", &word), CString("25000"));
    EXPECT_EQ(word, 1);
    EXPECT_EQ(JoinSpinValue(1, J("－5000"), &word), CString("-15000"));
    EXPECT_EQ(word, 0) << "-15000 is whole again: the slot is split to 0";
    word = 1;
    EXPECT_EQ(JoinSpinValue(1, "25000", &word), CString("35000"));
    EXPECT_EQ(word, 2);
    // While a step is joined (digit 9 set) the slot stays.
    word = 100000001;
    EXPECT_EQ(JoinSpinValue(1, "19999", &word), CString("29999"));
    EXPECT_EQ(word, 100000001);
}

} // namespace
