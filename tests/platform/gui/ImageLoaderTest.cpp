// Images: the formats the program reads, their resolutions, EMF drawn as vectors, drawing onto
// three points and saving by extension.
#include "platform/gui/DeviceContext.h"
#include "platform/gui/GdiPlus.h"
#include "platform/gui/RecordingDC.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/ImageLoader.h"
#include "platform/gui/ImageSizeReaderQt.h"
#include "support/ImageFiles.h"
#include "support/SmallEmf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

QImage TwoColours(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(ImageLoader, ReadsEveryFormatWithItsResolutionOr96)
{
    QTemporaryDir dir;
    QImage image = TwoColours(600, 300);
    image.setDotsPerMeterX(11811);   // 300 dpi
    image.setDotsPerMeterY(11811);
    struct Case { const char* name; const char* format; };
    const Case cases[] = {{"a.png", "PNG"}, {"a.jpg", "JPEG"}, {"a.bmp", "BMP"}, {"a.tif", "TIFF"}};
    for (const Case& c : cases) {
        if (!QImageWriter::supportedImageFormats().contains(QByteArray(c.format).toLower()))
            continue;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(image.save(path, c.format)) << c.name;
        CImage loaded;
        ASSERT_EQ(loaded.Load(path), S_OK) << c.name;
        EXPECT_EQ(loaded.GetWidth(), 600) << c.name;
        EXPECT_EQ(loaded.GetHeight(), 300) << c.name;
        EXPECT_DOUBLE_EQ(loaded.GetHorizontalResolution(), 300.0) << c.name;
        EXPECT_DOUBLE_EQ(loaded.GetVerticalResolution(), 300.0) << c.name;
        ImageInfo info;
        ASSERT_TRUE(ReadImageInfo(path, &info));
        // 600 pixels at 300 dpi are two inches: 20 x 96 view units on a 96-dpi screen.
        EXPECT_EQ((info.width * 96 * 10 + int(info.dpiX) / 2) / int(info.dpiX), 1920) << c.name;
    }

    // A GIF states no resolution: 96 dpi.
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ff00000000002c00000000010001000002024401003b");
    CImage fromGif;
    ASSERT_EQ(fromGif.Load(WriteFile(dir, "red.gif", gif)), S_OK);
    EXPECT_EQ(fromGif.GetWidth(), 1);
    EXPECT_DOUBLE_EQ(fromGif.GetHorizontalResolution(), 96.0);
    EXPECT_EQ(fromGif.ToBitmap().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);

    // A PNG without its resolution chunk, too.
    QImage plain = TwoColours(10, 10);
    plain.setDotsPerMeterX(0);
    plain.setDotsPerMeterY(0);
    const QString plainPath = dir.filePath(QStringLiteral("plain.png"));
    ASSERT_TRUE(plain.save(plainPath, "PNG"));
    CImage fromPlain;
    ASSERT_EQ(fromPlain.Load(plainPath), S_OK);
    EXPECT_DOUBLE_EQ(fromPlain.GetHorizontalResolution(), 96.0);
}

TEST(ImageLoader, DamagedOrMissingFilesFailCleanly)
{
    QTemporaryDir dir;
    CImage image;
    EXPECT_EQ(image.Load(dir.filePath(QStringLiteral("missing.png"))), E_FAIL);
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.Load(WriteFile(dir, "junk.png", QByteArray("\x89PNG\r\n\x1a\n broken", 16))), E_FAIL);
    EXPECT_TRUE(image.IsNull());
    // Metafiles cut short or with sizes beyond the file are refused before conversion.
    const QByteArray emf = SmallEmf();
    EXPECT_EQ(image.LoadEmf(emf.left(60)), E_FAIL);
    QByteArray lying = emf;
    qToLittleEndian<qint32>(emf.size() * 4, lying.data() + 48);
    EXPECT_EQ(image.LoadEmf(lying), E_FAIL);
    QByteArray badRecord = emf;
    qToLittleEndian<qint32>(7, badRecord.data() + 88 + 4);   // a record size that is no multiple of 4
    EXPECT_EQ(image.LoadEmf(badRecord), E_FAIL);
    QByteArray noEnd = emf.left(emf.size() - 20);
    qToLittleEndian<qint32>(noEnd.size(), noEnd.data() + 48);
    EXPECT_EQ(image.LoadEmf(noEnd), E_FAIL);
    EXPECT_EQ(image.Load(WriteFile(dir, "short.emf", emf.left(100))), E_FAIL);
    // A header description outside the header record is refused; a stray offset with no
    // description is ignored (the converter would read up to a NUL somewhere beyond).
    QByteArray farDescription = emf;
    qToLittleEndian<qint32>(4, farDescription.data() + 60);
    qToLittleEndian<qint32>(180, farDescription.data() + 64);
    EXPECT_EQ(image.LoadEmf(farDescription), E_FAIL);
    QByteArray strayOffset = emf;
    qToLittleEndian<qint32>(180, strayOffset.data() + 64);
    CImage stray;
    EXPECT_EQ(stray.LoadEmf(strayOffset), S_OK);
    EXPECT_TRUE(image.IsNull());
    ImageInfo info;
    EXPECT_FALSE(ReadImageInfo(dir.filePath(QStringLiteral("missing.png")), &info));
}

