// The page drawing's images: the decoded pixels held stay within the limit, images of earlier
// drawings give way to those of the present one, and a file that cannot be decoded is told
// from one that is not there.
#include "view/ViewImageCache.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "support/ImageFiles.h"
#include "support/PlainPng.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

class ImageCache : public ::testing::Test {
protected:
    // A PNG of w x h pixels (w x h x 4 bytes decoded), its path.
    CString Png(const char* name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::green);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(img.save(path, "PNG"));
        return FromQString(path);
    }
    ViewImageCache::Status StatusOf(const CString& path)
    {
        ViewImageCache::Status status = ViewImageCache::Shown;
        const CImage* image = cache.Get(path, &status);
        EXPECT_EQ(image != nullptr, status == ViewImageCache::Shown);
        return status;
    }

    QTemporaryDir dir;
    ViewImageCache cache;
};

TEST_F(ImageCache, OneDrawingHoldsNoMoreThanTheLimit)
{
    const CString a = Png("a.png", 100, 100), b = Png("b.png", 100, 100), c = Png("c.png", 100, 100);
    cache.SetLimit(100000);   // two images of 40,000 bytes, not three
    cache.BeginUse();
    EXPECT_EQ(StatusOf(a), ViewImageCache::Shown);
    EXPECT_EQ(StatusOf(b), ViewImageCache::Shown);
    EXPECT_EQ(StatusOf(c), ViewImageCache::OverLimit);
    EXPECT_EQ(cache.HeldBytes(), 80000);
    // The next drawing of the same page decides the same way.
    cache.BeginUse();
    EXPECT_EQ(StatusOf(a), ViewImageCache::Shown);
    EXPECT_EQ(StatusOf(b), ViewImageCache::Shown);
    EXPECT_EQ(StatusOf(c), ViewImageCache::OverLimit);
    // A drawing without a: its room goes to c, the least recently used first.
    cache.BeginUse();
    EXPECT_EQ(StatusOf(b), ViewImageCache::Shown);
    EXPECT_EQ(StatusOf(c), ViewImageCache::Shown);
    EXPECT_EQ(cache.HeldBytes(), 80000);
    // One image larger than the whole limit is never decoded.
    cache.BeginUse();
    EXPECT_EQ(StatusOf(Png("big.png", 200, 200)), ViewImageCache::OverLimit);
    EXPECT_LE(cache.HeldBytes(), 100000);
}

TEST_F(ImageCache, ADamagedFileIsUnreadableAMissingOneMissingAndARepairedOneShown)
{
    const CString path = Png("pic.png", 60, 30);
    QFile f(ToQString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(whole.left(whole.size() / 2));
    f.close();
    cache.BeginUse();
    EXPECT_EQ(StatusOf(path), ViewImageCache::Unreadable);
    EXPECT_EQ(StatusOf(path), ViewImageCache::Unreadable) << "and again from the cache";
    EXPECT_EQ(StatusOf(FromQString(dir.filePath("none.png"))), ViewImageCache::Missing);
    QImage(60, 30, QImage::Format_RGB32).save(ToQString(path), "PNG");
    EXPECT_EQ(StatusOf(path), ViewImageCache::Shown);
    QFile::remove(ToQString(path));
    EXPECT_EQ(StatusOf(path), ViewImageCache::Missing);
    EXPECT_EQ(cache.HeldBytes(), 0);
}

// The screen holds an image with the pixels its frame shows, whatever the file's format: shown
// at another size (a zoom) it is decoded again for that size, the pixels of the other let go,
// and never with more than the file's own; a drawing showing it at two sizes holds both.
TEST_F(ImageCache, AnImageIsHeldAtThePixelsShownAndDecodedAgainWhenMoreAreShown)
{
    for (const char* format : {"PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        cache.Clear();
        const QString path = dir.filePath(QStringLiteral("photo.") + QString::fromLatin1(format).toLower());
        ASSERT_TRUE(imagefiles::Detailed(1600, 1200).save(path, format));
        const CString name = FromQString(path);
        cache.BeginUse();
        const CImage* image = cache.Get(name, QSize(301, 226));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->BitmapSize(), QSize(301, 226));
        EXPECT_EQ(image->GetWidth(), 1600);
        EXPECT_EQ(cache.HeldBytes(), 301 * 226 * 4);
        EXPECT_EQ(cache.Get(name, QSize(301, 226)), image) << "the same size again";
        cache.BeginUse();
        image = cache.Get(name, QSize(150, 113));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->BitmapSize(), QSize(150, 113));
        EXPECT_EQ(cache.HeldBytes(), 150 * 113 * 4);
        cache.BeginUse();
        image = cache.Get(name, QSize(602, 452));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->BitmapSize(), QSize(602, 452));
        EXPECT_EQ(cache.HeldBytes(), 602 * 452 * 4) << "the fewer pixels are let go";
        // In the same drawing at a second size: both are held.
        const CImage* whole = cache.Get(name, QSize(3200, 2400));
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->BitmapSize(), QSize(1600, 1200));
        EXPECT_EQ(cache.HeldBytes(), (602 * 452 + 1600 * 1200) * 4);
        EXPECT_EQ(cache.Get(name, QSize(602, 452)), image);
        EXPECT_EQ(cache.Get(name, QSize(6400, 1200)), whole) << "no more than the file's own";
        EXPECT_EQ(cache.Get(name), whole);
    }
}

