// The work-image store: import with name clashes, the checks before a save, the clean-up of a
// closing window (only its own files), natural sizes, and the folder commands.
#include "document/ImageSizeReading.h"
#include "FileFixture.h"
#include "platform/core/Profile.h"

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The explicit length is needed because the data holds zero bytes, at which a plain C string would
// end. The 24 bytes stop right after width and height, both big-endian: 0x012C = 300 and 0xC8 =
// 200. Tests append bytes to make pictures that differ but have the same size.
const QByteArray kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x2c\0\0\0\xc8", 24);   // 300 x 200

} // namespace

class WorkImages : public FileFixture {
protected:
    // Writing the same name again replaces the earlier source file. The name-clash test relies on
    // this: it imports one path several times with changing content.
    CString Source(const char* name, const QByteArray& bytes)
    {
        QDir().mkpath(ToQString(docs + "pictures"));
        const CString path = docs + "pictures/" + name;
        WriteBytes(path, bytes);
        return path;
    }
    QStringList Listed() const
    {
        QStringList out;
        for (const CString& s : doc.m_saWorkImages)
            out << ToQString(s);
        return out;
    }
};

TEST_F(WorkImages, SameNamesAreTheSamePictureOnlyWithTheSameBytes)
{
    // FALSE means success here, and TRUE that nothing was imported. The last argument 1 asks for a
    // copy in the work store; 0 keeps the image at its own path.
    EXPECT_FALSE(view.ImportImageFile(Source("photo.png", kPng + "AAAA"), "", 1));
    EXPECT_EQ(view.m_strNewImagePath, "photo.png");
    EXPECT_EQ(doc.m_iNewFrame1, 300);
    EXPECT_EQ(doc.m_iNewFrame2, 200);
    EXPECT_EQ(doc.m_iNewFrame3, 1);

    // The same file again: nothing copied, the same name.
    EXPECT_FALSE(view.ImportImageFile(Source("photo.png", kPng + "AAAA"), "", 1));
    EXPECT_EQ(view.m_strNewImagePath, "photo.png");
    // Another picture of the same length and name gets a number; so does a longer one.
    EXPECT_FALSE(view.ImportImageFile(Source("photo.png", kPng + "BBBB"), "", 1));
    EXPECT_EQ(view.m_strNewImagePath, "photo1.png");
    EXPECT_FALSE(view.ImportImageFile(Source("photo.png", kPng + "CCCCCC"), "", 1));
    EXPECT_EQ(view.m_strNewImagePath, "photo2.png");
    EXPECT_EQ(Listed(), (QStringList{"photo.png", "photo1.png", "photo2.png"}));
    EXPECT_EQ(ReadBytes(view.m_strWorkPrefix + "photo1.png"), kPng + "BBBB");

    // An upper-case extension finds the entry, and the frame takes the entry's spelling.
    EXPECT_FALSE(view.ImportImageFile(Source("photo.PNG", kPng + "AAAA"), "", 1));
    EXPECT_EQ(view.m_strNewImagePath, "photo.png");
    EXPECT_EQ(doc.m_saWorkImages.GetSize(), 3);
}

TEST_F(WorkImages, AFailedCopyLeavesNoEntry)
{
    EXPECT_TRUE(view.ImportImageFile(docs + "pictures/none.png", "", 1));
    EXPECT_EQ(prompt.Last(), U("画像ファイルの読込ができません"));
    EXPECT_TRUE(doc.m_saWorkImages.IsEmpty());
    // The empty file does exist, so it gets another message than the missing one, but it must
    // leave no entry either. An entry without its file would make CheckWorkImages() refuse the
    // save.
    EXPECT_TRUE(view.ImportImageFile(Source("empty.png", ""), "", 1));
    EXPECT_EQ(prompt.Last(), U("画像ファイルを読み込めませんでした"));
    EXPECT_TRUE(doc.m_saWorkImages.IsEmpty());
    EXPECT_EQ(view.CheckWorkImages(), 0);

    // An image kept by its own path is not copied.
    EXPECT_FALSE(view.ImportImageFile(Source("kept.png", kPng), "", 0));
    EXPECT_EQ(view.m_strNewImagePath, docs + "pictures/kept.png");
    EXPECT_TRUE(doc.m_saWorkImages.IsEmpty());
}