// Metafiles whose frame is empty and whose bounds lie at the ends of the int range: the size
// taken from the bounds is worked out without overflow and refused as beyond any picture, so a
// document showing one paints without it; bounds at the ends that span a plain size still load.
TEST(ImageLoader, BoundsAtTheEndsOfTheIntRangeAreMeasuredWithoutOverflow)
{
    QTemporaryDir dir;
    for (const char* name : {"bounds-left-int-min.emf", "bounds-left-int-min-2.emf",
                             "bounds-left-int-min-empty-frame.emf", "bounds-left-int-min-long-header.emf",
                             "bounds-height-beyond-int.emf", "bounds-height-beyond-int-2.emf",
                             "bounds-width-below-int.emf"}) {
        QFile corpus(QString::fromUtf8(FUZZ_CORPUS_DIR "/EmfImageGuiFuzz/") + QString::fromLatin1(name));
        ASSERT_TRUE(corpus.open(QIODevice::ReadOnly)) << name;
        CImage image;
        EXPECT_EQ(image.Load(WriteFile(dir, name, corpus.readAll())), E_FAIL) << name;
        EXPECT_TRUE(image.IsNull()) << name;
    }
    QByteArray edge = SmallEmf();
    for (int offset = 24; offset <= 36; offset += 4)
        qToLittleEndian<qint32>(0, edge.data() + offset);   // no frame: the bounds give the size
    for (const auto& b : {std::pair<qint32, qint32>{INT_MIN, INT_MIN + 99}, {INT_MAX - 99, INT_MAX}}) {
        qToLittleEndian<qint32>(b.first, edge.data() + 8);
        qToLittleEndian<qint32>(b.second, edge.data() + 16);
        CImage image;
        ASSERT_EQ(image.LoadEmf(edge), S_OK) << b.first;
        EXPECT_EQ(image.GetWidth(), 100);
        EXPECT_EQ(image.GetHeight(), 50);
    }
}

