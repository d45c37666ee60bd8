// A named pipe at the name of a settings file the profile reads: the program starts on its
// defaults instead of waiting for a writer for ever, and the pipe stays as it is. A link at the
// settings file is written only when it ends at a regular file, its lock never holds a write for
// good, and a pipe put at either while the program runs is never waited on. Each case runs in a
// child of its own, since the profile is opened once a process.
#include "platform/core/Profile.h"
#include "platform/core/SettingsFile.h"
#include "support/ChildRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <utime.h>

namespace {

TEST(ProfileNonRegularFile, APipeAtASettingsFileNameIsReadAsNoProfile)
{
    const struct {
        const char* pipe;       // below the configuration folder
        bool writable;          // the program's own file can still be written
    } cases[] = {
        {"Kestoravi/Dravinel.ini", false},
        {"Kestoravi.ini", true},
    };
    for (const auto& c : cases) {
        QTemporaryDir config;
        ASSERT_TRUE(QDir(config.path()).mkpath("Kestoravi"));
        const QString pipe = config.path() + '/' + c.pipe;
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        EXPECT_TRUE(childrun::Within(20000, [&]() -> QString {
            setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
            if (profile::GetInt("op_2", 11111050) != 11111050)
                return "a value came from nowhere";
            const bool stored = profile::WriteInt("op_2", 11111003) && profile::Flush();
            if (stored != c.writable)
                return stored ? "written below a pipe" : "the program's own file could not be written";
            if (!QFileInfo(pipe).exists() || QFileInfo(pipe).isFile())
                return "the pipe was replaced";
            return QString();
        })) << c.pipe;
        if (c.writable) {
            QFile ini(config.path() + "/Kestoravi/Dravinel.ini");
            ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << c.pipe;
            EXPECT_TRUE(ini.readAll().contains("op_2=11111003")) << c.pipe;
        }
    }
}

// A configuration folder of the test's own with the program's folder in it.
struct Config {
    Config() { EXPECT_TRUE(QDir(dir.path()).mkpath("Kestoravi")); }
    QString Path(const QString& name) const { return dir.path() + '/' + name; }
    QString Ini() const { return Path("Kestoravi/Dravinel.ini"); }
    QTemporaryDir dir;
};

bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool IsFifo(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// In a child with the configuration folder: one value is written and flushed; "" when the
// flush gave `stored`, else what went wrong.
QString WriteAndFlush(const Config& config, bool stored, const std::function<void()>& before = {})
{
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config.dir.path()).constData(), 1);
    if (before)
        before();
    const bool done = profile::WriteInt("op_2", 11111003) && profile::Flush();
    if (done != stored)
        return done ? "stored" : "not stored";
    return QString();
}

