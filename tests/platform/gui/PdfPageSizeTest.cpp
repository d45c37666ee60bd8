// The exact page size of a PDF that Qt wrote: every page's media box becomes the paper's own size
// to a hundredth of a point, the drawing stays where it was from the page's top left corner, and
// the file stays whole (poppler reads it without a complaint), also for a file of many blocks.
#include "platform/gui/PdfPageSize.h"
#include "support/PdfReadBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace pdfreadback;

// Pages of `mm` (portrait definition) laid as `orientation`, each with a black square 2 mm from
// the top left corner and, where asked, a photo of noise that makes the file large.
QByteArray QtPdf(const QTemporaryDir& dir, QSizeF mm, QPageLayout::Orientation orientation, int pages, bool large)
{
    const QString path = dir.filePath(QStringLiteral("qt.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                         orientation, QMarginsF()));
        QPainter painter(&writer);
        QImage noise(600, 600, QImage::Format_RGB32);
        quint32 seed = 1;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            if (large) {
                noise.setPixel(0, 0, uint(page));   // a picture of its own on each page
                painter.drawImage(QRect(0, 600, 300, 300), noise);
            }
            painter.fillRect(QRect(48, 48, 48, 48), Qt::black);
        }
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// pdfinfo's page sizes, and what it said on its error channel.
std::vector<QSizeF> PageSizes(const QString& pdf, QString* pComplaint)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("9999"), pdf});
    p.waitForFinished(testwait::DeadlineMs(60000));
    *pComplaint = QString::fromUtf8(p.readAllStandardError()).trimmed();
    std::vector<QSizeF> sizes;
    const QRegularExpression size(QStringLiteral("^Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts"));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = size.match(line);
        if (m.hasMatch())
            sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// The square's top left corner on page 1 at 288 dpi, from the page's top left corner; (-1, -1)
// where the page shows none.
QPoint SquareCorner(const QTemporaryDir& dir, const QString& pdf, const QString& name)
{
    const QImage page = PdfPageImage(dir, pdf, 1, 288, name, false).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width() / 2; ++x)
            if (page.pixel(x, y) == qRgb(0, 0, 0))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

TEST(PdfPageSize, EveryPageGetsThePapersOwnSizeWithTheDrawingInPlace)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler is not installed";
    struct Case {
        const char* name;
        QSizeF mm;
        QPageLayout::Orientation orientation;
        int pages;
        bool large;
    };
    const Case cases[] = {
        {"postcard", {100, 148}, QPageLayout::Portrait, 2, false},
        {"postcard turned", {100, 148}, QPageLayout::Landscape, 2, false},
        {"A4", {210, 297}, QPageLayout::Portrait, 1, false},
        {"JIS B5 turned", {182, 257}, QPageLayout::Landscape, 1, false},
        {"12 mm tape", {12, 100}, QPageLayout::Portrait, 3, false},
        {"roll", {211, 1000}, QPageLayout::Portrait, 1, false},
        // Some megabytes: media boxes in every block the file is read in.
        {"many pages of photos", {89, 127}, QPageLayout::Portrait, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QByteArray qt = QtPdf(dir, c.mm, c.orientation, c.pages, c.large);
        ASSERT_FALSE(qt.isEmpty());
        if (c.large) {
            ASSERT_GT(qt.size(), 8 << 20);
        }
        QSizeF exact = c.mm * (72.0 / 25.4);
        if (c.orientation == QPageLayout::Landscape)
            exact.transpose();
        const QByteArray made = WithExactPageSize(qt, exact);
        ASSERT_NE(made, qt) << "nothing was changed";
        const QString before = Write(dir, QStringLiteral("before.pdf"), qt);
        const QString after = Write(dir, QStringLiteral("after.pdf"), made);
        QString complaint;
        const std::vector<QSizeF> sizes = PageSizes(after, &complaint);
        EXPECT_EQ(complaint, QString());
        ASSERT_EQ(sizes.size(), size_t(c.pages));
        for (const QSizeF& size : sizes) {
            EXPECT_NEAR(size.width(), exact.width(), 0.01);
            EXPECT_NEAR(size.height(), exact.height(), 0.01);
        }
        EXPECT_EQ(PdfPages(after), c.pages);
        const QPoint was = SquareCorner(dir, before, QStringLiteral("before")),
                     is = SquareCorner(dir, after, QStringLiteral("after"));
        EXPECT_EQ(is, was) << "the square moved on the page";
        EXPECT_NE(is, QPoint(-1, -1));
    }
}

// A file made exact in place, also through a link to it: the link stays a link.
TEST(PdfPageSize, AFileIsMadeExactInPlaceAndALinkStaysALink)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler is not installed";
    QTemporaryDir dir;
    const QString file = Write(dir, QStringLiteral("print.pdf"), QtPdf(dir, {100, 148}, QPageLayout::Portrait, 1, false));
    ASSERT_FALSE(file.isEmpty());
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(MakePageSizeExact(link, QSizeF(283.4646, 419.5276)));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QString complaint;
    const std::vector<QSizeF> sizes = PageSizes(file, &complaint);
    EXPECT_EQ(complaint, QString());
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 283.46, 0.01);
    EXPECT_NEAR(sizes[0].height(), 419.53, 0.01);
    EXPECT_FALSE(MakePageSizeExact(file, QSizeF(283.4646, 419.5276))) << "made exact twice";
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.exact")}, QDir::Files), QStringList());
}

// A size the file's pages are not a rounding of, or a file not laid out as Qt writes one, is
// left as it was.
TEST(PdfPageSize, OtherSizesAndOtherFilesStayAsTheyWere)
{
    QTemporaryDir dir;
    const QByteArray qt = QtPdf(dir, {100, 148}, QPageLayout::Portrait, 1, false);
    ASSERT_FALSE(qt.isEmpty());
    EXPECT_EQ(WithExactPageSize(qt, QSizeF(595.28, 841.89)), qt);
    EXPECT_EQ(WithExactPageSize(qt, QSizeF()), qt);
    QByteArray noTable = qt;
    noTable.replace("startxref", "startXref");
    EXPECT_EQ(WithExactPageSize(noTable, QSizeF(283.46, 419.53)), noTable);
    EXPECT_EQ(WithExactPageSize(QByteArray("not a PDF at all, but long enough to be read as one's end"),
                                QSizeF(283.46, 419.53)),
              QByteArray("not a PDF at all, but long enough to be read as one's end"));
}

} // namespace
