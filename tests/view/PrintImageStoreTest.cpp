// The print run's image store on its own (no page view, no printer): each image decoded at no
// more than it is asked for, a larger decoding reused for the same or a smaller size, a changed
// file decoded anew, and at a page's end only the small images that page drew kept, together
// no more than the store's bound.
#include "view/PrintImageStore.h"

#include "platform/core/TextCodec.h"
#include "support/SmallEmf.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

// qRgb sets the alpha byte to 0xFF, so the cases compare with kRed & 0xFFFFFF, the form Colour
// returns. Neither masked value is 0, which stands for no image.
const QRgb kRed = qRgb(220, 0, 0), kBlue = qRgb(0, 0, 220);

// Makes the picture files of one case in a temporary directory that goes away with the object. The
// two repaint methods differ only in the modification time they leave, and that is what tells an
// unchanged file from a changed one.
class Files {
public:
    // A plain picture as a BMP file: the same size gives the same number of bytes.
    QString Write(const QString& name, int w, int h, QRgb colour)
    {
        const QString path = dir.filePath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    // The file's picture repainted in place with its size, length and modification time kept:
    // to the store it is the file it has seen, so what it gives shows whether it decoded again.
    void RepaintUnseen(const QString& path, QRgb colour)
    {
        struct stat before {};
        // A failed ASSERT leaves only this helper, not the case that called it, so the case runs
        // on with the failure recorded.
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        // Read before Write replaces the file, since the new picture must have the same width and
        // height.
        const QImage old(path);
        // Write takes a name inside dir, so the path must be that of a file lying directly in it.
        Write(QFileInfo(path).fileName(), old.width(), old.height(), colour);
        // Both times go back to the nanosecond, because saving the picture has just moved them.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        // Guards the premise of the method: with another length the file would count as changed,
        // and the colour would prove nothing about reuse.
        ASSERT_EQ(after.st_size, before.st_size);
    }
    // The same with a new modification time: a changed file.
    void Repaint(const QString& path, QRgb colour)
    {
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        const QImage old(path);
        Write(QFileInfo(path).fileName(), old.width(), old.height(), colour);
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        // Two whole seconds past the old time, set by hand: two writes in quick succession could
        // otherwise end up with times too close to tell apart.
        times[1].tv_sec += 2;
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    QTemporaryDir dir;
};

// The colour in the middle of what the store gave; 0 for nothing.
QRgb Colour(const CImage* image)
{
    if (!image)
        return 0;
    const QImage pixels = image->ToBitmap();
    // Each picture is filled with one colour, so the centre pixel speaks for all of it. The mask
    // drops the alpha byte, so bitmaps with and without alpha compare alike.
    return pixels.pixel(pixels.width() / 2, pixels.height() / 2) & 0xFFFFFF;
}

// False for a null image too, so an ASSERT_TRUE on it also covers the dereference that follows.
bool Within(const CImage* image, int w, int h)
{
    return image && image->BitmapSize().width() <= w && image->BitmapSize().height() <= h;
}

// What the store takes for a decoded pixel of a plain picture.
int BytesPerPixel(Files& f)
{
    // A store of its own, so the measuring leaves no image or bytes in the one under test.
    PrintImageStore probe;
    probe.Get(FromQString(f.Write("probe.bmp", 10, 10, kRed)), QSize());
    // The picture has 10 x 10 = 100 pixels: 400 held bytes would give 4. An image that was not
    // decoded gives 0, which callers must rule out before using the result.
    return int(probe.HeldBytes() / 100);
}

// The side of the largest square picture that takes no more than kKeptImageBytes decoded.
int KeptSide(int nBytesPerPixel)
{
    int side = 1;
    // The product is taken in 64 bits so a large side cannot overflow. With 4 bytes a pixel and a
    // bound of 1,000,000 the loop would stop at 500, as 501 x 501 x 4 is 1,004,004.
    while (qint64(side + 1) * (side + 1) * nBytesPerPixel <= PrintImageStore::kKeptImageBytes)
        ++side;
    return side;
}

struct Case {
    const char* rule;
    std::function<void(Files&, PrintImageStore&)> run;
};

// The cases do not build on each other: each gets a new directory and an empty store, so they can
// be reordered or added to freely.
const Case kCases[] = {
    {"an image is decoded at no more than asked, and no more than the file has",
     [](Files& f, PrintImageStore& store) {
         const QString path = f.Write("photo.bmp", 800, 600, kRed);
         const CImage* small = store.Get(FromQString(path), QSize(200, 200));
         ASSERT_TRUE(Within(small, 200, 200));
         EXPECT_EQ(small->GetWidth(), 800) << "the file's own width stays";
         // A default QSize sets no limit and gives the file's full size, although a reduced
         // picture is already held.
         EXPECT_EQ(store.Get(FromQString(path), QSize())->BitmapSize(), QSize(800, 600));
         EXPECT_EQ(store.Get(FromQString(path), QSize(4000, 4000))->BitmapSize(), QSize(800, 600));
     }},
    {"the same size asked again is not decoded again",
     [](Files& f, PrintImageStore& store) {
         const QString path = f.Write("photo.bmp", 800, 600, kRed);
         EXPECT_EQ(Colour(store.Get(FromQString(path), QSize(400, 400))), kRed & 0xFFFFFF);
         // From here red means the held picture was used and blue means the file was read again.
         f.RepaintUnseen(path, kBlue);
         EXPECT_EQ(Colour(store.Get(FromQString(path), QSize(400, 400))), kRed & 0xFFFFFF);
         EXPECT_EQ(store.HeldImages(), 1);
     }},
    {"a smaller size is taken from a larger decoding; a larger one is decoded",
     [](Files& f, PrintImageStore& store) {
         const QString path = f.Write("photo.bmp", 800, 600, kRed);
         store.Get(FromQString(path), QSize(400, 400));
         f.RepaintUnseen(path, kBlue);
         // The held picture is larger than 100 x 100, so the result has to be scaled down from it;
         // the red below shows it did not come from the file.
         const CImage* smaller = store.Get(FromQString(path), QSize(100, 100));
         EXPECT_TRUE(Within(smaller, 100, 100));
         EXPECT_EQ(Colour(smaller), kRed & 0xFFFFFF);
         // 600 is more than the 400 decoded before, so enlarging the held picture will not do and
         // the file is read, which is blue by now.
         EXPECT_EQ(Colour(store.Get(FromQString(path), QSize(600, 600))), kBlue & 0xFFFFFF);
     }},
    {"a changed file is decoded again, and its size read again",
     [](Files& f, PrintImageStore& store) {
         const QString path = f.Write("photo.bmp", 800, 600, kRed);
         store.Get(FromQString(path), QSize(400, 400));
         f.Repaint(path, kBlue);
         EXPECT_EQ(Colour(store.Get(FromQString(path), QSize(400, 400))), kBlue & 0xFFFFFF);
         // The smaller size must not be served from a red decoding left over from before the
         // change.
         EXPECT_EQ(Colour(store.Get(FromQString(path), QSize(100, 100))), kBlue & 0xFFFFFF);
         // Now twice as wide: the size comes from the file, not from the picture held.
         store.Get(FromQString(path), QSize());
         // 1600 x 300 and 800 x 600 are both 480,000 pixels, so the file's length gives no hint of
         // the change and the modification time has to.
         const QString wider = f.Write("photo.bmp", 1600, 300, kRed);
         struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
         ::clock_gettime(CLOCK_REALTIME, &times[1]);
         // Ten seconds ahead of the clock keeps clear of the time Repaint set, which lies two
         // seconds after the first write.
         times[1].tv_sec += 10;
         ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(wider).constData(), times, 0), 0);
         int w = 0, h = 0;
         ASSERT_TRUE(store.PixelSize(FromQString(wider), &w, &h));
         EXPECT_EQ(QSize(w, h), QSize(1600, 300));
     }},
    {"a file that cannot be decoded, or is missing, gives nothing",
     [](Files& f, PrintImageStore& store) {
         const QString path = f.Write("photo.bmp", 80, 60, kRed);
         QFile cut(path);
         // The two headers of a BMP file take 54 bytes, so 40 cuts it off inside them and no size
         // or pixel can be read.
         ASSERT_TRUE(cut.resize(40));
         EXPECT_EQ(store.Get(FromQString(path), QSize(40, 40)), nullptr);
         // Asked a second time, since an earlier failure must not turn into an image.
         EXPECT_EQ(store.Get(FromQString(path), QSize(20, 20)), nullptr);
         EXPECT_EQ(store.Get(FromQString(f.dir.filePath("missing.bmp")), QSize(40, 40)), nullptr);
         EXPECT_EQ(store.HeldBytes(), 0);
     }},
    {"the size comes from the header or a picture held; a metafile states none",
     [](Files& f, PrintImageStore& store) {
         const QString path = f.Write("photo.bmp", 800, 600, kRed);
         int w = 0, h = 0;
         // Nothing has been decoded yet, so this answer has to come from the file's header.
         ASSERT_TRUE(store.PixelSize(FromQString(path), &w, &h));
         EXPECT_EQ(QSize(w, h), QSize(800, 600));
         store.Get(FromQString(path), QSize(100, 100));
         // A picture of at most 100 x 100 is held now, yet the size reported must still be the
         // file's own.
         ASSERT_TRUE(store.PixelSize(FromQString(path), &w, &h));
         EXPECT_EQ(QSize(w, h), QSize(800, 600));
         const QString emf = f.dir.filePath("half.emf");
         QFile file(emf);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(smallemf::SmallEmf()) > 0);
         // Closed before the store reads it, so that buffered bytes are on the disk.
         file.close();
         // Shows that the metafile itself can be loaded, so the refusal below is about its size
         // and not a broken file.
         ASSERT_NE(store.Get(FromQString(emf), QSize()), nullptr);
         EXPECT_FALSE(store.PixelSize(FromQString(emf), &w, &h));
     }},
    {"a page's end keeps a small image it drew, and the next page draws it undecoded",
     [](Files& f, PrintImageStore& store) {
         const QString logo = f.Write("logo.bmp", 120, 80, kRed);
         store.Get(FromQString(logo), QSize(120, 80));
         store.EndPage();
         EXPECT_EQ(store.HeldImages(), 1);
         f.RepaintUnseen(logo, kBlue);
         EXPECT_EQ(Colour(store.Get(FromQString(logo), QSize(120, 80))), kRed & 0xFFFFFF);
     }},
    {"a page's end lets go of the images that page did not draw",
     [](Files& f, PrintImageStore& store) {
         const QString logo = f.Write("logo.bmp", 120, 80, kRed);
         const QString other = f.Write("other.bmp", 120, 80, kRed);
         store.Get(FromQString(logo), QSize(120, 80));
         store.Get(FromQString(other), QSize(120, 80));
         store.EndPage();
         // Being asked for counts as being drawn on this page, even when the picture is already
         // held. The logo is not asked for, so it alone goes at the page's end.
         store.Get(FromQString(other), QSize(120, 80));
         store.EndPage();
         EXPECT_EQ(store.HeldImages(), 1);
         // A page that drew nothing keeps nothing.
         store.EndPage();
         EXPECT_EQ(store.HeldImages(), 0);
     }},
    {"a page's end lets go of a large image, even one it drew",
     [](Files& f, PrintImageStore& store) {
         const int perPixel = BytesPerPixel(f);
         // With 0 bytes a pixel the loop in KeptSide would never reach its bound.
         ASSERT_GT(perPixel, 0);
         // Eight more on each side puts the picture just over the bound for one image.
         const int side = KeptSide(perPixel) + 8;
         const QString photo = f.Write("photo.bmp", side, side, kRed);
         store.Get(FromQString(photo), QSize());
         EXPECT_GT(store.HeldBytes(), PrintImageStore::kKeptImageBytes);
         store.EndPage();
         EXPECT_EQ(store.HeldImages(), 0);
     }},
    {"a page's end keeps no more than the bound, the images drawn last",
     [](Files& f, PrintImageStore& store) {
         const int perPixel = BytesPerPixel(f);
         ASSERT_GT(perPixel, 0);
         // Each just below the bound of one image; together well past the store's.
         const int side = KeptSide(perPixel);
         // Three more than the number of full-size images the store's bound has room for: a bound
         // of four images would give seven files.
         const int count = int(PrintImageStore::kKeptBytes / PrintImageStore::kKeptImageBytes) + 3;
         QStringList paths;
         for (int i = 0; i < count; ++i) {
             paths << f.Write(QStringLiteral("photo%1.bmp").arg(i), side, side, kRed);
             store.Get(FromQString(paths.back()), QSize());
         }
         ASSERT_GT(store.HeldBytes(), PrintImageStore::kKeptBytes);
         store.EndPage();
         EXPECT_LE(store.HeldBytes(), PrintImageStore::kKeptBytes);
         // Only as many images go as must. None is larger than kKeptImageBytes, so dropping the
         // last one needed leaves less than one image's room unused.
         EXPECT_GE(store.HeldBytes(), PrintImageStore::kKeptBytes - PrintImageStore::kKeptImageBytes);
         // The first drawn went, the last stayed.
         f.RepaintUnseen(paths.front(), kBlue);
         f.RepaintUnseen(paths.back(), kBlue);
         EXPECT_EQ(Colour(store.Get(FromQString(paths.back()), QSize())), kRed & 0xFFFFFF);
         EXPECT_EQ(Colour(store.Get(FromQString(paths.front()), QSize())), kBlue & 0xFFFFFF);
     }},
    {"the run's end lets go of everything",
     [](Files& f, PrintImageStore& store) {
         const QString logo = f.Write("logo.bmp", 120, 80, kRed);
         store.Get(FromQString(logo), QSize(120, 80));
         store.EndPage();
         // Leaves the store with an image that was kept over a page's end and has been used again
         // since, so Clear is tried on more than a fresh decoding.
         store.Get(FromQString(logo), QSize(60, 40));
         store.Clear();
         EXPECT_EQ(store.HeldImages(), 0);
         EXPECT_EQ(store.HeldBytes(), 0);
     }},
};

TEST(PrintImageStoreRules, EachRuleOfTheStore)
{
    // An ASSERT that fails inside a case returns from its lambda only, so the remaining rules are
    // still tried.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rule);
        // Declared before the store, so the store is destroyed first and the directory outlives
        // it.
        Files files;
        ASSERT_TRUE(files.dir.isValid());
        PrintImageStore store;
        c.run(files, store);
    }
}

} // namespace