TEST_F(WorkImages, ChooseImageFileChecksTheNameAndTheImage)
{
    // 97 + 4 = 101 characters, which is refused although the picture itself is valid.
    const CString longName = CString('n', 97) + ".png";
    dialogs.Answer(Source(longName, kPng));
    EXPECT_TRUE(view.ChooseImageFile(TRUE));
    EXPECT_EQ(prompt.Last(), U("ファイル名が長すぎます"));
    dialogs.Answer(Source("junk.png", "not an image"));
    EXPECT_TRUE(view.ChooseImageFile(TRUE));
    EXPECT_EQ(prompt.Last(), U("不正なファイルです"));
    // No answer is waiting any more, as each one serves a single dialog. A cancelled choice
    // returns TRUE, just as a refused file does.
    EXPECT_TRUE(view.ChooseImageFile(TRUE));   // cancelled
    dialogs.Answer(Source("fine.png", kPng));
    EXPECT_FALSE(view.ChooseImageFile(TRUE));
    EXPECT_EQ(Listed(), QStringList{"fine.png"});
    EXPECT_EQ(dialogs.requests.back().strFilter,
              J("画像ファイル(*.*)|*.jpg;*.jpeg;*.bmp;*.png;*.gif;*.emf;*.tif;*.tiff||"));
}

TEST_F(WorkImages, MissingWorkImagesStopTheSave)
{
    AddWorkImageFile("here.png", kPng);
    // Only the name enters the list and no file is written, unlike AddWorkImageFile() above.
    doc.m_saWorkImages.Add("gone.png");
    doc.m_saWorkImages.Add("also-gone.png");
    // The result is a flag, not a count: two images are missing and it is still 1. The check goes
    // on after the first, so each missing file gets its own message.
    EXPECT_EQ(view.CheckWorkImages(), 1);
    EXPECT_EQ(prompt.Messages().size(), 2);
    EXPECT_EQ(prompt.Last(), U("次の作業用ファイルが無いか、壊れているかで、保存できません\nalso-gone.png\nこの画像を削除すると保存できるかもしれません"));
}

// The copy file ends up holding only this window's id, whatever it held: copied frames,
// another window's id of the same length, or already this id.
TEST_F(WorkImages, CleanupResetsTheCopyFileToThisWindowsId)
{
    const CString copy = GetFolderPath(3) + "TempCopy.zlt";
    const QByteArray mine = (ToQString(FileNamePart(view.m_strWorkPrefix)) + "\r\n").toLatin1();
    QByteArray other = mine;
    // Changes the first character to one that surely differs, even if it is a 9 already, and keeps
    // the length. Size alone therefore cannot show whose id the file holds.
    other[0] = other[0] == '9' ? '8' : '9';
    for (const QByteArray& before : {mine + "text,1,2\r\nline2\r\nline3\r\n", other, mine}) {
        WriteBytes(copy, before);
        EXPECT_FALSE(view.CleanupWorkFiles());
        EXPECT_EQ(ReadBytes(copy), mine) << before.toStdString();
    }
}

TEST_F(WorkImages, CleanupRemovesOnlyThisWindowsOwnFiles)
{
    AddWorkImageFile("mine.png", kPng);
    // An entry that leads out of the work folder: clean-up drops it from the list but must not
    // delete a file through it.
    doc.m_saWorkImages.Add("../../outside.png");
    WriteBytes(docs + "outside.png", "user's file");
    const CString work = GetFolderPath(3);
    CString tempMerge;
    // With TRUE the name comes with its folder, with FALSE, as further down, without it. The time
    // stamp and extension are added by hand.
    view.MakeTempMergeFileName(&tempMerge, TRUE, FALSE, FALSE);
    tempMerge += "20240101_120000.zxt";
    WriteBytes(tempMerge, "merge");
    // The path follows a "<>" prefix, which clean-up has to skip to find the file.
    doc.m_strMergeFile = "<>" + tempMerge;

    EXPECT_FALSE(view.CleanupWorkFiles());
    EXPECT_FALSE(FileExists(view.m_strWorkPrefix + "mine.png"));
    EXPECT_TRUE(FileExists(docs + "outside.png"));
    EXPECT_FALSE(FileExists(tempMerge));
    EXPECT_TRUE(doc.m_saWorkImages.IsEmpty());
    EXPECT_EQ(ReadBytes(work + "TempCopy.zlt"), (ToQString(FileNamePart(view.m_strWorkPrefix)) + "\r\n").toLatin1());

    // A merge file elsewhere whose name only looks like this window's temporary one stays.
    CString lookalike;
    view.MakeTempMergeFileName(&lookalike, FALSE, FALSE, FALSE);
    const CString elsewhere = docs + lookalike + "20240101_120000.zxt";
    WriteBytes(elsewhere, "user's merge data");
    doc.m_strMergeFile = "<>" + elsewhere;
    // The name has the same form as the deleted file's, so the folder has to decide. This second
    // call also shows that clean-up can run again on an emptied list.
    EXPECT_FALSE(view.CleanupWorkFiles());
    EXPECT_TRUE(FileExists(elsewhere));
}