TEST(ImageLoader, MetafileHasItsFrameSizeAndDrawsAsVectors)
{
    QTemporaryDir dir;
    CImage emf;
    ASSERT_EQ(emf.Load(WriteFile(dir, "a.emf", SmallEmf())), S_OK);
    EXPECT_TRUE(emf.IsVector());
    EXPECT_EQ(emf.GetWidth(), 100);
    EXPECT_EQ(emf.GetHeight(), 50);
    EXPECT_NEAR(emf.GetHorizontalResolution(), 96.0, 0.01);

    // Drawn at twice its size: the red half covers the left 100 pixels.
    QImage target(200, 100, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        CDC dc(&target);
        RECT rc{0, 0, 200, 100};
        dc.DrawImage(emf, &rc);
    }
    const QRgb left = target.pixel(50, 50) & 0xFFFFFF;
    EXPECT_EQ(left, 0xFF0000u);
    EXPECT_EQ(target.pixel(150, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ImageLoader, ThreePointsTurnAndStretchTheSourceRectangle)
{
    CImage image;
    image.Attach(TwoColours(20, 10));
    QImage target(60, 60, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        CDC dc(&target);
        // Turned a quarter clockwise: the image's x axis runs down, its y axis to the left.
        const POINT turned[3] = {{30, 0}, {30, 40}, {10, 0}};
        dc.DrawImage(image, turned);
        // Only the blue half, stretched over a rectangle.
        const POINT flat[3] = {{40, 45}, {60, 45}, {40, 60}};
        const RECT src{10, 0, 20, 10};
        dc.DrawImage(image, flat, &src);
    }
    EXPECT_EQ(target.pixel(20, 10) & 0xFFFFFF, 0xFF0000u);   // red: the image's left half
    EXPECT_EQ(target.pixel(20, 30) & 0xFFFFFF, 0x0000FFu);   // blue: its right half
    EXPECT_EQ(target.pixel(35, 20) & 0xFFFFFF, 0xFFFFFFu);   // outside the parallelogram
    EXPECT_EQ(target.pixel(41, 46) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(target.pixel(58, 58) & 0xFFFFFF, 0x0000FFu);
}

TEST(ImageLoader, SavesByExtensionAndNeverLeavesHalfFiles)
{
    QTemporaryDir dir;
    CImage image;
    image.Attach(TwoColours(16, 8));
    struct Case { const char* name; const char* format; };
    for (const Case& c : {Case{"copy.jpg", "jpeg"}, Case{"copy.JPEG", "jpeg"}, Case{"clip.bmp", "bmp"}}) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_EQ(image.Save(path), S_OK) << c.name;
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
        EXPECT_EQ(reader.size(), QSize(16, 8));
    }
    EXPECT_EQ(image.Save(dir.filePath(QStringLiteral("copy.xyz"))), E_FAIL);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("copy.xyz"))));
    EXPECT_EQ(image.Save(dir.filePath(QStringLiteral("no/such/folder/a.bmp"))), E_FAIL);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    CImage empty;
    EXPECT_EQ(empty.Save(dir.filePath(QStringLiteral("empty.bmp"))), E_FAIL);
}

TEST(ImageLoader, SizeReaderOfTheModelMeasuresEveryDrawnFormat)
{
    QTemporaryDir dir;
    ImageSizeReaderQt reader;
    int w = 0, h = 0;
    EXPECT_TRUE(reader.ReadSize(FromQString(WriteFile(dir, "a.emf", SmallEmf())), &w, &h));
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    const QString tif = dir.filePath(QStringLiteral("b.tif"));
    if (TwoColours(30, 20).save(tif, "TIFF")) {
        EXPECT_TRUE(reader.ReadSize(FromQString(tif), &w, &h));
        EXPECT_EQ(w, 30);
        EXPECT_EQ(h, 20);
    }
    w = h = -1;
    EXPECT_FALSE(reader.ReadSize(FromQString(WriteFile(dir, "bad.jpg", "not an image")), &w, &h));
    EXPECT_EQ(w, -1);   // untouched on failure
}

