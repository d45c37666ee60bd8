/*
 * Checks the merge data format in memory and on disk. A table of byte strings goes through Parse,
 * which has to return the right status and either fill a Content or leave it as it was. The disk
 * tests work in a temporary folder made for one test: Write is held against exact bytes, Read
 * against what was written or what Parse makes of the same bytes, with large files laid across the
 * reader's chunk boundaries. The last test ties the temporary file name to the stamp that
 * HasTempStamp looks for.
 */
#include "merge/MergeDataFile.h"

#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Shift-JIS characters whose trail byte is an ASCII punctuation byte: ァ (0x40), ソ and 表
// (0x5C), ポ (0x7C).
const QByteArray kTrailBytes("\x83\x40\x83\x5C\x95\x5C\x83\x7C");

QByteArray Cp932(const char* utf8)
{
    const CString s = J(utf8);
    return QByteArray(s.GetString(), s.GetLength());
}

// Bytes made readable in failure output.
std::string Enc(const QByteArray& b)
{
    // Letters, digits and a few marks pass unchanged and other bytes become %XX, so CR LF reads as
    // %0D%0A and the bytes 0x83 0x5C as %83%5C. A plain word such as "kept" can therefore stand in
    // an expected list unencoded.
    return b.toPercentEncoding().toStdString();
}

// The cells come back encoded, so an expected list with line ends or double-byte characters has to
// go through Enc as well.
std::vector<std::string> Cells(const MergeDataFile::Content& c)
{
    std::vector<std::string> out;
    for (const CString& s : c.cells)
        out.push_back(Enc(QByteArray(s.GetString(), s.GetLength())));
    return out;
}

// The fields header, names, items and cells are compared when status is 0; for a refused file they
// are placeholders. The cells hold raw bytes and are encoded at the comparison.
struct ParseCase {
    const char* name;
    QByteArray bytes;
    int status;
    BOOL header;
    BOOL names;
    int items;
    QList<QByteArray> cells;
};

} // namespace

