#include "paper/PaperTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

TEST(PaperTables, ClassifiesCodesByRangeBeforeDigits)
{
    struct Case { int code, cls; } cases[] = {
        {8, 111}, {9, 111}, {258, 111}, {43, 211}, {69, 211}, {272, 221}, {291, 151},
        {292, 151}, {293, 0}, {1000, 161}, {256, 171}, {257, 311}, {1001, 11}, {1011, 11},
        {400101, 11}, {420101, 11}, {440101, 11}, {410101, 21}, {410302, 21},
        {430101, 0}, {450101, 0},
        {7, 0}, {10000, 0}, {100000, 0},       // below the sheet-code range
        {100001, 11},                          // first sheet code, digit 5 = 0
        {100000005, 31}, {200100260, 41},      // digit 5 of 0 does not make them split sheets
        {300000000, 0}, {-9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPaperClass(c.code), c.cls) << c.code;
}

TEST(PaperTables, PosterTilesCountAtLeastOne)
{
    EXPECT_TRUE(IsPosterCode(410101));
    EXPECT_EQ(GetPosterColumns(410302), 3);
    EXPECT_EQ(GetPosterRows(410302), 2);
    EXPECT_FALSE(IsPosterCode(420101)); // digits 1-4 are 0101, but a card sheet
    EXPECT_FALSE(IsPosterCode(110000000 + 10000));
    // A joined-sheet code with 00 tiles counts one tile, never zero.
    EXPECT_EQ(GetPosterColumns(410000), 1);
    EXPECT_EQ(GetPosterRows(410000), 1);
    EXPECT_EQ(GetPosterColumns(9), 1);
}

TEST(PaperTables, KindListPositionsSwapTheLastThree)
{
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 8, 9};
    for (int p = 0; p < 11; ++p) {
        EXPECT_EQ(PaperKindFromListPosition(p), kinds[p]) << p;
        EXPECT_EQ(ListPositionFromPaperKind(kinds[p]), p) << p;
    }
    EXPECT_EQ(PaperKindFromListPosition(11), -1);
    EXPECT_EQ(PaperKindFromListPosition(-1), -1);
    EXPECT_EQ(ListPositionFromPaperKind(11), -1);
}

TEST(PaperTables, EverySizeEntryMapsBackToItsKindAndIndex)
{
    for (int kind = 0; kind <= 10; ++kind) {
        for (int i = 0; i < GetPaperSizeCount(kind); ++i) {
            const PaperSizeEntry* e = GetPaperSizeEntry(kind, i);
            ASSERT_NE(e, nullptr);
            if (e->nCode == 0)
                continue; // filled by the size and layout dialog
            int k = -2, index = -2;
            FindPaperKindAndSize(e->nCode, 1, e->nWidth, &k, &index);
            EXPECT_EQ(k, kind) << e->nCode;
            EXPECT_EQ(index, i) << e->nCode;
        }
    }
    EXPECT_EQ(GetPaperSizeEntry(0, 6), nullptr);
    EXPECT_EQ(GetPaperSizeEntry(11, 0), nullptr);
    EXPECT_EQ(GetPaperSizeEntry(2, -1), nullptr);
    EXPECT_EQ(GetPaperSizeEntry(0, 1)->nCode, 9);
    EXPECT_STREQ(GetPaperSizeEntry(10, 0)->pszMarginLR, "10");
}

