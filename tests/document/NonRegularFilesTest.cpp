// A named pipe or a device where the program reads a file of its own or one the user opens: the
// reader never waits on it and never reads it, and takes it as a file it cannot read (with the
// message that reader gives), or, for a document or merge data file the user opens, says that
// it is no regular file. Every case runs in a child process with a deadline, so a reader that
// would hang fails the tes
#include "document/FileHistory.h"
#include "document/ImageSizeReading.h"
#include "FileFixture.h"
#include "document/WorkProcessRecord.h"
#include "paper/CutFreeRecord.h"
#include "support/ChildRun.h"

#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

namespace {

const QString kNotRegular = QString::fromUtf8("次のファイルは通常のファイルではない（名前付きパイプや装置など）ため、開けません。\n");

} // namespace

class NonRegularFiles : public FileFixture {
protected:
    // Puts a named pipe (bDevice FALSE) or a link to a device at strPath.
    static void Plant(const CString& strPath, bool bDevice)
    {
        const QString path = ToQString(strPath);
        QFile::remove(path);
        if (bDevice)
            ASSERT_TRUE(QFile::link("/dev/null", path));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // The messages the child has shown, joined, for its repor
    QString Shown() const { return prompt.Messages().join(" | "); }
    QString Expect(bool ok, const char* what) const
    {
        return ok ? QString() : QString::fromUtf8(what) + " (shown: " + Shown() + ")";
    }
};

// The program's own files in its settings and work folders: taken as unreadable.
TEST_F(NonRegularFiles, OwnFilesAtAPipeOrDeviceAreUnreadable)
{
    const CString settings = GetFolderPath(2);
    const CString work = GetFolderPath(3);
    const struct Case {
        const char* what;
        CString path;
        std::function<QString()> check;
    } cases[] = {
        {"borderless registrations", settings + "lupofuti.lff", [this] {
             CStringArray found;
             return Expect(doc.QueryCutFreeFile(1, 0, "", "", "", &found) == -1, "the registrations were read");
         }},
        {"file history", settings + "luporieki.lrf", [this] {
             CStringArray entries;
             if (UpdateFileHistory(1, CString(), &entries) != 1 || !entries.IsEmpty())
                 return Expect(false, "the history was read");
             // Never written over either: it is no history file of ours.
             return Expect(UpdateFileHistory(2, "/d/a.zlw", nullptr) == 2 &&
                                 prompt.Last() == QString::fromUtf8("ファイル履歴を更新できませんでした。\n"),
                             "the history was updated");
         }},
        {"frame copy file", work + "TempCopy.zlt", [this] {
             if (view.PasteFrames(10, 10) != 2 ||
                 prompt.Last() != QString::fromUtf8("コピーデータの取得ができませんでした"))
                 return Expect(false, "the copy file was read");
             // The reset at a close makes a copy file of its own in its place.
             if (view.CleanupWorkFiles())
                 return Expect(false, "the copy file was not reset");
             return Expect(QFileInfo(ToQString(GetFolderPath(3) + "TempCopy.zlt")).isFile() &&
                                 !QFileInfo(ToQString(GetFolderPath(3) + "TempCopy.zlt")).isSymLink(),
                             "the copy file is no file of its own");
         }},
        {"record of an ended process", work + "4194399999.run", [this] {
             RemoveStaleWorkFiles(GetFolderPath(3));
             return Expect(QFileInfo::exists(ToQString(GetFolderPath(3) + "4194399999.run")) ||
                                 QFileInfo(ToQString(GetFolderPath(3) + "4194399999.run")).isSymLink(),
                             "what is no record was removed");
         }},
    };
    for (const Case& c : cases) {
        for (bool device : {false, true}) {
            Plant(c.path, device);
            EXPECT_TRUE(childrun::Within(20000, [&] { return c.check(); }))
                << c.what << (device ? " (device)" : " (pipe)");
            QFile::remove(ToQString(c.path));
        }
    }
}

// Files the user names: a document or merge data file is told as no regular file, an image as
// an image that cannot be read.
TEST_F(NonRegularFiles, FilesTheUserOpensAtAPipeOrDeviceAreToldAsNoRegularFile)
{
    const struct Case {
        const char* what;
        const char* name;
        std::function<QString(const CString&)> check;
    } cases[] = {
        {"document", "pipe.zlw", [this](const CString& path) {
             return Expect(view.OpenDocument(path) == 2 && prompt.Last() == kNotRegular + ToQString(path) &&
                                 doc.m_paFrames.GetSize() == 0,
                             "the document was not told as no regular file");
         }},
        {"merge data file", "pipe.zxt", [this](const CString& path) {
             doc.m_strMergeFile = path;
             return Expect(doc.ReadMergeFile(FALSE) == 3 && prompt.Last() == kNotRegular + ToQString(path),
                             "the merge data file was not told as no regular file");
         }},
        {"image to import", "pipe.png", [this](const CString& path) {
             const int images = doc.m_saWorkImages.GetSize();
             return Expect(view.ImportImageFile(path, "", 1) && doc.m_saWorkImages.GetSize() == images &&
                                 prompt.Last() == QString::fromUtf8("画像ファイルの読込ができません"),
                             "the image was taken");
         }},
        {"image size", "size.png", [this](const CString& path) {
             int w = 0, h = 0;
             return Expect(!ReadImageHeaderSize(path, &w, &h), "a size was read");
         }},
    };
    for (const Case& c : cases) {
        for (bool device : {false, true}) {
            const CString path = docs + c.name;
            Plant(path, device);
            EXPECT_TRUE(childrun::Within(20000, [&] { return c.check(path); }))
                << c.what << (device ? " (device)" : " (pipe)");
            QFile::remove(ToQString(path));
        }
    }
}
