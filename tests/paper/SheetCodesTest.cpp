// Joined-sheet and label-tape codes as the size and layout dialog edits them.
#include "paper/SheetCodes.h"

#include "paper/PaperTables.h"

#include <gtest/gtest.h>

TEST(SheetCodes, JoinedSheets)
{
    struct Case { int index, across, down, code; } cases[] = {
        {4, 1, 1, 410101}, {4, 2, 3, 410203}, {3, 12, 4, 311204}, {9, 0, 100, 910199},
    };
    for (const Case& c : cases) {
        const int code = JoinedSheetCode(c.index, c.across, c.down);
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(IsPosterCode(code));
        EXPECT_EQ(GetPosterColumns(code), std::clamp(c.across, 1, 99));
        EXPECT_EQ(GetPosterRows(code), std::clamp(c.down, 1, 99));
    }
}

TEST(SheetCodes, PosterStartsOnOneSheetOfTheDocumentsPaper)
{
    // Ｂ４ index 6, ハガキ 20, the user size 9; Letter (1) and a card sheet have no borderless
    // paper and start on Ａ４.
    struct Case { int paper, code; } cases[] = {
        {9, 410101}, {12, 610101}, {43, 2010101}, {257, 910101}, {1, 410101}, {4004020, 410101}, {1000, 3110101},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PosterStartCode(c.paper), c.code) << c.paper;
}

TEST(SheetCodes, OverlapHalvesAndSwitches)
{
    // 2.50 mm on each side of a seam is stored as 500
    int code = SetOverlapHalf(0, 1, 250);
    EXPECT_EQ(code, 5000);
    code = SetOverlapHalf(code, 2, 125);
    EXPECT_EQ(code, 25005000);
    EXPECT_EQ(OverlapHalf(code, 1), 250);
    EXPECT_EQ(OverlapHalf(code, 2), 125);
    code = SetOverlapPrinting(code, true);
    EXPECT_EQ(code, 25005001);
    EXPECT_EQ(SetOverlapAddsUnprintable(code, true), 1025005001);
    EXPECT_EQ(SetOverlapAddsUnprintable(1025005001, false), 25005001);
    EXPECT_EQ(SetOverlapHalf(code, 1, 6000), SetOverlapHalf(code, 1, 4999));   // 49.99 mm at most
    EXPECT_EQ(OverlapHalf(SetOverlapHalf(0, 1, 4999), 1), 4999);
    EXPECT_EQ(SetOverlapPrinting(25005001, false), 25005000);
}

TEST(SheetCodes, LabelTapes)
{
    struct Case { int code, maker, want; } cases[] = {
        {9, 1, 200100260},            // A4 becomes the default tape
        {200100260, 3, 200300259},    // カシオ -> ブラザー: its first tape
        {200100264, 2, 200200261},
        {200300262, 3, 200300262},    // the same maker keeps its tape
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelTapeCodeForMaker(c.code, c.maker), c.want) << c.code << " maker " << c.maker;
    EXPECT_EQ(LabelTapeCodeOf(100000005), kDefaultLabelTapeCode);   // a roll is no tape
    EXPECT_EQ(GetPaperClass(LabelTapeCodeForMaker(9, 2)), 41);
    struct Width { int in, shown; } widths[] = {{35, 35}, {60, 60}, {64, 60}, {65, 70}, {118, 120}};
    for (const Width& w : widths)
        EXPECT_EQ(ShownTapeWidth(w.in), w.shown);
}
