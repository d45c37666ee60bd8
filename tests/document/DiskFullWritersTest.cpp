// Every file that replaces an older one, when the disk has no room left: the old file stays
// whole, the user is told, and the program does not go on as if it had saved.
#include "document/FileHistory.h"
#include "merge/MergeDataFile.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/AtomicFileWriter.h"
#include "support/FullFileSystem.h"
#include "FileFixture.h"

namespace {

QString DiskFullText()
{
    return ToQString(AtomicFileWriter::DiskFullMessage());
}

// The text for one of the program's own files: it names that file, and claims no save.
QString DiskFullText(const char* what)
{
    return QString::fromUtf8("ディスクの空き容量が足りないため、%1を書き込めませんでした。\n空き容量を増やしてください。")
        .arg(QString::fromUtf8(what));
}

// The messages shown so far, one a line of their own, as gtest can print them.
std::string Shown(const ScriptedPrompt& prompt)
{
    return prompt.Messages().join("\n--\n").toStdString();
}
std::string Texts(const QStringList& texts)
{
    return texts.join("\n--\n").toStdString();
}

// Writes fail as on a full disk after nBytes bytes while this lives.
struct InjectedDiskFull {
    explicit InjectedDiskFull(qint64 nBytes) { AtomicFileWriter::InjectDiskFull(nBytes); }
    ~InjectedDiskFull() { AtomicFileWriter::ClearInjectedFailure(); }
};

} // namespace

class DiskFull : public FileFixture {
protected:
    CString SaveAs(const CString& path)
    {
        dialogs.Answer(path);
        EXPECT_TRUE(view.SaveDocument(TRUE));
        return path;
    }
};

TEST_F(DiskFull, SavingADocumentOntoAFullFileSystemKeepsTheOldFileAndTheEdits)
{
    FullFileSystem disk(ToQString(docs) + "full");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    NewText({10, 10, 300, 200}, "first text");
    NewText({20, 220, 300, 400}, "second text");
    const CString path = SaveAs(FromQString(disk.Folder()) + "/doc.zlw");
    const QByteArray before = ReadBytes(path);
    ASSERT_GT(before.size(), 300);
    NewText({30, 420, 300, 600}, "an edit not yet saved");
    doc.m_saUndo.Add("20000");
    disk.Fill();

    EXPECT_FALSE(view.SaveDocument(FALSE));
    EXPECT_EQ(prompt.Last(), DiskFullText());
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(doc.m_saUndo.GetSize(), 1) << "still marked modified";
    EXPECT_EQ(view.m_strDocName, "doc");
    EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"doc.zlw"});

    // The old file opens as it was.
    CDravinelViewState otherView;
    CDravinelDoc other;
    FileHost otherHost(&otherView);
    other.SetView(&otherView);
    other.SetHost(&otherHost);
    other.m_nFrameLimit = 100;
    otherView.InitWorkFolder();
    otherView.m_strWorkPrefix += "b";
    EXPECT_EQ(otherView.OpenDocument(path), 0) << prompt.Last().toStdString();
    EXPECT_EQ(other.m_paFrames.GetSize(), 2);
    otherView.CleanupWorkFiles();
    other.SetHost(nullptr);
    other.SetView(nullptr);
}

