/*
 * Feeds spreadsheet text to ParsePastedTable and checks what it hands back: the result code, the
 * cells as one flat array in row order, and the number of items in a row. A table of small cases
 * covers line breaks, quoting and refused input, and generated texts then probe the item limit and
 * a long paste. The last test stands apart and checks how FormatUnconvertibleList writes
 * characters as code points.
 */
#include "merge/TablePaste.h"

#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    const char* text;          // UTF-8, converted to code page 932
    PasteResult result;
    // The width of a row, not the number of cells: a row of three followed by a short row of one
    // gives 3 here and four cells.
    int items;
    std::vector<const char*> cells;   // UTF-8
};

// Puts sep between the cells and not after the last, since a trailing TAB would add an empty item.
std::string Repeat(const std::string& cell, int n, const char* sep)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += sep;
        s += cell;
    }
    return s;
}

} // namespace

TEST(TablePaste, CasesFromSpreadsheetText)
{
    // In the control byte case the literal is split after \x01, because the b behind it would be
    // read as another hex digit.
    const std::vector<Case> cases = {
        {"plain rows, final line break ignored", "A\tB\r\nC\tD\r\n", PasteResult::Ok, 2, {"A", "B", "C", "D"}},
        {"lone LF and CR separate rows too", "A\tB\nC\tD\rE\tF", PasteResult::Ok, 2, {"A", "B", "C", "D", "E", "F"}},
        {"quoted cell with a line break loses its quotes, keeps CRLF", "A\tB\r\n\"x\ny\"\tC\r\n", PasteResult::Ok, 2,
         {"A", "B", "x\r\ny", "C"}},
        {"quoted cell holding a TAB stays one cell", "\"a\tb\"\tc\r\n", PasteResult::Ok, 2, {"a\tb", "c"}},
        {"doubled quotes are one quote", "\"say \"\"hi\"\"\"\tz", PasteResult::Ok, 2, {"say \"hi\"", "z"}},
        {"a quoted field without a break loses its quotes too", "\"q\"\tr", PasteResult::Ok, 2, {"q", "r"}},
        {"not well formed: quotes kept", "\"ab\"c\td\r\ne\"f\"\tg", PasteResult::Ok, 2, {"\"ab\"c", "d", "e\"f\"", "g"}},
        {"unclosed quote: taken as it stands", "\"open\tx", PasteResult::Ok, 2, {"\"open", "x"}},
        {"empty cells", "\t\tc\r\n\t\t\r\n", PasteResult::Ok, 3, {"", "", "c", "", "", ""}},
        {"a shorter last row is kept incomplete", "a\tb\tc\r\nd", PasteResult::Ok, 3, {"a", "b", "c", "d"}},
        {"Japanese text with trail bytes 0x5C and 0x7C", "表\tポ\r\nソ\t能", PasteResult::Ok, 2, {"表", "ポ", "ソ", "能"}},
        {"control bytes other than breaks dropped", "a\x01" "b\tc", PasteResult::Ok, 2, {"ab", "c"}},
        {"a middle row of another width", "a\tb\r\nc\r\nd\te", PasteResult::Ragged, 0, {}},
        {"a longer last row", "a\tb\r\nc\td\te", PasteResult::Ragged, 0, {}},
        {"only line breaks", "\r\n\r\n\n", PasteResult::Empty, 0, {}},
        {"nothing", "", PasteResult::Empty, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray cells;
        cells.Add("kept");
        // No case expects -7 or the entry "kept", so a refused paste that writes to either shows
        // up; a successful one has to replace the old entry.
        int items = -7;
        EXPECT_EQ(ParsePastedTable(J(c.text), &cells, &items), c.result);
        if (c.result != PasteResult::Ok) {
            // A refused paste changes nothing.
            EXPECT_EQ(items, -7);
            ASSERT_EQ(cells.GetSize(), 1);
            continue;
        }
        EXPECT_EQ(items, c.items);
        ASSERT_EQ(cells.GetSize(), int(c.cells.size()));
        for (int i = 0; i < cells.GetSize(); ++i)
            EXPECT_EQ(ToQString(cells[i]).toStdString(), c.cells[size_t(i)]) << "cell " << i;
    }
}

TEST(TablePaste, ItemLimitIsOneHundred)
{
    CStringArray cells;
    int items = 0;
    const std::string row100 = Repeat("x", 100, "\t");
    // Two rows of 100 make 200 cells and still pass, because the limit counts the items of a row.
    EXPECT_EQ(ParsePastedTable(CString(row100 + "\r\n" + row100), &cells, &items), PasteResult::Ok);
    EXPECT_EQ(items, 100);
    EXPECT_EQ(cells.GetSize(), 200);

    cells.RemoveAll();
    EXPECT_EQ(ParsePastedTable(CString(Repeat("x", 101, "\t")), &cells, &items), PasteResult::TooManyItems);
    EXPECT_TRUE(cells.IsEmpty());
    const QString message = ToQString(PasteResultMessage(PasteResult::TooManyItems));
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("データが不正です")));
    EXPECT_TRUE(message.contains("100"));
}

TEST(TablePaste, LongTextIsNotCut)
{
    // Far beyond the 100,000 characters an edit control held: every cell arrives.
    const std::string row = Repeat("abcdefghij", 10, "\t");
    std::string text;
    // A row is 100 letters, 9 TABs and a CRLF, 111 characters, so the whole text is 222,000 long.
    for (int r = 0; r < 2000; ++r)
        text += row + "\r\n";
    CStringArray cells;
    int items = 0;
    ASSERT_EQ(ParsePastedTable(CString(text), &cells, &items), PasteResult::Ok);
    EXPECT_EQ(items, 10);
    EXPECT_EQ(cells.GetSize(), 20000);
    EXPECT_EQ(cells[19999], "abcdefghij");
}

TEST(UnconvertibleList, CharactersBeyondTheBasicPlaneCountOnceAndShortListsStayOnOneLine)
{
    // Each emoji is a surrogate pair, so the string holds five UTF-16 units but must give three
    // entries.
    const QString emoji = QString::fromUcs4(U"\U0001F600\U0001F601\u00E9", 3);
    EXPECT_EQ(FormatUnconvertibleList(emoji), "<U+1F600> <U+1F601> <U+00E9>");
    EXPECT_EQ(FormatUnconvertibleList(QString()), "");
    QString eleven;
    for (int i = 0; i < 11; ++i)
        eleven += QChar(0xAC00 + i);
    EXPECT_EQ(ToQString(FormatUnconvertibleList(eleven)).count('\n'), 1);
}
