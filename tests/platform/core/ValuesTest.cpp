/*
 * Pins down the basic value helpers at their borders: number parsing, double-byte character
 * classes, array bounds and rectangle edges. The cases sit on both sides of each limit, where an
 * off-by-one would show.
 */
#include "platform/core/Arrays.h"
#include "platform/core/Crt.h"
#include "platform/core/Mbcs.h"
#include "platform/core/Types.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(Crt, ConversionsSaturateAndStopAtNonDigits)
{
    // Digits count up to the first other character, so "12.9" gives 12, and a number too large for
    // an int stops at the nearest limit instead of wrapping.
    struct Case { const char* text; int value; } cases[] = {
        {"123", 123}, {"  -45x", -45}, {"+7", 7}, {"", 0}, {"abc", 0}, {"-", 0},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN}, {"12.9", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crt::atoi(c.text), c.value) << c.text;
        EXPECT_EQ(crt::atol(c.text), c.value) << c.text;
    }
    char* end = nullptr;
    const char* none = "  x1";
    EXPECT_EQ(crt::strtol(none, &end, 10), 0);
    // With no digits found, end goes back to the very start, before the blanks that were skipped.
    EXPECT_EQ(end, none);
    const char* hex = "0x1fZ";
    EXPECT_EQ(crt::strtol(hex, &end, 16), 31);
    EXPECT_EQ(*end, 'Z');
}

TEST(Mbcs, ByteClassBorders)
{
    // The classes overlap: 0x81 can be a lead or a trail byte and 0xA1 a trail or a kana byte, so
    // a byte's role depends on what precedes it.
    struct Case { int b; bool lead, trail, kana; } cases[] = {
        {0x40, false, true, false}, {0x7E, false, true, false}, {0x7F, false, false, false},
        {0x80, false, true, false}, {0x81, true, true, false}, {0x9F, true, true, false},
        {0xA0, false, true, false}, {0xA1, false, true, true}, {0xDF, false, true, true},
        {0xE0, true, true, false}, {0xFC, true, true, false}, {0xFD, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mbcs::IsLeadByte(BYTE(c.b)), c.lead) << c.b;
        EXPECT_EQ(mbcs::IsTrailByte(BYTE(c.b)), c.trail) << c.b;
        EXPECT_EQ(mbcs::IsKanaByte(BYTE(c.b)), c.kana) << c.b;
    }
    EXPECT_EQ(mbcs::CharLength("\x81", 1, 0), 1);       // lead byte at the end
    EXPECT_EQ(mbcs::CharLength("\x81\x20", 2, 0), 1);   // no trail after it
    // The trail byte 0x5C is also the ASCII backslash, so a scan byte by byte would see a path
    // separator inside this character.
    EXPECT_EQ(mbcs::CharLength("\x95\x5C", 2, 0), 2);
}

TEST(Arrays, AccessOutsideThrows)
{
    CStringArray a;
    a.Add("x");
    a.InsertAt(0, "w");
    // Growing from two elements to index 3 fills index 2 with an empty string.
    a.SetAtGrow(3, "z");
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[0], "w");
    EXPECT_EQ(a[2], "");
    EXPECT_THROW(a.GetAt(4), InvalidArgument);
    EXPECT_THROW(a.GetAt(-1), InvalidArgument);
    // Index 3 exists but a count of 2 runs past the end, and the call must throw with the array
    // unchanged: the next removal still finds "x" and the empty string to take out.
    EXPECT_THROW(a.RemoveAt(3, 2), InvalidArgument);
    a.RemoveAt(1, 2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], "z");
}

TEST(Types, RectanglesHaveExclusiveEdges)
{
    RECT r{10, 20, 30, 40};
    EXPECT_EQ(r.Width(), 20);
    EXPECT_TRUE(r.PtInRect(POINT{10, 20}));
    EXPECT_FALSE(r.PtInRect(POINT{30, 25}));
    // An empty rectangle adds nothing to a union; it does not stretch it to the origin.
    EXPECT_EQ(UnionRect(r, RECT{}), r);
    // The two only touch at x = 30, which belongs to the second alone, so the overlap is empty.
    EXPECT_EQ(IntersectRect(r, RECT{30, 20, 40, 40}), RECT{});
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

} // namespace
