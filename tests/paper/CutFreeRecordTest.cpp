/*
 * Pins down the registration record as text: a code of fixed length, a TAB, then up to four names
 * parted by TABs. Several tests start from Example() and read it back through CutFreeItemOf, where
 * items 1 to 12 come from the code and 20 to 23 are the names. Calls through CDravinelDoc also
 * depend on its m_strPrintSetting, which is used when no record or base is passed. ScriptedPrompt
 * collects messages, so a refusal can be counted. The last two tests cover the paper tables and
 * the name taken from a printer choice.
 */
#include "document/DravinelDoc.h"
#include "paper/CutFreeRecord.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// std::tm counts years from 1900 and months from 0, so 2024, 3, 7 is stored as 124, 2, 7 and has
// to read back as 240307.
std::tm Stamp(int y, int mo, int d, int h, int mi, int s)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

const std::tm kStamp = Stamp(2024, 3, 7, 9, 5, 2);

// After "113", which reads back as item 2, the numbers fill items 1, 3 and 4, then 5 to 8, then 11
// and 12. The stamp supplies items 9 and 10.
CString Example()
{
    return ComposeCutFreeRecord("113", 4, 600, 0, 12, -5, 0, 150, 71, -3, &kStamp,
                                J("PX-105\t標準\t△取りあえずの新規登録\t標準"), "");
}

TEST(CutFreeRecord, WorkedExampleReadsBackItemByItem)
{
    const CString r = Example();
    // The names are found behind the first TAB, so a value wider than its field would push it out
    // of place.
    EXPECT_EQ(r.Find('\t'), kCutFreeCodeLength);
    // The index is the item number, which leaves slot 0 unused. The widths are 2, 3, eight times 6
    // and twice 5, together the 63 places of the code.
    const char* expected[] = {nullptr, "04", "113", "000600", "000000", "000012", "-00005",
                              "000000", "000150", "240307", "090502", "00071", "-0003"};
    for (int item = 1; item <= 12; ++item)
        EXPECT_EQ(CutFreeItemOf(item, r), CString(expected[item])) << item;
    EXPECT_EQ(CutFreeItemOf(20, r), CString("PX-105"));
    EXPECT_EQ(CutFreeItemOf(22, r), J("△取りあえずの新規登録"));
    EXPECT_TRUE(IsCutFreeRecordValid(r));
    // Records live on in the registration file and in documents: the layout of the code,
    // the interleaved block included, never changes.
    EXPECT_EQ(r.Left(kCutFreeCodeLength),
              CString("104130-200000004009000000000060300501000000150570022000071-0003"));
}

TEST(CutFreeRecord, ItemsOutsideTheTableAndEmptyRecordsAreEmpty)
{
    CDravinelDoc doc;
    const CString r = Example();
    // 13 to 19 lie between the code items and the names; 24 is one past the last name.
    for (int item : {0, 13, 19, 24, -1})
        EXPECT_EQ(doc.GetCutFreeItem(item, r), CString()) << item;
    EXPECT_EQ(doc.GetCutFreeItem(20), CString()); // the document has no registration
    doc.m_strPrintSetting = r;
    EXPECT_EQ(doc.GetCutFreeItem(3), CString("000600"));
    // A names part of two fields: the last two names read as empty.
    const CString two = r.Left(kCutFreeCodeLength) + "\tPrinter\tWide";
    EXPECT_EQ(doc.GetCutFreeItem(21, two), CString("Wide"));
    EXPECT_EQ(doc.GetCutFreeItem(22, two), CString());
    EXPECT_EQ(doc.GetCutFreeItem(23, two), CString());
    // A short code gives shorter items.
    EXPECT_EQ(doc.GetCutFreeItem(1, "10"), CString("0"));
    // Item 11 starts far behind the two characters given, so it is empty.
    EXPECT_EQ(doc.GetCutFreeItem(11, "10"), CString());
}

TEST(CutFreeRecord, SignedFieldsAndOutOfRangeValues)
{
    // Five places include the sign: -12345 keeps its minus and the last four digits, while 123456
    // is held at 99999.
    struct Case { int offset; const char* item11; } cases[] = {
        {-12345, "-2345"}, {-1, "-0001"}, {0, "00000"}, {99999, "99999"},
        {123456, "99999"},   // never wider than its five places
    };
    for (const Case& c : cases) {
        const CString r = ComposeCutFreeRecord("113", 4, 600, 600, 1, 1, 1, 1, c.offset, 1,
                                               &kStamp, "P", "");
        EXPECT_EQ(CutFreeItemOf(11, r), CString(c.item11)) << c.offset;
        EXPECT_EQ(r.Find('\t'), kCutFreeCodeLength) << c.offset;
    }
    // The first of six places is kept for the sign in items 5 and 6, so 100001 is held at 99999
    // and written 099999. Item 3 has no sign and can use all six places.
    const CString wide = ComposeCutFreeRecord("113", 123, 1234567, 600, -123456, 100001, 1, 1,
                                              1, 1, &kStamp, "P", "");
    EXPECT_EQ(wide.Find('\t'), kCutFreeCodeLength);
    EXPECT_EQ(CutFreeItemOf(1, wide), CString("99"));
    EXPECT_EQ(CutFreeItemOf(3, wide), CString("999999"));
    EXPECT_EQ(CutFreeItemOf(5, wide), CString("-99999"));
    EXPECT_EQ(CutFreeItemOf(6, wide), CString("099999"));
}

