// Image files cut short are no pictures in any format (the JPEG, GIF and BMP decoders would
// draw them as far as they go); decoding at a smaller size keeps the file's own size,
// resolution and picture; and what printing cannot decode at all is told from damage.
#include "platform/gui/DeviceContext.h"
#include "platform/gui/ImageFileCheck.h"
#include "platform/gui/ImageLoader.h"
#include "support/ImageFiles.h"
#include "support/PlainPng.h"
#include "support/SmallEmf.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    return path;
}

bool Complete(const QByteArray& bytes)
{
    return ImageDataComplete(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

const char* const kFormats[] = {"PNG", "JPEG", "GIF", "BMP", "TIFF"};

} // namespace

TEST(ImageCompleteness, ACopyCutShortIsNoPictureInAnyFormat)
{
    QTemporaryDir dir;
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        const QByteArray whole = imagefiles::Encoded(imagefiles::Detailed(400, 300), format);
        ASSERT_GT(whole.size(), 1000);
        const QString name = QString::fromLatin1(format).toLower();
        CImage image;
        const QString wholePath = WriteFile(dir, "whole." + name, whole);
        ASSERT_EQ(image.Load(wholePath), S_OK);
        EXPECT_EQ(CheckPrintableImage(wholePath), ImageFault::None);
        // Half the file, and the file but for its last two bytes (a JPEG's end marker).
        for (const qsizetype keep : {whole.size() / 2, whole.size() - 2}) {
            SCOPED_TRACE(keep);
            const QString path = WriteFile(dir, QStringLiteral("cut%1.").arg(keep) + name, whole.left(keep));
            EXPECT_EQ(image.Load(path), E_FAIL);
            EXPECT_TRUE(image.IsNull());
            EXPECT_EQ(CheckPrintableImage(path), ImageFault::Damaged);
            CImage scaled;
            EXPECT_EQ(scaled.LoadScaled(path, QSize(40, 30)), E_FAIL);
        }
    }
    EXPECT_EQ(CheckPrintableImage(WriteFile(dir, "text.png", "not a picture at all")), ImageFault::Damaged);
    EXPECT_EQ(CheckPrintableImage(dir.filePath("none.png")), ImageFault::Missing);
    EXPECT_EQ(CheckPrintableImage(WriteFile(dir, "a.emf", SmallEmf())), ImageFault::None);
}

TEST(ImageCompleteness, StructureIsReadNotSearched)
{
    const QByteArray jpeg = imagefiles::Encoded(imagefiles::Detailed(200, 150), "JPEG");
    const QByteArray thumbnail = imagefiles::Encoded(imagefiles::Detailed(16, 12), "JPEG");
    // A whole small JPEG inside an application segment (as a camera's thumbnail) ends with an
    // end marker of its own: a main picture cut short is still cut short.
    QByteArray segment("\xFF\xE1", 2);
    const int length = int(thumbnail.size()) + 2;
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    segment.append(thumbnail);
    const QByteArray withThumbnail = jpeg.left(2) + segment + jpeg.mid(2);
    EXPECT_TRUE(Complete(withThumbnail));
    EXPECT_FALSE(Complete(withThumbnail.left(withThumbnail.size() - 100)));
    // Bytes after the end marker are no damage, nor is a GIF without its trailer.
    EXPECT_TRUE(Complete(jpeg + QByteArray(64, '\0')));
    const QByteArray gif = imagefiles::Gif(imagefiles::Detailed(50, 40));
    EXPECT_TRUE(Complete(gif.left(gif.size() - 1)));
    // A PNG whose pixel data changed under their checksum is damaged; one whose text chunk did is
    // not (the decoder passes it over).
    QByteArray png = imagefiles::Encoded(imagefiles::Detailed(60, 40), "PNG");
    ASSERT_TRUE(Complete(png));
    const qsizetype idat = png.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    QByteArray changed = png;
    changed[idat + 10] = char(changed[idat + 10] ^ 0x40);
    EXPECT_FALSE(Complete(changed));
    // A BMP of 2^31 rows whose file holds a few: no overflow lets it pass.
    QByteArray bmp = imagefiles::Encoded(imagefiles::Detailed(20, 10), "BMP");
    qToLittleEndian<qint32>(0x7FFFFFFF, bmp.data() + 22);
    EXPECT_FALSE(Complete(bmp));
}

