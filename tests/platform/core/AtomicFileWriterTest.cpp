#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "support/FullFileSystem.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteOld(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Whatever the writer was given, only the old file is left in its folder.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(AtomicFileWriter, FullDiskKeepsTheOldFileForSmallAndLargeWrites)
{
    // A small write stays in the buffer until the final flush (the case QSaveFile alone gets
    // wrong: it renamed an empty file over the old one); a large one fails at once.
    FullFileSystem disk(testenv::HomeFolder() + "/full-writer");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    const QString path = disk.Folder() + "/doc.zlw";
    const QByteArray old(835, 'o');
    WriteOld(path, old);
    disk.Fill();
    for (const qint64 size : {qint64(835), qint64(100000)}) {
        AtomicFileWriter w(path);
        ASSERT_TRUE(w.Open()) << "a new file needs no block";
        w.Write(QByteArray(int(size), 'n'));
        EXPECT_FALSE(w.Commit()) << size;
        EXPECT_EQ(w.GetFailure(), AtomicFileWriter::Failure::DiskFull) << size;
        EXPECT_EQ(ReadAll(path), old) << size;
        EXPECT_EQ(FilesIn(disk.Folder()), (QStringList{".filler", "doc.zlw"})) << size;
    }
}

TEST(AtomicFileWriter, InjectedFailureKeepsTheOldFileWhereverItStrikes)
{
    const QString path = testenv::HomeFolder() + "/inject/doc.txt";
    QDir().mkpath(testenv::HomeFolder() + "/inject");
    const QByteArray old("old contents\r\n");
    WriteOld(path, old);
    struct Case { qint64 failAfter; int writes; } cases[] = {
        {0, 0},   // nothing written: the final flush fails
        {0, 1},   // the first write
        {10, 3},  // in the middle
        {29, 3},  // the last byte of the last write
    };
    for (const Case& c : cases) {
        AtomicFileWriter::InjectDiskFull(c.failAfter);
        AtomicFileWriter w(path);
        ASSERT_TRUE(w.Open());
        for (int i = 0; i < c.writes; ++i)
            w.Write(QByteArray("0123456789"));
        EXPECT_FALSE(w.Commit()) << c.failAfter << "/" << c.writes;
        EXPECT_EQ(w.GetFailure(), AtomicFileWriter::Failure::DiskFull);
        AtomicFileWriter::ClearInjectedFailure();
        EXPECT_EQ(ReadAll(path), old) << c.failAfter << "/" << c.writes;
        EXPECT_EQ(FilesIn(testenv::HomeFolder() + "/inject"), QStringList{"doc.txt"});
    }
    // Once the failure is gone the same writer replaces the file.
    AtomicFileWriter w(path);
    ASSERT_TRUE(w.Open());
    EXPECT_TRUE(w.Write(QByteArray("new")));
    EXPECT_TRUE(w.Commit());
    EXPECT_EQ(w.GetFailure(), AtomicFileWriter::Failure::None);
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
}