TEST(CutFreeRecord, KeepMarkersReproduceTheBase)
{
    CDravinelDoc doc;
    CString base = Example();
    // Place 4 carries the last digit of "113". It comes from the argument even when everything
    // else is kept, so the 5 turns back into 3.
    base.SetAt(4, '5'); // the preferred mark of the base
    CString expected = base;
    expected.SetAt(4, '3');
    const int keep = 100000000;
    // Zeros for the first three numbers, 100000000 for the other six, FALSE for the stamp and
    // empty names all mean "take it from the base".
    EXPECT_EQ(doc.BuildCutFreeRecord("113", 0, 0, 0, keep, keep, keep, keep, keep, keep, FALSE,
                                     "", base),
              expected);
    // Without a base argument the document's own record is the base.
    doc.m_strPrintSetting = base;
    // Only item 5 and the names are given here; the old date stays because the stamp flag is
    // FALSE.
    const CString changed = doc.BuildCutFreeRecord("113", 0, 0, 0, 40, keep, keep, keep, keep,
                                                   keep, FALSE, "A\tB\tC\tD", "");
    EXPECT_EQ(CutFreeItemOf(5, changed), CString("000040"));
    EXPECT_EQ(CutFreeItemOf(6, changed), CString("-00005"));
    EXPECT_EQ(CutFreeItemOf(9, changed), CString("240307"));
    EXPECT_EQ(CutFreeItemOf(23, changed), CString("D"));
}