TEST(ImageCompleteness, ScaledDecodingKeepsTheFilesSizeResolutionAndPicture)
{
    QTemporaryDir dir;
    // The left half red, the right half blue, at 300 dpi (a GIF states none: 96).
    QImage picture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            picture.setPixel(x, y, x < 200 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(11811);
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        const bool gif = QByteArray(format) == "GIF";
        const QString path = WriteFile(dir, "pic." + QString::fromLatin1(format).toLower(),
                                       imagefiles::Encoded(picture, format));
        CImage image;
        ASSERT_EQ(image.LoadScaled(path, QSize(100, 60)), S_OK);
        EXPECT_EQ(image.GetWidth(), 400);
        EXPECT_EQ(image.GetHeight(), 300);
        // A JPEG at its decoder's own scale that covers the size (a quarter), the others at it.
        EXPECT_EQ(image.BitmapSize(), QByteArray(format) == "JPEG" ? QSize(100, 75) : QSize(100, 60));
        EXPECT_DOUBLE_EQ(image.GetHorizontalResolution(), gif ? 96.0 : 300.0);
        EXPECT_DOUBLE_EQ(image.GetVerticalResolution(), gif ? 96.0 : 300.0);

        // The source rectangle of the blue half, in the file's pixels, draws blue only.
        QImage target(40, 40, QImage::Format_RGB32);
        target.fill(Qt::white);
        {
            CDC dc(&target);
            const POINT pts[3] = {{0, 0}, {40, 0}, {0, 40}};
            const RECT blueHalf{200, 0, 400, 300};
            dc.DrawImage(image, pts, &blueHalf);
        }
        for (const QPoint p : {QPoint(2, 2), QPoint(37, 37), QPoint(20, 20)}) {
            const QRgb c = target.pixel(p);
            EXPECT_TRUE(qBlue(c) > 180 && qRed(c) < 70) << p.x() << "," << p.y() << " " << std::hex << c;
        }

        // Never more pixels than the file's own.
        CImage whole;
        ASSERT_EQ(whole.LoadScaled(path, QSize(4000, 3000)), S_OK);
        EXPECT_EQ(whole.BitmapSize(), QSize(400, 300));
        const CImage fewer = whole.Reduced(QSize(50, 1000));
        EXPECT_EQ(fewer.BitmapSize(), QSize(50, 300));
        EXPECT_EQ(fewer.GetWidth(), 400);
    }
    CImage vectors;
    ASSERT_EQ(vectors.LoadScaled(WriteFile(dir, "a.emf", SmallEmf()), QSize(10, 5)), S_OK);
    EXPECT_TRUE(vectors.IsVector());
    EXPECT_EQ(vectors.GetWidth(), 100);
}

// Only what no decoding can give is too large: a 16-bit picture of 19000 x 19000 pixels is
// 2.7 GB decoded, in every way the decoder reads it; an 8-bit one of 12000 x 9000 decodes at
// any smaller size.
TEST(ImageCompleteness, TooLargeIsToldFromDamage)
{
    QTemporaryDir dir;
    const QString deep = dir.filePath("deep.png");
    ASSERT_TRUE(plainpng::Write(deep, 19000, 19000, 16, 10, 120, 200));
    qint64 bytes = 0;
    EXPECT_EQ(CheckPrintableImage(deep, &bytes), ImageFault::TooLarge);
    EXPECT_EQ(bytes, qint64(19000) * 19000 * 8);
    int w = 0, h = 0;
    bytes = 0;
    ASSERT_TRUE(PeekImageSize(deep, &w, &h, &bytes));
    EXPECT_EQ(bytes, qint64(19000) * 19000 * 8);

    const QString photo = dir.filePath("photo.png");
    ASSERT_TRUE(plainpng::Write(photo, 12000, 9000, 8, 10, 120, 200));
    EXPECT_EQ(CheckPrintableImage(photo, &bytes), ImageFault::None);
    EXPECT_EQ(bytes, qint64(12000) * 9000 * 4);
}
