// The text-entry dialog's rules without a window: the remembered-text header, the checks of an
// entered text, pasted text, the decoration bookkeeping of edits, refused characters, the
// sample strip's hit test and the packed notice and option words.
#include "panel/dialogs/InputDlgRules.h"

#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

using namespace inputdlg;

namespace {

CString U(const char* utf8) { return J(utf8); }

} // namespace

// The header keeps the split kind and its count in front of the remembered text, so the writer and
// the parser must agree on its layout.
TEST(InputDlgRules, RememberedTextHeaderRoundTrips)
{
    // The count fills three columns, padded with blanks on the left, so a header is seven
    // characters long: 3 gives "Gyou  3" and 120 gives "Moji120". Kind 0 has no header at all.
    EXPECT_EQ(SplitHeader(1, 3), CString("Gyou  3"));
    EXPECT_EQ(SplitHeader(2, 120), CString("Moji120"));
    EXPECT_EQ(SplitHeader(0, 3), CString());

    // The digit after the marker decides how the rest is read. Only 2 has a split header taken
    // off: "Gyou  3" becomes kind 1, count 3. After 4 the same kind of words stays in the text.
    // Digits 1 and 2 can be restored, 3 and 4 cannot, and a text without the marker comes back
    // unchanged.
    struct Case { const char* last; const char* text; BOOL placement; int kind; int count; BOOL restorable; } cases[] = {
        {"@$%;+&2Gyou  3あ\r\nい", "あ\r\nい", TRUE, 1, 3, TRUE},
        {"@$%;+&2Moji 12abc", "abc", TRUE, 2, 12, TRUE},
        {"@$%;+&1文字", "文字", FALSE, 0, 0, TRUE},
        {"@$%;+&3文字", "文字", FALSE, 0, 0, FALSE},
        {"@$%;+&4Gyou  2文字", "Gyou  2文字", FALSE, 0, 0, FALSE},
        {"文字", "文字", FALSE, 0, 0, FALSE},
    };
    for (const Case& c : cases) {
        const RestoredText r = ParseLastText(U(c.last));
        EXPECT_EQ(r.strText, U(c.text)) << c.last;
        EXPECT_EQ(r.bPlacement, c.placement) << c.last;
        EXPECT_EQ(r.nSplitKind, c.kind) << c.last;
        EXPECT_EQ(r.nCount, c.count) << c.last;
        EXPECT_EQ(CanRestoreText(1, U(c.last)), c.restorable) << c.last;
        // The mode outweighs the marker: mode 2 refuses even the rows that mode 1 restores.
        EXPECT_FALSE(CanRestoreText(2, U(c.last))) << "never in the edit-text mode";
    }
}

