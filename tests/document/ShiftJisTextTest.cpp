/*
 * Checks the functions that read Shift-JIS text byte by byte: classing and counting characters,
 * measuring and fetching lines, and splitting records into fields. They share no state, so each
 * test feeds in its own text and compares the result. Two rules run through the cases: a trail
 * byte is not taken for a separator even when its value matches one, and a byte that fits no
 * character makes the counting and line functions fall back to a fixed answer for the whole text.
 */
#include "document/ShiftJisText.h"
#include "platform/core/InvalidArgument.h"

#include <gtest/gtest.h>

namespace {

// Takes ints because values such as 0x81 do not fit a signed char inside braces. This lets a test
// hold broken sequences that a text literal could not.
CString Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += char(b);
    return CString(s);
}

TEST(ByteClasses, RangeBordersOfLeadTrailAndKana)
{
    // The expected value is the character's length in bytes, 0 when none can be read. The rows sit
    // on both sides of each border: lead bytes run 0x81-0x9F and 0xE0-0xFC, trail bytes 0x40-0x7E
    // and 0x80-0xFC, and half-width katakana 0xA1-0xDF.
    struct Case { std::initializer_list<int> bytes; int expected; } cases[] = {
        {{0x41}, 1},         {{0x7F}, 1},         {{0x80}, 0},         {{0xA0}, 0},
        {{0xA1}, 1},         {{0xDF}, 1},         {{0xFD}, 0},         {{0xFF}, 0},
        {{0x81, 0x40}, 2},   {{0x9F, 0xFC}, 2},   {{0xE0, 0x7E}, 2},   {{0xFC, 0x80}, 2},
        {{0x80, 0x40}, 0},   {{0xA0, 0x40}, 0},   {{0xFD, 0x40}, 0},
        {{0x81, 0x3F}, 0},   {{0x81, 0x7F}, 0},   {{0x81, 0xFD}, 0},   // no trail byte
        {{0x81}, 0},                                                    // lead at the end
    };
    for (const Case& c : cases) {
        const CString s = Bytes(c.bytes);
        EXPECT_EQ(SjisCharBytes(s.GetString(), s.GetLength(), 0), c.expected)
            << std::hex << *c.bytes.begin();
    }
}

TEST(Counting, CharactersLinesAndCuts)
{
    // The line break is not counted, so a, b and あ make 3.
    EXPECT_EQ(CountMbcsChars(J("ab\r\nあ")), 3);
    EXPECT_EQ(CountMbcsChars(J("ｱｲ表")), 3);
    EXPECT_EQ(CountMbcsChars(""), 0);
    EXPECT_EQ(CountMbcsChars(Bytes({'a', 0x81})), 0);  // lead byte without its trail
    EXPECT_EQ(CountMbcsChars(Bytes({'a', 0x80, 'b'})), 0);

    // Positions count characters from 1: a is 1, あ is 2 and b is 3, so a start of 4 lies past the
    // end. A start of 0 is expected to give nothing, though -1 with a count of 3 reaches character
    // 1.
    const CString aab = J("aあb");
    EXPECT_EQ(MbcsMid(aab, 2, 1), J("あ"));
    EXPECT_EQ(MbcsMid(aab, 2, 5), J("あb"));
    EXPECT_EQ(MbcsMid(aab, 0, 2), CString());
    EXPECT_EQ(MbcsMid(aab, 2, 0), CString());
    EXPECT_EQ(MbcsMid(aab, 4, 1), CString());
    EXPECT_EQ(MbcsMid(aab, -1, 3), CString("a"));   // only the part inside the text
    EXPECT_EQ(MbcsMid(aab, 1, -2), CString());
    EXPECT_EQ(MbcsMid(J("a\r\nb"), 2, 2), CString("\r\n")); // CR and LF count here
    EXPECT_EQ(MbcsMid(Bytes({'a', 0x82}), 2, 1), Bytes({0x82})); // a lone lead byte, no overrun
}

TEST(Counting, CharCodesAndDoubleByteTest)
{
    EXPECT_EQ(MbcsCharCode("A"), 65);
    EXPECT_EQ(MbcsCharCode(J("ｱ")), 0xB1 - 256);  // half-width katakana come out negative
    // The lead byte forms the high half: 0x82 * 256 + 0xA0 = 33440.
    EXPECT_EQ(MbcsCharCode(J("あ")), 0x82A0);
    EXPECT_EQ(MbcsCharCode(""), 0);
    // More than one character gives 0, the same answer as an empty text.
    EXPECT_EQ(MbcsCharCode("abc"), 0);
    EXPECT_TRUE(HasDoubleByteChar(J("abあ")));
    EXPECT_FALSE(HasDoubleByteChar(J("abｱｲ")));
    EXPECT_FALSE(HasDoubleByteChar(""));
}

