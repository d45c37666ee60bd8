#include "MergeFixture.h"

#include "merge/StackCutOrder.h"

#include <sys/stat.h>

namespace {

int TextCode(int nKind, int nItem)
{
    return nKind + 10 * nItem;
}

int ImageCode(int nItem)
{
    return 10 + 100 + 1000 + 10000 * nItem;   // merge image, size mode 1, position 1
}

} // namespace

class MergeText : public MergeFixture {
protected:
    QString Text(int nItem, BYTE bPrinting = FALSE, const char* own = "own")
    {
        CString out;
        view.GetMergeText(&out, 1, bPrinting, own, nItem, 1, 1);
        return ToQString(out);
    }
    QString Frame(int nIndex, BYTE bPrinting = FALSE, int nCols = 1, int nRows = 1)
    {
        return ToQString(view.GetMergeFrameText(nIndex, bPrinting, nCols, nRows));
    }
};

TEST_F(MergeText, CellOfTheCurrentRecord)
{
    SetCells({"c0", "c1", "c2", "c3", "c4", "c5", "c6"}, 3);
    view.m_nMergeRecord = 2;
    EXPECT_EQ(Text(3), "c5");
    view.m_nMergeRecord = 3;
    EXPECT_EQ(Text(1), "c6");
    EXPECT_EQ(Text(2), "");            // past the last cell
    view.m_nMergeRecord = 0;
    EXPECT_EQ(Text(1), "own");         // negative index
    view.m_nMergeRecord = 1;
    view.m_bPrintPending = 1;
    EXPECT_EQ(Text(2, TRUE), "own");
    EXPECT_EQ(Text(2, FALSE), "c1");   // only a print run prints the own text
}

TEST(StackCutOrder, RecordsOfStackedCards)
{
    std::vector<int> mode1;
    for (int pos = 1; pos <= 12; ++pos)
        mode1.push_back(MapStackCutOrder(1, pos, 2, 3, 12));
    EXPECT_EQ(mode1, (std::vector<int>{1, 3, 5, 7, 9, 11, 2, 4, 6, 8, 10, 12}));

    std::vector<int> mode2;
    for (int pos = 1; pos <= 12; ++pos)
        mode2.push_back(MapStackCutOrder(2, pos, 2, 3, 10));
    EXPECT_EQ(mode2, (std::vector<int>{1, 3, 5, 7, 9, 10, 2, 4, 6, 8, 0, 0}));

    for (int pos = 1; pos <= 4; ++pos)
        EXPECT_EQ(MapStackCutOrder(1, pos, 1, 1, 4), pos);
    EXPECT_EQ(MapStackCutOrder(0, 1, 2, 3, 12), 0);
    EXPECT_EQ(MapStackCutOrder(1, 0, 2, 3, 12), 0);
    EXPECT_EQ(MapStackCutOrder(1, 1, 0, 0, 12), 1);   // an unset grid counts one card
}

TEST_F(MergeText, StackedCardsTakeTheirMappedRecord)
{
    SetCells({"r1a", "r1b", "r2a", "r2b", "r3a", "r3b", "r4a", "r4b"}, 2);
    view.m_iSheetOptions = 1000;      // stack alignment 1
    view.m_nMergeLastRecord = 4;
    view.m_nMergeRecord = 1;
    // 2 cards per sheet, 4 records: positions 1, 2 carry records 1 and 3.
    CString out;
    view.m_iCardOrder = 2;
    view.GetMergeText(&out, 1, TRUE, "own", 2, 2, 1);
    EXPECT_STREQ(out.GetString(), "r3b");
    // On the screen the card order does not apply.
    view.GetMergeText(&out, 1, FALSE, "own", 2, 2, 1);
    EXPECT_STREQ(out.GetString(), "r1b");

    // Selected only (records 2 and 4): the mapped number counts selected records.
    view.SetRecordSelection("10101");
    view.m_iCardOrder = 2;          // total 2, 2 per sheet: position 2 is the 2nd selected
    view.GetMergeText(&out, 1, TRUE, "own", 1, 2, 1);
    EXPECT_STREQ(out.GetString(), "r4a");
}

