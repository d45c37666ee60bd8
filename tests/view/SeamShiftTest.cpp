// The seam shift of text on joined sheets: where the first item reaching the seam sends the
// frame, and how the shift moves the frame rectangle.
#include "view/SeamShift.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct ScanCase {
    const char* name;
    long long seam;
    int edge;
    bool reversed;
    int slack;
    std::vector<std::pair<long long, long long>> items;
    bool decided;
    int shift;
};

TEST(SeamShift, FirstItemReachingTheSeamDecides)
{
    const ScanCase cases[] = {
        {"nothing reaches the seam", 1000, 0, false, 0, {{100, 200}, {300, 999}}, false, 0},
        {"an item ending on the seam is not cut", 1000, 0, false, 0, {{900, 1000}, {1000, 1100}}, true, 0},
        {"seam in the gap before an item", 1000, 0, false, 0, {{900, 990}, {1005, 1090}}, true, 0},
        {"exactly half beyond goes back", 1000, 0, false, 0, {{900, 950}, {960, 1040}}, true, 40},
        {"less than half beyond goes back", 1000, 0, false, 0, {{980, 1010}}, true, 10},
        {"more than half beyond goes forward", 1000, 0, false, 0, {{960, 1050}}, true, -40},
        {"forward past the next sheet's edge", 1000, 30, false, 0, {{960, 1050}}, true, -70},
        {"back before this sheet's edge", 1000, 30, false, 0, {{960, 1030}}, true, 60},
        {"later items change nothing", 1000, 0, false, 0, {{960, 1050}, {1060, 1150}, {1990, 2100}}, true, -40},
        // Lines of vertical text run right to left: forward is towards the origin.
        {"right-to-left forward", 1000, 0, true, 0, {{1100, 1200}, {1010, 1090}, {950, 1005}}, true, 5},
        {"right-to-left back", 1000, 0, true, 0, {{960, 1040}}, true, -40},
        {"right-to-left with edge", 1000, 20, true, 0, {{950, 1005}}, true, 25},
        // Whole drawn units: an item a unit over the seam either way is not cut.
        {"within the slack past the seam", 1000, 0, false, 10, {{900, 1008}, {1008, 1100}}, true, 0},
        // Far beyond the int range of a packed code: positions and shift stay exact.
        {"large page", 3000000000LL, 0, false, 0, {{2999999990LL, 3000000100LL}}, true, -10},
    };
    for (const ScanCase& c : cases) {
        seam::Scan scan;
        scan.nSeam = c.seam;
        scan.nBefore = scan.nAfter = c.edge;
        scan.bReversed = c.reversed;
        scan.nSlack = c.slack;
        for (const auto& item : c.items)
            seam::Report(scan, item.first, item.second);
        EXPECT_EQ(seam::Decide(scan), c.decided) << c.name;
        EXPECT_EQ(scan.nShift, c.shift) << c.name;
        if (!c.decided || c.edge != 0 || c.slack != 0)
            continue;
        // Moved by the shift, no item is cut by the seam any more.
        for (const auto& item : c.items) {
            const long long s = item.first - scan.nShift, e = item.second - scan.nShift;
            EXPECT_FALSE(s < c.seam && e > c.seam) << c.name << ": " << s << ".." << e;
        }
    }
}

