// A named pipe at the name of a settings file the profile reads: the program starts on its
// defaults instead of waiting for a writer for ever, and the pipe stays as it is. Each case runs
// in a child of its own, since the profile is opened once a process.
#include "platform/core/Profile.h"
#include "support/ChildRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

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

} // namespace