TEST_F(DiskFull, AFailureAnywhereInTheDocumentKeepsTheOldFile)
{
    NewText({10, 10, 300, 200}, "text");
    NewImage({0, 0, 100, 100}, "a.png", 1);
    AddWorkImageFile("a.png", QByteArray(120000, 'p'));
    const CString path = SaveAs(docs + "inject.zlw");
    const QByteArray before = ReadBytes(path);
    doc.m_saUndo.Add("20000");
    // Before the first byte, in the text part, inside the embedded image, at its last bytes.
    for (const qint64 at : {qint64(0), qint64(40), qint64(60000), qint64(before.size() - 1)}) {
        InjectedDiskFull full(at);
        prompt.Clear();
        EXPECT_FALSE(view.SaveDocument(FALSE)) << at;
        EXPECT_EQ(prompt.Last(), DiskFullText()) << at;
        EXPECT_EQ(ReadBytes(path), before) << at;
        EXPECT_EQ(doc.m_saUndo.GetSize(), 1) << at;
        EXPECT_EQ(doc.m_saWorkImages.GetSize(), 1) << at;
    }
    EXPECT_TRUE(view.SaveDocument(FALSE));
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(DiskFull, TheSmallFilesOfTheProgramKeepTheirOldContents)
{
    // The frame copy file.
    NewText({10, 10, 300, 200}, "copied");
    ASSERT_FALSE(view.WriteCopyFile(0, FALSE));
    const CString copyPath = GetFolderPath(3) + "TempCopy.zlt";
    const QByteArray copyBefore = ReadBytes(copyPath);
    ASSERT_FALSE(copyBefore.isEmpty());
    NewText({10, 10, 300, 200}, "another");
    {
        InjectedDiskFull full(0);
        prompt.Clear();
        EXPECT_TRUE(view.WriteCopyFile(1, FALSE)) << "refused";
        EXPECT_EQ(Shown(prompt), Texts({DiskFullText("枠のコピーファイル「TempCopy.zlt」")}));
    }
    EXPECT_EQ(ReadBytes(copyPath), copyBefore);

    // The merge data file.
    const CString mergePath = docs + "data.zxt";
    CStringArray cells;
    cells.Add("a");
    cells.Add("b");
    ASSERT_TRUE(MergeDataFile::Write(mergePath, FALSE, 2, cells));
    const QByteArray mergeBefore = ReadBytes(mergePath);
    cells.Add("c");
    cells.Add("d");
    {
        InjectedDiskFull full(10);
        BOOL bDiskFull = FALSE;
        EXPECT_FALSE(MergeDataFile::Write(mergePath, FALSE, 2, cells, &bDiskFull));
        EXPECT_TRUE(bDiskFull);
    }
    EXPECT_EQ(ReadBytes(mergePath), mergeBefore);

    // The registration file.
    CStringArray lines;
    ASSERT_FALSE(WriteCutFreeFile(&lines, "first record", CString()));
    const QByteArray registryBefore = ReadBytes(CutFreeFilePath());
    ASSERT_FALSE(registryBefore.isEmpty());
    {
        InjectedDiskFull full(0);
        prompt.Clear();
        EXPECT_TRUE(WriteCutFreeFile(&lines, "second record", CString()));
        EXPECT_EQ(Shown(prompt), Texts({DiskFullText("カット不要印刷の登録ファイル「lupofuti.lff」")}));
    }
    EXPECT_EQ(ReadBytes(CutFreeFilePath()), registryBefore);

    // The file history.
    ASSERT_EQ(UpdateFileHistory(2, "/d/a.zlw", nullptr), 0);
    const CString historyPath = GetFolderPath(4) + "luporieki.lrf";
    const QByteArray historyBefore = ReadBytes(historyPath);
    ASSERT_FALSE(historyBefore.isEmpty());
    {
        InjectedDiskFull full(3);
        prompt.Clear();
        EXPECT_EQ(UpdateFileHistory(2, "/d/b.zlw", nullptr), 2);
        EXPECT_EQ(Shown(prompt), Texts({DiskFullText("ファイル履歴「luporieki.lrf」")}));
    }
    EXPECT_EQ(ReadBytes(historyPath), historyBefore);

    // A work image taken in.
    const CString picture = docs + "picture.png";
    WriteBytes(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x08", 24) + QByteArray(300, 'p'));
    {
        InjectedDiskFull full(100);
        prompt.Clear();
        EXPECT_TRUE(view.ImportImageFile(picture, "", 1));
        EXPECT_EQ(Shown(prompt), Texts({DiskFullText("作業用の画像")}));
    }
    EXPECT_FALSE(FileExists(view.m_strWorkPrefix + "picture.png"));
}

// The clean-up of a closing window whose copy file cannot be reset: told once, however often
// it is met, and the window's work files go all the same.
TEST_F(DiskFull, ACopyFileThatCannotBeResetIsToldOnceAndTheWorkImagesGoAllTheSame)
{
    NewText({10, 10, 300, 200}, "copied");
    NewImage({0, 0, 100, 100}, "a.png", 1);
    AddWorkImageFile("a.png", QByteArray(300, 'p'));
    ASSERT_FALSE(view.WriteCopyFile(0, FALSE));
    const CString copyPath = GetFolderPath(3) + "TempCopy.zlt";
    const QByteArray copyBefore = ReadBytes(copyPath);
    const CString image = view.m_strWorkPrefix + "a.png";
    {
        InjectedDiskFull full(0);
        prompt.Clear();
        EXPECT_TRUE(view.CleanupWorkFiles());
        EXPECT_EQ(Shown(prompt), Texts({DiskFullText("枠のコピーファイル「TempCopy.zlt」")}));
        EXPECT_FALSE(FileExists(image));
        EXPECT_TRUE(doc.m_saWorkImages.IsEmpty());
        // The next clean-up meets the same failure (a failed open ends in a new document).
        EXPECT_TRUE(view.CleanupWorkFiles());
        EXPECT_EQ(prompt.Messages().size(), 1);
    }
    EXPECT_EQ(ReadBytes(copyPath), copyBefore);

    // Once the copy file was written again, a new failure is told again.
    ASSERT_FALSE(view.WriteCopyFile(0, FALSE));
    {
        InjectedDiskFull full(0);
        prompt.Clear();
        EXPECT_TRUE(view.CleanupWorkFiles());
        EXPECT_EQ(prompt.Messages().size(), 1);
    }
    EXPECT_FALSE(view.CleanupWorkFiles());
    const CString id = FileNamePart(view.m_strWorkPrefix);
    EXPECT_EQ(ReadBytes(copyPath), QByteArray(id.GetString(), id.GetLength()) + "\r\n");
}

TEST_F(DiskFull, TheSmallFilesOnAFullFileSystem)
{
    // The same files where they really live, on a file system with no block left.
    FullFileSystem disk(ToQString(GetFolderPath(4)).chopped(1));
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    ASSERT_EQ(UpdateFileHistory(2, "/d/a.zlw", nullptr), 0);
    const CString historyPath = GetFolderPath(4) + "luporieki.lrf";
    const QByteArray historyBefore = ReadBytes(historyPath);
    const CString mergePath = GetFolderPath(4) + "data.zxt";
    CStringArray cells;
    cells.Add("a");
    ASSERT_TRUE(MergeDataFile::Write(mergePath, FALSE, 1, cells));
    const QByteArray mergeBefore = ReadBytes(mergePath);
    disk.Fill();

    EXPECT_EQ(UpdateFileHistory(2, "/d/b.zlw", nullptr), 2);
    EXPECT_EQ(prompt.Last(), DiskFullText("ファイル履歴「luporieki.lrf」"));
    EXPECT_EQ(ReadBytes(historyPath), historyBefore);
    BOOL bDiskFull = FALSE;
    EXPECT_FALSE(MergeDataFile::Write(mergePath, FALSE, 1, cells, &bDiskFull));
    EXPECT_TRUE(bDiskFull);
    EXPECT_EQ(ReadBytes(mergePath), mergeBefore);
}

// A document saved elsewhere while the settings folder has no room: the document is written
// and named, and the box says so and that only the history could not be updated. An open
// names the copy file it could not reset and the history, each once.
TEST_F(DiskFull, ADocumentSavedOrOpenedWhileOnlyTheHistoryCannotBeWritten)
{
    FullFileSystem disk(ToQString(GetFolderPath(4)).chopped(1));
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    NewText({10, 10, 300, 200}, "text");
    doc.m_saUndo.Add("20000");
    disk.Fill();
    const QString historyText = DiskFullText("ファイル履歴「luporieki.lrf」");

    dialogs.Answer(docs + "elsewhere.zlw");
    EXPECT_TRUE(view.SaveDocument(TRUE));
    EXPECT_EQ(Shown(prompt), Texts({QString::fromUtf8("文書は保存しました。\n") + historyText}));
    EXPECT_GT(ReadBytes(docs + "elsewhere.zlw").size(), 100);
    EXPECT_TRUE(doc.m_saUndo.IsEmpty());
    EXPECT_EQ(view.m_strDocName, "elsewhere");

    prompt.Clear();
    dialogs.Answer(docs + "elsewhere.zlw");
    view.OnFileOpen();
    EXPECT_EQ(Shown(prompt), Texts({DiskFullText("枠のコピーファイル「TempCopy.zlt」"), historyText}));
    EXPECT_EQ(doc.m_paFrames.GetSize(), 1);
}