TEST(MergeDataFile, ParsesEveryFormTheFileMayTake)
{
    // A full header has 25 characters: 16 up to the "@" after the names flag, five more "@", and
    // four digits. The short form drops the five, which gives 20. The count is not tied to the
    // cells that follow: 0012 with a single cell is accepted, and 0002 with four cells means two
    // records. An empty file is refused, yet a lone byte order mark gives one empty cell. In "BOM
    // on ASCII" the literal is split because the "a" would otherwise be read as part of the hex
    // escape before it.
    const QList<ParseCase> cases = {
        {"own header with names", "Lupo@Sasikomi@1@@@@@@0002\r\nname\r\naddr\r\nYamada\r\nTokyo\r\n",
         0, TRUE, TRUE, 2, {"name", "addr", "Yamada", "Tokyo"}},
        {"own header without names", "Lupo@Sasikomi@0@@@@@@0003\r\na\r\nb\r\nc\r\n", 0, TRUE, FALSE,
         3, {"a", "b", "c"}},
        {"header with count 0000", "Lupo@Sasikomi@0@@@@@@0000\r\na\r\n", 0, TRUE, FALSE, 0, {"a"}},
        {"short header of 20 characters", "Lupo@Sasikomi@1@0012\r\nx\r\n", 0, TRUE, TRUE, 12, {"x"}},
        {"the 16 header characters alone are a cell", "Lupo@Sasikomi@0@\r\nb\r\n", 0, FALSE, FALSE,
         0, {"Lupo@Sasikomi@0@", "b"}},
        {"foreign text file", "a\r\nb\r\nc\r\n", 0, FALSE, FALSE, 0, {"a", "b", "c"}},
        {"no final line end", "a\r\nb", 0, FALSE, FALSE, 0, {"a", "b"}},
        {"bare LF line ends", "a\nb\n", 0, FALSE, FALSE, 0, {"a", "b"}},
        {"empty and trailing cells", "Lupo@Sasikomi@0@@@@@@0002\r\n\r\nb\r\nc\r\n\r\n", 0, TRUE,
         FALSE, 2, {"", "b", "c", ""}},
        {"TAB is a line break", "x\ty\t\r\nz\r\n", 0, FALSE, FALSE, 0, {"x\r\ny\r\n", "z"}},
        {"trail bytes 0x40 0x5C 0x7C", kTrailBytes + "\t" + kTrailBytes + "\r\n", 0, FALSE, FALSE, 0,
         {kTrailBytes + "\r\n" + kTrailBytes}},
        {"one empty line", "\r\n", 0, FALSE, FALSE, 0, {""}},
        {"empty file", "", MergeDataFile::Empty, FALSE, FALSE, 0, {}},
        {"count not digits", "Lupo@Sasikomi@0@@@@@@00x3\r\na\r\n", MergeDataFile::BadHeader,
         FALSE, FALSE, 0, {}},
        {"count ends in a double-byte character",
         "Lupo@Sasikomi@0@@@@@@00" + QByteArray("\x83\x5C") + "\r\na\r\n", MergeDataFile::BadHeader,
         FALSE, FALSE, 0, {}},
        {"count above 999", "Lupo@Sasikomi@0@@@@@@1000\r\na\r\n", MergeDataFile::TooManyItems,
         FALSE, FALSE, 0, {}},
        // UTF-8 text is converted; its byte order mark goes, also before the header.
        {"UTF-8 text", QString::fromUtf8("山田太郎\r\n東京都\tソ表\r\n").toUtf8(), 0, FALSE, FALSE, 0,
         {Cp932("山田太郎"), Cp932("東京都\r\nソ表")}},
        {"UTF-8 with a BOM before the header",
         "\xEF\xBB\xBF" + QString::fromUtf8("Lupo@Sasikomi@1@@@@@@0002\r\n名前\r\n住所\r\n").toUtf8(), 0,
         TRUE, TRUE, 2, {Cp932("名前"), Cp932("住所")}},
        {"BOM on ASCII", "\xEF\xBB\xBF" "a\r\nb\r\n", 0, FALSE, FALSE, 0, {"a", "b"}},
        {"BOM alone", "\xEF\xBB\xBF", 0, FALSE, FALSE, 0, {""}},
        // Bytes that are no valid UTF-8 stay code page 932, even where a part looks like UTF-8.
        {"Shift-JIS stays", Cp932("山田\r\n電話番号\r\n"), 0, FALSE, FALSE, 0,
         {Cp932("山田"), Cp932("電話番号")}},
        {"overlong form is no UTF-8", "\xC0\xAF\r\n", 0, FALSE, FALSE, 0, {"\xC0\xAF"}},
        {"cut-off sequence is no UTF-8", "a\r\n\xE3\x81", 0, FALSE, FALSE, 0, {"a", "\xE3\x81"}},
        // A character code page 932 lacks refuses the whole file.
        {"UTF-8 with characters code page 932 lacks",
         QString::fromUtf8("森鷗外\r\nok\r\n\U0001F600\r\n").toUtf8(), MergeDataFile::Unencodable, FALSE,
         FALSE, 0, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        MergeDataFile::Content content;
        // Serves both outcomes: the expected lists of accepted files lack this cell, so Parse must
        // replace the cells instead of appending to them.
        content.cells.Add("kept");
        const int status = MergeDataFile::Parse(c.bytes.constData(), size_t(c.bytes.size()), &content);
        // A wrong status ends the whole test, not just this case, because the checks below would
        // compare a Content that means something else.
        ASSERT_EQ(status, c.status);
        if (status != MergeDataFile::Ok) {
            // A refused file leaves the content as it was.
            EXPECT_EQ(Cells(content), std::vector<std::string>{"kept"});
            continue;
        }
        EXPECT_EQ(content.bHeader, c.header);
        EXPECT_EQ(content.bFirstRecordNames, c.names);
        EXPECT_EQ(content.nItems, c.items);
        std::vector<std::string> expected;
        for (const QByteArray& b : c.cells)
            expected.push_back(Enc(b));
        EXPECT_EQ(Cells(content), expected);
    }
}

TEST(MergeDataFile, UnencodableCharactersAreNamedWithTheirLines)
{
    const QByteArray bytes = QString::fromUtf8("森鷗外\r\nok\r\n\U0001F600と鷗\r\n").toUtf8();
    MergeDataFile::Content content;
    content.cells.Add("kept");
    ASSERT_EQ(MergeDataFile::Parse(bytes.constData(), size_t(bytes.size()), &content), MergeDataFile::Unencodable);
    EXPECT_EQ(ToQString(content.strUnencodable),
              QString::fromUtf8("1 行目：<U+9DD7>\n3 行目：<U+1F600><U+9DD7>\n"));
    EXPECT_EQ(Cells(content), std::vector<std::string>{"kept"});
}

TEST(MergeDataFile, HeaderCarriesFlagAndFourDigitCount)
{
    EXPECT_STREQ(MergeDataFile::FormatHeader(FALSE, 3).GetString(), "Lupo@Sasikomi@0@@@@@@0003");
    EXPECT_STREQ(MergeDataFile::FormatHeader(TRUE, 12).GetString(), "Lupo@Sasikomi@1@@@@@@0012");
    // The count is padded with zeros to four digits, so the length stays at 25 up to 999, the
    // largest count Parse takes.
    EXPECT_EQ(MergeDataFile::FormatHeader(FALSE, 999).GetLength(), 25);
}

// GoogleTest builds a new fixture for each test, so the tests share no files; the folder and its
// contents go when the fixture is destroyed.
class MergeDataFileDisk : public ::testing::Test {
protected:
    CString Path(const QString& name) { return FromQString(dir.path() + "/" + name); }
    // A file that cannot be opened gives an empty array, the same as an empty file, so existence
    // has to be checked separately.
    QByteArray Bytes(const CString& path)
    {
        QFile f(ToQString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(MergeDataFileDisk, WritesCellsThatReadBackTheSame)
{
    CStringArray cells;
    // One cell for each kind of line break, as CR LF, LF and CR must each become a single TAB. A
    // raw break left in a cell would split it into two when the file is read.
    for (const char* c : {"line1\r\nline2", "", "lone\nLF", "cr\rend", "plain"})
        cells.Add(c);
    // The explicit length takes the bytes as they are, among them 0x5C and 0x7C in trail position.
    cells.Add(CString(kTrailBytes.constData(), kTrailBytes.size()));
    // Both characters of the name end in 0x5C, the backslash, which a search for path separators
    // byte by byte would mistake for one.
    const CString path = Path(QString::fromUtf8("表ソ.zxt"));
    ASSERT_TRUE(MergeDataFile::Write(path, TRUE, 2, cells));

    // The empty cell is written as a bare CR LF, so it keeps its place. The header says 2 although
    // six cells follow: Write stores the count it is given.
    EXPECT_EQ(Enc(Bytes(path)),
              Enc("Lupo@Sasikomi@1@@@@@@0002\r\nline1\tline2\r\n\r\nlone\tLF\r\ncr\tend\r\nplain\r\n"
                  + kTrailBytes + "\r\n"));

    MergeDataFile::Content back;
    ASSERT_EQ(MergeDataFile::Read(path, &back), MergeDataFile::Ok);
    EXPECT_TRUE(back.bFirstRecordNames);
    EXPECT_EQ(back.nItems, 2);
    // Every line break inside a cell comes back as CRLF, and the cell count never changes.
    EXPECT_EQ(Cells(back), (std::vector<std::string>{Enc("line1\r\nline2"), "", Enc("lone\r\nLF"),
                                        Enc("cr\r\nend"), "plain", Enc(kTrailBytes)}));
}

TEST_F(MergeDataFileDisk, FailedWriteKeepsTheOldFile)
{
    CStringArray cells;
    cells.Add("new");
    // The target's folder does not exist.
    EXPECT_FALSE(MergeDataFile::Write(Path("missing/x.zxt"), FALSE, 1, cells));
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing/x.zxt"));
    // The target is a folder: it stays a folder, nothing is written next to it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.zxt"));
    EXPECT_FALSE(MergeDataFile::Write(Path("taken.zxt"), FALSE, 1, cells));
    EXPECT_TRUE(QFileInfo(dir.path() + "/taken.zxt").isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // An empty path is reported as a failed write too.
    EXPECT_FALSE(MergeDataFile::Write(CString(), FALSE, 1, cells));
}

TEST_F(MergeDataFileDisk, ReadRefusesWhatIsNoRegularFile)
{
    MergeDataFile::Content content;
    EXPECT_EQ(MergeDataFile::Read(Path("none.zxt"), &content), MergeDataFile::Missing);
    // A missing parent folder gives the same status as a missing file.
    EXPECT_EQ(MergeDataFile::Read(Path("none/x.zxt"), &content), MergeDataFile::Missing);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.zxt"));
    // A folder has its own status, Unreadable, although IsRegularFile is false for it just as for
    // the FIFO.
    EXPECT_EQ(MergeDataFile::Read(Path("folder.zxt"), &content), MergeDataFile::Unreadable);
    // A FIFO would block the reader for ever; a device is never read either.
    const CString fifo = Path("pipe.zxt");
    // mkfifo takes the file name in the system's encoding, hence the way back through QString.
    // Mode 0600 lets the owner read it, so missing rights cannot be the cause of the refusal.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ToQString(fifo)).constData(), 0600), 0);
    EXPECT_EQ(MergeDataFile::Read(fifo, &content), MergeDataFile::NotRegular);
    EXPECT_EQ(MergeDataFile::Read("/dev/zero", &content), MergeDataFile::NotRegular);
    EXPECT_FALSE(MergeDataFile::IsRegularFile(fifo));
    EXPECT_FALSE(MergeDataFile::IsRegularFile(Path("folder.zxt")));
}

TEST_F(MergeDataFileDisk, LargeFileReadsLikeItsBytesParse)
{
    // Lines of varying length so that line ends, CR LF pairs and TABs fall on the 1 MiB chunk
    // boundaries of the reader.
    QByteArray bytes = "Lupo@Sasikomi@0@@@@@@0003\r\n";
    for (int i = 0; bytes.size() < 3 * (1 << 20) + 500; ++i) {
        // Lengths run from 0 to 36 and start again, so empty lines occur too; with the extra text
        // on every fifth line the pattern of lengths repeats only after 185 lines.
        bytes += QByteArray(i % 37, 'a' + char(i % 26));
        if (i % 5 == 0)
            bytes += "\t" + kTrailBytes;
        bytes += "\r\n";
    }
    // A CR LF exactly across the first boundary, and a last line without its line end.
    const int boundary = 1 << 20;
    // Inserting three bytes and then removing the "x" leaves CR at offset 1048575, the last byte
    // of the first chunk, and LF at 1048576, the first byte of the second.
    bytes.insert(boundary - 1, "x\r\n");
    bytes.remove(boundary - 1, 1);
    bytes += "tail";
    const CString path = Path("large.zxt");
    {
        // The block ends the life of the QFile, which flushes and closes it before Read opens the
        // path.
        QFile f(ToQString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    MergeDataFile::Content fromDisk;
    MergeDataFile::Content fromBytes;
    ASSERT_EQ(MergeDataFile::Read(path, &fromDisk), MergeDataFile::Ok);
    ASSERT_EQ(MergeDataFile::Parse(bytes.constData(), size_t(bytes.size()), &fromBytes),
              MergeDataFile::Ok);
    EXPECT_EQ(fromDisk.cells, fromBytes.cells);
    EXPECT_EQ(fromDisk.nItems, 3);
    // The header's line feed belongs to no cell and "tail" is a cell without one, so the two
    // cancel out and the counts agree.
    EXPECT_EQ(fromDisk.cells.GetSize(), bytes.count('\n'));
    EXPECT_STREQ(fromDisk.cells[fromDisk.cells.GetSize() - 1].GetString(), "tail");
}

TEST_F(MergeDataFileDisk, LargeUtf8FileIsConvertedAcrossTheReadersChunks)
{
    // A three-byte character split by the first 1 MiB boundary, and one character code page 932
    // lacks far after it: the scan over every chunk decides before a cell is taken.
    const int boundary = 1 << 20;
    // The character starts at offset 1048575: its first byte ends one chunk and the other two
    // begin the next.
    QByteArray bytes = QByteArray(boundary - 1, 'a') + QString::fromUtf8("あ\r\n").toUtf8();
    bytes += QString::fromUtf8("東京\r\n").toUtf8();
    const CString path = Path("large-utf8.txt");
    // WriteOnly truncates, so the second call replaces the file, and the QFile is closed on
    // return, before Read runs.
    auto write = [&](const QByteArray& b) {
        QFile f(ToQString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    write(bytes);
    MergeDataFile::Content content;
    ASSERT_EQ(MergeDataFile::Read(path, &content), MergeDataFile::Ok);
    ASSERT_EQ(content.cells.GetSize(), 2);
    EXPECT_EQ(content.cells[0], CString(std::string(boundary - 1, 'a')) + J("あ"));
    EXPECT_EQ(content.cells[1], J("東京"));

    write(bytes + QByteArray(boundary, 'b') + QString::fromUtf8("\r\n鷗\r\n").toUtf8());
    // A fresh Content shows that none of the three good lines before the refused one was stored.
    MergeDataFile::Content refused;
    EXPECT_EQ(MergeDataFile::Read(path, &refused), MergeDataFile::Unencodable);
    EXPECT_EQ(ToQString(refused.strUnencodable), QString::fromUtf8("4 行目：<U+9DD7>\n"));
    EXPECT_EQ(refused.cells.GetSize(), 0);
}

TEST(MergeDataFile, TemporaryNameAndItsStamp)
{
    // Month, day and time have one digit each here, so the expected name also checks the zero
    // padding.
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(ToQString(MergeDataFile::TempFileName("/w/", "66", when, TRUE, TRUE, TRUE)),
              QString::fromUtf8("/w/66差し込み20240305_070809.zxt"));
    EXPECT_EQ(ToQString(MergeDataFile::TempFileName("/w/", "66", when, FALSE, FALSE, FALSE)),
              QString::fromUtf8("66差し込み"));
    // With an empty folder, the two names differ by the stamp and the extension alone: 15
    // characters for 20240305_070809 and 4 for .zxt, 19 together.
    EXPECT_EQ(MergeDataFile::TempFileName("", "66", when, FALSE, TRUE, TRUE).GetLength()
                  - MergeDataFile::TempFileName("", "66", when, FALSE, FALSE, FALSE).GetLength(),
              MergeDataFile::kStampAndExtLength);

    // The last 19 characters decide, and nothing need stand before them. The refused names break
    // one rule each: a wrong separator, a letter among the digits, another extension, and a date
    // cut to four digits.
    const struct {
        const char* name;
        BOOL stamped;
    } names[] = {{"66x20240305_070809.zxt", TRUE}, {"20240305_070809.zxt", TRUE},
                 {"66x20240305-070809.zxt", FALSE}, {"66x2024030a_070809.zxt", FALSE},
                 {"66x20240305_070809.txt", FALSE}, {"0305_070809.zxt", FALSE}};
    for (const auto& n : names)
        EXPECT_EQ(MergeDataFile::HasTempStamp(n.name), n.stamped) << n.name;
}
