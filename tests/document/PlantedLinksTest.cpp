// A symbolic link planted at the name of one of the program's own files in its work or settings
// folder: the write makes a file of its own in the link's place and the file the link pointed
// to keeps its bytes. A document the user saves through a link of their own still reaches the
// link's target.
#include "document/FileHistory.h"
#include "merge/MergeDataFile.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/System.h"
#include "FileFixture.h"

#include <QFileInfo>

namespace {

const QByteArray kKept("a file of the user's own, not to be touched\r\n");
const QByteArray kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x08", 24);

} // namespace

class PlantedLinks : public FileFixture {
protected:
    // A file outside the program's folders and a link to it at `name`.
    QString Plant(const CString& name)
    {
        QDir().mkpath(ToQString(docs) + "elsewhere");
        const QString target = ToQString(docs) + "elsewhere/" + ToQString(FileNamePart(name));
        WriteBytes(FromQString(target), kKept);
        QFile::remove(ToQString(name));
        EXPECT_TRUE(QFile::link(target, ToQString(name)));
        return target;
    }
    // The name now holds a file of its own and the target is as it was.
    void ExpectReplaced(const CString& name, const QString& target)
    {
        EXPECT_FALSE(QFileInfo(ToQString(name)).isSymLink()) << name.GetString();
        EXPECT_TRUE(QFileInfo(ToQString(name)).isFile()) << name.GetString();
        EXPECT_EQ(ReadBytes(FromQString(target)), kKept) << name.GetString();
    }
    CString Id() const { return FileNamePart(view.m_strWorkPrefix); }
};

// Every start (and every new document) resets the copy file to this window's id; a copy writes
// frames into it.
TEST_F(PlantedLinks, TheCopyFileIsWrittenAnewAtStartAndOnCopy)
{
    const CString copy = GetFolderPath(3) + "TempCopy.zlt";
    QString target = Plant(copy);
    EXPECT_FALSE(view.CleanupWorkFiles());
    ExpectReplaced(copy, target);
    EXPECT_EQ(ReadBytes(copy), QByteArray(Id().GetString()) + "\r\n");

    // A link to a file that already holds just this id is no reset copy file either.
    target = Plant(copy);
    WriteBytes(FromQString(target), QByteArray(Id().GetString()) + "\r\n");
    EXPECT_FALSE(view.CleanupWorkFiles());
    EXPECT_FALSE(QFileInfo(ToQString(copy)).isSymLink());

    target = Plant(copy);
    NewText({100, 100, 900, 500}, "copied");
    EXPECT_FALSE(view.WriteCopyFile(0, FALSE));
    ExpectReplaced(copy, target);
    EXPECT_TRUE(ReadBytes(copy).contains("copied"));
}

TEST_F(PlantedLinks, TheProcessMarkIsMadeAnewAtStart)
{
    const CString mark = GetFolderPath(3) + sys::ProcessUniqueId() + ".run";
    const QString target = Plant(mark);
    view.InitWorkFolder();
    ExpectReplaced(mark, target);
    EXPECT_EQ(ReadBytes(mark), QByteArray("lupoka work files\r\n"));
}

TEST_F(PlantedLinks, TheImagesOfAnOpenedDocumentAreWrittenAnew)
{
    BuildRichDocument();
    const QByteArray photo = ReadBytes(view.m_strWorkPrefix + "photo.png");
    const CString path = docs + "images.zlw";
    dialogs.Answer(path);
    ASSERT_TRUE(view.SaveDocument(TRUE));
    ASSERT_FALSE(view.CleanupWorkFiles());

    const QString photoTarget = Plant(view.m_strWorkPrefix + "photo.png");
    const QString logoTarget = Plant(view.m_strWorkPrefix + "logo.gif");
    ASSERT_EQ(view.OpenDocument(path), 0) << prompt.Last().toStdString();
    ExpectReplaced(view.m_strWorkPrefix + "photo.png", photoTarget);
    ExpectReplaced(view.m_strWorkPrefix + "logo.gif", logoTarget);
    EXPECT_EQ(ReadBytes(view.m_strWorkPrefix + "photo.png"), photo);
}