// An image a drawing cannot show is told once, however often it is drawn, and again once it has
// been shown in between or a document is opened; a missing file is never told.
TEST_F(ImageCache, AnImageThatCannotBeShownIsToldOnce)
{
    const CString a = Png("a.png", 100, 100), b = Png("b.png", 100, 100), c = Png("c.png", 100, 100);
    const CString missing = FromQString(dir.filePath("none.png"));
    cache.SetLimit(100000);   // two images of 40,000 bytes, not three
    auto draw = [&] {
        cache.BeginUse();
        for (const CString& path : {a, b, c, missing})
            cache.Get(path, QSize(100, 100));
    };
    auto told = [&] {
        QStringList out;
        for (const ViewImageCache::Refusal& r : cache.TakeUntold())
            out << ToQString(r.path) + QStringLiteral(":%1").arg(int(r.status));
        return out;
    };
    const QString overC = ToQString(c) + QStringLiteral(":%1").arg(int(ViewImageCache::OverLimit));
    draw();
    EXPECT_TRUE(cache.HasUntold());
    EXPECT_EQ(told(), QStringList{overC});
    draw();
    EXPECT_FALSE(cache.HasUntold()) << "told already";
    // Shown in between (the limit raised), then refused again: told again.
    cache.SetLimit(200000);
    draw();
    EXPECT_EQ(told(), QStringList());
    cache.SetLimit(100000);
    draw();
    EXPECT_EQ(told(), QStringList{overC});
    cache.ForgetTold();
    draw();
    EXPECT_EQ(told(), QStringList{overC});
}

} // namespace

namespace {

// A picture whose decoded bitmap alone is beyond what one image may take is too large, not
// damaged, whatever its bit depth: the decision is the header's, and nothing is decoded.
TEST(ImageCacheLimits, ABitmapBeyondOneImagesLimitIsTooLargeAtAnyDepth)
{
    QTemporaryDir dir;
    ViewImageCache cache;   // the default limit, 1536 MB
    const struct {
        const char* name;
        int side;
        int bits;
    } cases[] = {{"deep.png", 19000, 16}, {"wide.png", 24000, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(plainpng::Write(path, c.side, c.side, c.bits, 0, 128, 255));
        cache.BeginUse();
        ViewImageCache::Status status = ViewImageCache::Shown;
        EXPECT_EQ(cache.Get(FromQString(path), &status), nullptr);
        EXPECT_EQ(status, ViewImageCache::TooLarge);
        EXPECT_EQ(cache.HeldBytes(), 0);
    }
}

} // namespace

namespace {

// Another program saving over a picture while it is read (written in place, cut short, written
// again) never takes the program down: every check, decoding and drawing of it meanwhile gives
// the picture whole or no picture (the frame crossed out), never a fault.
TEST(ImageCacheRewrite, AFileRewrittenWhileReadIsDrawnOrCrossedOutNeverAFault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("live.png");
    // Noise, so that the file is megabytes long and its reading takes a while.
    QImage noise(1200, 900, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    const QByteArray whole = imagefiles::Encoded(noise, "PNG");
    ASSERT_GT(whole.size(), 1 << 20);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(whole) == whole.size());
    }
    // The writer and the reader take turns to begin, so that every read runs beside one change:
    // the file written again from nothing (as cp does) or cut short.
    std::atomic<bool> stop{false};
    std::atomic<int> changes{0}, reads{0};
    auto waitFor = [&](const std::atomic<int>& counter, int past) {
        while (counter <= past && !stop)
            std::this_thread::yield();
    };
    std::thread writer([&] {
        const QByteArray name = QFile::encodeName(path);
        for (int round = 0; !stop; ++round) {
            waitFor(reads, round - 1);
            ++changes;
            if (round % 2 == 1) {
                if (::truncate(name.constData(), (round % 3 + 1) * 4096) != 0)
                    break;
                continue;
            }
            const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC);
            if (fd < 0)
                break;
            for (qsizetype done = 0; done < whole.size();) {
                const ssize_t n = ::write(fd, whole.constData() + done, size_t(std::min<qsizetype>(whole.size() - done, 65536)));
                if (n <= 0)
                    break;
                done += n;
            }
            ::close(fd);
        }
    });
    ViewImageCache cache;
    int drawn = 0, crossedOut = 0;
    for (int i = 0; i < 100; ++i) {
        waitFor(changes, i);
        const ImageFault fault = CheckPrintableImage(path);
        EXPECT_TRUE(fault == ImageFault::None || fault == ImageFault::Damaged) << int(fault);
        CImage scaled;
        if (scaled.LoadScaled(path, QSize(300, 225)) == S_OK) {
            EXPECT_EQ(scaled.GetWidth(), 1200);
        }
        cache.BeginUse();
        ViewImageCache::Status status = ViewImageCache::Shown;
        const CImage* image = cache.Get(FromQString(path), QSize(120, 90), &status);
        if (!image) {
            EXPECT_EQ(status, ViewImageCache::Unreadable);
            ++crossedOut;
            ++reads;
            continue;
        }
        QImage target(120, 90, QImage::Format_RGB32);
        target.fill(Qt::white);
        {
            CDC dc(&target);
            const POINT pts[3] = {{0, 0}, {120, 0}, {0, 90}};
            dc.DrawImage(*image, pts, nullptr);
        }
        int white = 0;
        for (int y = 0; y < 90; y += 10)
            for (int x = 0; x < 120; x += 10)
                white += target.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_LT(white, 12) << "the picture is drawn over the frame";
        ++drawn;
        ++reads;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(drawn + crossedOut, 100);
    // Saved whole at last, it is drawn.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(whole) == whole.size());
    }
    cache.BeginUse();
    EXPECT_NE(cache.Get(FromQString(path), QSize(120, 90)), nullptr);
}

} // namespace
