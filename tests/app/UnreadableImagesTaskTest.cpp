// A user opens a document whose embedded images cannot all be shown: files cut short or damaged
// in any format, more image memory than the limit allows, or a picture too large to decode at
// all. One message names those images with the reason, the window crosses their frames out,
// and the images that can be shown are shown.
#include "view/MainWindowFixture.h"

#include "document/ScriptedFileDialogs.h"
#include "platform/core/Profile.h"
#include "resources/CommandIds.h"
#include "support/ImageFiles.h"
#include "support/PlainPng.h"
#include "support/TestEnvironment.h"
#include "view/ViewImageCache.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <utility>
#include <vector>

namespace {

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture with detail, so that a cut-off file lacks real data.
QImage Photo(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x * y) % 256));
    return img;
}

QImage Plain(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

const QRgb kGreen = qRgb(0, 160, 0);

class UnreadableImages : public MainWindowFixture {
protected:
    struct Embedded {
        const char* name;
        QByteArray bytes;
        RECT rc;
    };
    // Saves a document whose image frames carry these work images, then opens it through
    // ファイル/開く as the user does; its path.
    QString SaveAndOpen(const std::vector<Embedded>& images)
    {
        for (const Embedded& e : images) {
            QFile f(ToQString(view->m_strWorkPrefix) + QString::fromLatin1(e.name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(e.bytes) == e.bytes.size());
            f.close();
            auto* img = new CHImage;
            img->m_rcFrame = e.rc;
            img->m_strImagePath = e.name;
            img->m_iImageCode = 1;   // a work image, embedded in the document
            doc().m_paFrames.Add(img);
        }
        const QString folder = testenv::HomeFolder() + "/images/";
        QDir().mkpath(folder);
        view->m_strDocFolder = FromQString(folder);
        view->m_strDocName = "Images";
        EXPECT_TRUE(view->SaveDocument(FALSE));
        const QString path = folder + "Images.zlw";
        // The document as built here is drawn and told of first; the open tells again.
        view->InvalidatePicture();
        view->viewport()->repaint();
        QApplication::processEvents();
        prompt.Clear();
        ScriptedFileDialogs files;
        files.Answer(FromQString(path));
        EXPECT_TRUE(Run(ID_FILE_OPEN));
        EXPECT_EQ(files.requests.size(), 1u);
        QApplication::processEvents();
        view->InvalidatePicture();
        view->viewport()->repaint();
        return path;
    }
    // The messages that name images the document cannot show.
    QStringList ImageMessages() const
    {
        return prompt.Messages().filter(QString::fromUtf8("次の画像は表示できません"));
    }
    // The window picture's pixel near a page position (a few pixels either way).
    bool PictureHasNear(int x, int y, QRgb colour) const
    {
        const QImage& picture = view->Picture();
        const QPoint p = PagePoint(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (picture.valid(p.x() + dx, p.y() + dy) && (picture.pixel(p.x() + dx, p.y() + dy) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    return true;
        return false;
    }
    // The frame crossed out: red at its centre and on both diagonals a quarter of the way in.
    bool CrossedOut(const RECT& rc) const
    {
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        const QRgb red = qRgb(255, 0, 0);
        return PictureHasNear(rc.left + w / 2, rc.top + h / 2, red) &&
               PictureHasNear(rc.left + w / 4, rc.top + h / 4, red) &&
               PictureHasNear(rc.right - w / 4, rc.top + h / 4, red);
    }
};

TEST_F(UnreadableImages, ATruncatedPngAndADamagedJpegAreNamedOnceAndCrossedOut)
{
    const QByteArray png = Encoded(Photo(200, 100), "PNG");
    QByteArray jpeg = Encoded(Photo(200, 100), "JPEG");
    for (int i = 200; i < jpeg.size() - 2; ++i)
        jpeg[i] = char(jpeg[i] ^ 0xFF);
    const RECT good{500, 500, 1300, 900}, cutPng{1600, 500, 2400, 900}, badJpeg{500, 1200, 1300, 1600};
    SaveAndOpen({{"good.png", Encoded(Plain(40, 20, kGreen), "PNG"), good},
                 {"cut.png", png.left(png.size() / 2), cutPng},
                 {"damaged.jpg", jpeg, badJpeg}});
    ASSERT_EQ(doc().m_paFrames.GetSize(), 3);

    const QStringList told = ImageMessages();
    ASSERT_EQ(told.size(), 1) << prompt.Messages().join("|").toStdString();
    EXPECT_TRUE(told[0].contains("cut.png")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("damaged.jpg")) << told[0].toStdString();
    EXPECT_FALSE(told[0].contains("good.png")) << told[0].toStdString();

    EXPECT_TRUE(CrossedOut(cutPng));
    EXPECT_TRUE(CrossedOut(badJpeg));
    EXPECT_TRUE(PictureHasNear(900, 700, kGreen)) << "the readable image is shown";
    EXPECT_FALSE(PictureHasNear(900, 700, qRgb(255, 0, 0)));

    // Repaints tell nothing more: the message belongs to the open.
    view->InvalidatePicture();
    view->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(ImageMessages().size(), 1);
}

TEST_F(UnreadableImages, ImagesBeyondTheMemoryLimitAreNamedAndCrossedOut)
{
    // 1 MB at 100 %: the page shows each picture of 400 x 400 at 260 x 260 pixels (270,400
    // bytes held); three fit, the fourth no longer does.
    ASSERT_TRUE(profile::WriteInt("GazouMemoriSeigen", 1));
    doc().m_iZoomIndex = 6;
    const QRgb blue = qRgb(0, 0, 200);
    const RECT first{200, 200, 2800, 2800}, second{3000, 200, 5600, 2800}, third{200, 3000, 2800, 5600},
        fourth{3000, 3000, 5600, 5600};
    SaveAndOpen({{"first.png", Encoded(Plain(400, 400, kGreen), "PNG"), first},
                 {"second.png", Encoded(Plain(400, 400, blue), "PNG"), second},
                 {"third.png", Encoded(Plain(400, 400, blue), "PNG"), third},
                 {"fourth.png", Encoded(Plain(400, 400, blue), "PNG"), fourth}});
    profile::WriteInt("GazouMemoriSeigen", 1536);
    ASSERT_EQ(doc().m_iScale, 1000);
    ASSERT_GE(view->viewport()->width(), 560);
    ASSERT_GE(view->viewport()->height(), 560);

    const QStringList told = ImageMessages();
    ASSERT_EQ(told.size(), 1) << prompt.Messages().join("|").toStdString();
    EXPECT_TRUE(told[0].contains("fourth.png")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QString::fromUtf8("上限の 1 MB"))) << told[0].toStdString();
    for (const char* shown : {"first.png", "second.png", "third.png"})
        EXPECT_FALSE(told[0].contains(shown)) << told[0].toStdString();

    EXPECT_TRUE(PictureHasNear(1500, 1500, kGreen));
    EXPECT_TRUE(PictureHasNear(4300, 1500, blue));
    EXPECT_TRUE(PictureHasNear(1500, 4300, blue));
    EXPECT_TRUE(CrossedOut(fourth));
    EXPECT_LE(ViewImageCache::Instance().HeldBytes(), qint64(1) << 20);
}

// Every format the decoder would draw as far as a broken-off copy goes is crossed out and named
// like a PNG cut short.
TEST_F(UnreadableImages, ImagesCutShortInEveryFormatAreNamedAndCrossedOut)
{
    const char* const formats[] = {"JPEG", "PNG", "GIF", "BMP", "TIFF"};
    std::vector<Embedded> images{{"good.png", Encoded(Plain(40, 20, kGreen), "PNG"), RECT{500, 3500, 1300, 3900}}};
    std::vector<QByteArray> names;
    names.reserve(5);
    for (int i = 0; i < 5; ++i) {
        const QByteArray whole = imagefiles::Encoded(imagefiles::Detailed(400, 300), formats[i]);
        names.push_back("cut" + QByteArray::number(i) + "." + QByteArray(formats[i]).toLower());
        const int x = 500 + (i % 3) * 2200, y = 500 + (i / 3) * 1400;
        images.push_back({names.back().constData(), whole.left(whole.size() / 2), RECT{x, y, x + 1600, y + 1000}});
    }
    SaveAndOpen(images);

    const QStringList told = ImageMessages();
    ASSERT_EQ(told.size(), 1) << prompt.Messages().join("|").toStdString();
    for (size_t i = 1; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].name);
        EXPECT_TRUE(told[0].contains(QString::fromLatin1(images[i].name) + QString::fromUtf8("（画像ファイルが壊れているか")))
            << told[0].toStdString();
        EXPECT_TRUE(CrossedOut(images[i].rc));
    }
    EXPECT_FALSE(told[0].contains("good.png"));
    EXPECT_TRUE(PictureHasNear(900, 3700, kGreen));
}

// A valid picture whose bitmap alone is beyond what one image may take is named with its size
// against that limit, at any bit depth, never as a damaged file.
TEST_F(UnreadableImages, APictureTooLargeToDecodeIsNamedWithItsSize)
{
    const QString folder = testenv::HomeFolder() + "/large/";
    QDir().mkpath(folder);
    auto bytesOf = [&](const char* name, int side, int bits) {
        const QString path = folder + QString::fromLatin1(name);
        EXPECT_TRUE(plainpng::Write(path, side, side, bits, 200, 30, 30));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const RECT deep{500, 500, 1300, 1300}, wide{1600, 500, 2400, 1300};
    SaveAndOpen({{"deep.png", bytesOf("deep.png", 19000, 16), deep}, {"wide.png", bytesOf("wide.png", 24000, 8), wide}});

    const QStringList told = ImageMessages();
    ASSERT_EQ(told.size(), 1) << prompt.Messages().join("|").toStdString();
    // 19000 x 19000 x 8 bytes and 24000 x 24000 x 4 bytes, in MB.
    EXPECT_TRUE(told[0].contains(QString::fromUtf8("deep.png（画像を展開すると 2754 MB になり、1枚の画像の上限の 2048 MB を超えます）")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QString::fromUtf8("wide.png（画像を展開すると 2197 MB になり、1枚の画像の上限の 2048 MB を超えます）")))
        << told[0].toStdString();
    EXPECT_FALSE(told[0].contains(QString::fromUtf8("壊れている"))) << told[0].toStdString();
    EXPECT_TRUE(CrossedOut(deep));
    EXPECT_TRUE(CrossedOut(wide));
}

} // namespace