TEST(Lines, WidthPatternsAndLineCounts)
{
    // One digit per character gives its width, and a line break gives a single 0: a is 1, ｱ is 1,
    // the break 0 and あ 2.
    EXPECT_EQ(LineWidthPattern(J("aｱ\r\nあ")), CString("1102"));
    EXPECT_EQ(LineWidthPattern(Bytes({'a', 0xFD})), CString());
    EXPECT_EQ(CountLines(J("aｱ\r\nあ")), 2);
    EXPECT_EQ(CountLines("ab\r\n"), 2);   // an empty last line
    EXPECT_EQ(CountLines(""), 1);
    // The unreadable byte after the break makes the count fall back to 1, although the text has
    // two lines.
    EXPECT_EQ(CountLines(Bytes({'a', '\r', '\n', 0xA0})), 1);
}

TEST(Lines, LineTextByNumber)
{
    const CString text = "a\r\nbc";
    EXPECT_EQ(GetLineText(text, 1), CString("a"));
    EXPECT_EQ(GetLineText(text, 2), CString("bc"));
    EXPECT_EQ(GetLineText(text, 3), CString());
    EXPECT_EQ(GetLineText(text, 0), CString());
    // An empty line and a line number outside the text both give an empty string, so the result
    // alone cannot tell them apart.
    EXPECT_EQ(GetLineText("a\r\n\r\nb", 2), CString());
    EXPECT_EQ(GetLineText("a\r\n", 2), CString());
    EXPECT_EQ(GetLineText(J("表\r\nソ"), 2), J("ソ"));
    // One bad byte anywhere makes the whole text unreadable, even for an earlier line.
    EXPECT_EQ(GetLineText(Bytes({'a', '\r', '\n', 0x81}), 1), CString());
}

TEST(Lines, WidestLineAndItsMeasures)
{
    // Three lines two units wide: the first of them wins.
    EXPECT_EQ(WidestLineIndex(J("ab\r\nあ\r\ncd")), 1);
    // The lines are 2, 6 and 4 units wide but hold 2, 3 and 4 characters, so the widest line is
    // the second while the largest character count comes from the third.
    const CString text = J("ab\r\nあいう\r\nｱｲｳｴ");
    EXPECT_EQ(WidestLineIndex(text), 2);
    EXPECT_EQ(MaxLineWidth(text), 6);
    EXPECT_EQ(MaxLineChars(text), 4);
    EXPECT_EQ(WidestLineIndex(""), 1);
    EXPECT_EQ(WidestLineIndex(Bytes({'a', '\r', '\n', 'b', 'c', 0x80})), 1);
    EXPECT_EQ(MaxLineWidth(""), 0);
}

TEST(Lines, NormalizeLineBreaksFollowsTheShiftKey)
{
    // With Shift a tab becomes the line break and a lone LF is dropped; without it the tab is
    // dropped and the LF becomes the break. CR LF and a lone CR give a break either way. The last
    // literal is split because "\x1bb" would read the b as another hex digit.
    struct Case { const char* in; BOOL shift; const char* out; } cases[] = {
        {"a\tb\nc", TRUE, "a\r\nbc"},
        {"a\tb\nc", FALSE, "ab\r\nc"},
        {"a\r\nb\rc", FALSE, "a\r\nb\r\nc"},
        {"a\r\nb\rc", TRUE, "a\r\nb\r\nc"},
        {"a\r\n\nb", TRUE, "a\r\nb"},
        {"a\x01\x1b" "b\x7f", FALSE, "ab\x7f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeLineBreaks(c.in, c.shift), CString(c.out)) << c.in << " " << c.shift;
    // Trail bytes below 0x80 are ordinary bytes here: "表" and the full-width space survive.
    EXPECT_EQ(NormalizeLineBreaks(J("表　x"), FALSE), J("表　x"));
}

TEST(Fields, SplitStringKeepsEmptyFields)
{
    CStringArray out;
    // The old entry must be gone afterwards, or the count below would be five.
    out.Add("stale");
    SplitString(&out, "a@@b@", "@");
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_EQ(out[0], CString("a"));
    EXPECT_EQ(out[1], CString());
    EXPECT_EQ(out[2], CString("b"));
    EXPECT_EQ(out[3], CString());

    // An empty text gives no field at all, whereas a separator at the end of a text adds an empty
    // one.
    SplitString(&out, "", "@");
    EXPECT_EQ(out.GetSize(), 0);
    SplitString(&out, "a<>b<>", "<>");
    ASSERT_EQ(out.GetSize(), 3);
    EXPECT_EQ(out[1], CString("b"));
}

TEST(Fields, TrailBytesAreNeverSeparators)
{
    // Trail bytes "@" of the full-width space (0x81 0x40), "\\" of 表 (0x95 0x5C) and "|" of
    // ポ (0x83 0x7C).
    const CString space = J("　");
    const CString hyo = J("表");
    const CString bar = J("ポ");
    CStringArray out;
    // The bytes are 81 40 40 81 40. Cutting at each 0x40 would give four pieces; just the middle
    // one is a separator, so there are two.
    SplitString(&out, space + "@" + space, "@");
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[0], space);
    SplitString(&out, hyo + "\\" + hyo, "\\");
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[1], hyo);
    SplitString(&out, bar + "|" + bar, "|");
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[0], bar);

    int index = 0;
    EXPECT_EQ(GetNextField(space + "@x", "@", &index), space);
    EXPECT_EQ(GetLeadingField(hyo + "\\a", "\\", FALSE), hyo);
    int a = -1, b = -1;
    CString rest;
    ParseHashPair("3#5#" + space + "#", &a, &b, &rest);
    EXPECT_EQ(rest, space + "#");
}

