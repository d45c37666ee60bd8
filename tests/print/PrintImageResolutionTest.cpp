// Images on paper are decoded at the size they are printed: every image of a sheet prints
// whatever the screen's image memory limit, and the PDF holds each at no more than the
// printer's resolution, in every format and in turned, cropped and natural-size frames, with
// the picture the frame shows.
#include "A4PrintView.h"
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "support/ImageFiles.h"
#include "support/PdfReadBack.h"
#include "support/PlainPng.h"
#include "support/ScriptedPrompt.h"
#include "support/SmallEmf.h"
#include "support/TenUpCardSheet.h"
#include "view/PrintImageStore.h"
#include "view/ViewImageCache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The rows of "pdfimages -list": page, pixel size and resolution of each image drawn.
struct PdfImage {
    int page = 0;
    int width = 0, height = 0;
    double ppiX = 0, ppiY = 0;
};
std::vector<PdfImage> ListImages(const QString& pdf)
{
    std::vector<PdfImage> out;
    const QStringList lines = pdfreadback::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i) {   // two header lines
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 14)
            continue;
        out.push_back(PdfImage{f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toDouble(), f[13].toDouble()});
    }
    return out;
}

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 255, 0);

// Green bands over the top and bottom eighths, between them red on the left, blue on the right.
QImage Quarters(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, y < h / 8 || y >= h * 7 / 8 ? kGreen : x < w / 2 ? kRed : kBlue);
    return img;
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 60 && std::abs(qGreen(a) - qGreen(b)) < 60 && std::abs(qBlue(a) - qBlue(b)) < 60;
}

class PrintImageResolution : public A4PrintFixture {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty() || !pdfreadback::PopplerAvailable())
            GTEST_SKIP() << "poppler-utils missing";
        A4PrintFixture::SetUp();
    }
    void TearDown() override
    {
        ViewImageCache::Instance().SetLimit(ViewImageCache::ProfileLimit());
        A4PrintFixture::TearDown();
    }
    std::unique_ptr<PrinterBackend> Printer() override { return PhotoPrinterAt(300); }
    static std::unique_ptr<PrinterBackend> PhotoPrinterAt(int nDpi)
    {
        FakePrinterBackend::Printer printer{"Photo", FakePrinterBackend::StandardPapers(), 0, nDpi};
        return std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{printer});
    }
    void UsePrinterAt(int nDpi) { SetPrinterBackend(PhotoPrinterAt(nDpi)); }
    CHImage* AddImage(const RECT& rc, const CString& path, int nCode = 0, int nAngle = 0)
    {
        auto* f = new CHImage;
        f->m_rcFrame = rc;
        f->m_strImagePath = path;
        f->m_iImageCode = nCode;
        f->m_iAngle = nAngle;
        doc->m_paFrames.Add(f);
        return f;
    }
    void MergeRecords(const QStringList& paths)
    {
        for (const QString& p : paths)
            doc->m_saMergeCells.Add(FromQString(p));
        UseMergeCells();
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }

    ScriptedPrompt prompt;
};

// Four photographs of a card sheet, one on each card, with a screen limit that holds one of
// them: all four print, one decoding at a time, each at no more than the printer's resolution,
// and nothing is kept after the run.
TEST_F(PrintImageResolution, EveryImageOfACardSheetPrintsWhateverTheScreensLimit)
{
    const QRgb colours[4] = {qRgb(200, 40, 40), qRgb(40, 160, 40), qRgb(40, 40, 200), qRgb(200, 160, 0)};
    QStringList photos;
    for (int i = 0; i < 4; ++i) {
        photos << dir.filePath(QStringLiteral("photo%1.png").arg(i + 1));
        ASSERT_TRUE(plainpng::Write(photos.back(), 1200, 900, 8, qRed(colours[i]), qGreen(colours[i]), qBlue(colours[i])));
    }
    for (const int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        UsePrinterAt(dpi);
        ViewImageCache::Instance().SetLimit(qint64(6) << 20);   // one photograph of 4.3 MB
        ClearFrames();
        UseTenUpCardSheet(*doc, *view);
        AddImage(RECT{100, 100, 3300, 2000}, CString(), 15110);   // merge image of item 1, largest fit, centred
        MergeRecords(photos);
        const QString pdf = dir.filePath(QStringLiteral("cards%1.pdf").arg(dpi));
        ASSERT_TRUE(view->PrintDocument(pdf));
        EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join("|").toStdString();
        EXPECT_EQ(view->m_pPrintImages, nullptr) << "the run's images go with it";
        const std::vector<PdfImage> images = ListImages(pdf);
        ASSERT_EQ(images.size(), 4u);
        for (const PdfImage& image : images) {
            EXPECT_EQ(image.page, 1);
            EXPECT_LE(image.ppiX, dpi * 1.01);
            EXPECT_LE(image.ppiY, dpi * 1.01);
            // Never more than the file's own pixels: at 600 dpi the frame has more dots than that.
            EXPECT_LE(image.width, 1200);
        }
        // The frame takes 2533 x 1900 layout units: 792 x 594 dots at 300 dpi.
        if (dpi == 300) {
            EXPECT_EQ(images[0].width, 792);
        }
        // Each card shows its own photograph.
        const QImage page = pdfreadback::PdfPageImage(dir, pdf, 1, 72, QStringLiteral("cards%1").arg(dpi), false);
        ASSERT_FALSE(page.isNull());
        int found = 0;
        for (const QRgb c : colours) {
            bool seen = false;
            for (int y = 0; y < page.height() && !seen; y += 3)
                for (int x = 0; x < page.width() && !seen; x += 3)
                    seen = Near(page.pixel(x, y), c);
            found += seen;
        }
        EXPECT_EQ(found, 4);
    }
}