TEST_F(PlantedLinks, AnImportedImageAndTheTemporaryMergeFileReplaceALink)
{
    QDir().mkpath(ToQString(docs) + "pictures");
    WriteBytes(docs + "pictures/new.png", kPng);
    const QString imageTarget = Plant(view.m_strWorkPrefix + "new.png");
    EXPECT_FALSE(view.ImportImageFile(docs + "pictures/new.png", "", 1));
    ExpectReplaced(view.m_strWorkPrefix + "new.png", imageTarget);
    EXPECT_EQ(ReadBytes(view.m_strWorkPrefix + "new.png"), kPng);

    CString temp;
    view.MakeTempMergeFileName(&temp, TRUE, TRUE, TRUE);
    const QString mergeTarget = Plant(temp);
    CStringArray cells;
    cells.Add("a");
    EXPECT_TRUE(MergeDataFile::Write(temp, FALSE, 1, cells, nullptr, TRUE));
    ExpectReplaced(temp, mergeTarget);
}

TEST_F(PlantedLinks, FilesOfTheSettingsFolderReplaceALink)
{
    const CString history = GetFolderPath(4) + "luporieki.lrf";
    QString target = Plant(history);
    EXPECT_EQ(UpdateFileHistory(2, "/d/a.zlw", nullptr), 0);
    ExpectReplaced(history, target);

    const CString registry = CutFreeFilePath();
    target = Plant(registry);
    EXPECT_FALSE(WriteCutFreeFile(nullptr, CString(), CString()));
    ExpectReplaced(registry, target);
}

// The user's own choice: a document saved under a link they made is written into the file it
// points to, and the link stays.
TEST_F(PlantedLinks, ADocumentSavedThroughTheUsersLinkReachesItsTarget)
{
    QDir().mkpath(ToQString(docs) + "real");
    const CString target = docs + "real/target.zlw";
    WriteBytes(target, "old");
    const CString link = docs + "link.zlw";
    ASSERT_TRUE(QFile::link(ToQString(target), ToQString(link)));
    NewText({100, 100, 900, 500}, "through the link");
    dialogs.Answer(link);
    ASSERT_TRUE(view.SaveDocument(TRUE));
    EXPECT_TRUE(QFileInfo(ToQString(link)).isSymLink());
    EXPECT_TRUE(ReadBytes(target).contains("through the link"));

    CStringArray cells;
    cells.Add("a");
    const CString mergeTarget = docs + "real/data.zxt";
    const CString mergeLink = docs + "data.zxt";
    WriteBytes(mergeTarget, "old");
    ASSERT_TRUE(QFile::link(ToQString(mergeTarget), ToQString(mergeLink)));
    EXPECT_TRUE(MergeDataFile::Write(mergeLink, FALSE, 1, cells));
    EXPECT_TRUE(QFileInfo(ToQString(mergeLink)).isSymLink());
    EXPECT_NE(ReadBytes(mergeTarget), "old");
}

// The work folder holds names others could guess: it is made for the user alone, and one made
// before (open to others) is closed at the next start.
TEST_F(PlantedLinks, TheWorkFolderIsTheUsersAlone)
{
    const QString work = ToQString(GetFolderPath(3)).chopped(1);
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
        QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto expectPrivate = [&] {
        const QFileDevice::Permissions p = QFileInfo(work).permissions();
        EXPECT_EQ(p & owner, owner);
        EXPECT_EQ(p & others, QFileDevice::Permissions());
    };
    ASSERT_TRUE(QDir(work).removeRecursively());
    ASSERT_FALSE(GetFolderPath(3).IsEmpty());
    ASSERT_TRUE(QFileInfo(work).isDir());
    expectPrivate();

    ASSERT_TRUE(QFile::setPermissions(work, owner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther));
    view.InitWorkFolder();
    expectPrivate();
}
