// The page drawing's images: the decoded pixels held stay within the limit, images of earlier
// drawings give way to those of the present one, and a file that cannot be decoded is told
// from one that is not there.
#include "view/ViewImageCache.h"

#include "platform/core/TextCodec.h"
#include "support/PlainPng.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
