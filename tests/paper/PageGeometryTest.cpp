/*
 * Checks how a document's page settings become sizes for display, and how large numbers are packed
 * for spin controls. The geometry tests fill public fields of a document directly, then read back
 * the page extent, aspect and layout rectangle, so a result depends only on fields set before the
 * call. Extents and rectangles come back in view units, 960 to the inch here, while the aspect
 * call gives document units, 600 to the inch. The later tests cover free functions that split a
 * value into a small part plus a count of ten-thousands and join it again, and pick items from a
 * separated string.
 */
#include "document/DravinelDoc.h"
#include "paper/PaperValues.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

// An A4 portrait document at 96 dpi with the usual 354-unit margins.
struct A4Doc : CDravinelDoc {
    A4Doc()
    {
        // At 600 units to the inch, 4961 x 7016 is 210 x 297 mm and 354 is 15 mm. Margins exist
        // twice, as layout and as range fields; a test that changes one set must know which one
        // the called method reads.
        m_iPaperCode = 9;
        m_iPaperWidth = 4961;
        m_iPaperLength = 7016;
        m_iOrientation = 1;
        m_iLayoutTop = m_iLayoutBottom = m_iLayoutLeft = m_iLayoutRight = 354;
        m_iRangeTop = m_iRangeBottom = m_iRangeLeft = m_iRangeRight = 354;
    }
    // Changes made through this reference are seen by the next geometry call on the same document,
    // which is how the tests set card sizes, sheet options and the temporary range.
    CDravinelViewState& View() { return *GetView(); }
    void Extent(int* w, int* l) { GetPageExtent(w, l); }
};

TEST(PageGeometry, ConvertsUnitsHalfAwayFromZero)
{
    CDravinelViewState v;
    EXPECT_EQ(v.ConvertDocUnits(FALSE, 4961), 7938);   // 7937.6
    EXPECT_EQ(v.ConvertDocUnits(FALSE, -4961), -7938);
    EXPECT_EQ(v.ConvertDocUnits(FALSE, 5), 8);         // 8.0
    EXPECT_EQ(v.ConvertDocUnits(FALSE, -15), -24);
    EXPECT_EQ(v.ConvertDocUnits(TRUE, 8), 5);
    EXPECT_EQ(v.ConvertDocUnits(TRUE, -4), -3);        // -2.5 rounds away from zero
    EXPECT_EQ(v.ConvertDocUnits(0x100, 600), 960);     // only the flag's low byte counts
    // 2000000000 * 1.6 is 3.2e9, beyond an int. The limits are symmetric: the negative end stops
    // at -INT32_MAX, one short of the smallest int.
    EXPECT_EQ(v.ConvertDocUnits(FALSE, 2000000000), INT32_MAX);   // saturates, never wraps
    EXPECT_EQ(v.ConvertDocUnits(FALSE, -2000000000), -INT32_MAX);
    EXPECT_EQ(v.MmToDots(1, 254), 960);                // 25.4 mm is one inch
    EXPECT_EQ(v.MmToDots(1, -127), -480);
    EXPECT_EQ(v.MmToDots(1, 500), 1890);               // 1889.76
    EXPECT_EQ(v.MmToDots(2, 1), 24);                   // 23.6 tenths of a document unit
    EXPECT_EQ(v.MmToDots(2, -1), -24);
}

TEST(PageGeometry, A4At96DpiIs7938By11226ViewUnits)
{
    A4Doc d;
    int w = 0, l = 0;
    d.GetPageExtent(&w, &l);
    EXPECT_EQ(w, 7938);
    EXPECT_EQ(l, 11226);
    // The call returns length divided by width and overwrites w and l with document units, so the
    // view-unit values from GetPageExtent are gone after this line.
    EXPECT_NEAR(d.GetPageAspect(&w, &l), 7016.0 / 4961.0, 1e-12);
    EXPECT_EQ(w, 4961);
    EXPECT_EQ(l, 7016);
    int r, b, left, top;
    // The order is right, bottom, left, top. Passing left first would compile and swap the edges
    // silently.
    d.GetLayoutRect(&r, &b, &left, &top);
    EXPECT_EQ(left, 566);              // 354 / 600 * 960 = 566.4
    EXPECT_EQ(top, 566);
    EXPECT_EQ(r, 7371);                // (4961 - 354) / 600 * 960 = 7371.2
    EXPECT_EQ(b, 10659);               // 6662 -> 10659.2
    int nearM, farM;
    // The span is the rounded page width minus the rounded far margin, 7938 - 566 = 7372. That is
    // one more than the right edge 7371 above, which is rounded once from 4607 document units, so
    // the two must not be compared for equality.
    EXPECT_EQ(d.GetLayoutSpan(1, &nearM, &farM), 7938 - 566);
    EXPECT_EQ(nearM, 566);
    EXPECT_EQ(farM, 566);
}