// Emptiness is checked before length, and lifting the limit lifts the length check only.
TEST(InputDlgRules, EnteredTextChecksComeInTheirOrder)
{
    const CString long1501(std::string(1501, 'a'));
    // The limit is inclusive: 1500 bytes pass and 1501 do not. A single blank beside a line break
    // is enough to count as text.
    struct Case { CString text; BOOL noLimit; TextCheck want; } cases[] = {
        {CString(), FALSE, TextCheck::Empty},
        {CString(), TRUE, TextCheck::Empty},
        {long1501, FALSE, TextCheck::TooLong},
        {long1501, TRUE, TextCheck::Ok},
        {CString(std::string(1500, 'a')), FALSE, TextCheck::Ok},
        {CString("\r\n\r\n"), FALSE, TextCheck::OnlyLineBreaks},
        {CString(" \r\n"), FALSE, TextCheck::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckEnteredText(c.text, 1500, c.noLimit), c.want) << c.text.GetLength();
    EXPECT_EQ(ToQString(TextCheckMessage(TextCheck::TooLong, 1500, 1501)),
              QString::fromUtf8("文字数が多すぎます。\r\n一つの枠に入力できる文字は、半角で 1500 字までです。\n\n（今の文字数 半角で 1501 字)"));
    EXPECT_NE(TextCheckMessage(TextCheck::Empty, 0, 0), TextCheckMessage(TextCheck::OnlyLineBreaks, 0, 0));
}

TEST(InputDlgRules, PastedPiecesAreNormalised)
{
    // With the shift flag a tab becomes a line end; without it the tab is dropped and the cells
    // run together. LF, CR and CRLF come out as CRLF in both cases, and other control characters
    // vanish.
    struct Case { const char* piece; BOOL shift; const char* want; } cases[] = {
        // A table copied with LF line ends keeps its rows under Shift; every cell is a line.
        {"a\tb\tc\nd\te\tf\n", TRUE, "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n"},
        {"a\tb\r\nc\td", TRUE, "a\r\nb\r\nc\r\nd"},
        {"a\rb", TRUE, "a\r\nb"},
        {"a\tb\nc", FALSE, "ab\r\nc"},
        {"x\x01y", FALSE, "xy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePastedPiece(CString(c.piece), c.shift), CString(c.want)) << c.piece;

    // Cells are the tabs of the first line plus one: two tabs before the LF give 3, and the tab in
    // the second line does not count. A line without tabs is one cell.
    EXPECT_EQ(CountFirstLineCells(CString("a\tb\tc\nd\te")), 3);
    EXPECT_EQ(CountFirstLineCells(CString("abc")), 1);
    EXPECT_EQ(CountFirstLineCells(CString("a\r\nb\tc")), 1);
    EXPECT_TRUE(EndsWithLineBreak(CString("a\r\n")));
    // Only the final line break goes; the one between a and b stays.
    EXPECT_EQ(DropLastLineBreak(CString("a\r\nb\r\n")), CString("a\r\nb"));
    EXPECT_EQ(DropLastLineBreak(CString("a")), CString("a"));
    // In Shift_JIS both 表 and ソ end in the byte 0x5C, the backslash, so they show that the quotes
    // go without harm to double-byte characters.
    EXPECT_EQ(RemoveHalfWidthQuotes(U("\"表\",\"ソ\"")), U("表,ソ"));
}

TEST(InputDlgRules, DecorationsFollowWhatWasRemovedAndWhatWasAdded)
{
    // "あいうえお" with う and え coloured (entry 3#5). Each edit as the edit widget reports it.
    const QString text = QString::fromUtf8("あいうえお");
    // An entry is first#end#colour, counted from 1 with the end excluded, so 3#5 covers characters
    // 3 and 4. Two characters typed in front move it to 5#7, one deleted there to 2#4. Text typed
    // right behind the last character does not touch it, and an entry whose characters are all
    // removed disappears.
    struct Case { const char* name; QString after; int at, removed, added; const char* want; } cases[] = {
        {"typed in front", QString::fromUtf8("XYあいうえお"), 0, 0, 2, "5#7#255"},
        {"typed behind", QString::fromUtf8("あいうえおX"), 5, 0, 1, "3#5#255"},
        {"deleted in front", QString::fromUtf8("いうえお"), 0, 1, 0, "2#4#255"},
        // い and う replaced by Z: う is gone, え keeps its colour at its new place.
        {"typed over a selection", QString::fromUtf8("あZえお"), 1, 2, 1, "3#4#255"},
        {"coloured part deleted", QString::fromUtf8("あいお"), 2, 2, 0, ""},
    };
    for (const Case& c : cases) {
        const EditSpan span = CountEditSpan(text, c.after, c.at, c.removed, c.added);
        EXPECT_EQ(FollowDecorations(CString("3#5#255"), span), CString(c.want)) << c.name;
    }

    // Line breaks are no characters of the list; a report that does not fit the texts is
    // replaced by the common start and end.
    const EditSpan span = CountEditSpan("ab\ncd", "ab\nXcd", 3, 0, 1);
    // The X is inserted at offset 3 of the widget's text, but the line break before it is not
    // counted: two characters precede it, so its place is 3 counted from 1.
    EXPECT_EQ(span.nPos, 3);
    EXPECT_EQ(span.nAdded, 1);
    // Five characters cannot be removed from a text of four, so the report is discarded. The
    // common start "ab" and the common end "cd" leave one added character at place 3.
    const EditSpan guessed = CountEditSpan("abcd", "abXcd", 0, 5, 6);
    EXPECT_EQ(guessed.nPos, 3);
    EXPECT_EQ(guessed.nRemoved, 0);
    EXPECT_EQ(guessed.nAdded, 1);

    // Offsets 3 and 5 count from 0 and include the line break. Taking off the break and adding 1
    // gives 3 and 5 again.
    EXPECT_EQ(PartialColorEntry(QString::fromUtf8("あい\nうえお"), 3, 5, 255), CString("3#5#255"));
}

TEST(InputDlgRules, CharactersOutsideTheCodePageAreNamedAndDropped)
{
    // The emoji lies outside the basic plane and takes two QChar units, so it must be found and
    // removed as a pair. Half a pair left behind would spoil the text.
    const QString typed = QString::fromUtf8("a😀b①");
    EXPECT_EQ(FirstUnencodable(typed), QString::fromUtf8("😀"));
    EXPECT_EQ(RemoveUnencodable(typed), QString::fromUtf8("ab①")) << "① is a Windows extension";
    EXPECT_TRUE(FirstUnencodable(QString::fromUtf8("漢字ｶﾅ")).isEmpty());
    EXPECT_TRUE(ToQString(UnencodableMessage(QString::fromUtf8("😀"))).contains("U+1F600"));
}

TEST(InputDlgRules, SampleStripHits)
{
    // The sample cells are 50 wide and 50 high, numbered from 300: x 120 / 50 = 2 gives 302. To
    // their right two boxes span x 215 to 270, with a gap between them that hits nothing, and 0
    // means no hit.
    struct Case { int x, y, code; } cases[] = {
        {0, 0, 300}, {49, 49, 300}, {50, 10, 301}, {120, 30, 302}, {199, 49, 303},
        {0, 50, 0}, {200, 10, 0}, {214, 10, 0}, {215, 0, 110}, {270, 23, 110},
        {240, 24, 0}, {240, 27, 111}, {270, 50, 111}, {271, 30, 0}, {-1, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestSample(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(InputDlgRules, NoticeWordAndOptionWords)
{
    // Check k is decimal digit k from the right, and the eighth digit is a constant 1 that keeps
    // the word at eight digits. Checks 1, 3 and 7 give 10000000 + 1000000 + 100 + 1 = 11000101.
    BOOL none[7] = {}, all[7] = {1, 1, 1, 1, 1, 1, 1}, some[7] = {1, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(MessageFlagsFromChecks(none), 10000000);
    EXPECT_EQ(MessageFlagsFromChecks(all), 11111111);
    EXPECT_EQ(MessageFlagsFromChecks(some), 11000101);
    // The last digit of the notice number picks the digit of the word: 1013 reads the third from
    // the right, 1016 clears the sixth. Number 1018 is not shown although the eighth digit is 1,
    // and 1020 leaves the word as it was.
    EXPECT_TRUE(IsNoticeShown(11111111, 1013));
    EXPECT_FALSE(IsNoticeShown(11111011, 1013));
    EXPECT_FALSE(IsNoticeShown(11111111, 1018));
    EXPECT_EQ(SwitchOffNotice(11111111, 1016), 11011111);
    EXPECT_EQ(SwitchOffNotice(11111111, 1020), 11111111);

    // The defaults show every check but 1024, 1025 and 1042, whose digit must be 0.
    const Options d = OptionsFromWords(11111111, 11111050);
    EXPECT_TRUE(d.bBeyondRange && d.bPaperFollows && d.bRecentFiles);
    EXPECT_FALSE(d.bInheritFormat || d.bCtrlEnter || d.bNewWithoutRange);
    // Each check writes its own digit; the digits of other settings stay.
    struct Case { BOOL Options::*field; int op1, op2; } cases[] = {
        {&Options::bBeyondRange, 11111101, 11111050}, {&Options::bPaperFollows, 11111011, 11111050},
        {&Options::bInheritFormat, 11110111, 11111050}, {&Options::bCtrlEnter, 11101111, 11111050},
        {&Options::bRecentFiles, 11111111, 11110050}, {&Options::bNewWithoutRange, 11111111, 11011050},
    };
    for (const Case& c : cases) {
        // Each round starts again from the defaults, so exactly one field differs and a digit
        // changed by mistake shows up in the compared words.
        Options o = d;
        o.*(c.field) = !(o.*(c.field));
        int op1 = 11111111, op2 = 11111050;
        // The words go in as well as out: digits without a check here, such as the 5 in the second
        // word, must pass through.
        OptionsToWords(o, &op1, &op2);
        EXPECT_EQ(op1, c.op1);
        EXPECT_EQ(op2, c.op2);
        const Options back = OptionsFromWords(op1, op2);
        EXPECT_EQ(back.*(c.field), o.*(c.field));
    }
    EXPECT_TRUE(ToQString(NoticeText(1015)).contains(QString::fromUtf8("バージョン 2.44 より前")));
    EXPECT_TRUE(NoticeText(1018).IsEmpty());
}