// The seam between two sheets from the printer's unprintable lengths and the overlap: where the
// first sheet stops printing and the second starts, and where an item cut by the gap goes.
TEST(SeamShift, FirstSeamFromThePrinterEdgesAndTheOverlap)
{
    struct Case {
        const char* name;
        int sheet, nearEdge, farEdge, overlap;
        long long firstEnd, secondStart;   // where the first sheet stops, the second starts
        std::pair<long long, long long> item;
        int shift;
    } cases[] = {
        {"borderless, no overlap", 1000, 0, 0, 0, 1000, 1000, {980, 1010}, 10},
        {"unequal edges, no overlap: a gap to keep off", 1000, 20, 60, 0, 940, 1020, {930, 990}, 50},
        {"more than half past the seam goes to the next sheet's first printed unit", 1000, 20, 60, 0, 940, 1020,
         {960, 1040}, -60},
        {"overlap of both edges: the sheets meet", 1000, 20, 60, 80, 940, 940, {930, 950}, 10},
        {"overlap of both edges, item on the joint past half", 1000, 20, 60, 80, 940, 940, {935, 950}, -5},
        {"overlap larger than the edges: what the second sheet prints whole stays", 1000, 20, 60, 200, 940, 820,
         {900, 950}, 0},
        {"overlap larger, an item through both edges", 1000, 20, 60, 200, 940, 820, {800, 960}, 20},
    };
    for (const Case& c : cases) {
        seam::Scan scan = seam::FirstSeam(c.sheet, c.nearEdge, c.farEdge, c.overlap);
        EXPECT_EQ(scan.nSeam - scan.nBefore, c.firstEnd) << c.name;
        EXPECT_EQ(scan.nSeam + scan.nAfter, c.secondStart) << c.name;
        seam::Report(scan, c.item.first, c.item.second);
        EXPECT_TRUE(seam::Decide(scan)) << c.name;
        EXPECT_EQ(scan.nShift, c.shift) << c.name;
        // Moved, one sheet prints the item whole.
        const long long s = c.item.first - scan.nShift, e = c.item.second - scan.nShift;
        EXPECT_TRUE(e <= c.firstEnd || s >= c.secondStart) << c.name << ": " << s << ".." << e;
    }
    // Lines of vertical text run towards the origin: the second sheet (on the left) comes
    // first, so its edge is the one the item must clear first.
    seam::Scan rtl = seam::FirstSeam(1000, 20, 60, 0);
    rtl.bReversed = true;
    seam::Report(rtl, 1100, 1200);   // printed whole by the right-hand sheet
    seam::Report(rtl, 960, 1015);    // mostly right of the seam (980): back to start at 1020
    EXPECT_TRUE(seam::Decide(rtl));
    EXPECT_EQ(rtl.nShift, -60);

    // Gaps narrower than the unprinted band: no shift can keep every item off it, so the items
    // keep off the seam halfway (980), and once moved the command leaves them.
    seam::Scan close = seam::FirstSeam(1000, 20, 60, 0);
    for (auto item : {std::pair<long long, long long>{880, 960}, {960, 1010}, {1010, 1060}})
        seam::Report(close, item.first, item.second);
    EXPECT_TRUE(seam::Decide(close));
    EXPECT_EQ(close.nShift, -20);
    seam::Scan again = seam::FirstSeam(1000, 20, 60, 0);
    for (auto item : {std::pair<long long, long long>{900, 980}, {980, 1030}, {1030, 1080}})
        seam::Report(again, item.first, item.second);
    EXPECT_FALSE(seam::Decide(again) && again.nShift != 0);

    // Line cells that reach into the next line's count as abutting, not as cut by the seam.
    seam::Scan cells;
    cells.nSeam = 1000;
    for (auto item : {std::pair<long long, long long>{480, 1040}, {950, 1500}})
        seam::Report(cells, item.first, item.second);
    EXPECT_TRUE(seam::Decide(cells));
    EXPECT_EQ(cells.nShift, 40);   // the first line ends on the seam, the second starts there
}

TEST(SeamShift, RectangleMovesAlongOrAcrossTheWritingDirection)
{
    const RECT rc{1000, 2000, 3000, 2500};
    struct Case {
        int mode;
        bool vertical;
        int shift;
        RECT out;
    } cases[] = {
        {1, false, 40, {960, 2000, 2960, 2500}},    // by character, horizontal: along x
        {1, false, -40, {1040, 2000, 3040, 2500}},  // negative moves forward
        {1, true, 40, {1000, 1960, 3000, 2460}},    // by character, vertical: along y
        {2, false, -70, {1000, 2070, 3000, 2570}},  // by line, horizontal: across, y
        {2, true, 25, {975, 2000, 2975, 2500}},     // by line, vertical: across, x
    };
    for (const Case& c : cases)
        EXPECT_EQ(seam::MoveRect(rc, c.mode, c.vertical, c.shift), c.out) << c.mode << c.vertical << c.shift;
}

TEST(SeamShift, PageBounds)
{
    EXPECT_TRUE(seam::FitsPage(RECT{0, 0, 15876, 33677}, 15876, 33677));
    EXPECT_FALSE(seam::FitsPage(RECT{-1, 0, 100, 100}, 15876, 33677));
    EXPECT_FALSE(seam::FitsPage(RECT{0, -1, 100, 100}, 15876, 33677));
    EXPECT_FALSE(seam::FitsPage(RECT{0, 0, 15877, 100}, 15876, 33677));
    EXPECT_FALSE(seam::FitsPage(RECT{0, 0, 100, 33678}, 15876, 33677));
}

} // namespace