namespace {

// A device over bytes that counts what is read from it (no QBuffer, whose bytes a decoder may
// take directly).
class CountingDevice : public QIODevice {
public:
    explicit CountingDevice(const QByteArray& bytes) : m_bytes(bytes) {}
    qint64 BytesRead() const { return m_read; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qBound<qint64>(0, m_bytes.size() - pos(), maxSize);
        std::memcpy(data, m_bytes.constData() + pos(), size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// A picture that compresses badly, so that its file is large.
QImage Noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    quint32 x = 12345;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int i = 0; i < w; ++i) {
            x = x * 1664525u + 1013904223u;
            line[i] = 0xFF000000u | (x >> 8);
        }
    }
    return image;
}

using imagefiles::Encoded;

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG cut off after its header: the signature, an image header of that size and the start of
// its pixel data.
QByteArray PngHeaderOnly(quint32 w, quint32 h)
{
    QByteArray chunk("IHDR");
    for (const quint32 v : {w, h}) {
        char be[4];
        qToBigEndian(v, be);
        chunk.append(be, 4);
    }
    chunk.append("\x08\x02\x00\x00\x00", 5);   // 8 bits, RGB
    char length[4], crc[4];
    qToBigEndian<quint32>(13, length);
    qToBigEndian(Crc32(chunk), crc);
    char dataLength[4];
    qToBigEndian<quint32>(100000, dataLength);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(length, 4) + chunk + QByteArray(crc, 4)
           + QByteArray(dataLength, 4) + "IDAT" + QByteArray(64, '\x55');
}

} // namespace

TEST(ImageLoader, SizeIsReadFromTheHeaderAlone)
{
    const QImage picture = Noise(1600, 1200);
    for (const char* format : {"jpeg", "png"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = Encoded(picture, format);
        ASSERT_GT(bytes.size(), 1024 * 1024);
        CountingDevice device(bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        EXPECT_EQ(ReadHeaderPixelSize(&device), QSize(1600, 1200));
        EXPECT_LT(device.BytesRead(), 16 * 1024) << "of " << bytes.size();
    }
}

TEST(ImageLoader, SizeOfAPictureCutShortOrDamagedIsItsHeaders)
{
    QTemporaryDir dir;
    const QImage picture = Noise(1600, 1200);
    ImageSizeReaderQt reader;
    struct Case { const char* name; const char* format; };
    for (const Case& c : {Case{"cut.jpg", "jpeg"}, Case{"cut.png", "png"}, Case{"cut.bmp", "bmp"}}) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = Encoded(picture, c.format);
        // A tenth of the file, as a copy broken off; and the whole file with its pixel data
        // overwritten past the first 4 KiB.
        QByteArray damaged = bytes;
        for (qsizetype i = 4096; i < damaged.size(); i += 7)
            damaged[i] = char(0xA5);
        for (const QByteArray& broken : {bytes.left(bytes.size() / 10), damaged}) {
            int w = 0, h = 0;
            EXPECT_TRUE(reader.ReadSize(FromQString(WriteFile(dir, c.name, broken)), &w, &h));
            EXPECT_EQ(w, 1600);
            EXPECT_EQ(h, 1200);
        }
    }
    // A header whose size the loader would never decode (60000 x 60000) is no image, as before.
    int w = -1, h = -1;
    EXPECT_FALSE(reader.ReadSize(FromQString(WriteFile(dir, "huge.png", PngHeaderOnly(60000, 60000))), &w, &h));
    EXPECT_EQ(w, -1);
    EXPECT_TRUE(reader.ReadSize(FromQString(WriteFile(dir, "large.png", PngHeaderOnly(20000, 10000))), &w, &h));
    EXPECT_EQ(w, 20000);
    EXPECT_EQ(h, 10000);
}

TEST(ImageLoader, ImageSurfaceUsesHundredthsOfAnInchOnPrinters)
{
    CImage image;
    image.Attach(TwoColours(4, 4));
    const POINT pts[3] = {{100, 50}, {300, 50}, {100, 250}};
    RecordingDC printer(600, true);
    Graphics onPrinter(&printer);
    EXPECT_DOUBLE_EQ(onPrinter.GetDpiX(), 600.0);
    ASSERT_TRUE(onPrinter.DrawImage(image, pts));
    onPrinter.FillRectangle(RGB(240, 240, 240), 180, 0, 0, 100, 10);
    EXPECT_EQ(printer.CallTexts(), (QStringList{"DrawImage(600,300,1800,300,600,1500,0,0,4,4)",
                                                "FillAlphaRect(0,0,600,60,15790320,180)"}));
    RecordingDC screen(96, false);
    Graphics onScreen(&screen);
    ASSERT_TRUE(onScreen.DrawImage(image, pts));
    EXPECT_EQ(screen.CallTexts(), (QStringList{"DrawImage(100,50,300,50,100,250,0,0,4,4)"}));
}

TEST(ImageLoader, ChangedFileIsReadAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("swap.png"));
    ASSERT_TRUE(TwoColours(20, 10).save(path, "PNG"));
    CImage first;
    ASSERT_EQ(first.Load(path), S_OK);
    EXPECT_EQ(first.GetWidth(), 20);
    // Another picture under the same name, with another size: never the remembered one.
    QFile::remove(path);
    ASSERT_TRUE(TwoColours(30, 40).save(path, "PNG"));
    CImage second;
    ASSERT_EQ(second.Load(path), S_OK);
    EXPECT_EQ(second.GetWidth(), 30);
    EXPECT_EQ(second.GetHeight(), 40);
    QFile::remove(path);
    CImage gone;
    EXPECT_EQ(gone.Load(path), E_FAIL);
}

