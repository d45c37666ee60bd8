#include "document/LineBreaking.h"
#include "document/ShiftJisText.h"
#include "platform/core/InvalidArgument.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct WrapCase {
    const char* text;
    int column;
    const char* wrapped;
    const char* breaks;
};

void ExpectWraps(const WrapCase* cases, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const WrapCase& c = cases[i];
        CString breaks = "x"; // the pattern is appended to what the caller has
        EXPECT_EQ(WrapTextKinsoku(J(c.text), c.column, &breaks), J(c.wrapped)) << c.text;
        EXPECT_EQ(breaks, CString("x") + c.breaks) << c.text;
    }
}

TEST(Kinsoku, ClosingMarksHangPastTheColumnAtMostTwice)
{
    const WrapCase cases[] = {
        {"あいうえお。」", 10, "あいうえお。」", ""},
        {"abcdefghij、、、k", 10, "abcdefghij、、\r\n、k", "0"},
        {"abcdefghij｡)x", 10, "abcdefghij｡)\r\nx", "0"},       // single-byte closing marks
        {"abcdefghij」x", 10, "abcdefghij」\r\nx", "0"},
        {"abcdefghijkl", 10, "abcdefghij\r\nkl", "0"},
        {"abcdefghijー", 10, "abcdefghij\r\nー", "0"},          // not in the set
        {"abcdefghij・", 10, "abcdefghij\r\n・", "0"},
    };
    ExpectWraps(cases, std::size(cases));
}

TEST(Kinsoku, EveryMarkOfTheSetsAndNoOther)
{
    // Each character of the two sets, one at a time, against characters that are no member.
    const CString closing = J("、。，．？！）〕］｝〉》」』】､｡,.?!)]}｣ﾞﾟ");
    const CString opening = J("（〔［｛〈《「『【([{｢");
    const CString neither = J("ーっ・…～ｰｯa1「（");
    int members = 0;
    for (int i = 0; i < closing.GetLength(); ++members) {
        const int cl = SjisCharBytes(closing.GetString(), closing.GetLength(), i);
        const CString mark = closing.Mid(i, cl);
        CString breaks;
        EXPECT_EQ(WrapTextKinsoku("abcd" + mark, 4, &breaks), "abcd" + mark) << members;
        i += cl;
    }
    EXPECT_EQ(members, 27);
    members = 0;
    for (int i = 0; i < opening.GetLength(); ++members) {
        const int cl = SjisCharBytes(opening.GetString(), opening.GetLength(), i);
        const CString mark = opening.Mid(i, cl);
        CString breaks;
        EXPECT_EQ(WrapTextKinsoku("abc" + mark + "x", 4, &breaks), "abc\r\n" + mark + "x")
            << members;
        i += cl;
    }
    EXPECT_EQ(members, 13);
    for (int i = 0; i < neither.GetLength();) {
        const int cl = SjisCharBytes(neither.GetString(), neither.GetLength(), i);
        const CString ch = neither.Mid(i, cl);
        CString breaks;
        EXPECT_EQ(WrapTextKinsoku("abcd" + ch, 4, &breaks), "abcd\r\n" + ch) << i;
        i += cl;
    }
}

TEST(Kinsoku, OpeningMarkMovesWithTheNextCharacter)
{
    const WrapCase cases[] = {
        {"abcdefghi「j", 10, "abcdefghi\r\n「j", "0"},
        {"abcdefghi(j", 10, "abcdefghi\r\n(j", "0"},
        {"abcdefgh「「j", 10, "abcdefgh\r\n「「j", "0"},
        // An opening mark that already begins its line stays: no empty line is left behind.
        {"「a", 1, "「\r\na", "0"},
        {"「「「", 2, "「\r\n「\r\n「", "00"},
    };
    ExpectWraps(cases, std::size(cases));
}

TEST(Kinsoku, DoubleByteCharacterAtTheLastColumnStillFits)
{
    const WrapCase cases[] = {
        {"abcdefghiあb", 10, "abcdefghiあ\r\nb", "0"},  // line 11 units wide
        {"あいうえおかきくけこ", 4, "あい\r\nうえ\r\nおか\r\nきく\r\nけこ", "0000"},
        {"abc", 1, "a\r\nb\r\nc", "00"},
        {"abc", 0, "a\r\nb\r\nc", "00"},                   // no column below one
    };
    ExpectWraps(cases, std::size(cases));
}

TEST(Kinsoku, OwnLineEndsAndInsertedBreaksInTextOrder)
{
    const WrapCase cases[] = {
        {"abcde\r\nfghijk\r\nl", 4, "abcd\r\ne\r\nfghi\r\njk\r\nl", "0101"},
        {"ab\r\n\r\ncd", 10, "ab\r\n\r\ncd", "11"},
        {"abcd\r\nef", 4, "abcd\r\nef", "1"},              // the line end needs no break
        {"", 10, "", ""},
        // A hang does not carry over a line end of the text.
        {"abcd、、\r\nefgh、x", 4, "abcd、、\r\nefgh、\r\nx", "10"},
    };
    ExpectWraps(cases, std::size(cases));
}

TEST(Kinsoku, InvalidTextGivesNothingAndKeepsThePattern)
{
    std::string bad = "abcdefghijk";
    bad += char(0x81); // lead byte without its trail
    CString breaks = "1";
    EXPECT_EQ(WrapTextKinsoku(CString(bad), 4, &breaks), CString());
    EXPECT_EQ(breaks, CString("1"));
}