TEST(PageGeometry, WholePaperUnlessATemporaryRangeIsSet)
{
    A4Doc d;
    d.m_bNoLayoutRange = 1;
    // Differs from the layout margin of 354 so that the 160 expected below (100 * 1.6) proves the
    // range field is the one used.
    d.m_iRangeLeft = 100;
    int r, b, left, top, nearM, farM;
    d.GetLayoutRect(&r, &b, &left, &top);
    EXPECT_EQ(r, 7938);
    EXPECT_EQ(b, 11226);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(d.GetLayoutSpan(2, &nearM, &farM), 11226);
    EXPECT_EQ(nearM, 0);
    d.View().m_iTempRange = 1;
    d.GetLayoutRect(&r, &b, &left, &top);
    EXPECT_EQ(left, 160);
    EXPECT_EQ(r, 7371);
    EXPECT_EQ(d.GetLayoutSpan(1, &nearM, &farM), 7938 - 566);
    EXPECT_EQ(nearM, 160);
}

TEST(PageGeometry, JoinedSheetsMultiplyAndTakeOverlapsOffOnlyWhenOn)
{
    A4Doc d;
    d.m_iPaperCode = 410203; // 2 across, 3 down
    // Hundredths of a millimetre: the digits above the lowest five hold the overlap down, the
    // lowest five the overlap across.
    d.m_iOverlapTotal = 100000 * 500 + 1000; // 5 mm down, 10 mm across
    d.m_iOverlapCode = 0;    // overlap printing off: the total is ignored
    int w, l;
    d.GetPageExtent(&w, &l);
    EXPECT_EQ(w, 15875);     // 9922 units = 15875.2
    EXPECT_EQ(l, 33677);     // 21048 units = 33676.8
    d.m_iOverlapCode = 1;
    d.GetPageExtent(&w, &l);
    // The extent takes the overlap off in view units, after the joined size has been converted.
    EXPECT_EQ(w, 15875 - 378);     // 1 seam * 1000 * 96 / 254 = 377.95
    EXPECT_EQ(l, 33677 - 2 * 189); // 2 seams * 500 * 96 / 254 = 377.95
    int r, b, left, top;
    // The rectangle instead takes overlaps and margin off in document units and converts once at
    // the end. Adding 127, half of 254, makes the integer division round to nearest.
    d.GetLayoutRect(&r, &b, &left, &top);
    // Overlaps in document units: (1000 * 60 + 127) / 254 = 236, (500 * 60 + 127) / 254 = 118.
    EXPECT_EQ(r, 14931);                 // 9922 - 236 - 354 = 9332 -> 14931.2
    EXPECT_EQ(b, 32733);                 // 21048 - 2 * 118 - 354 = 20458 -> 32732.8
    EXPECT_EQ(d.GetPageAspect(&w, &l), 21048.0 / 9922.0);
    EXPECT_EQ(w, 9922);                  // no overlap correction in the aspect
}

TEST(PageGeometry, CardPagesFollowLayerOrientationAndGrid)
{
    A4Doc d;
    d.m_iPaperCode = 420101;
    d.View().m_iCardWidth = 2149;
    d.View().m_iCardLength = 1299;
    // With no margins the rectangle and both spans must equal the full page, as checked at the end
    // of each case.
    d.m_iRangeLeft = d.m_iRangeRight = d.m_iRangeTop = d.m_iRangeBottom = 0;
    struct Case { int orientation, layer, paperW, paperL, w, l; } cases[] = {
        {1, 0, 4961, 7016, 2149, 1299},   // a card's own layer: one card
        {1, 3, 4961, 7016, 2149, 1299},
        {2, 1, 7016, 4961, 1299, 2149},   // landscape: the card crossed
        {1, 2, 4961, 7016, 4961, 7016},   // back layer: the sheet
        {2, 4, 7016, 4961, 7016, 4961},   // back layer in landscape: the sheet as laid out
    };
    for (const Case& c : cases) {
        d.m_iOrientation = c.orientation;
        d.m_iPaperWidth = c.paperW;
        d.m_iPaperLength = c.paperL;
        // The layer is the tens digit of the sheet options.
        d.View().m_iSheetOptions = c.layer * 10;
        int w, l, r, b, left, top, nearM, farM;
        d.GetPageAspect(&w, &l);
        EXPECT_EQ(w, c.w) << c.orientation << "/" << c.layer;
        EXPECT_EQ(l, c.l) << c.orientation << "/" << c.layer;
        d.GetPageExtent(&w, &l);
        EXPECT_EQ(w, d.View().ConvertDocUnits(FALSE, c.w));
        EXPECT_EQ(l, d.View().ConvertDocUnits(FALSE, c.l));
        d.GetLayoutRect(&r, &b, &left, &top);
        EXPECT_EQ(r, w);
        EXPECT_EQ(b, l);
        EXPECT_EQ(d.GetLayoutSpan(1, &nearM, &farM), w);
        EXPECT_EQ(d.GetLayoutSpan(2, &nearM, &farM), l);
    }
}