// Each format, a frame turned, a merge image cropped to its frame and one at its natural size:
// the PDF holds no more pixels than the printer has, and the frame shows its picture.
TEST_F(PrintImageResolution, EachFormatAndFrameIsPrintedAtNoMoreThanThePrintersResolution)
{
    QImage quarters = Quarters(1600, 1200);
    QImage fine = Quarters(600, 450);   // 1200 dpi: half an inch across
    fine.setDotsPerMeterX(47244);
    fine.setDotsPerMeterY(47244);
    const struct Case {
        const char* name;
        const char* format;
        int code;      // image code: 0 the frame's own file; merge image and its mode otherwise
        int angle;
        RECT rc;
        int maxWidth;   // pixels the printer has for the picture across (for a JPEG, those of the
                        // decoder's own scale that covers them: a quarter of 1600)
        bool bands;     // the green bands show (not cropped away)
    } cases[] = {
        {"plain.png", "PNG", 0, 0, {500, 500, 1460, 1220}, 301, true},
        {"plain.jpg", "JPEG", 0, 0, {500, 500, 1460, 1220}, 400, true},
        {"plain.bmp", "BMP", 0, 0, {500, 500, 1460, 1220}, 301, true},
        {"plain.tif", "TIFF", 0, 0, {500, 500, 1460, 1220}, 301, true},
        {"plain.gif", "GIF", 0, 0, {500, 500, 1460, 1220}, 301, true},
        {"turned.png", "PNG", 0, 900, {500, 2000, 1460, 2720}, 301, true},
        {"cropped.jpg", "JPEG", 10410, 0, {500, 500, 1460, 980}, 400, false},   // mode 4: a frame half as high as wide
        {"natural.png", "PNG", 11210, 0, {500, 500, 1460, 1220}, 151, true},    // mode 2: half an inch of 1200 dpi
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrames();
        const QString path = Write(QString::fromLatin1(c.name),
                                   imagefiles::Encoded(QByteArray(c.name) == "natural.png" ? fine : quarters, c.format));
        if (c.code == 0) {
            AddImage(c.rc, FromQString(path), 0, c.angle);
        } else {
            AddImage(c.rc, CString(), c.code, c.angle);
            MergeRecords({path});
        }
        const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(view->PrintDocument(pdf));
        const std::vector<PdfImage> images = ListImages(pdf);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_LE(images[0].width, c.maxWidth);
        const double maxPpi = QByteArray(c.format) == "JPEG" ? 404.0 : 303.0;
        EXPECT_LE(images[0].ppiX, maxPpi);
        EXPECT_LE(images[0].ppiY, maxPpi);
        if (c.angle != 0)
            continue;
        // At 96 dpi a layout unit is a tenth of a pixel: the middle row of the picture shows red on
        // the left and blue on the right, its top band green unless cropped away.
        const QImage page = pdfreadback::PdfPageImage(dir, pdf, 1, 96, QString::fromLatin1(c.name), false);
        ASSERT_FALSE(page.isNull());
        const int left = c.rc.left / 10, top = c.rc.top / 10;
        const int w = (c.code == 11210 ? 480 : c.rc.right - c.rc.left) / 10;
        const int h = (c.code == 11210 ? 360 : c.rc.bottom - c.rc.top) / 10;
        EXPECT_TRUE(Near(page.pixel(left + w / 4, top + h / 2), kRed)) << std::hex << page.pixel(left + w / 4, top + h / 2);
        EXPECT_TRUE(Near(page.pixel(left + w * 3 / 4, top + h / 2), kBlue));
        EXPECT_EQ(Near(page.pixel(left + w / 4, top + h / 20), kGreen), c.bands);
    }
}

// A metafile is drawn as vectors at any size: no bitmap in the PDF, its red half on paper.
TEST_F(PrintImageResolution, AMetafilePrintsAsVectors)
{
    ClearFrames();
    AddImage(RECT{500, 500, 2500, 1500}, FromQString(Write(QStringLiteral("half.emf"), SmallEmf())));
    const QString pdf = dir.filePath(QStringLiteral("emf.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    EXPECT_TRUE(ListImages(pdf).empty());
    const QImage page = pdfreadback::PdfPageImage(dir, pdf, 1, 96, QStringLiteral("emf"), false);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(Near(page.pixel(100, 100), kRed));
    EXPECT_FALSE(Near(page.pixel(200, 100), kRed));
}

} // namespace