// The records a stacked run lays on its cards count within the run: from its first record, in
// its direction, without the item-name row, only its selected records while those alone print;
// past the run's sheets every card is blank.
TEST_F(MergeText, StackedRunCountsWithinTheRun)
{
    SetCells({"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11", "c12", "c13", "c14",
              "c15", "c16"}, 1);
    const struct {
        const char* name;
        int mode;
        BYTE names;
        int first, last;
        const char* selection;   // "" for the whole range
        int records;
        std::vector<int> cards;  // positions 1 .. 8 on sheets of 2 x 2
    } cases[] = {
        {"records 1-5", 1, 0, 1, 5, "", 5, {1, 3, 5, 0, 2, 4, 0, 0}},
        {"item-name row and records 1-5", 1, 1, 2, 6, "", 5, {2, 4, 6, 0, 3, 5, 0, 0}},
        {"the item-name row chosen as record 0", 1, 1, 1, 6, "", 5, {2, 4, 6, 0, 3, 5, 0, 0}},
        {"range 5-14", 1, 0, 5, 14, "", 10, {5, 8, 11, 14, 6, 9, 12, 0}},
        {"range 5-14, blank cards last", 2, 0, 5, 14, "", 10, {5, 8, 11, 13, 6, 9, 12, 14}},
        {"range 14-5 reversed", 1, 0, 14, 5, "", 10, {14, 11, 8, 5, 13, 10, 7, 0}},
        {"the item-name row selected with 3, 5, 6, 8", 1, 1, 1, 8, "11010110100", 4, {3, 5, 6, 8, 0, 0, 0, 0}},
        {"selected 2, 5, 6, 9, 12, blank cards last", 2, 0, 2, 12, "10100110010010000", 5, {2, 6, 9, 12, 5, 0, 0, 0}},
        {"selected 2, 5, 6, 9, 12, reversed", 1, 0, 12, 2, "10100110010010000", 5, {12, 6, 2, 0, 9, 5, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.m_iSheetOptions = c.mode * 1000;
        view.m_bFirstRecordNames = c.names;
        view.m_nRunFirstRecord = c.first;
        view.m_nMergeRecord = c.first;
        view.m_nMergeLastRecord = c.last;
        view.SetRecordSelection(*c.selection ? CString(c.selection) : CString("0"));
        EXPECT_EQ(view.StackedRunRecords(), c.records);
        std::vector<int> got;
        for (int pos = 1; pos <= 8; ++pos)
            got.push_back(view.StackedCardRecord(pos, 2, 2));
        EXPECT_EQ(got, c.cards);
    }

    // A merge frame on a card shows the card's record of the run, wherever the run has got to.
    view.m_iSheetOptions = 1000;
    view.m_bFirstRecordNames = 1;
    view.SetRecordSelection("0");
    view.m_nRunFirstRecord = 2;
    view.m_nMergeRecord = 4;
    view.m_nMergeLastRecord = 6;
    view.m_iCardOrder = 5;
    CString out;
    view.GetMergeText(&out, 1, TRUE, "own", 1, 2, 2);
    EXPECT_STREQ(out.GetString(), "c3");
}

TEST_F(MergeText, SimpleMergeFramesUnderStackAlignmentTakeTheirRecordsOwnCell)
{
    // Characters per piece 3 sit in the item digits; they must not shift the cell.
    AddText(9 + 10 * 3 + 10000 * 2, "own");
    SetCells({"p1", "p2", "p3", "p4"}, 1);
    Select(0);
    view.m_iSheetOptions = 1000;
    view.m_nMergeLastRecord = 4;
    view.m_nMergeRecord = 1;
    view.m_iCardOrder = 3;
    CString out;
    view.GetMergeText(&out, 1, TRUE, "own", 3, 2, 1);
    EXPECT_STREQ(out.GetString(), "p2");   // 2 per sheet: position 3 is record 2
    EXPECT_EQ(Frame(0, TRUE, 2, 1), "p2");
}

TEST_F(MergeText, WhatATextFrameShows)
{
    AddText(TextCode(1, 2), "own2");      // 0: item 2
    AddText(TextCode(1, 5), "own5");      // 1: item past the item count
    AddText(TextCode(1, 0), "own0");      // 2: item 0
    AddText(0, "plain");                  // 3
    SetCells({"a", "b", "c", "d"}, 2);
    doc.m_bMergeCountFixed = 1;
    view.m_nMergeRecord = 2;
    EXPECT_EQ(Frame(0), "d");
    EXPECT_EQ(Frame(1), QString::fromUtf8("▲項目が不正▲"));
    EXPECT_EQ(Frame(2), "own0");
    EXPECT_EQ(Frame(3), "plain");
    // Not loaded, or record 0: own text, but the bad item is still marked.
    view.m_nMergeRecord = 0;
    EXPECT_EQ(Frame(0), "own2");
    EXPECT_EQ(Frame(1), QString::fromUtf8("▲項目が不正▲"));
    view.m_nMergeRecord = 1;
    view.m_bMergeLoaded = 0;
    EXPECT_EQ(Frame(0), "own2");
}

TEST_F(MergeText, SimpleMergeRecordsSplitIntoLineRanges)
{
    SetCells({"1\r\n2\r\n3\r\n4\r\n5", "x"}, 1);
    view.m_nMergeRecord = 1;
    AddText(9 + 10 * 2 + 70000 + 100000 * 5, "own");
    EXPECT_EQ(Frame(0), "1\r\n2\r\n3\r\n4\r\n5");   // no continuation frame: every line
    AddText(8 + 10 * 3 + 100000 * 2);               // lines 3-4
    AddText(8 + 10 * 5 + 100000 * 9);               // line 5 and beyond
    AddText(8 + 10 * 7 + 100000 * 1);               // past the record's end
    EXPECT_EQ(Frame(0), "1\r\n2");                  // lines before the first continuation line
    EXPECT_EQ(Frame(1), "3\r\n4");
    EXPECT_EQ(Frame(2), "5");
    EXPECT_EQ(Frame(3), "");
    view.m_nMergeRecord = 2;
    EXPECT_EQ(Frame(0), "x");
    EXPECT_EQ(Frame(1), "");
}

TEST_F(MergeText, MergeImagesAreOnlyExistingRegularImageFiles)
{
    QDir(dir.path()).mkdir("img");
    QDir(dir.path()).mkdir("img/folder.jpg");
    WriteFile("img/photo.JPG", "x");
    WriteFile("img/notes.txt", "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path() + "/img/pipe.png").constData(), 0600), 0);
    doc.m_strMergeImageFolder = ">img/";
    AddImage(ImageCode(1), "own.png");
    SetCells({"photo.JPG", "notes.txt", "folder.jpg", "pipe.png", "missing.png", ""}, 1);
    const QString expected[] = {dir.path() + "/img/photo.JPG", "", "", "", "", ""};
    for (int record = 1; record <= 6; ++record) {
        view.m_nMergeRecord = record;
        EXPECT_EQ(ToQString(view.GetMergeFrameImage(0, FALSE, 1, 1)), expected[record - 1])
            << record;
    }
    view.m_nMergeRecord = 0;
    EXPECT_EQ(ToQString(view.GetMergeFrameImage(0, FALSE, 1, 1)), "own.png");
    // Through the edit buffer, as the drawing code calls it.
    view.m_nMergeRecord = 1;
    Select(0);
    CString out;
    view.GetMergeText(&out, 2, FALSE, "own.png", 0, 1, 1);
    EXPECT_EQ(ToQString(out), dir.path() + "/img/photo.JPG");
}

// What a print tells the user of: the file a cell names, whether it is there or not; a cell that
// names no image file names nothing.
TEST_F(MergeText, TheImageACellNamesIsGivenWhetherItIsThereOrNot)
{
    QDir(dir.path()).mkdir("img");
    WriteFile("img/photo.JPG", "x");
    doc.m_strMergeImageFolder = ">img/";
    AddImage(ImageCode(1), "own.png");
    SetCells({"photo.JPG", "missing.png", "notes.txt", ""}, 1);
    const QString expected[] = {dir.path() + "/img/photo.JPG", dir.path() + "/img/missing.png", "", ""};
    for (int record = 1; record <= 4; ++record) {
        view.m_nMergeRecord = record;
        EXPECT_EQ(ToQString(view.GetMergeFrameImageName(0)), expected[record - 1]) << record;
    }
    view.m_nMergeRecord = 5;   // past the cells
    EXPECT_EQ(ToQString(view.GetMergeFrameImageName(0)), "");
    view.m_nMergeRecord = 0;   // the frames' own images shown: no cell
    EXPECT_EQ(ToQString(view.GetMergeFrameImageName(0)), "");
}