TEST_F(WorkImages, UnusedImagesAreDeletedAndForgotten)
{
    AddWorkImageFile("a.png", kPng);
    AddWorkImageFile("b.png", kPng);
    CStringArray names;
    names.Add("a.png");
    // A name with a path part does not count as b.png: entry and file both stay, though the passed
    // list is emptied all the same.
    names.Add("../b.png");
    EXPECT_EQ(view.DeleteUnusedWorkImages(&names), 0);
    EXPECT_TRUE(names.IsEmpty());
    EXPECT_EQ(Listed(), QStringList{"b.png"});
    EXPECT_FALSE(FileExists(view.m_strWorkPrefix + "a.png"));
    EXPECT_TRUE(FileExists(view.m_strWorkPrefix + "b.png"));
}

TEST_F(WorkImages, TheClipboardBitmapFileGoesOnceImported)
{
    const CString clip = GetFolderPath(3) + "TempClip202401011200.bmp";
    // Width and height start at byte 18, little-endian, after "BM" and 16 filler bytes. The height
    // is -3, the BMP form for rows stored top-down, and must come out as 3.
    WriteBytes(clip, QByteArray("BM", 2) + QByteArray(16, '\0') + QByteArray("\x04\0\0\0\xfd\xff\xff\xff", 8));
    EXPECT_FALSE(view.ImportImageFile(clip, "", 1));
    EXPECT_FALSE(FileExists(clip));
    EXPECT_TRUE(FileExists(view.m_strWorkPrefix + "TempClip202401011200.bmp"));
    EXPECT_EQ(doc.m_iNewFrame1, 4);
    EXPECT_EQ(doc.m_iNewFrame2, 3);
}

TEST_F(WorkImages, HeaderSizes)
{
    // A small segment has to be skipped by its length, 4, to reach the frame header FF C2. There
    // the height comes before the width: 0x21 = 33, then 0x42 = 66.
    QByteArray jpeg("\xff\xd8\xff\xe0\0\x04\0\0\xff\xc2\0\x0b\x08\0\x21\0\x42\x01\x01\x11\0", 21);
    const struct {
        const char* name;
        QByteArray bytes;
        int w;
        int h;
    } cases[] = {
        {"a.png", kPng, 300, 200},
        {"a.gif", QByteArray("GIF87a\x10\x01\x20\0", 10), 272, 32},
        {"a.bmp", QByteArray("BM", 2) + QByteArray(16, '\0') + QByteArray("\x02\0\0\0\x05\0\0\0", 8), 2, 5},
        {"a.jpg", jpeg, 66, 33},
        {"bad.jpg", QByteArray("\xff\xd8\xff\xe0\0\x01", 6), 0, 0},
        {"bad.png", kPng.left(20), 0, 0},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        const BOOL ok = ReadImageHeaderSize(Source(c.name, c.bytes), &w, &h);
        EXPECT_EQ(ok, c.w > 0 ? TRUE : FALSE) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
    }
}

TEST_F(WorkImages, FolderCommandsAskAndStoreTheFolder)
{
    profile::WriteString("BunsyoPath", "");
    prompt.Answer(IDYES);
    // The folder is chosen through a file dialog with a prompt text as file name. Only the folder
    // part of the answer counts; the name is cut off.
    dialogs.Answer(docs + "projects/" + J("文書ファイルの保存先フォルダを選択して下さい.zlw"));
    view.OnPathDocumentFolder();
    EXPECT_EQ(view.m_strDocFolder, docs + "projects/");
    // The profile stores the folder without the closing slash that the view's copy keeps.
    EXPECT_EQ(profile::GetString("BunsyoPath"), docs + "projects");
    EXPECT_EQ(prompt.Last(), U("文書ファイルの保存先を、\n") + ToQString(docs) + U("projects\nに変更しました。"));
    EXPECT_EQ(dialogs.requests.back().strFileName, J("文書ファイルの保存先フォルダを選択して下さい"));

    // No keeps the folder without opening a dialog.
    const size_t asked = dialogs.requests.size();
    prompt.Answer(IDNO);
    view.OnPathSettingsFolder();
    EXPECT_EQ(dialogs.requests.size(), asked);
    EXPECT_EQ(view.m_strSettingsFolder, "");
}