TEST(AtomicFileWriter, WriterLeftUncommittedLeavesTheOldFile)
{
    const QString path = testenv::HomeFolder() + "/uncommitted.txt";
    WriteOld(path, "old");
    {
        AtomicFileWriter w(path);
        ASSERT_TRUE(w.Open());
        w.Write(QByteArray("half"));
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
}

// A failed write says why in the user's words, for the system's errors a write meets, with
// either way of treating a link at the name.
TEST(AtomicFileWriter, AFailureSaysWhy)
{
    const QString home = testenv::HomeFolder();
    ASSERT_TRUE(QDir().mkpath(home + "/reasons/folder.txt"));
    WriteOld(home + "/reasons/plain", "x");
    const struct {
        const char* name;
        QString path;
        const char* reason;
    } cases[] = {
        {"missing folder", home + "/reasons/none/x.txt", "書き込む先のフォルダがありません。"},
        {"a file for a folder", home + "/reasons/plain/x.txt", "書き込む先のフォルダの名前に、フォルダでないものがあります。"},
        {"a folder at the name", home + "/reasons/folder.txt", "同じ名前のフォルダがあります。"},
        {"name too long", home + "/reasons/" + QString(300, 'n'), "ファイルの名前が長すぎます。"},
    };
    for (const auto& c : cases) {
        for (auto links : {AtomicFileWriter::Links::Follow, AtomicFileWriter::Links::Replace}) {
            AtomicFileWriter w(c.path, links);
            const bool ok = w.Open() && w.Write(QByteArray("new")) && w.Commit();
            ASSERT_FALSE(ok) << c.name;
            EXPECT_EQ(ToQString(w.FailureReason()), QString::fromUtf8(c.reason))
                << c.name << (links == AtomicFileWriter::Links::Follow ? " (follow)" : " (replace)");
        }
    }
    EXPECT_EQ(ToQString(AtomicFileWriter::WriteFailedMessage(J("データ「a」"), J("理由。"))),
              QString::fromUtf8("データ「a」を書き込めませんでした。\n理由。"));
}

// The program's own files: the new file replaces a link at the name instead of writing through
// it, keeps the permissions of a plain file it replaces, and a failure anywhere leaves the old
// file and no temporary one.
TEST(AtomicFileWriter, OwnFilesReplaceALinkAndFailLikeTheOthers)
{
    const QString folder = testenv::HomeFolder() + "/own";
    QDir().mkpath(folder);
    const QString path = folder + "/list.txt";
    const QString target = testenv::HomeFolder() + "/target.txt";
    WriteOld(target, "target");
    ASSERT_TRUE(QFile::link(target, path));
    {
        AtomicFileWriter w(path, AtomicFileWriter::Links::Replace);
        ASSERT_TRUE(w.Open());
        EXPECT_TRUE(w.Write(QByteArray("own")));
        EXPECT_TRUE(w.Commit());
    }
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ReadAll(path), QByteArray("own"));
    EXPECT_EQ(ReadAll(target), QByteArray("target"));

    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    struct Failure { qint64 failAfter; int writes; };
    for (const Failure& c : {Failure{0, 0}, Failure{0, 1}, Failure{2, 1}}) {
        AtomicFileWriter::InjectDiskFull(c.failAfter);
        AtomicFileWriter w(path, AtomicFileWriter::Links::Replace);
        ASSERT_TRUE(w.Open());
        for (int i = 0; i < c.writes; ++i)
            w.Write(QByteArray("0123456789"));
        EXPECT_FALSE(w.Commit());
        EXPECT_EQ(w.GetFailure(), AtomicFileWriter::Failure::DiskFull);
        AtomicFileWriter::ClearInjectedFailure();
        EXPECT_EQ(ReadAll(path), QByteArray("own"));
        EXPECT_EQ(FilesIn(folder), QStringList{"list.txt"});
    }
    {
        AtomicFileWriter w(path, AtomicFileWriter::Links::Replace);
        ASSERT_TRUE(w.Open());
        w.Write(QByteArray("half"));   // never committed
    }
    EXPECT_EQ(FilesIn(folder), QStringList{"list.txt"});
    AtomicFileWriter w(path, AtomicFileWriter::Links::Replace);
    ASSERT_TRUE(w.Open());
    EXPECT_TRUE(w.Write(QByteArray("again")));
    EXPECT_TRUE(w.Commit());
    EXPECT_EQ(ReadAll(path), QByteArray("again"));
    EXPECT_EQ(QFileInfo(path).permissions() & 0x7777, mode | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST(ProfileFile, FullDiskKeepsTheOldProfile)
{
    QSettings probe(QSettings::IniFormat, QSettings::UserScope, "Kestoravi", "Dravinel");
    const QString folder = QFileInfo(probe.fileName()).absolutePath();
    FullFileSystem disk(folder);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system is not allowed here";
    ASSERT_TRUE(profile::WriteInt("FullDiskValue", 1));
    ASSERT_TRUE(profile::Flush());
    const QByteArray old = ReadAll(probe.fileName());
    ASSERT_TRUE(old.contains("FullDiskValue=1"));
    disk.Fill();
    profile::WriteInt("FullDiskValue", 2);
    profile::WriteString("FullDiskText", CString(std::string(3000, 'x').c_str()));
    EXPECT_FALSE(profile::Flush());
    EXPECT_EQ(ReadAll(probe.fileName()), old);
}

} // namespace