TEST(PageGeometry, PaperCodesByOrientationAndGrid)
{
    // Sheet 4961 x 7016 (turned: 7016 x 4961), card grid 2 x 5 of 2149 x 1299, digits 1-4 of
    // every code 0203 (2 across, 3 down). Only joined sheets multiply, only card sheets show one card.
    struct Case { int code, orientation, w, l; } cases[] = {
        {9, 1, 4961, 7016}, {9, 2, 7016, 4961},
        {410203, 1, 2 * 4961, 3 * 7016}, {410203, 2, 2 * 7016, 3 * 4961},
        {400203, 1, 2149, 1299}, {420203, 2, 1299, 2149}, {440203, 1, 2149, 1299},
        {1001, 2, 1299, 2149},
        {430203, 1, 4961, 7016},                     // no such sheet kind: the sheet
        {100000203, 1, 4961, 7016},                  // a roll: digit 5 of 0 is no card sheet
        {200100203, 2, 7016, 4961},                  // a label tape
        {110010203, 1, 4961, 7016},                  // digit 5 of 1 above the sheet range
    };
    for (const Case& c : cases) {
        A4Doc d;
        d.m_iPaperCode = c.code;
        d.m_iOrientation = c.orientation;
        // The paper fields hold the sheet as already turned, while the card size stays unturned
        // and is crossed by the document itself.
        if (c.orientation == 2) {
            d.m_iPaperWidth = 7016;
            d.m_iPaperLength = 4961;
        }
        d.View().m_nCardCols = 2;
        d.View().m_nCardRows = 5;
        d.View().m_iCardWidth = 2149;
        d.View().m_iCardLength = 1299;
        int w = 0, l = 0;
        d.GetPageAspect(&w, &l);
        EXPECT_EQ(w, c.w) << c.code << "/" << c.orientation;
        EXPECT_EQ(l, c.l) << c.code << "/" << c.orientation;
        d.GetPageExtent(&w, &l);
        // Joined sheets are multiplied before conversion: 2 * 4961 = 9922 gives 15875, whereas
        // doubling the rounded 7938 would give 15876.
        EXPECT_EQ(w, d.View().ConvertDocUnits(FALSE, c.w)) << c.code << "/" << c.orientation;
        EXPECT_EQ(l, d.View().ConvertDocUnits(FALSE, c.l)) << c.code << "/" << c.orientation;
    }
}

TEST(PageGeometry, CardSheetWithoutCardSizeShowsTheSheet)
{
    A4Doc d;
    // The same code shows a single card in the case table above; here no card size is set, so the
    // sheet is used.
    d.m_iPaperCode = 1001;
    int w = 0, l = 0;
    d.GetPageExtent(&w, &l);
    EXPECT_EQ(w, 7938);
    EXPECT_EQ(l, 11226);
    EXPECT_NEAR(d.GetPageAspect(&w, &l), 7016.0 / 4961.0, 1e-12);
    d.m_iPaperWidth = 0; // no sheet either: an aspect of 0, never a division by zero
    EXPECT_EQ(d.GetPageAspect(&w, &l), 0.0);
}

TEST(PageGeometry, SnapshotCarriesPrintAdjustmentsAndTheRecord)
{
    A4Doc d;
    d.m_iPrintScale = 10000;
    d.m_iPrintAdjustTop = -12;
    d.m_iPrintAdjustLeft = 34;
    d.m_iScalePreset = -1;
    d.View().m_nCardCols = 2;
    d.View().m_nCardRows = 5;
    d.m_iOverlapCode = 1;
    d.m_strPrintSetting = "1041130\tPrinter\tName";
    // Position alone identifies a field, so inserting one shifts all that follow. Each tab in the
    // print record becomes two newlines, and the record comes last.
    EXPECT_EQ(d.FormatPageSetupSnapshot(),
              CString("9@4961@7016@354@354@354@354@10000@-12@34@-1@2@5@0@0@0@0@0@0@1@1@"
                      "1041130\n\nPrinter\n\nName"));
}

