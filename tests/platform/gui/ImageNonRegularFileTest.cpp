// An image named by a page, a drop or a paste that is a named pipe or a device: each image
// reader gives no image at once instead of waiting on it or reading it without end. Each case
// runs in a child process with a deadline.
#include "platform/gui/ImageLoader.h"
#include "support/ChildRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(ImageNonRegularFile, APipeOrDeviceIsNoImage)
{
    QTemporaryDir dir;
    const QString pipe = dir.path() + "/pipe.png";
    const QString device = dir.path() + "/device.png";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString& path : {pipe, device}) {
        EXPECT_TRUE(childrun::Within(20000, [&]() -> QString {
            int w = 0, h = 0;
            QSize size;
            CImage image;
            if (PeekImageSize(path, &w, &h))
                return "a size was peeked";
            if (ReadImagePixelSize(path, &size))
                return "a size was read";
            if (image.Load(path) == S_OK)
                return "an image was loaded";
            return QString();
        })) << path.toStdString();
    }
}

} // namespace