// A link at the settings file: written through only to a regular file, which is replaced as a
// whole and stays where the link points; any other link is left as it was and nothing is made at
// or behind it.
TEST(ProfileNonRegularFile, ALinkAtTheSettingsFileIsWrittenOnlyWhenItEndsAtAFile)
{
    const struct {
        const char* what;
        bool stored;
        std::function<bool(const QString& target)> plant;   // makes what the link points to
        std::function<bool(const QString& target)> intact;  // after the write
    } cases[] = {
        {"a regular file", true,
         [](const QString& t) {
             QFile f(t);
             return f.open(QIODevice::WriteOnly) && f.write("[lupoka01]\nleft=5\n") > 0;
         },
         [](const QString& t) {
             QFile f(t);
             const QByteArray held = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
             return QFileInfo(t).isFile() && held.contains("op_2=11111003") && held.contains("left=5");
         }},
        {"a named pipe", false, MakeFifo, IsFifo},
        {"a folder", false, [](const QString& t) { return QDir().mkdir(t); },
         [](const QString& t) { return QFileInfo(t).isDir() && QDir(t).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }},
        {"nothing (a dangling link)", false, [](const QString&) { return true; },
         [](const QString& t) { return !QFileInfo::exists(t) && !QFileInfo(t).isSymLink(); }},
    };
    for (const auto& c : cases) {
        Config config;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + "/target";
        ASSERT_TRUE(c.plant(target)) << c.what;
        ASSERT_TRUE(QFile::link(target, config.Ini())) << c.what;
        const auto entries = [&]() {
            return QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList before = entries();
        EXPECT_TRUE(childrun::Within(20000, [&]() { return WriteAndFlush(config, c.stored); })) << c.what;
        EXPECT_TRUE(QFileInfo(config.Ini()).isSymLink()) << c.what;
        EXPECT_EQ(QFileInfo(config.Ini()).symLinkTarget(), target) << c.what;
        EXPECT_TRUE(c.intact(target)) << c.what;
        EXPECT_EQ(entries(), before) << c.what;   // no temporary file left beside the target
    }
}

// The rule the write goes by, for what a test never plants for a real write: a link to a device.
// Only names are looked at here; nothing is opened or written.
TEST(ProfileNonRegularFile, TheSettingsFileRuleRefusesALinkToADevice)
{
    QTemporaryDir dir;
    const QString link = dir.path() + "/Dravinel.ini";
    ASSERT_TRUE(QFile::link("/dev/null", link));
    EXPECT_FALSE(settingsfile::MayWrite(link));
    EXPECT_FALSE(settingsfile::MayWrite("/dev/null"));
    EXPECT_FALSE(settingsfile::MayRead(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(settingsfile::MayWrite(dir.path() + "/missing.ini"));
}

// Anything but a lock the program can take at the settings file's lock: the write gives up
// within its short wait and says the settings were not stored; what stood there stays. A lock
// left by a program that ended long ago is taken over as before.
TEST(ProfileNonRegularFile, ALockThatCannotBeTakenLeavesTheSettingsNotStored)
{
    QTemporaryDir elsewhere;
    const QString pipe = elsewhere.path() + "/pipe";
    ASSERT_TRUE(MakeFifo(pipe));
    const struct {
        const char* what;
        const char* name;   // below the program's folder
        bool stored;
        std::function<bool(const QString& at)> plant;
        std::function<bool(const QString& at)> intact;
    } cases[] = {
        {"a named pipe", "Dravinel.ini.lock", false, MakeFifo, IsFifo},
        {"a folder", "Dravinel.ini.lock", false, [](const QString& at) { return QDir().mkdir(at); },
         [](const QString& at) { return QFileInfo(at).isDir(); }},
        {"a dangling link", "Dravinel.ini.lock", false,
         [&](const QString& at) { return QFile::link(elsewhere.path() + "/none", at); },
         [&](const QString& at) { return QFileInfo(at).isSymLink() && !QFileInfo::exists(elsewhere.path() + "/none"); }},
        {"a link to a named pipe", "Dravinel.ini.lock", false,
         [&](const QString& at) { return QFile::link(pipe, at); },
         [&](const QString& at) { return QFileInfo(at).isSymLink() && IsFifo(pipe); }},
        {"a named pipe at the stale lock's own lock", "Dravinel.ini.lock.rmlock", false, MakeFifo, IsFifo},
        {"a lock left by a program that ended long ago", "Dravinel.ini.lock", true,
         [](const QString& at) {
             QFile f(at);
             if (!f.open(QIODevice::WriteOnly) || f.write("999999999\nlupoka\nnowhere\n") <= 0)
                 return false;
             f.close();
             const struct utimbuf old {1000000000, 1000000000};
             return ::utime(QFile::encodeName(at).constData(), &old) == 0;
         },
         [](const QString&) { return true; }},
    };
    for (const auto& c : cases) {
        Config config;
        const QString at = config.Path(QString("Kestoravi/") + c.name);
        ASSERT_TRUE(c.plant(at)) << c.what;
        EXPECT_TRUE(childrun::Within(20000, [&]() { return WriteAndFlush(config, c.stored); })) << c.what;
        EXPECT_TRUE(c.intact(at)) << c.what;
        EXPECT_EQ(QFileInfo(config.Ini()).isFile(), c.stored) << c.what;
    }

    // A lock another running process holds (here this one): the write waits a little, not for good.
    Config config;
    QLockFile held(config.Ini() + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_TRUE(childrun::Within(20000, [&]() { return WriteAndFlush(config, false); }));
    EXPECT_FALSE(QFileInfo::exists(config.Ini()));
}

// A pipe put at the settings file or at its lock while the program runs: the next write, by a
// flush or by the settings object's own deferred write, is not stored and never waits on it.
TEST(ProfileNonRegularFile, APipePutThereWhileTheProgramRunsIsNeverWaitedOn)
{
    for (const char* name : {"Kestoravi/Dravinel.ini", "Kestoravi/Dravinel.ini.lock", "Kestoravi.ini"}) {
        for (const bool deferred : {false, true}) {
            Config config;
            const QString pipe = config.Path(name);
            const bool own = QString(name).startsWith("Kestoravi/");
            EXPECT_TRUE(childrun::Within(20000, [&]() -> QString {
                setenv("XDG_CONFIG_HOME", QFile::encodeName(config.dir.path()).constData(), 1);
                if (!profile::WriteInt("op_2", 11111001) || !profile::Flush())
                    return "the first write was not stored";
                QFile::remove(pipe);
                if (!MakeFifo(pipe))
                    return "no pipe";
                profile::WriteInt("op_2", 11111002);
                if (deferred)
                    QCoreApplication::processEvents();
                // Only the program's own file or its lock keeps the settings from being stored.
                if (profile::Flush() == own)
                    return own ? "stored below a pipe" : "the organisation's pipe kept the settings from being stored";
                if (!IsFifo(pipe))
                    return "the pipe was replaced";
                return QString();
            })) << name << (deferred ? " (deferred write)" : "");
        }
    }
}

} // namespace