TEST(PageGeometry, SingleSheetPostersLoseMarginsWithoutRoom)
{
    ScriptedPrompt prompt;
    A4Doc d;
    d.m_iPaperCode = 410102;           // one column, two rows
    d.m_iLayoutLeft = 2273;
    d.m_iLayoutRight = 2273;           // 4546 = width - 415: still fits
    d.ClearSingleSheetLayoutRange();
    EXPECT_EQ(d.m_iLayoutLeft, 2273);
    EXPECT_TRUE(prompt.Messages().isEmpty());
    // 2273 + 2274 = 4547 is one above the limit of 4546, so both the layout and the range margins
    // of that direction are cleared.
    d.m_iLayoutRight = 2274;
    d.ClearSingleSheetLayoutRange();
    EXPECT_EQ(d.m_iLayoutLeft, 0);
    EXPECT_EQ(d.m_iLayoutRight, 0);
    EXPECT_EQ(d.m_iRangeLeft, 0);
    EXPECT_EQ(d.m_iRangeRight, 0);
    EXPECT_EQ(d.m_iLayoutTop, 354);    // two rows: the vertical margins stay
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("横のレイアウト範囲を解除しました。\n\n横の連結枚数が１"
                                               "になったことで\nレイアウト範囲が不正になるため。"));
    prompt.Clear();
    d.m_iPaperCode = 410101;
    d.m_iLayoutLeft = d.m_iLayoutRight = 3000;
    // 7016 + 354 exceeds the sheet length, and 3000 + 3000 the width limit, so with one column and
    // one row a single message covers both directions.
    d.m_iLayoutTop = 7016;
    d.ClearSingleSheetLayoutRange();
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("横と縦の")));
    EXPECT_EQ(d.m_iLayoutTop, 0);
}

TEST(OverflowValues, SplitKeepsTheSpinPartAndCountsTenThousands)
{
    // Each slot is two decimal digits of the packed number, slot 1 lowest. 35000 leaves 15000 and
    // a count of 2; in slot 2 that adds 200 and keeps slot 1's digit, giving 201. The count has no
    // sign, the part carries it: -25000 becomes -15000 and 1. A value that needs no split resets
    // its slot, so an old 55 turns to 0.
    struct Case { int slot, value, packedIn, part, packedOut; } cases[] = {
        {1, 35000, 0, 15000, 2},
        {1, 20000, 55, 20000, 0},
        {1, -25000, 0, -15000, 1},
        {2, 35000, 1, 15000, 201},
        {1, 5000, 7, 5000, 0},
        {3, 45000, 100000000, 15000, 100000000}, // digit 9 set: the slot is not written
        {2, 1010001, 1, 1010001, 1},             // 100 ten-thousands: refused, no spill
        {5, 35000, 0, 35000, 0},                 // no such slot
    };
    for (const Case& c : cases) {
        int packed = c.packedIn;
        EXPECT_EQ(SplitOverflowValue(c.slot, c.value, &packed), c.part) << c.value;
        EXPECT_EQ(packed, c.packedOut) << c.value;
    }
}

TEST(OverflowValues, JoinAddsTheSlotBack)
{
    int packed = 200;   // slot 2 holds 2
    EXPECT_EQ(JoinOverflowValue(2, "1,500", &packed), CString("21500"));
    packed = 1;
    // The part's sign decides the direction: -500 with a count of 1 gives -500 - 10000. A
    // full-width minus is accepted like the ASCII one.
    EXPECT_EQ(JoinOverflowValue(1, J("－500"), &packed), CString("-10500"));
    EXPECT_EQ(JoinOverflowValue(1, "-500", &packed), CString("-10500"));
    packed = 0;
    EXPECT_EQ(JoinOverflowValue(1, "0", &packed), CString("0"));
    // Round trip through the spin part.
    for (int v : {10000, 10001, 99999, -35001, 250000}) {
        int counts = 0;
        CString part;
        // The split has to run first, since it fills the counts that the join reads.
        part.Format("%d", SplitOverflowValue(3, v, &counts));
        CString back;
        back.Format("%d", v);
        EXPECT_EQ(JoinOverflowValue(3, part, &counts), back) << v;
    }
}

TEST(OverflowValues, SeparatedItemWithIndexCheck)
{
    ScriptedPrompt prompt;
    EXPECT_EQ(GetSeparatedItemChecked(1, "a@b@@d", "@"), CString("b"));
    EXPECT_EQ(GetSeparatedItemChecked(2, "a@b@@d", "@"), CString(""));
    EXPECT_TRUE(prompt.Messages().isEmpty());
    // Indexes start at 0, so 4 is past the last item. The result is the same empty string as for
    // the empty item 2, and only the message tells them apart.
    EXPECT_EQ(GetSeparatedItemChecked(4, "a@b@@d", "@"), CString(""));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("指定した項目の番号が大きすぎます"));
}

} // namespace