TEST(Fields, RectangleFromAtTokens)
{
    // Empty tokens are skipped here, unlike in SplitString.
    RECT rc = ParseAtLongs("1@@2@3@4");
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.right, 3);
    EXPECT_EQ(rc.bottom, 4);
    // The fifth number, 8, is not used, as four fill the rectangle.
    rc = ParseAtLongs("@-5@x@99999999999@7@8");
    EXPECT_EQ(rc.left, -5);
    EXPECT_EQ(rc.top, 0);               // no digits
    EXPECT_EQ(rc.right, 2147483647);    // saturates
    EXPECT_EQ(rc.bottom, 7);
    // Three numbers are left once the empty tokens are skipped, one too few for a rectangle.
    EXPECT_THROW(ParseAtLongs("1@2@@3@"), InvalidArgument);
    EXPECT_THROW(ParseAtLongs(""), InvalidArgument);
}

TEST(Fields, HashListStoresWhatIsThereBeforeRefusing)
{
    int a = 0, b = 0, c = 0;
    CStringArray rest;
    ParseHashList("1#-2#3#x##y", &a, &b, &c, &rest);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 3);
    ASSERT_EQ(rest.GetSize(), 3);
    EXPECT_EQ(rest[1], CString());
    EXPECT_EQ(rest[2], CString("y"));

    // The 99s show what was written before the throw: 7 and 8 are stored, c keeps its 99, and the
    // list filled by the call above is emptied.
    a = b = c = 99;
    EXPECT_THROW(ParseHashList("7#8", &a, &b, &c, &rest), InvalidArgument);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(c, 99);
    EXPECT_EQ(rest.GetSize(), 0);
}

TEST(Fields, HashPairOnShortInput)
{
    struct Case { const char* in; int a, b; const char* rest; } cases[] = {
        {"3#5#x#y", 3, 5, "x#y"}, {"3#5#", 3, 5, ""}, {"3#5", 3, 5, ""}, {"12", 12, 0, ""},
        {"", 0, 0, ""},           {"#", 0, 0, ""},    {"a#b#c", 0, 0, "c"},
    };
    for (const Case& c : cases) {
        // These starting values show that short input still overwrites the three outputs, with 0
        // or an empty text, where ParseHashList throws.
        int a = -1, b = -1;
        CString rest = "stale";
        ParseHashPair(c.in, &a, &b, &rest);
        EXPECT_EQ(a, c.a) << c.in;
        EXPECT_EQ(b, c.b) << c.in;
        EXPECT_EQ(rest, CString(c.rest)) << c.in;
    }
}

TEST(Fields, WalkingWithGetNextField)
{
    const CString list = "0#2#a@@5#6#b";
    CStringArray seen;
    int index = 0;
    // The index turns to -1 in the same call that returns the last field, so the loop still adds
    // "5#6#b" before it stops.
    while (index != -1)
        seen.Add(GetNextField(list, "@", &index));
    ASSERT_EQ(seen.GetSize(), 3);
    EXPECT_EQ(seen[0], CString("0#2#a"));
    EXPECT_EQ(seen[1], CString());
    EXPECT_EQ(seen[2], CString("5#6#b"));

    index = 0;
    EXPECT_EQ(GetNextField("", "@", &index), CString());
    EXPECT_EQ(index, -1);
    // An index beyond the three bytes of the text gives an empty field and ends the walk.
    index = 7;
    EXPECT_EQ(GetNextField("a@b", "@", &index), CString());
    EXPECT_EQ(index, -1);
}

TEST(Fields, LeadingField)
{
    // TRUE passes over a separator at the start; with FALSE the empty field before it is the
    // answer.
    EXPECT_EQ(GetLeadingField("@ab@c", "@", TRUE), CString("ab"));
    EXPECT_EQ(GetLeadingField("@ab@c", "@", FALSE), CString());
    EXPECT_EQ(GetLeadingField("abc", "@", TRUE), CString("abc"));
    EXPECT_EQ(GetLeadingField("", "@", TRUE), CString());
    EXPECT_EQ(GetLeadingField("@", "@", TRUE), CString());
}

} // namespace
