/*
 * Pins how the document's number, text and rectangle helpers round, pad and refuse input, mainly
 * through tables of inputs and exact expected results. Many cases call free functions directly;
 * the ratio scaling, the swaps and the millimetre conversion go through a document or a view state
 * made for the test. The helpers differ on purpose in rounding: some round halves away from zero,
 * one truncates after adding five, and decimal texts are cut. A change to one rule therefore shows
 * up here even when the others still hold.
 */
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "platform/core/InvalidArgument.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Lets an expected rectangle be written inline. The sides are passed on as given, so a bottom
// above the top can be expected too.
RECT Rect(int l, int t, int r, int b)
{
    RECT rc;
    rc.SetRect(l, t, r, b);
    return rc;
}

TEST(MulDivRound, RoundsTheExactQuotientHalfAwayFromZero)
{
    // The fraction decides by its size alone, whichever operand is negative: 7 * 10 / 4 is 17.5
    // and gives 18, -7 gives -18, while 1 / 3 falls to 0 on both sides.
    struct Case { int value, mul, div, expected; } cases[] = {
        {3, 1, 2, 2},   {-3, 1, 2, -2},  {1, 1, 3, 0},   {-1, 1, 3, 0},
        {49, 15, 6, 123},   // 122.5 exactly: dividing first in floating point loses the half
        {-49, 15, 6, -123},
        {2, -1, 1, -2},     // the sign comes from the quotient, not from nValue
        {3, 1, -2, -2}, {-3, -1, 2, 2}, {-3, 1, -2, 2},
        {5, 5000, 10000, 3}, {-5, 5000, 10000, -3}, {7, 10, 4, 18}, {-7, 10, 4, -18},
        {100000, 100000, 100000, 100000}, // the product needs 64 bits
        {0, 7, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDivRound(c.value, c.mul, c.div), c.expected)
            << c.value << " * " << c.mul << " / " << c.div;
}

TEST(MulDivRound, DivisionByZeroIsRefusedAndHugeResultsSaturate)
{
    EXPECT_THROW(MulDivRound(5, 3, 0), InvalidArgument);
    // Four times INT_MAX does not fit an int; the result stops at the nearest end of the range
    // instead of wrapping to the other sign.
    EXPECT_EQ(MulDivRound(INT_MAX, 4, 1), INT_MAX);
    EXPECT_EQ(MulDivRound(INT_MIN, 4, 1), INT_MIN);
}

TEST(MulDivRound, PointsAndRectanglesRoundEachCoordinate)
{
    const POINT pt = MulDivPoint(-3, 3, 1, 2);
    EXPECT_EQ(pt.x, -2);
    EXPECT_EQ(pt.y, 2);
    // -3 * 15 / 6 is -7.5 and gives -8. The bottom comes out above the top and is left so: the
    // sides are scaled one by one and not put in order.
    EXPECT_EQ(MulDivRect(-3, 3, 49, -49, 15, 6), Rect(-8, 8, 123, -123));
}

TEST(DocumentNumericMembers, ScaleRectRatioAndSwaps)
{
    CDravinelDoc doc;
    // The last argument is a ratio in ten-thousandths, so 5000 halves: 0.5 becomes 1, -0.5 becomes
    // -1 and 1.5 becomes 2. 10000 leaves the rectangle as it is.
    EXPECT_EQ(doc.ScaleRectRatio(1, -1, 3, 10000, 5000), Rect(1, -1, 2, 5000));
    EXPECT_EQ(doc.ScaleRectRatio(100, 200, 300, 400, 10000), Rect(100, 200, 300, 400));
    int a = 4961, b = 7016;
    doc.SwapInt(&a, &b);
    EXPECT_EQ(a, 7016);
    EXPECT_EQ(b, 4961);
    double x = 1.5, y = -2.25;
    doc.SwapDouble(&x, &y);
    EXPECT_EQ(x, -2.25);
    EXPECT_EQ(y, 1.5);
}

TEST(ScaleRectTen, UpMultipliesDownTruncatesAfterAddingFive)
{
    EXPECT_EQ(ScaleRectTen(1, -2, 30, 0, TRUE), Rect(10, -20, 300, 0));
    // -7 gives 0 and -15 gives -1: stored coordinates rely on this truncation.
    EXPECT_EQ(ScaleRectTen(-7, -15, 14, 15, FALSE), Rect(0, -1, 1, 2));
    // Adding five first gives -11, -20, -21 and 9; dividing by ten toward zero then gives -1, -2,
    // -2 and 0. Rounding half away from zero would give -2, -3, -3 and 0.
    EXPECT_EQ(ScaleRectTen(-16, -25, -26, 4, FALSE), Rect(-1, -2, -2, 0));
}

TEST(PointLists, BoundingRectangleIsNotWidened)
{
    const POINT pts[3] = {{5, -2}, {-3, 7}, {4, 1}};
    // Right and bottom are the largest coordinates themselves, not one past them, so a single
    // point gives a rectangle of no width and no height.
    EXPECT_EQ(BoundingRectOfPoints(pts, 3), Rect(-3, -2, 5, 7));
    EXPECT_EQ(BoundingRectOfPoints(pts, 1), Rect(5, -2, 5, -2));
    EXPECT_THROW(BoundingRectOfPoints(pts, 0), InvalidArgument);
    EXPECT_THROW(BoundingRectOfPoints(nullptr, 2), InvalidArgument);
}

TEST(PointLists, SortBreaksThePairsUp)
{
    POINT pts[4] = {{5, 1}, {-3, 9}, {4, -2}, {0, 3}};
    // The x values and the y values are sorted separately. The result (-3, -2) takes its x from
    // the second point and its y from the third, so callers cannot expect their points back.
    SortPointCoords(pts, 4);
    const POINT expected[4] = {{-3, -2}, {0, 1}, {4, 3}, {5, 9}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pts[i], expected[i]) << i;
}

TEST(DecimalTexts, ToScaledTextCutsAndPads)
{
    // Surplus decimals are dropped without rounding, so 4.9 at no decimals is 4. Missing ones are
    // filled with ASCII zeros even after full-width digits, which stay as they are; only the sign
    // and the point are recognised in both widths.
    struct Case { int decimals; const char* in; const char* out; } cases[] = {
        {1, "12.3", "123"}, {1, "12．3", "123"}, {1, "-1.5", "-15"}, {1, "－1.5", "-15"},
        {1, ".5", "5"},     {1, "", "0"},        {1, "7", "70"},     {1, "12.34", "123"},
        {2, "1.5", "150"},  {2, "３", "３00"},    {0, "4.9", "4"},   {2, "－．０５", "-０５"},
    };
    for (const Case& c : cases) {
        CString text = J(c.in);
        DecimalToScaledText(c.decimals, &text);
        EXPECT_EQ(text, J(c.out)) << c.in << " at " << c.decimals;
    }
}

TEST(DecimalTexts, ScaledToDisplayText)
{
    // The digits are filled from the left until one stands before the point: 5 at two decimals
    // becomes 0．05. A text that already has a point is not scaled again; its point is only made
    // full-width.
    struct Case { int decimals; const char* in; const char* out; } cases[] = {
        {1, "123", "12．3"}, {2, "123", "1．23"}, {1, "5", "0．5"},   {2, "5", "0．05"},
        {1, "-5", "－0．5"}, {1, "", "0．0"},      {2, "", "0．00"},  {1, "0", "0．0"},
        {2, "0", "0．00"},  {2, "12", "0．12"},  {1, "-105", "－10．5"}, {1, "12", "1．2"},
        {1, "1.2", "1．2"}, {1, "1．2", "1．2"},  {2, "－5", "－0．05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledToDecimalText(c.decimals, J(c.in)), J(c.out)) << c.in << " at " << c.decimals;
}

TEST(DecimalTexts, TenthsKeepTheSignOfTheWholeValue)
{
    // -5 / 10 is 0 in whole numbers and would lose the minus, so the sign has to come from the
    // value before it is split. The minus stays ASCII here, unlike in ScaledToDecimalText.
    EXPECT_EQ(FormatTenths(-5), J("-0．5"));
    EXPECT_EQ(FormatTenths(123), J("12．3"));
    EXPECT_EQ(FormatTenths(-123), J("-12．3"));
    EXPECT_EQ(FormatTenthsAscii(123), CString("12.3"));
    EXPECT_EQ(FormatTenthsAscii(-7), CString("-0.7"));
    EXPECT_EQ(FormatTenthsAscii(0), CString("0.0"));
    // INT_MIN has no positive counterpart in an int, so the sign cannot simply be dropped by
    // negating the value.
    EXPECT_EQ(FormatTenthsAscii(INT_MIN), CString("-214748364.8"));
}

TEST(DecimalTexts, LimitMessages)
{
    const CString maxMsg = J("すでに最大値になっています。");
    const CString minMsg = J("すでに最小値になっています。");
    // The limits 1 and 100 are in tenths, thus 0.1 and 10.0. Reaching a limit counts as much as
    // passing it: 10.0 is 100 tenths and already gets the maximum message.
    struct Case { const char* value; const CString& expected; } cases[] = {
        {"10.0", maxMsg}, {"12．5", maxMsg}, {"0.1", minMsg}, {"0", minMsg}, {"-3", minMsg},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLimitMessage(1, 100, "5.0", J(c.value)), c.expected) << c.value;
    EXPECT_EQ(GetLimitMessage(1, 100, "100", "5.0"), CString()); // only the new value counts
}

TEST(AtFields, GetAndSetKeepEmptyFields)
{
    // Fields count from 0 and an empty one keeps its place. An index past the last field throws,
    // and setting does not extend the list.
    EXPECT_EQ(SetAtField("a@@c", 1, "b"), CString("a@b@c"));
    EXPECT_EQ(SetAtField("a@@c", 2, ""), CString("a@@"));
    EXPECT_EQ(GetAtField("a@@c", 1), CString());
    EXPECT_EQ(GetAtField("a@@c", 2), CString("c"));
    EXPECT_EQ(GetAtField("x@", 1), CString());
    EXPECT_THROW(GetAtField("", 0), InvalidArgument);
    EXPECT_THROW(GetAtField("a@b", 2), InvalidArgument);
    EXPECT_THROW(GetAtField("a@b", -1), InvalidArgument);
    EXPECT_THROW(SetAtField("a@b", 3, "z"), InvalidArgument);
}

TEST(AtFields, TrailByteAtSignIsNoSeparator)
{
    // The full-width space is 0x81 0x40: its trail byte is "@".
    const CString face = J("ＭＳ　明朝") + "@700@1";
    // A search byte by byte would end the name at the full-width space and move each later field
    // up by one index.
    EXPECT_EQ(GetAtField(face, 0), J("ＭＳ　明朝"));
    EXPECT_EQ(GetAtField(face, 2), CString("1"));
    EXPECT_EQ(SetAtField(face, 1, "400"), J("ＭＳ　明朝") + "@400@1");
}

TEST(DecorationList, InsertCutsAndSplitsOlderEntries)
{
    // Entries are start#end#attributes joined by "@", with the end exclusive. The new range wins
    // where it overlaps: 3#5 put into 1#9 leaves 1 to 3 and 5 to 9 of the older entry, both with
    // its attributes, and the list stays ordered by start.
    struct Case { const char* list; const char* entry; const char* expected; } cases[] = {
        {"", "0#4#k", "0#4#k"},
        {"1#9#y", "3#5#x", "1#3#y@3#5#x@5#9#y"},
        {"2#3#a@5#6#b", "0#10#z", "0#10#z"},
        {"2#6#o", "2#4#n", "2#4#n@4#6#o"},
        {"0#4#a@6#8#b", "2#7#c", "0#2#a@2#7#c@7#8#b"},
        {"0#2#a@4#6#b", "2#4#c", "0#2#a@2#4#c@4#6#b"},      // touching ranges are kept
        {"0#3#a#b@5#9#q", "1#6#z", "0#1#a#b@1#6#z@6#9#q"},  // attributes may hold "#"
        {"3#5#a", "8#9#b", "3#5#a@8#9#b"},
        {"3#5#a", "3#5#b", "3#5#b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InsertDecorationRange(c.list, c.entry), CString(c.expected))
            << c.entry << " into " << c.list;
}

TEST(DecorationList, EmptyRangesAreIgnored)
{
    EXPECT_EQ(InsertDecorationRange("1#9#y", "4#4#x"), CString("1#9#y"));
    EXPECT_EQ(InsertDecorationRange("1#9#y", "5#3#x"), CString("1#9#y"));
    EXPECT_EQ(InsertDecorationRange("", "x"), CString());
}

TEST(DecorationList, RemovingCharactersShiftsAndDropsEntries)
{
    // Characters from pos up to pos + count go away, and a bound inside that span moves to pos.
    // Removing 3 and 4 from 2#6 gives 2#4; an entry wholly inside the span collapses and is
    // dropped. Numbers are written back without leading zeros.
    struct Case { const char* list; int pos, count; const char* expected; } cases[] = {
        {"2#6#a", 3, 2, "2#4#a"},
        {"4#5#a", 3, 3, ""},
        {"1#2#a@4#5#b", 3, 3, "1#2#a"},
        {"", 0, 5, ""},
        {"0#3#a@5#9#b#c", 1, 2, "0#1#a@3#7#b#c"},
        {"1#10#a", 12, 2, "1#10#a"},
        {"04#08#x", 0, 1, "3#7#x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveDecorationSpan(c.list, c.pos, c.count), CString(c.expected)) << c.list;
}

TEST(PathSeparators, PositionsAndCount)
{
    const CString path = "ab/c/d"; // separators at 2 and 4
    // With FALSE the result is the byte position of the separator with that number, counted from
    // 1; zero, a negative number or one too high gives the last. With TRUE it is the number of
    // separators.
    EXPECT_EQ(FindBackslash(path, FALSE, 1), 2);
    EXPECT_EQ(FindBackslash(path, FALSE, 2), 4);
    EXPECT_EQ(FindBackslash(path, FALSE, 5), 4);
    EXPECT_EQ(FindBackslash(path, FALSE, 0), 4);
    EXPECT_EQ(FindBackslash(path, FALSE, -1), 4);
    EXPECT_EQ(FindBackslash(path, TRUE, 0), 2);
    EXPECT_EQ(FindBackslash("abc", FALSE, 1), -1);
    EXPECT_EQ(FindBackslash("abc", TRUE, 0), 0);
    // "ソ" is 0x83 0x5C and "表" 0x95 0x5C: their trail bytes are never separators, and a
    // 0x2F trail cannot occur, so only the real ones count.
    const CString jp = J("/表/ソ");
    EXPECT_EQ(FindBackslash(jp, TRUE, 0), 2);
    EXPECT_EQ(FindBackslash(jp, FALSE, 0), 3);
}

TEST(Margins, UniformMarginsInLayoutUnitsOfTheScreen)
{
    CDravinelViewState view;
    view.m_iScreenDpi = 96;
    // 50 is 5.0 mm. At 96 dpi and ten units to the dot that is 50 * 960 / 254 = 188.98, so 189,
    // written as five digits for each of the four sides.
    EXPECT_EQ(FormatUniformMargins(view.MmToDots(1, 50)), CString("00189001890018900189"));
    EXPECT_EQ(FormatUniformMargins(view.MmToDots(1, 0)), CString("00000000000000000000"));
    view.m_iScreenDpi = 144;
    EXPECT_EQ(FormatUniformMargins(view.MmToDots(1, 50)), CString("00283002830028300283"));
}

TEST(Margins, MmToDotsRoundsHalfAwayFromZero)
{
    CDravinelViewState view;
    view.m_iScreenDpi = 96;
    // Values are in 0.1 mm, so 254 is one inch. Mode 1 gives 960 units to the inch at this
    // resolution: 500 * 960 / 254 is 1889.76. The mode 2 results follow 6000 to the inch.
    EXPECT_EQ(view.MmToDots(1, 500), 1890);
    EXPECT_EQ(view.MmToDots(1, -50), -189);
    EXPECT_EQ(view.MmToDots(2, 254), 6000);
    EXPECT_EQ(view.MmToDots(2, -127), -3000);
    EXPECT_EQ(view.MmToDots(0, 127), 480);
    EXPECT_EQ(view.MmToDots(2, 1), 24); // 23.62...
}

} // namespace
