#include "document/DravinelDoc.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ctime>

namespace {

const int kKeep = 100000000;

CString Record(int paper, char mark, const char* names)
{
    std::tm t{};
    t.tm_year = 125;
    t.tm_mday = 1;
    CString kind("11");
    kind += mark;
    return ComposeCutFreeRecord(kind, paper, 600, 600, 10, -20, 0, 0, 5, 5, &t, J(names), "");
}

QString FilePath() { return ToQString(CutFreeFilePath()); }

QByteArray FileBytes()
{
    QFile f(FilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray Bytes(const CString& s) { return QByteArray(s.GetString(), s.GetLength()); }

class CutFreeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(FilePath());
        QDir().rmdir(FilePath());
        a1 = Record(4, '3', "PrinterA\t標準\tPlain\t標準");
        a2 = Record(4, '5', "PrinterA\t標準\tPhoto\t高品質");
        a3 = Record(4, '3', "PrinterB\t標準\tPlain\t標準");
        h1 = Record(20, '5', "PrinterA\t最大\tCard\t標準");
        shortLine = a1.Left(40) + "\tPrinterA";
    }
    // The fixture file: records, a line that is no record, LF-only ends and no final line end.
    void WriteFixture(const QByteArray& extra = QByteArray())
    {
        QFile f(FilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes(a1) + "\r\n" + "garbage line\r\n" + Bytes(a2) + "\n" + Bytes(h1) + "\r\n"
                + extra + Bytes(a3) + "\r\n" + Bytes(shortLine));
    }
    int Query(int mode, int paper, const CString& printer, const CString& name,
              const CString& key)
    {
        result.RemoveAll();
        return doc.QueryCutFreeFile(mode, paper, printer, name, key, &result);
    }

    CDravinelDoc doc;
    CStringArray result;
    CString a1, a2, a3, h1, shortLine;
};

TEST_F(CutFreeFile, MissingFileGivesMinusOneAndLeavesTheResult)
{
    for (int mode : {0, 1, 2, 3, 5, 9}) {
        CStringArray kept;
        kept.Add("untouched");
        EXPECT_EQ(doc.QueryCutFreeFile(mode, 0, "", "", "", &kept), -1) << mode;
        ASSERT_EQ(kept.GetSize(), 1);
        EXPECT_EQ(kept[0], CString("untouched"));
    }
    EXPECT_FALSE(QFile::exists(FilePath())); // no query creates the file
}

TEST_F(CutFreeFile, ModeOneSelectsByPaperAndPrinterAndSkipsDamagedLines)
{
    WriteFixture();
    EXPECT_EQ(Query(1, 0, "", "", ""), 4);
    EXPECT_EQ(result[0], a1);
    EXPECT_EQ(result[1], a2);
    EXPECT_EQ(result[2], h1);
    EXPECT_EQ(result[3], a3);
    EXPECT_EQ(Query(1, 4, "", "", ""), 3);
    EXPECT_EQ(Query(1, 4, "PrinterB", "", ""), 1);
    EXPECT_EQ(result[0], a3);
    EXPECT_EQ(Query(1, 5, "", "", ""), 0);
    EXPECT_EQ(Query(42, 0, "", "", ""), 0); // readable but no such mode: "something registered" test
}

TEST_F(CutFreeFile, ExactMatchModes)
{
    WriteFixture();
    struct Case { int mode, paper; const char* printer; const char* name; const char* key; int count; } cases[] = {
        {4, 4, "PrinterA", "標準", "Photo", 1},
        {4, 0, "PrinterA", "標準", "Photo", 0},     // paper 0 matches nothing here
        {4, 4, "PrinterA", "最大", "Photo", 0},
        {6, 4, "", "", "PrinterA", 2},
        {6, 0, "", "", "PrinterA", 0},
        {6, 20, "", "", "printera", 0},            // case counts
        {7, 4, "", "", "PrinterA\t高品質", 1},
        {7, 4, "", "", "PrinterA\t標準", 1},
        {8, 20, "", "", "PrinterA\t標準\t最大", 1},
        {8, 4, "", "", "PrinterA\t標準\t最大", 0},
        {9, 4, "", "", "PrinterB\t標準\tPlain\t標準", 1},
        {9, 0, "", "", "PrinterB\t標準\tPlain\t標準", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Query(c.mode, c.paper, J(c.printer), J(c.name), J(c.key)), c.count)
            << c.mode << " " << c.key;
    EXPECT_EQ(Query(5, 0, "", "", a3), 1);
    EXPECT_EQ(Query(5, 0, "", "", "garbage line"), 0); // a damaged line never counts as registered
    EXPECT_EQ(Query(5, 0, "", "", shortLine), 0);
}

TEST_F(CutFreeFile, DeleteRemovesEveryCopyAndKeepsDamagedLines)
{
    WriteFixture(Bytes(a1) + "\r\n");
    EXPECT_EQ(Query(2, 4, "", "", a1), 2);
    EXPECT_EQ(result[0], a2);
    EXPECT_EQ(result[1], a3);
    EXPECT_EQ(FileBytes(), "garbage line\r\n" + Bytes(a2) + "\r\n" + Bytes(h1) + "\r\n"
                               + Bytes(a3) + "\r\n" + Bytes(shortLine) + "\r\n");
    EXPECT_EQ(Query(2, 0, "PrinterA", "", "not in the file"), 2);
}

TEST_F(CutFreeFile, PriorityChangesOnlyTheKeysPaper)
{
    WriteFixture();
    // Given the postcard's paper index, the mark still moves among the A4 records only.
    EXPECT_EQ(Query(3, 20, "", "", a1), 1);
    EXPECT_EQ(result[0], h1);                 // the postcard keeps its preferred record
    CString a1Preferred = a1, a2Ordinary = a2;
    a1Preferred.SetAt(4, '5');
    a2Ordinary.SetAt(4, '3');
    EXPECT_EQ(Query(1, 4, "", "", ""), 3);
    EXPECT_EQ(result[0], a1Preferred);
    EXPECT_EQ(result[1], a2Ordinary);
    EXPECT_EQ(result[2], a3);
    EXPECT_TRUE(FileBytes().contains("garbage line\r\n"));
    // The preferred record toggles back: A4 has no preferred record then.
    EXPECT_EQ(Query(3, 4, "", "", a1Preferred), 3);
    EXPECT_EQ(result[0], a1);
    EXPECT_EQ(result[1], a2Ordinary);
    // A key that is not in the file changes nothing.
    const QByteArray before = FileBytes();
    EXPECT_EQ(Query(3, 4, "", "", a2), 3);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(CutFreeFile, PriorityWithTheKeyTwiceLeavesOnePreferred)
{
    WriteFixture(Bytes(a1) + "\r\n");
    EXPECT_EQ(Query(3, 4, "", "", a1), 4);
    int preferred = 0;
    for (const CString& r : result)
        preferred += r[4] == '5';
    EXPECT_EQ(preferred, 1);
    EXPECT_EQ(result[0][4], '5');
}

TEST_F(CutFreeFile, WriteAppendsReplacesAndKeepsDamagedLines)
{
    ScriptedPrompt prompt;
    // Appending to a missing file creates it with the record as its only line.
    EXPECT_FALSE(WriteCutFreeFile(nullptr, a1, ""));
    EXPECT_EQ(FileBytes(), Bytes(a1) + "\r\n");

    WriteFixture();
    EXPECT_EQ(Query(1, 0, "", "", ""), 4);
    // Replace in place.
    EXPECT_FALSE(WriteCutFreeFile(&result, a3 + "x", a2));
    EXPECT_EQ(Query(1, 0, "", "", ""), 4);
    EXPECT_EQ(result[1], a3 + "x");
    // An old record that is gone: the new one is appended, not dropped.
    EXPECT_FALSE(WriteCutFreeFile(&result, a2, "no longer there"));
    EXPECT_EQ(Query(1, 0, "", "", ""), 5);
    EXPECT_EQ(result[4], a2);
    // Lines that are not records survive a rewrite from the offered records.
    const QByteArray bytes = FileBytes();
    EXPECT_TRUE(bytes.contains("garbage line\r\n"));
    EXPECT_TRUE(bytes.contains(Bytes(shortLine) + "\r\n"));
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST_F(CutFreeFile, FailedWritesReportAndChangeNothing)
{
    ScriptedPrompt prompt;
    WriteFixture();
    const QByteArray before = FileBytes();
    CStringArray lines;
    lines.Add(a1);
    EXPECT_TRUE(WriteCutFreeFile(&lines, a2 + "\r\n" + a3, ""));  // would split into two lines
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(prompt.Messages().size(), 1);

    ASSERT_TRUE(QFile::remove(FilePath()));
    ASSERT_TRUE(QDir().mkdir(FilePath()));      // the file's name is taken by a folder
    prompt.Clear();
    EXPECT_TRUE(WriteCutFreeFile(&lines, a2, ""));
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("ファイルが開けませんでした。\n"));
    EXPECT_EQ(Query(1, 0, "", "", ""), -1);
}

} // namespace
