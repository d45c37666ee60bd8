// Work files left by processes that ended: a start removes what their records name (and an
// older version's exact naming, in the program's own work folder), never a file that merely
// begins with the digits of an id; with the work folder a link to a folder of the user's, that
// folder keeps its mode and every file the records do not name.
#include "FileFixture.h"
#include "support/ChildRun.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Ids of processes that never run (above the kernel's largest pid), not beginning with ours.
CString DeadId(const char* digits)
{
    CString id = digits;
    while (id.Left(sys::ProcessUniqueId().GetLength()) == sys::ProcessUniqueId())
        id += "7";
    return id;
}

bool Exists(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

} // namespace

class StaleWorkFiles : public FileFixture {
protected:
    StaleWorkFiles() : work(ToQString(GetFolderPath(3)).chopped(1)) {}
    ~StaleWorkFiles() override
    {
        if (QFileInfo(work).isSymLink()) {
            QFile::remove(work);
            QDir().rename(work + ".real", work);
        }
    }
    // The work folder becomes a link to the folder "mine" of the documents folder, mode 0755.
    QString LinkWorkFolder()
    {
        const QString mine = ToQString(docs) + "mine";
        QDir(mine).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(mine));
        EXPECT_TRUE(QFile::setPermissions(mine, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
        EXPECT_TRUE(QDir().rename(work, work + ".real"));
        EXPECT_TRUE(QFile::link(mine, work));
        return mine;
    }
    void Put(const QString& name, const QByteArray& bytes = "user data")
    {
        WriteBytes(FromQString(work + '/' + name), bytes);
    }
    const QString work;
};

// The files of the report and near misses, in the user's folder behind a link and in the
// program's own work folder.
TEST_F(StaleWorkFiles, OnlyTheNamesOfEndedProcessesRecordsGo)
{
    const QString oldId = ToQString(DeadId("9999999"));   // a record of an older version: empty
    const QString newId = ToQString(DeadId("9999998"));   // a record naming its files
    const QString merge = QString::fromUtf8("差し込み20240101_120000.zxt");
    const struct Row {
        QString name;
        bool goneBehindLink;
        bool goneInOwnFolder;
    } rows[] = {
        {oldId + ".run", true, true},
        {oldId + "-report.txt", false, false},
        {oldId + "99.txt", false, false},
        {oldId, false, false},
        {oldId + "photo.png", false, true},
        {oldId + "PHOTO.JPEG", false, true},
        {oldId + merge, false, true},
        {oldId + QString::fromUtf8("差し込み2024.zxt"), false, false},
        {"x" + oldId + ".png", false, false},
        {newId + ".run", true, true},
        {newId + "photo.png", true, true},
        {newId + "photo.png.Ab12Cd", true, true},
        {newId + merge, true, true},
        {newId + "photo.png.old", false, false},
        {newId + "photo.png.backup", false, false},
        {newId + "photo.png.before", false, false},
        {newId + "photo.png.Zz99Yy", false, false},
        {newId + "photo2.png", false, false},
        {newId + "-report.txt", false, false},
        {"notes.txt", false, false},
    };
    // The record names its own files (with the temporary file of a replacing write), and names
    // that are none of its: those stay. A name that only adds to a listed one stays too.
    const QByteArray record = "lupoka work files\r\n" + QFile::encodeName(newId + "photo.png") + "\r\n" +
                              QFile::encodeName(newId + "photo.png.Ab12Cd") + "\r\n" +
                              FromQString(newId + merge).GetString() + QByteArray("\r\nnotes.txt\r\n");

    for (const bool linked : {true, false}) {
        const QString mine = linked ? LinkWorkFolder() : QString();
        for (const Row& r : rows)
            Put(r.name, r.name.endsWith(".run") ? QByteArray() : QByteArray("user data"));
        Put(newId + ".run", record);

        view.InitWorkFolder();   // one start

        for (const Row& r : rows)
            EXPECT_EQ(Exists(work + '/' + r.name), !(linked ? r.goneBehindLink : r.goneInOwnFolder))
                << r.name.toStdString() << (linked ? " behind a link" : " in the own folder");
        if (linked) {
            // The user's folder keeps its mode; nothing of it went through the link elsewhere.
            EXPECT_EQ(QFileInfo(mine).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
            EXPECT_TRUE(QFileInfo(work + ".real").isDir());
            QFile::remove(work);
            ASSERT_TRUE(QDir().rename(work + ".real", work));
        } else {
            for (const Row& r : rows)
                QFile::remove(work + '/' + r.name);
        }
    }
}

// A process that ends without cleaning up (a crash): its record named every work file it made,
// an imported image, the images of a document it opened and its temporary merge file, and the
// next start removes exactly those.
TEST_F(StaleWorkFiles, AProcessThatCrashedLeavesARecordOfItsFiles)
{
    QDir().mkpath(ToQString(docs) + "pictures");
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x08", 24);
    WriteBytes(docs + "pictures/new.png", png);
    BuildRichDocument();
    dialogs.Answer(docs + "rich.zlw");
    ASSERT_TRUE(view.SaveDocument(TRUE));
    ASSERT_FALSE(view.CleanupWorkFiles());

    const QStringList before = QDir(work).entryList({"*.run"}, QDir::Files);
    ASSERT_TRUE(childrun::Within(20000, [&]() -> QString {
        view.InitWorkFolder();
        if (view.OpenDocument(docs + "rich.zlw") != 0)
            return "the document did not open: " + prompt.Last();
        if (view.ImportImageFile(docs + "pictures/new.png", "", 1))
            return "the image was not imported: " + prompt.Last();
        doc.m_saMergeCells.Add("a");
        view.m_nMergeItems = 1;
        if (view.SaveMergeFile(TRUE, FALSE) != 0)
            return "no temporary merge file: " + prompt.Last();
        return QString();   // ends without cleaning up
    }));
    QStringList records = QDir(work).entryList({"*.run"}, QDir::Files);
    for (const QString& r : before)
        records.removeAll(r);
    ASSERT_EQ(records.size(), 1);
    const QString id = records.front().chopped(4);
    QStringList left = QDir(work).entryList({id + "*"}, QDir::Files);
    left.removeAll(id + ".run");
    left.sort();
    ASSERT_EQ(left.size(), 4) << left.join(' ').toStdString();
    for (const QString& name : {id + "logo.gif", id + "new.png", id + "photo.png"})
        EXPECT_TRUE(left.contains(name)) << name.toStdString();
    Put(id + "-report.txt");
    // The replacing writes (the imported image, the merge file) named their temporary files in
    // the record before making them: one a crash left in the write goes with the rest; the
    // user's own copies beside a work file stay.
    QFile record(work + '/' + id + ".run");
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(record.readAll()).split("\r\n");
    const QStringList temps = lines.filter(QRegularExpression("^" + id + "new\\.png\\.[A-Za-z0-9]{6}$"));
    ASSERT_EQ(temps.size(), 1) << lines.join(' ').toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression("\\.zxt\\.[A-Za-z0-9]{6}$")).size(), 1) << lines.join(' ').toStdString();
    const QStringList users = {id + "new.png.backup", id + "new.png.before", id + "photo.png.backup"};
    QStringList planted = users;
    planted << temps.front();
    for (const QString& name : planted)
        Put(name);

    view.InitWorkFolder();
    EXPECT_FALSE(Exists(work + '/' + temps.front()));
    for (const QString& name : users) {
        EXPECT_TRUE(Exists(work + '/' + name)) << name.toStdString();
        QFile::remove(work + '/' + name);
    }
    EXPECT_EQ(QDir(work).entryList({id + "*"}, QDir::Files), QStringList{id + "-report.txt"});
    QFile::remove(work + '/' + id + "-report.txt");
}