// A JPEG drawn smaller than its pixels is decoded at the decoder's own scale that covers the size
// (1/8, 1/4, 1/2, else whole), in that scale's whole pixels: neither the decoder's slow scales
// nor a resampling after it.
TEST(ImageLoader, APhotographDecodesAtTheDecodersOwnScaleThatCoversItsSize)
{
    const struct {
        QSize full, target, decoded;   // decoded invalid: the whole picture
    } cases[] = {
        {{2000, 1500}, {1667, 1250}, {}},              // more than half: all of it
        {{2000, 1500}, {1000, 750}, {1000, 750}},      // half exactly
        {{2000, 1500}, {999, 700}, {1000, 750}},
        {{2000, 1500}, {1001, 750}, {}},               // one pixel more than half
        {{2000, 1500}, {500, 376}, {1000, 750}},       // just beyond a quarter down
        {{2000, 1500}, {250, 187}, {250, 187}},        // an eighth, its row rounded down
        {{2000, 1500}, {250, 188}, {500, 375}},
        {{2000, 1500}, {1, 1}, {250, 187}},
        {{2001, 1501}, {1000, 750}, {1000, 750}},      // odd sides: the whole pixels below the scale
        {{12, 8}, {1, 1}, {1, 1}},
        {{7, 7}, {1, 1}, {1, 1}},                      // an eighth rounds to nothing: a quarter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.full.width() << "x" << c.full.height() << " for " << c.target.width()
                                        << "x" << c.target.height());
        EXPECT_EQ(JpegScaledSize(c.full, c.target), c.decoded);
    }

    // Decoded so, the pixels are the scale's own, the size and resolution the file's.
    QTemporaryDir dir;
    QImage picture = imagefiles::Detailed(1600, 1200);
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(11811);
    const QString path = dir.filePath("photo.jpg");
    ASSERT_TRUE(picture.save(path, "JPEG"));
    for (const auto& [target, decoded] : {std::pair{QSize(301, 226), QSize(400, 300)}, std::pair{QSize(800, 600), QSize(800, 600)},
                                          std::pair{QSize(801, 600), QSize(1600, 1200)}, std::pair{QSize(10, 10), QSize(200, 150)}}) {
        CImage image;
        ASSERT_EQ(image.LoadScaled(path, target), S_OK);
        EXPECT_EQ(image.BitmapSize(), decoded) << target.width();
        EXPECT_EQ(image.GetWidth(), 1600);
        EXPECT_DOUBLE_EQ(image.GetHorizontalResolution(), 300.0);
    }
}
