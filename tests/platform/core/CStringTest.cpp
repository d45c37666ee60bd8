/*
 * Checks CString's slicing, searching, case changes, editing and formatting on byte strings that
 * include double-byte characters. Positions and lengths count bytes, so a two-byte character
 * advances an index by two. The constants whose trail bytes equal ASCII characters feed the search
 * tests, where matching byte by byte would give wrong positions.
 */
#include "platform/core/CString.h"
#include "platform/core/InvalidArgument.h"

#include <gtest/gtest.h>

namespace {

// 表 is 0x95 0x5C: its trail byte is "\". The full-width space is 0x81 0x40: its trail is "@".
const CString kHyou("\x95\x5C");
const CString kWideSpace("\x81\x40");

TEST(CString, MidLeftRightClampLikeTheFramework)
{
    const CString s("abcdef");
    EXPECT_EQ(s.Mid(2), "cdef");
    EXPECT_EQ(s.Mid(2, 2), "cd");
    // A negative start becomes 0 without shortening the count, so two characters still come back.
    EXPECT_EQ(s.Mid(-3, 2), "ab");
    EXPECT_EQ(s.Mid(4, 10), "ef");
    EXPECT_EQ(s.Mid(9), "");
    EXPECT_EQ(s.Mid(1, -1), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(10), "abcdef");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(10), "abcdef");
}

TEST(CString, SearchesNeverMatchATrailByte)
{
    const CString s = kHyou + "\\" + kWideSpace + "@x";
    // The bytes are 95 5C 5C 81 40 40 78: index 1 is a trail byte, so the real backslash is at 2
    // and the real "@" at 5.
    EXPECT_EQ(s.Find('\\'), 2);
    EXPECT_EQ(s.Find('@'), 5);
    EXPECT_EQ(s.Find("@"), 5);
    EXPECT_EQ(s.Find('@', 6), -1);
    EXPECT_EQ(s.ReverseFind('\\'), 2);
    EXPECT_EQ(s.FindOneOf("@\\"), 2);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.Find("x", 99), -1);

    CString r = s;
    EXPECT_EQ(r.Replace('@', '#'), 1);
    EXPECT_EQ(r, kHyou + "\\" + kWideSpace + "#x");
    CString r2 = s;
    EXPECT_EQ(r2.Replace("\\", "/"), 1);
    EXPECT_EQ(r2, kHyou + "/" + kWideSpace + "@x");
    CString r3 = s;
    EXPECT_EQ(r3.Remove('@'), 1);
    EXPECT_EQ(r3, kHyou + "\\" + kWideSpace + "x");
    CString r4 = kWideSpace + "@@";
    // Three 0x40 bytes end this string, but trimming must stop after two, since the third belongs
    // to the space.
    r4.TrimRight('@');
    EXPECT_EQ(r4, kWideSpace);
}

TEST(CString, CaseFoldingTouchesAsciiOnly)
{
    // 0x82 0x60 is full-width "Ａ"; its trail byte 0x60 must stay, and 0x83 0x41 (ア) keeps "A".
    CString s("\x83\x41" "aB\x82\x60");
    s.MakeLower();
    // The literal is split because "\x41a" would be read as one hex escape.
    EXPECT_EQ(s, CString("\x83\x41" "ab\x82\x60"));
    s.MakeUpper();
    EXPECT_EQ(s, CString("\x83\x41" "AB\x82\x60"));
    EXPECT_EQ(CString("AbC").CompareNoCase("aBc"), 0);
}

TEST(CString, EditingAndFormatting)
{
    CString s("abc");
    EXPECT_EQ(s.Insert(1, "XY"), 5);
    EXPECT_EQ(s, "aXYbc");
    EXPECT_EQ(s.Delete(1, 2), 3);
    // An index past the end appends.
    EXPECT_EQ(s.Insert(99, 'z'), 4);
    EXPECT_EQ(s, "abcz");
    EXPECT_EQ(s.Delete(3, 100), 3);
    s.Format("%d,%s,%05.1f", -12, "x", 3.25);
    // 3.25 is an exact tie in binary and rounds to the even digit, 3.2, then zeros pad it to width
    // 5.
    EXPECT_EQ(s, "-12,x,003.2");
    s.AppendFormat("%c", '!');
    EXPECT_EQ(s, "-12,x,003.2!");
    CString t("  a b \r\n");
    EXPECT_EQ(t.Trim(), "a b");
    // Index 3 equals the length of "a b", so it is already out of range.
    EXPECT_THROW(t.GetAt(3), InvalidArgument);
    EXPECT_THROW(t.SetAt(-1, 'x'), InvalidArgument);
}

} // namespace
