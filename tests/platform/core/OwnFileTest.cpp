// The program's own folders and files: a folder is made private through the folder itself,
// never through a link swapped in at its name, and a replacing write syncs the folder that
// holds the new name once the name is in place.
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/OwnFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A name that another thread swaps between a folder and a link to a folder of the user's all
// the while: however the swaps fall between the check and the change, the user's folder keeps
// its mode.
TEST(OwnFile, APrivateFolderNeverSendsItsModeThroughALinkSwappedIn)
{
    QTemporaryDir dir;
    const QByteArray work = QFile::encodeName(dir.path() + "/work");
    const QByteArray swap = QFile::encodeName(dir.path() + "/swap");
    const QString users = dir.path() + "/users";
    ASSERT_EQ(::mkdir(work.constData(), 0755), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(users).constData(), 0755), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(users).constData(), swap.constData()), 0);

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop.load())
            ::renameat2(AT_FDCWD, work.constData(), AT_FDCWD, swap.constData(), RENAME_EXCHANGE);
    });
    int changed = 0;
    for (int i = 0; i < 20000 && changed == 0; ++i) {
        ownfile::KeepFolderPrivate(QFile::decodeName(work));
        if (ModeOf(users) != 0755)
            ++changed;
        // The folder itself goes back to 0755 under whichever name it has now.
        for (const QByteArray& name : {work, swap}) {
            const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                ::fchmod(fd, 0755);
                ::close(fd);
            }
        }
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(changed, 0) << "the user's folder was made private through the link";

    // Without a swap: the folder is made private, a link at the name is left alone.
    for (const QByteArray& name : {work, swap})
        if (::unlink(name.constData()) != 0)
            ::rmdir(name.constData());
    ASSERT_EQ(::mkdir(work.constData(), 0755), 0);
    ownfile::KeepFolderPrivate(QFile::decodeName(work));
    EXPECT_EQ(ModeOf(QFile::decodeName(work)), mode_t(0700));
    ::rmdir(work.constData());
    ASSERT_EQ(::symlink(QFile::encodeName(users).constData(), work.constData()), 0);
    ownfile::KeepFolderPrivate(QFile::decodeName(work));
    EXPECT_EQ(ModeOf(users), mode_t(0755));
}

QStringList g_synced;
QStringList g_seen;
QString g_watched;

void NoteSync(const QString& folder)
{
    g_synced << folder;
    QFile f(g_watched);
    g_seen << (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString());
}

// After the rename that replaces a file, the folder holding the new name is synced: the folder
// of the program's own file, and for a file saved through the user's link the folder of the
// file the link points to.
TEST(OwnFile, AReplacingWriteSyncsTheFolderOfTheNewName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = QFileInfo(dir.path() + "/real").canonicalFilePath();
    const struct {
        const char* name;
        AtomicFileWriter::Links links;
        QString folder;
    } cases[] = {
        {"own.txt", AtomicFileWriter::Links::Replace, QFileInfo(dir.path()).canonicalFilePath()},
        {"plain.txt", AtomicFileWriter::Links::Follow, QFileInfo(dir.path()).canonicalFilePath()},
        {"link.txt", AtomicFileWriter::Links::Follow, real},
    };
    ASSERT_TRUE(QFile::link(real + "/target.txt", dir.path() + "/link.txt"));
    ownfile::WatchFolderSyncs(NoteSync);
    for (const auto& c : cases) {
        g_synced.clear();
        g_seen.clear();
        g_watched = dir.path() + '/' + c.name;
        AtomicFileWriter out(g_watched, c.links);
        ASSERT_TRUE(out.Open() && out.Write(QByteArray("new")) && out.Commit()) << c.name;
        ASSERT_EQ(g_synced.size(), 1) << c.name;
        EXPECT_EQ(QFileInfo(g_synced.front()).canonicalFilePath(), c.folder) << c.name;
        EXPECT_EQ(g_seen.front(), "new") << c.name << ": synced before the rename";
    }
    ownfile::WatchFolderSyncs(nullptr);
}

} // namespace