TEST(Kinsoku, SetsAreCharacterAligned)
{
    const CString comma = J("、");
    const CString open = J("「");
    EXPECT_TRUE(IsLineStartForbidden(comma.GetString(), 2));
    EXPECT_TRUE(IsLineStartForbidden("?", 1));
    EXPECT_TRUE(IsLineStartForbidden(J("ﾟ").GetString(), 1));
    EXPECT_FALSE(IsLineStartForbidden("a", 1));
    EXPECT_TRUE(IsLineEndForbidden(open.GetString(), 2));
    EXPECT_TRUE(IsLineEndForbidden("[", 1));
    EXPECT_FALSE(IsLineEndForbidden(comma.GetString(), 2));
    // The trail byte of "（" (0x81 0x69) is "i": an "i" alone is no opening mark.
    EXPECT_FALSE(IsLineEndForbidden("i", 1));
    // Two single bytes that happen to form another set member are no member.
    EXPECT_FALSE(IsLineStartForbidden("\x81\x41", 1));
}

class LineRecords : public ::testing::Test {
protected:
    CPtrArray Lines(std::initializer_list<const char*> texts)
    {
        CPtrArray lines;
        for (const char* t : texts) {
            owned.push_back(std::make_unique<CTextLine>());
            owned.back()->m_strText = J(t);
            lines.Add(owned.back().get());
        }
        UpdateLinePatterns(&lines);
        return lines;
    }
    CTextLine* At(CPtrArray& lines, int i) { return static_cast<CTextLine*>(lines[i]); }
    std::vector<std::unique_ptr<CTextLine>> owned;
};

TEST_F(LineRecords, NewRecordIsEmpty)
{
    const CTextLine line;
    EXPECT_TRUE(line.m_strText.IsEmpty());
    EXPECT_TRUE(line.m_strPairs.IsEmpty());
    EXPECT_EQ(line.m_nGaps + line.m_nPairs + line.m_nMeasured + line.m_nWidth
                  + line.m_nGapShare + line.m_nPairShare, 0);
}

TEST_F(LineRecords, WidthsPairsAndTheFitScale)
{
    CPtrArray lines = Lines({"abあc", "あ", ""});
    EXPECT_EQ(At(lines, 0)->m_strWidths, CString("1121"));
    // s 10, r 50 %, d 1: "ab" pair -10, "bあ" and "あc" gaps -20 each, end -20.
    const int scale = CalcLineFitScale(&lines, 1000, 10, 50, 1);
    CTextLine* first = At(lines, 0);
    EXPECT_EQ(first->m_strPairs, CString("1000"));
    EXPECT_EQ(first->m_nPairs, 1);
    EXPECT_EQ(first->m_nGaps, 2);
    EXPECT_EQ(first->m_nWidth, 500 - 10 - 40 - 20);
    EXPECT_EQ(At(lines, 1)->m_nWidth, 200 - 20);
    EXPECT_EQ(At(lines, 1)->m_strPairs, CString("0"));
    EXPECT_EQ(At(lines, 2)->m_nWidth, 0);
    EXPECT_EQ(scale, 1000 * 10000 / 430);

    // A second call on the same records gives the same records.
    EXPECT_EQ(CalcLineFitScale(&lines, 1000, 10, 50, 1), scale);
    EXPECT_EQ(first->m_strPairs, CString("1000"));
    EXPECT_EQ(first->m_nPairs, 1);
    EXPECT_EQ(first->m_nGaps, 2);
}

TEST_F(LineRecords, PairShareTruncatesTowardZeroPerPair)
{
    CPtrArray lines = Lines({"abc", "x"});
    // per pair (-2 * 3 * 33) / 100 = -1.98 -> -1, two pairs; end -2 * 3 * 2
    CalcLineFitScale(&lines, 100, 3, 33, 2);
    EXPECT_EQ(At(lines, 0)->m_nWidth, 300 - 1 - 1 - 12);
    EXPECT_EQ(At(lines, 0)->m_nPairs, 2);
    EXPECT_EQ(At(lines, 1)->m_nWidth, 100 - 12);
    // Negative spacing widens the line and truncates toward zero as well: 1.98 -> 1.
    CalcLineFitScale(&lines, 100, -3, 33, 0);
    EXPECT_EQ(At(lines, 0)->m_nWidth, 300 + 1 + 1);
}

TEST_F(LineRecords, SingleCharacterFrame)
{
    CPtrArray lines = Lines({"あ"});
    EXPECT_EQ(CalcLineFitScale(&lines, 500, 10, 50, 1), 500 * 10000 / 180);
    EXPECT_EQ(At(lines, 0)->m_nWidth, 180);
    EXPECT_TRUE(At(lines, 0)->m_strPairs.IsEmpty()); // the patterns stay as they are

    CPtrArray single = Lines({"a"});
    // single-byte: -2 * s * d * (r / 100) with r / 100 in integer division
    EXPECT_EQ(CalcLineFitScale(&single, 500, 10, 250, 1), 500 * 10000 / (100 - 40));
    EXPECT_EQ(CalcLineFitScale(&single, 500, 10, 50, 1), 500 * 10000 / 100);

    CPtrArray empty = Lines({""});
    EXPECT_EQ(CalcLineFitScale(&empty, 500, 10, 50, 1), 1);
    CPtrArray none;
    EXPECT_EQ(CalcLineFitScale(&none, 500, 10, 50, 1), 1);
    // The whole width spent on spacing leaves nothing to divide by.
    CPtrArray spent = Lines({"a"});
    EXPECT_EQ(CalcLineFitScale(&spent, 500, 50, 100, 1), 1);
}

TEST_F(LineRecords, IndexOutsideTheArrayIsRefused)
{
    CPtrArray lines = Lines({"a"});
    EXPECT_THROW(lines.GetAt(1), InvalidArgument);
}

} // namespace
