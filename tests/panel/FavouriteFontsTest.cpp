// The favourite fonts file and the font list grid arithmetic, without a window.
#include "panel/FavouriteFonts.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Sjis(const char* utf8)
{
    const CString s = J(utf8);
    return QByteArray(s.GetString(), s.GetLength());
}

std::vector<std::string> Names(const CStringArray& a)
{
    std::vector<std::string> out;
    for (const CString& s : a)
        out.emplace_back(s.GetString(), size_t(s.GetLength()));
    return out;
}

TEST(FavouriteFonts, ParseReadsFacesAfterTheExactMarker)
{
    const QByteArray mincho = Sjis("ＭＳ 明朝");
    const std::string m(mincho.constData(), size_t(mincho.size()));
    const struct {
        QByteArray data;
        std::vector<std::string> faces;
    } cases[] = {
        {"okiniiri\r\n" + mincho + "\r\nDejaVu Sans\r\n", {m, "DejaVu Sans"}},
        {"okiniiri\n" + mincho + "\nDejaVu Sans", {m, "DejaVu Sans"}},   // LF only, no last line end
        {"Okiniiri\r\nDejaVu Sans\r\n", {}},                                // the marker differs in case
        {"", {}},
        {"okiniiri\r\n", {}},
        {"okiniiri\r\n\r\nA\r\n\r\n", {"A"}},                               // empty lines carry no face
        // A damaged line ends the sound part: what came before it is kept.
        {"okiniiri\r\nA\r\nB\x01" "C\r\nD\r\n", {"A"}},
        {"okiniiri\r\nA\r\n\x82\r\nD\r\n", {"A"}},                          // a lead byte without its trail
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(favourites::Parse(c.data)), c.faces) << c.data.toStdString();
}

TEST(FavouriteFonts, OverLongFilesAreReadAsFarAsTheyAreSound)
{
    QByteArray data = "okiniiri\r\nA\r\n" + QByteArray(favourites::kMaxNameBytes + 1, 'x') + "\r\nB\r\n";
    EXPECT_EQ(Names(favourites::Parse(data)), std::vector<std::string>{"A"});
    QByteArray many = "okiniiri\r\n";
    for (int i = 0; i < favourites::kMaxNames + 50; ++i)
        many += "F" + QByteArray::number(i) + "\r\n";
    const CStringArray faces = favourites::Parse(many);
    ASSERT_EQ(faces.GetSize(), favourites::kMaxNames);
    EXPECT_EQ(faces[favourites::kMaxNames - 1], CString("F999"));
}

TEST(FavouriteFonts, WriteGivesTheMarkerAndOneFacePerCrLfLineAndReadsBack)
{
    QTemporaryDir dir;
    const CString path = FromQString(dir.filePath("lupooki.lof"));
    CStringArray faces;
    faces.Add(J("ＭＳ 明朝"));
    faces.Add("DejaVu Sans");
    ASSERT_TRUE(favourites::WriteFile(path, faces));
    QFile f(ToQString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "okiniiri\r\n" + Sjis("ＭＳ 明朝") + "\r\nDejaVu Sans\r\n");
    f.close();
    CStringArray back;
    ASSERT_TRUE(favourites::ReadFile(path, &back));
    EXPECT_EQ(back, faces);

    // A folder that is not there: nothing is written and the reader reports the missing file.
    const CString missing = FromQString(dir.filePath("nowhere/lupooki.lof"));
    EXPECT_FALSE(favourites::WriteFile(missing, faces));
    CStringArray kept;
    kept.Add("X");
    EXPECT_FALSE(favourites::ReadFile(missing, &kept));
    EXPECT_EQ(kept.GetSize(), 1) << "an unreadable file leaves the favourites as they were";
}

// The list is the program's own file: a link planted at its name is replaced, and the file the
// link pointed to keeps its bytes.
TEST(FavouriteFonts, WritingNeverGoesThroughALinkAtTheName)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("elsewhere.txt");
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("kept");
    t.close();
    const QString path = dir.filePath("lupooki.lof");
    ASSERT_TRUE(QFile::link(target, path));
    CStringArray faces;
    faces.Add("DejaVu Sans");
    ASSERT_TRUE(favourites::WriteFile(FromQString(path), faces));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "kept");
    CStringArray back;
    ASSERT_TRUE(favourites::ReadFile(FromQString(path), &back));
    EXPECT_EQ(back, faces);
}

TEST(FontListGrid, PagesCellsAndHits)
{
    // n names, rows per column -> page count, last page.
    const struct { int n, rows, pages, last; } pages[] = {
        {0, 3, 1, 0},   // an empty list (the last favourite removed) still has page 0
        {1, 3, 1, 0}, {6, 3, 1, 0}, {7, 3, 2, 1}, {12, 3, 2, 1}, {13, 3, 3, 2}, {5, 0, 3, 2},
    };
    for (const auto& c : pages) {
        EXPECT_EQ(favourites::PageCount(c.n, c.rows), c.pages) << c.n << "/" << c.rows;
        EXPECT_EQ(favourites::LastPage(c.n, c.rows), c.last) << c.n << "/" << c.rows;
    }
    int page = 0, row = 0, column = 0;
    favourites::CellOf(7, 3, &page, &row, &column);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    favourites::CellOf(4, 3, &page, &row, &column);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);

    // Grid 350 wide, cells 25 high, 3 rows (75 high).
    const struct { int x, y, page, index; } hits[] = {
        {0, 0, 0, 0}, {174, 30, 0, 1}, {175, 30, 0, 1},   // the exact half belongs to the left column
        {176, 30, 0, 4}, {350, 74, 0, 5}, {10, 10, 1, 6},
        {-1, 10, 0, -1}, {351, 10, 0, -1}, {10, -1, 0, -1}, {10, 76, 0, -1}, {10, 75, 0, -1},
    };
    for (const auto& h : hits)
        EXPECT_EQ(favourites::IndexAt(h.x, h.y, h.page, 3, 350, 25, 75), h.index) << h.x << "," << h.y;
}

} // namespace

TEST(FavouriteFonts, AFullDiskKeepsTheOldListAndSaysWhy)
{
    QTemporaryDir dir;
    const CString path = FromQString(dir.filePath("lupooki.lof"));
    CStringArray faces;
    faces.Add("DejaVu Sans");
    ASSERT_TRUE(favourites::WriteFile(path, faces));
    QFile f(ToQString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    faces.Add(J("ＭＳ 明朝"));
    AtomicFileWriter::InjectDiskFull(12);
    bool bDiskFull = false;
    EXPECT_FALSE(favourites::WriteFile(path, faces, &bDiskFull));
    AtomicFileWriter::ClearInjectedFailure();
    EXPECT_TRUE(bDiskFull);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}