TEST(CutFreeRecord, NewStampIsTodayAndEmptyBaseGivesZeros)
{
    CDravinelDoc doc;
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    CString today;
    today.Format("%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday);
    // With neither a base nor a record in the document, a keep marker has nothing to copy and
    // gives zeros.
    const CString r = doc.BuildCutFreeRecord("113", 0, 0, 0, 100000000, 7, 0, 0, 0, 0, TRUE,
                                             "P", "");
    EXPECT_EQ(CutFreeItemOf(9, r), today);
    EXPECT_EQ(CutFreeItemOf(1, r), CString("00"));
    EXPECT_EQ(CutFreeItemOf(5, r), CString("000000"));
    EXPECT_EQ(CutFreeItemOf(6, r), CString("000007"));
    EXPECT_TRUE(IsCutFreeRecordValid(r));
}

TEST(CutFreeRecord, NamesThatWouldSplitTheRecordAreRefused)
{
    ScriptedPrompt prompt;
    CDravinelDoc doc;
    // A comma, a line break and a fifth name are refused; three TABs, as in "A\tB\tC\tD" above,
    // are still accepted.
    const char* bad[] = {"P\tA,B", "P\tA\r\n", "P\tA\tB\tC\tD", "P\nQ"};
    for (const char* names : bad) {
        prompt.Clear();
        EXPECT_EQ(doc.BuildCutFreeRecord("113", 4, 600, 600, 0, 0, 0, 0, 0, 0, TRUE, names, ""),
                  CString()) << names;
        EXPECT_EQ(prompt.Messages().size(), 1) << names;
    }
    EXPECT_FALSE(IsCutFreeNameAllowed("a,b", FALSE));
    EXPECT_TRUE(IsCutFreeNameAllowed(J("標準"), FALSE));
    // The one message is left from the last pass of the loop: with FALSE the name check reports
    // nothing.
    EXPECT_EQ(prompt.Messages().size(), 1);
}

TEST(CutFreeRecord, WellFormedRecordsOnly)
{
    const CString good = Example();
    const CString code = good.Left(kCutFreeCodeLength);
    struct Case { CString line; bool valid; } cases[] = {
        {good, true},
        {code + "\t", true},                          // no names yet
        {code, false},                                // no TAB
        {code.Left(62) + "\tP", false},               // code one short
        {"@" + good, false},                          // switched-off record
        {code + "x\tP", false},                       // code one long
        {CString("x") + good.Mid(1), false},          // kind is no digit
        {good.Left(4) + "4" + good.Mid(5), false},    // no such priority mark
        {good.Left(20) + "A" + good.Mid(21), false},  // a letter inside the block
        {good + "\r", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCutFreeRecordValid(c.line), c.valid) << c.line.GetString();
        EXPECT_EQ(IsCutFreeRecordInForce(c.line), c.valid) << c.line.GetString();
    }
    // A sign place holding another digit would read as a six-digit value.
    CString signDigit = good;
    // Finds the sign place of item 5 through the reader instead of repeating the interleaving: the
    // item is 000012, so it starts with 7 only when its own first place was hit. If no place
    // matched, signDigit would stay a valid record and the check below would fail.
    for (int at = 5; at < 53; ++at) {
        CString probe = good;
        probe.SetAt(at, '7');
        if (CutFreeItemOf(5, probe)[0] == '7')
            signDigit = probe;
    }
    EXPECT_FALSE(IsCutFreeRecordValid(signDigit));
}

TEST(CutFreePapers, TableLookups)
{
    EXPECT_EQ(GetCutFreePaperInfo(9, 0), 4);
    EXPECT_EQ(GetCutFreePaperInfo(9, 1), 4961);
    EXPECT_EQ(GetCutFreePaperInfo(1000, 4), 91);
    EXPECT_EQ(GetCutFreePaperInfo(258, 2), 11410);
    // 257 and 69 give 0 in every column from 0 to 4.
    for (int what = 0; what <= 4; ++what) {
        EXPECT_EQ(GetCutFreePaperInfo(257, what), 0) << what;
        EXPECT_EQ(GetCutFreePaperInfo(69, what), 0) << what;
    }
    // A column outside 0 to 4 hands back the paper code itself, even for a code without table
    // data.
    EXPECT_EQ(GetCutFreePaperInfo(69, 5), 69);
    EXPECT_EQ(GetCutFreePaperInfo(9, -1), 9);
    EXPECT_EQ(GetCutFreePaperListName(293), J("　ＫＧ版　(102×152)"));
    EXPECT_EQ(GetCutFreePaperListName(257), CString());
    EXPECT_EQ(GetCutFreePaperListName(69), CString());
    // The name counts only when the index is 0: 9 gives 257 whatever the text says.
    EXPECT_EQ(PaperCodeFromCutFreeIndex(9, "ignored"), 257);
    EXPECT_EQ(PaperCodeFromCutFreeIndex(0, J("自由設定サイズ")), 257);
    EXPECT_EQ(PaperCodeFromCutFreeIndex(0, J("Ａ３ノビ")), 258);
    EXPECT_EQ(PaperCodeFromCutFreeIndex(0, J("Ａ３")), 8);
    EXPECT_EQ(PaperCodeFromCutFreeIndex(0, "A4"), 0);
    EXPECT_EQ(PaperCodeFromCutFreeIndex(8, ""), 0);
    // The first argument picks the direction: 1 turns 9 into 12, 2 turns 12 back into 9. Values
    // without a partner give 0.
    EXPECT_EQ(MapCutFreePaperIndex(0, 0), 11);
    EXPECT_EQ(MapCutFreePaperIndex(1, 9), 12);
    EXPECT_EQ(MapCutFreePaperIndex(1, 31), 11);
    EXPECT_EQ(MapCutFreePaperIndex(2, 12), 9);
    EXPECT_EQ(MapCutFreePaperIndex(2, 1), 3);
    EXPECT_EQ(MapCutFreePaperIndex(2, 13), 0);
    EXPECT_EQ(MapCutFreePaperIndex(1, 8), 0);
    EXPECT_EQ(MapCutFreePaperIndex(3, 4), 0);
    // Direction 1 must undo direction 2 for all twelve indexes.
    for (int p = 1; p <= 12; ++p)
        EXPECT_EQ(MapCutFreePaperIndex(1, MapCutFreePaperIndex(2, p)), p) << p;
}

TEST(CutFreePapers, SavedPrinterNameFromThePrinterChoice)
{
    // The first character decides how the rest is read. After a 1, the 16-character tail
    // 1234567890120110 is cut off, but it stays part of the name when it ends in 0112 or has an x
    // among its first twelve places. After 0, 8 or 9 the rest is the name as it stands.
    struct Case { const char* choice; const char* name; } cases[] = {
        {"1My Printer123456789012" "0110", "My Printer"},
        {"1My Printer123456789012" "0112", "My Printer1234567890120112"},
        {"1Printer" "12345678901x0110", "Printer12345678901x0110"},
        {"1234567890123456" "0", ""},           // 17 characters
        {"1Short", ""},
        {"0", ""}, {"0Office", "Office"}, {"7Label", ""}, {"8Label", "Label"},
        {"9", ""}, {"9Tape", "Tape"}, {"", ""}, {"5Other", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSavedPrinterName(c.choice), CString(c.name)) << c.choice;
}

} // namespace