TEST(PaperTables, CodesOutsideTheListsOpenByTheirDigits)
{
    struct Case { int code, orientation, width, kind, index; } cases[] = {
        {256, 2, 4252, 8, 2},        // the turned postal transfer form in landscape
        {256, 2, 2693, 8, 1},
        {256, 1, 2693, 8, 2},
        {293, 1, 2400, 2, 2},
        {430101, 1, 4961, -1, 0},    // digit 5 of 3: no kind
        {7, 1, 0, 3, 0},             // unnamed small code: digit 5 is 0
        {0, 1, 0, 3, 0},             // not the free card entry of kind 4
        {420305, 1, 4961, 4, 0},
        {440101, 1, 4961, 5, 0},
        {410101, 1, 4961, 6, 0},
        {100000005, 1, 1403, 7, 0},
        {200100260, 1, 240, 10, 0},
        {300000000, 1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        int kind = -2, index = -2;
        FindPaperKindAndSize(c.code, c.orientation, c.width, &kind, &index);
        EXPECT_EQ(kind, c.kind) << c.code;
        EXPECT_EQ(index, c.index) << c.code;
    }
}

TEST(PaperTables, PresetCardLayouts)
{
    CardLayout l{};
    ASSERT_TRUE(GetPresetCardLayout(1002, &l));
    EXPECT_EQ(l.nCols, 2);
    EXPECT_EQ(l.nRows, 5);
    EXPECT_EQ(l.nWidth, 2126);
    EXPECT_EQ(l.nBottom, 354);
    ASSERT_TRUE(GetPresetCardLayout(1011, &l));
    EXPECT_EQ(l.nLength, 2598);
    EXPECT_FALSE(GetPresetCardLayout(9, &l));
    EXPECT_EQ(l.nCols, 1);
    EXPECT_EQ(l.nRows, 1);
    EXPECT_EQ(l.nWidth, 0);
}

TEST(PaperTables, FixedScalesAndRollDivisors)
{
    EXPECT_EQ(GetFixedScaleRatio(2), 7070);
    EXPECT_EQ(GetFixedScaleRatio(-7), 5000); // the sign only switches the automatic fit
    EXPECT_EQ(GetFixedScaleRatio(13), 20000);
    EXPECT_EQ(GetFixedScaleRatio(1), 0);
    EXPECT_EQ(GetFixedScaleRatio(14), 0);
    struct Case { int length, divisor; } cases[] = {
        {15000, 5}, {30000, 5}, {30001, 10}, {100000, 20}, {250000, 50}, {250001, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(LongPrintDivisorForLength(c.length), c.divisor) << c.length;
}

// A roll set up in whole millimetres comes back at its own size from the page laid out at
// 1/divisor, for every width and for lengths across each divisor's range; at divisor 30 a
// millimetre is less than a laid-out document unit, and the size comes back within one.
TEST(PaperTables, RollSizeComesBackFromItsLaidOutPage)
{
    struct Range { int divisor, lo, hi; } ranges[] = {{5, 100, 3000}, {10, 3001, 5000}, {20, 5001, 10000},
                                                      {30, 10001, 15000}};
    for (const Range& r : ranges) {
        SCOPED_TRACE("divisor " + std::to_string(r.divisor));
        int worst = 0;
        auto check = [&](int mm) {
            const int back = RollRealLengthMm(RollLaidOutLength(mm, r.divisor), r.divisor);
            worst = std::max(worst, std::abs(back - mm));
            if (r.divisor <= 20) {
                EXPECT_EQ(back, mm);
            }
        };
        for (int mm = 100; mm <= 1118; ++mm)
            check(mm);
        for (int mm = r.lo; mm <= r.hi; ++mm)
            check(mm);
        EXPECT_LE(worst, 1);
    }
    // The setup's own roll, 297 x 1500 mm at 5, and the same laid out by its table entry.
    EXPECT_EQ(RollLaidOutLength(297, 5), 1403);
    EXPECT_EQ(RollRealLengthMm(1403, 5), 297);
    EXPECT_EQ(RollRealLengthMm(7086, 5), 1500);
    // 210 mm at 30 lies out as 165 units, 209.55 mm times 30: the roll is 210 mm wide.
    EXPECT_EQ(RollLaidOutLength(210, 30), 165);
    EXPECT_EQ(RollRealLengthMm(165, 30), 210);
}

TEST(PaperTables, PrinterPaperNumbersByMaker)
{
    const int on = 11111111, off = 11111110;
    struct Case { int dm; const char* printer; int code; } cases[] = {
        {9, "Any", 9}, {100000000, "Any", 100000000},
        {73, "Canon iP", 272}, {127, "Canon iP", 1000}, {69, "Canon iP", 69},
        {264, "EPSON PX", 69}, {272, "EPSON PX", 272}, {73, "EPSON PX", 99999999},
        {272, "Brother MFC", 291}, {82, "Brother MFC", 69},
        {73, "canon lower case", 99999999}, {70, "HP", 99999999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePrinterPaperCode(c.dm, c.printer, on), c.code) << c.dm << " " << c.printer;
    EXPECT_EQ(NormalizePrinterPaperCode(9, "Canon", off), 99999999);
    EXPECT_EQ(GetPrinterPaperName(NormalizePrinterPaperCode(9, "Canon", off)),
              J("プロパティで確認して下さい"));
    EXPECT_EQ(GetPrinterPaperName(43), J("はがき"));
    EXPECT_EQ(GetPrinterPaperName(293), J("プロパティで確認して下さい"));
}

TEST(PaperTables, LabelTapePositionsRoundTrip)
{
    const int sizes[] = {0, 15, 17, 30};
    for (int maker = 1; maker <= 3; ++maker) {
        for (int p = 0; p < sizes[maker]; ++p) {
            const int code = MapLabelTapeIndex(1, p, maker);
            // Brother's user-defined tape has the code 256, the same number as "no entry".
            if (!(maker == 3 && p == 10)) {
                ASSERT_NE(code, kNoTapeEntry) << maker << "/" << p;
            }
            EXPECT_EQ(MapLabelTapeIndex(2, code, maker), p) << maker << "/" << code;
        }
        // Past either end of a maker's list there is no entry.
        EXPECT_EQ(MapLabelTapeIndex(1, sizes[maker], maker), kNoTapeEntry) << maker;
        EXPECT_EQ(MapLabelTapeIndex(1, -1, maker), kNoTapeEntry) << maker;
    }
    EXPECT_EQ(MapLabelTapeIndex(1, 10, 3), 256); // Brother's user-defined tape
    EXPECT_EQ(MapLabelTapeIndex(1, 4, 3), 279);
    EXPECT_EQ(MapLabelTapeIndex(1, 9, 3), 292);
    struct Hole { int code, maker; } holes[] = {
        {263, 1}, {264, 1}, {274 + 100, 1}, {200, 1}, {264, 2}, {276, 2}, {261, 3}, {300, 3}};
    for (const Hole& h : holes)
        EXPECT_EQ(MapLabelTapeIndex(2, h.code, h.maker), kNoTapeEntry) << h.code << "/" << h.maker;
    EXPECT_EQ(MapLabelTapeIndex(2, 274, 2), 0);
    EXPECT_EQ(MapLabelTapeIndex(1, 0, 4), kNoTapeEntry);
    EXPECT_EQ(MapLabelTapeIndex(2, 260, 4), 0);
    EXPECT_EQ(MapLabelTapeIndex(2, 260, 10), kNoTapeEntry);
    EXPECT_EQ(MapLabelTapeIndex(3, 0, 1), kNoTapeEntry);
}

TEST(PaperTables, LabelTapeWidths)
{
    struct Case { int maker, code, width; } cases[] = {
        {1, 257, 35}, {1, 260, 120}, {1, 265, 180}, {1, 273, 240}, {1, 274, 120},
        {2, 254, 40}, {2, 259, 59}, {2, 268, 89}, {2, 277, 240}, {2, 276, 120},
        {3, 256, 181}, {3, 333, 59}, {3, 326, 119}, {3, 292, 655}, {3, 336, 120},
        {7, 260, 180},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLabelTapeWidth(c.maker, c.code), c.width) << c.maker << "/" << c.code;
}

} // namespace
