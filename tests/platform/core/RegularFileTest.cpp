// Opening to read without waiting: what stands at the name decides, through links too, and only
// a regular file is handed on, at its start.
#include "platform/core/RegularFile.h"
#include "support/ChildRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each name is tried in a child with a time limit, so an open that blocks on the pipe fails its
// case instead of hanging the whole run.
TEST(RegularFile, OnlyARegularFileIsOpenedAndNothingWaits)
{
    QTemporaryDir dir;
    const QString d = dir.path() + '/';
    QFile plain(d + "plain.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("bytes");
    // Closing flushes the buffered bytes, so the children find all five in the file.
    plain.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + "pipe").constData(), 0600), 0);
    ASSERT_TRUE(QDir(d).mkdir("folder"));
    ASSERT_TRUE(QFile::link(d + "plain.txt", d + "to-plain"));
    ASSERT_TRUE(QFile::link(d + "pipe", d + "to-pipe"));
    // This device never runs out of bytes, so reading it to the end would not finish.
    ASSERT_TRUE(QFile::link("/dev/zero", d + "to-device"));
    ASSERT_TRUE(QFile::link(d + "gone", d + "dangling"));

    using regularfile::Opened;
    // A link counts as what it ends at, and one that ends nowhere is Missing. So is a path that
    // runs on below a regular file, like plain.txt/x.
    const struct {
        const char* name;
        Opened opened;
    } cases[] = {
        {"plain.txt", Opened::Ok},     {"to-plain", Opened::Ok},      {"pipe", Opened::NotRegular},
        {"to-pipe", Opened::NotRegular},  {"to-device", Opened::NotRegular}, {"folder", Opened::Folder},
        {"missing", Opened::Missing},  {"dangling", Opened::Missing}, {"plain.txt/x", Opened::Missing},
        {"", Opened::Missing},
    };
    for (const auto& c : cases) {
        // An empty name must stay an empty path; joined to d it would name the folder itself and
        // give Folder.
        const QString path = c.name[0] ? d + c.name : QString();
        EXPECT_TRUE(childrun::Within(20000, [&]() -> QString {
            QFile f;
            QByteArray data;
            if (regularfile::Open(&f, path) != c.opened || regularfile::ReadAll(path, &data, 3) != c.opened)
                return "told as another kind";
            if (c.opened != Opened::Ok)
                return f.isOpen() || !data.isEmpty() ? "something was opened" : QString();
            // The limit of 3 cuts "bytes" to "byt" and the result is still Ok.
            return f.readAll() == "bytes" && data == "byt" ? QString() : "not read from its start";
        })) << c.name;
    }
}

} // namespace
