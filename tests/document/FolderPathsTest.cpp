// Folder kinds, folder creation, path limits, work-file names and the removal of stale work files.
#include "document/FolderPaths.h"
#include "document/WorkProcessRecord.h"
#include "platform/core/Crt.h"
#include "platform/core/Profile.h"
#include "platform/core/System.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

CString Docs()
{
    return sys::DocumentsFolder();
}

void Touch(const CString& path, const QByteArray& bytes = "x")
{
    QFile f(ToQString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(FolderPaths, KindsAndTheSettingsFolderOverride)
{
    profile::WriteString("lfs", "");
    EXPECT_EQ(GetFolderPath(1), Docs() + "/");
    EXPECT_EQ(GetFolderPath(5), Docs() + "/");
    EXPECT_EQ(GetFolderPath(9), Docs() + "/");
    EXPECT_EQ(GetFolderPath(2), Docs() + "/lupoka_Settei/");
    EXPECT_EQ(GetFolderPath(4), Docs() + "/lupoka_Settei/");
    EXPECT_EQ(GetFolderPath(3), Docs() + "/lupoka_Settei/Temp/");
    EXPECT_EQ(GetFolderPath(-1), "");
    EXPECT_EQ(GetFolderPath(0).Right(5), "/lfs/");
    EXPECT_TRUE(QFileInfo(ToQString(Docs() + "/lupoka_Settei/Temp")).isDir());

    // A settings folder elsewhere moves kinds 2 and 4 but never the work folder.
    const CString other = Docs() + "/elsewhere/";
    profile::WriteString("lfs", other);
    EXPECT_EQ(GetFolderPath(2), Docs() + "/elsewhere/lupoka_Settei/");
    EXPECT_EQ(GetFolderPath(4), Docs() + "/elsewhere/lupoka_Settei/");
    EXPECT_EQ(GetFolderPath(3), Docs() + "/lupoka_Settei/Temp/");
    EXPECT_TRUE(IsDirectory(Docs() + "/elsewhere/lupoka_Settei"));
    profile::WriteString("lfs", "");
}

// The data folder is found beside the executable in the build tree and under share/ of the
// prefix an installed program lies in; the build tree's wins where both are there.
TEST(FolderPaths, ProgramDataFolderInTheBuildTreeAndUnderAPrefix)
{
    const CString root = Docs() + "/prefixes";
    const struct {
        const char* make;   // folders made under root ("" none)
        const char* program;
        const char* data;   // expected, under root
    } cases[] = {
        {"/build/app/lfs", "/build/app", "/build/app/lfs/"},
        {"/usr/share/lupoka", "/usr/bin", "/usr/share/lupoka/"},
        {"/usr/share/lupoka", "/usr/bin/", "/usr/share/lupoka/"},
        {"/both/bin/lfs", "/both/bin", "/both/bin/lfs/"},
        {"/other/share/elsewhere", "/other/bin", "/other/bin/lfs/"},
        {"", "/none/bin", "/none/bin/lfs/"},
    };
    ASSERT_EQ(CreateFolderPath(root + "/both/share/lupoka/"), 0);
    for (const auto& c : cases) {
        if (*c.make) {
            ASSERT_EQ(CreateFolderPath(root + c.make + "/"), 0) << c.make;
        }
        EXPECT_EQ(ProgramDataFolder(root + c.program), root + c.data) << c.program;
    }
    EXPECT_EQ(ProgramDataFolder(""), "");
}

TEST(FolderPaths, CreateFolderPathBuildsEveryLevelAndRefusesLongPaths)
{
    ScriptedPrompt prompt;
    const CString deep = Docs() + "/a/b/c/";
    EXPECT_EQ(CreateFolderPath(deep), 0);
    EXPECT_TRUE(IsDirectory(Docs() + "/a/b/c"));
    EXPECT_TRUE(prompt.Messages().isEmpty());

    EXPECT_EQ(CreateFolderPath(Docs() + "/" + CString('x', 256)), 3);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("設定されているパスが長すぎます。\n255文字以下にして下さい。"));

    // A plain file standing where a folder must go.
    Touch(Docs() + "/blocker");
    EXPECT_EQ(CreateFolderPath(Docs() + "/blocker/inner"), 2);
    EXPECT_TRUE(prompt.Last().startsWith(QString::fromUtf8("作業フォルダの作成に失敗しました。")));
}

TEST(FolderPaths, EnsureWorkFolderStopsWhenTheSettingsFolderCannotBeMade)
{
    ScriptedPrompt prompt;
    Touch(Docs() + "/plainfile");
    profile::WriteString("lfs", Docs() + "/plainfile/sub");
    prompt.Answer(IDOK);   // GetFolderPath's own attempt reports its failure
    prompt.Answer(IDNO);
    EXPECT_EQ(EnsureWorkFolder(), TRUE);
    EXPECT_TRUE(prompt.Messages().contains(QString::fromUtf8("処理を中止します。")));
    EXPECT_TRUE(prompt.Messages().filter(QString::fromUtf8("作業用フォルダ　")).size() == 1);

    prompt.Clear();
    prompt.Answer(IDOK);
    prompt.Answer(IDYES);
    EXPECT_EQ(EnsureWorkFolder(), TRUE);
    EXPECT_EQ(prompt.Last(), QString::fromUtf8("作業フォルダの作成に失敗しました"));

    profile::WriteString("lfs", "");
    prompt.Clear();
    EXPECT_EQ(EnsureWorkFolder(), FALSE);
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

TEST(FolderPaths, PathLimits)
{
    ScriptedPrompt prompt;
    const struct {
        int nKind;
        CString path;
        BOOL tooLong;
    } cases[] = {
        {0, CString('p', 220), FALSE},
        {0, CString('p', 221), TRUE},
        {3, CString('p', 230), FALSE},
        {3, CString('p', 231), TRUE},
        {1, "/folder/" + CString('n', 100), FALSE},
        {1, "/folder/" + CString('n', 101), TRUE},
        {1, CString('f', 300) + "/short.png", FALSE},
        {2, CString('p', 999), FALSE},
    };
    for (const auto& c : cases) {
        prompt.Clear();
        EXPECT_EQ(CheckPathLength(c.path, c.nKind), c.tooLong) << c.nKind << " " << c.path.GetLength();
        EXPECT_EQ(prompt.Messages(),
                  c.tooLong ? QStringList{QString::fromUtf8("ファイル名が長すぎます")} : QStringList{});
    }
}

TEST(FolderPaths, NameSuffixAndNameComparison)
{
    const struct {
        const char* in;
        const char* suffix;
        int nCase;
        const char* out;
        int ext;
    } cases[] = {
        {"photo.jpg", "1", 0, "photo1.jpg", 4},
        {"photo.jpeg", "12", 0, "photo12.jpeg", 5},
        {"PHOTO.JPG", "2", 1, "PHOTO2.jpg", 4},
        {"photo.png", "", 2, "photo.PNG", 4},
        {"photo.png", "", 0, "photo.png", 4},
    };
    for (const auto& c : cases) {
        CString path = c.in;
        EXPECT_EQ(InsertNameSuffix(&path, c.suffix, c.nCase), c.ext) << c.in;
        EXPECT_EQ(path, c.out) << c.in;
    }
    EXPECT_TRUE(IsSameWorkName("PHOTO.JPG", "PHOTO.jpg"));
    EXPECT_FALSE(IsSameWorkName("photo.jpg", "PHOTO.jpg"));
    EXPECT_FALSE(IsSameWorkName("photo.jpg", "photo1.jpg"));
}

TEST(FolderPaths, OnlyPlainNamesAreWorkFiles)
{
    const struct {
        const char* name;
        BOOL plain;
    } cases[] = {
        {"photo.png", TRUE}, {"", FALSE}, {".", FALSE}, {"..", FALSE}, {"../x.png", FALSE},
        {"a/b.png", FALSE}, {"a\\b.png", FALSE}, {"/etc/passwd", FALSE}, {"x\ty.png", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainWorkName(c.name), c.plain) << c.name;
    // A double-byte character whose trail byte is 0x5C is no separator.
    EXPECT_TRUE(IsPlainWorkName(J("表.png")));

    const CString prefix = GetFolderPath(3) + "77";
    Touch(Docs() + "/outside.png");
    EXPECT_FALSE(RemoveWorkFile(prefix, "../../outside.png"));
    EXPECT_TRUE(FileExists(Docs() + "/outside.png"));
    Touch(prefix + "inside.png");
    EXPECT_TRUE(RemoveWorkFile(prefix, "inside.png"));
    EXPECT_FALSE(FileExists(prefix + "inside.png"));
}

// The records of the work folder's processes: any folder does, none under the documents folder.
struct RecordFolder {
    QTemporaryDir dir;
    const CString path = FromQString(dir.path() + '/');
};

TEST(FolderPaths, StaleWorkFilesOfEndedProcessesAreRemoved)
{
    const RecordFolder folder;
    const CString& work = folder.path;
    const CString own = sys::ProcessUniqueId();
    // Ids above the kernel's largest pid never run.
    const CString dead = "4194399999";
    RegisterWorkProcess(work);
    Touch(work + dead + ".run");
    Touch(work + own + "keep.png");
    Touch(work + dead + "gone.png");
    Touch(work + "TempCopy.zlt");
    Touch(work + "notes.txt");
    EXPECT_EQ(RemoveStaleWorkFiles(work), 2);
    EXPECT_FALSE(FileExists(work + dead + ".run"));
    EXPECT_TRUE(FileExists(work + own + ".run"));
    EXPECT_TRUE(FileExists(work + own + "keep.png"));
    EXPECT_FALSE(FileExists(work + dead + "gone.png"));
    EXPECT_TRUE(FileExists(work + "TempCopy.zlt"));
    EXPECT_TRUE(FileExists(work + "notes.txt"));
    QFile::remove(ToQString(work + own + "keep.png"));
}

TEST(FolderPaths, TheEndOfTheProgramRemovesItsMarkUnlessAWorkFileOfItIsLeft)
{
    const RecordFolder folder;
    const CString& work = folder.path;
    const CString own = sys::ProcessUniqueId();
    RegisterWorkProcess(work);
    NoteWorkFile(work, work + own + "left.png");
    Touch(work + own + "left.png");
    Touch(work + "TempCopy.zlt");
    // A file that merely begins with the id is none of this run's.
    Touch(work + own + "-notes.txt");
    UnregisterWorkProcess(work);
    EXPECT_TRUE(FileExists(work + own + ".run")) << "the next start removes the left file with it";
    QFile::remove(ToQString(work + own + "left.png"));
    UnregisterWorkProcess(work);
    EXPECT_FALSE(FileExists(work + own + ".run"));
    EXPECT_TRUE(FileExists(work + "TempCopy.zlt"));
    EXPECT_TRUE(FileExists(work + own + "-notes.txt"));
    QFile::remove(ToQString(work + own + "-notes.txt"));
    RegisterWorkProcess(work);
}

TEST(FolderPaths, AFileThatMayBelongToARunningProcessStays)
{
    // An ended process whose id begins with this process's id: a file starting with the longer
    // id may just as well be a work image of this process (own id + "99..." + name).
    const RecordFolder folder;
    const CString& work = folder.path;
    const CString own = sys::ProcessUniqueId();
    CString dead = own;
    while (crt::atol(dead) <= 4194304)
        dead += "9";
    RegisterWorkProcess(work);
    Touch(work + dead + ".run");
    Touch(work + dead + "shared.png");
    RemoveStaleWorkFiles(work);
    EXPECT_TRUE(FileExists(work + dead + "shared.png"));
    QFile::remove(ToQString(work + dead + "shared.png"));
    QFile::remove(ToQString(work + dead + ".run"));
}
