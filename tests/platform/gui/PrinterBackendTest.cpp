// The printer: Windows paper numbers, metrics with the origin at the printable corner, the
// fallback without a printer, the fake backend's recorded pages and PDF files read back with
// poppler's tools.
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "platform/core/TextCodec.h"
#include "support/SpoolerJobs.h"

#include <QCoreApplication>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "support/PdfReadBack.h"

#include <gtest/gtest.h>

namespace {

using namespace pdfreadback;

QString PdfPageSize(const QString& path) { return PdfInfoField(path, QStringLiteral("Page size")); }

// Page 1 of a PDF at 100 dpi.
QImage PdfPicture(const QTemporaryDir& dir, const QString& pdf)
{
    return PdfPageImage(dir, pdf, 1, 100, QStringLiteral("page"));
}

// A black inch square from (1 inch, 1 inch) in printer dots, on every page.
bool PrintSquares(PrinterBackend& backend, const QString& pdf, int pages)
{
    std::unique_ptr<PrintJob> job = backend.StartJob(J("テスト"), pdf);
    if (!job)
        return false;
    for (int i = 0; i < pages; ++i) {
        CDC* dc = job->StartPage();
        if (!dc)
            return false;
        const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
        dc->FillSolidRect(dpi, dpi, dpi, dpi, RGB(0, 0, 0));
        job->EndPage();
    }
    return job->EndDoc();
}

} // namespace

TEST(PrinterPapers, WindowsNumbersMapToPageSizesAndBack)
{
    struct Case { int paper; double w, h; };   // millimetres
    const Case cases[] = {
        {DMPAPER_A3, 297, 420}, {DMPAPER_A4, 210, 297}, {DMPAPER_A5, 148, 210},
        {DMPAPER_B4, 257, 364}, {DMPAPER_B5, 182, 257}, {DMPAPER_JAPANESE_POSTCARD, 100, 148},
        {DMPAPER_DBL_JAPANESE_POSTCARD, 200, 148}, {DMPAPER_LETTER, 215.9, 279.4},
    };
    for (const Case& c : cases) {
        const QPageSize size = PageSizeForPaper(c.paper);
        const QSizeF mm = size.size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), c.w, 0.6) << c.paper;
        EXPECT_NEAR(mm.height(), c.h, 0.6) << c.paper;
        EXPECT_EQ(PaperForPageSize(size), c.paper);
    }
    // A user size: 0.1 mm, exact.
    const QPageSize user = PageSizeForPaper(DMPAPER_USER, 1000, 2500);
    EXPECT_NEAR(user.size(QPageSize::Millimeter).width(), 100.0, 0.01);
    EXPECT_NEAR(user.size(QPageSize::Millimeter).height(), 250.0, 0.01);
    EXPECT_EQ(PaperForPageSize(user), DMPAPER_USER);
    // A user size without measures falls back to A4 rather than an empty page.
    EXPECT_EQ(PaperForPageSize(PageSizeForPaper(DMPAPER_USER)), DMPAPER_A4);
}

TEST(PrinterMetricsTest, MetricsFollowPaperOrientationResolutionAndMargins)
{
    PrinterSettings s;
    s.paper = DMPAPER_A4;
    s.resolution = 600;
    PrinterMetrics m = MetricsForSettings(s, 50, 60, 70, 80);
    EXPECT_EQ(m.physicalWidth, 4961);
    EXPECT_EQ(m.physicalHeight, 7016);
    EXPECT_EQ(m.offsetX, 50);
    EXPECT_EQ(m.offsetY, 60);
    EXPECT_EQ(m.printableWidth, 4961 - 120);
    EXPECT_EQ(m.printableHeight, 7016 - 140);
    s.orientation = DMORIENT_LANDSCAPE;
    s.resolution = 300;
    m = MetricsForSettings(s, 0, 0, 0, 0);
    EXPECT_EQ(m.physicalWidth, 3508);
    EXPECT_EQ(m.physicalHeight, 2480);
    const DeviceCaps caps = m.Caps();
    EXPECT_TRUE(caps.printer);
    EXPECT_EQ(caps.dpiX, 300);
}

TEST(PrinterFake, SelectionPapersAndRecordedPages)
{
    FakePrinterBackend fake({{"Office", FakePrinterBackend::StandardPapers(), 50, 600},
                             {"Label", {{DMPAPER_USER + 1, "Tape", 620, 1000}}, 0, 300}});
    EXPECT_TRUE(fake.HasPrinter());
    EXPECT_EQ(fake.Settings().printerName, CString("Office"));
    ASSERT_EQ(fake.PrinterNames().GetSize(), 2);
    EXPECT_FALSE(fake.SelectPrinter("Missing"));
    EXPECT_EQ(fake.Settings().printerName, CString("Office"));   // unchanged
    EXPECT_TRUE(fake.SelectPrinter("Label"));
    EXPECT_EQ(fake.Metrics().dpiX, 300);
    EXPECT_EQ(fake.Papers().size(), 1u);
    // The driver's own paper number stands for its size.
    fake.Settings().paper = DMPAPER_USER + 1;
    EXPECT_EQ(fake.Metrics().physicalWidth, 732);    // 62 mm at 300 dpi
    EXPECT_EQ(fake.Metrics().physicalHeight, 1181);  // 100 mm
    fake.SelectPrinter("Office");
    const PrinterMetrics m = fake.Metrics();
    EXPECT_EQ(m.offsetX, 50);

    std::unique_ptr<PrintJob> job = fake.StartJob("job");
    ASSERT_TRUE(job);
    for (int i = 0; i < 2; ++i) {
        CDC* dc = job->StartPage();
        ASSERT_TRUE(dc);
        EXPECT_TRUE(dc->IsPrinting());
        EXPECT_EQ(dc->GetDeviceCaps(PHYSICALOFFSETX), 50);
        EXPECT_EQ(dc->GetDeviceCaps(PHYSICALWIDTH), 4961);
        EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 4961 - 100);
        dc->MoveTo(i, 0);
        job->EndPage();
    }
    EXPECT_TRUE(job->EndDoc());
    ASSERT_EQ(fake.PrintedPages().size(), 2u);
    EXPECT_EQ(fake.PrintedPages()[1].front().ToString(), QStringLiteral("MoveTo(1,0)"));
}

TEST(PrinterNone, WithoutAPrinterMetricsFallBackAndOnlyFilesPrint)
{
    FakePrinterBackend none;
    EXPECT_FALSE(none.HasPrinter());
    const PrinterMetrics m = none.Metrics();
    EXPECT_EQ(m.dpiX, 600);
    EXPECT_EQ(m.physicalWidth, 4961);
    EXPECT_EQ(m.physicalHeight, 7016);
    EXPECT_FALSE(none.StartJob("job"));

    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    ASSERT_TRUE(PrintSquares(none, pdf, 2));
    EXPECT_EQ(PdfPages(pdf), 2);
}

TEST(PrinterPdf, QtBackendWritesEveryPageOnTheChosenPaper)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    QtPrinterBackend backend;
    PrinterSettings& s = backend.Settings();
    s.paper = DMPAPER_A4;
    s.orientation = DMORIENT_PORTRAIT;
    s.resolution = 600;
    const QString a4 = dir.filePath(QStringLiteral("a4.pdf"));
    ASSERT_TRUE(PrintSquares(backend, a4, 3));
    EXPECT_EQ(PdfPages(a4), 3);
    if (!backend.HasPrinter()) {
        EXPECT_TRUE(PdfPageSize(a4).endsWith(QLatin1String("(A4)"))) << PdfPageSize(a4).toStdString();
        const QImage page = PdfPicture(dir, a4);
        ASSERT_FALSE(page.isNull());
        // The square lies from 1 to 2 inches: pixels 100 to 200 at 100 dpi.
        EXPECT_LT(qGray(page.pixel(150, 150)), 64);
        EXPECT_GT(qGray(page.pixel(95, 95)), 192);
        EXPECT_GT(qGray(page.pixel(205, 150)), 192);
    }

    s.paper = DMPAPER_JAPANESE_POSTCARD;
    s.orientation = DMORIENT_LANDSCAPE;
    const QString card = dir.filePath(QStringLiteral("card.pdf"));
    ASSERT_TRUE(PrintSquares(backend, card, 1));
    EXPECT_EQ(PdfPages(card), 1);
    const QStringList wh = PdfPageSize(card).split(QLatin1Char(' '));
    ASSERT_GE(wh.size(), 3);
    EXPECT_NEAR(wh[0].toDouble(), 148 / 25.4 * 72, 1.0);   // landscape: 148 mm across
    EXPECT_NEAR(wh[2].toDouble(), 100 / 25.4 * 72, 1.0);

    // A job with no page writes no document.
    std::unique_ptr<PrintJob> empty = backend.StartJob("empty", dir.filePath(QStringLiteral("empty.pdf")));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->EndDoc());
}

TEST(PrinterPdf, PrintableCornerIsTheOrigin)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    // A printer that cannot print the outer 0.2 inch: drawing at (1 inch, 1 inch) lands 1.2
    // inches from the paper's corner.
    FakePrinterBackend fake({{"Margins", FakePrinterBackend::StandardPapers(), 120, 600}});
    const QString pdf = dir.filePath(QStringLiteral("margins.pdf"));
    ASSERT_TRUE(PrintSquares(fake, pdf, 1));
    const QImage page = PdfPicture(dir, pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(qGray(page.pixel(115, 150)), 192);
    EXPECT_LT(qGray(page.pixel(125, 125)), 64);
    EXPECT_LT(qGray(page.pixel(215, 215)), 64);
    EXPECT_GT(qGray(page.pixel(225, 170)), 192);
}

// Runs against the print system's own printers: the test script starts a spooler with a PDF
// queue of its own; without it there is nothing to check (and no other printer is used). The
// job is taken off the spooler again, with the file the queue wrote.
TEST(PrinterSpooler, RealQueueListsPapersReportsMetricsAndTakesAJob)
{
    QtPrinterBackend backend;
    if (!backend.HasPrinter() || !backend.SelectPrinter(spooler::kTestQueue))
        GTEST_SKIP() << "the test print queue is not set up";
    const CString name = backend.Settings().printerName;
    EXPECT_EQ(name, spooler::kTestQueue);
    const CStringArray names = backend.PrinterNames();
    bool listed = false;
    for (int i = 0; i < names.GetSize(); ++i)
        listed = listed || names[i] == name;
    EXPECT_TRUE(listed);
    EXPECT_FALSE(backend.SelectPrinter("no such printer"));
    EXPECT_EQ(backend.Settings().printerName, name);

    const std::vector<PrinterPaper> papers = backend.Papers();
    ASSERT_FALSE(papers.empty());
    bool a4 = false;
    for (const PrinterPaper& p : papers) {
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.length, 0);
        if (p.number == DMPAPER_A4) {
            a4 = true;
            EXPECT_NEAR(p.width, 2100, 2);
            EXPECT_NEAR(p.length, 2970, 2);
        }
    }
    EXPECT_TRUE(a4);

    backend.Settings().paper = DMPAPER_A4;
    backend.Settings().orientation = DMORIENT_PORTRAIT;
    const PrinterMetrics portrait = backend.Metrics();
    EXPECT_GT(portrait.dpiX, 0);
    // Drivers round A4 to whole points: within a millimetre.
    EXPECT_NEAR(portrait.physicalWidth, 210 / 25.4 * portrait.dpiX, portrait.dpiX / 25.4);
    EXPECT_NEAR(portrait.physicalHeight, 297 / 25.4 * portrait.dpiY, portrait.dpiY / 25.4);
    EXPECT_GE(portrait.offsetX, 0);
    EXPECT_LE(portrait.offsetX + portrait.printableWidth, portrait.physicalWidth);
    backend.Settings().orientation = DMORIENT_LANDSCAPE;
    const PrinterMetrics landscape = backend.Metrics();
    EXPECT_EQ(landscape.physicalWidth, portrait.physicalHeight);
    backend.Settings().orientation = DMORIENT_PORTRAIT;

    const QString marker = QStringLiteral("lupokajob%1").arg(QCoreApplication::applicationPid());
    // The backend cuts long file names: the marker goes first.
    const CString title = FromQString(marker) + J(" スプーラ試験");
    spooler::PrintedJobsGuard cleanup(QString::fromUtf8(spooler::kTestQueue), ToQString(title), marker);
    std::unique_ptr<PrintJob> job = backend.StartJob(title);
    ASSERT_TRUE(job);
    for (int i = 0; i < 2; ++i) {
        CDC* dc = job->StartPage();
        ASSERT_TRUE(dc);
        EXPECT_EQ(dc->GetDeviceCaps(PHYSICALOFFSETX), portrait.offsetX);
        dc->FillSolidRect(0, 0, 300, 300, RGB(0, 0, 0));
        job->EndPage();
    }
    EXPECT_TRUE(job->EndDoc());
    EXPECT_EQ(job->PagesPrinted(), 2);
    // The spooler has it under its Japanese title, and prints it.
    const spooler::Printed result = spooler::WaitForPrinted(QString::fromUtf8(spooler::kTestQueue), ToQString(title), marker);
    ASSERT_FALSE(result.timedOut);
    if (result.jobs.empty()) {
        // Its history went before the look; its file stands for it.
        EXPECT_EQ(result.files.size(), 1);
    } else {
        EXPECT_EQ(result.jobs.size(), 1u);
        EXPECT_TRUE(result.jobs[0].completed);
    }
}

// A queue that accepts no jobs says so before a job starts, with the spooler's reason; a job
// handed to it all the same ends as a failure that carries the spooler's own words, and the
// queue that takes jobs says nothing of the kind.
TEST(PrinterSpooler, QueueThatAcceptsNoJobsRefusesBeforeAndAtTheJobsEnd)
{
    QtPrinterBackend backend;
    if (!backend.HasPrinter() || !backend.SelectPrinter(spooler::kTestQueue))
        GTEST_SKIP() << "the test print queue is not set up";
    CString reason = "untouched";
    EXPECT_FALSE(backend.RefusesJobs(&reason));
    EXPECT_EQ(reason, CString("untouched"));
    if (!backend.SelectPrinter(spooler::kRefusingQueue))
        GTEST_SKIP() << "the spooler has no queue that refuses jobs";
    ASSERT_TRUE(backend.RefusesJobs(&reason));
    EXPECT_EQ(ToQString(reason), QString::fromUtf8(spooler::kRefusalReason));

    std::unique_ptr<PrintJob> job = backend.StartJob(J("受付停止の試験"));
    ASSERT_TRUE(job);
    CDC* dc = job->StartPage();
    ASSERT_TRUE(dc);
    dc->FillSolidRect(0, 0, 300, 300, RGB(0, 0, 0));
    job->EndPage();
    EXPECT_FALSE(job->EndDoc());
    EXPECT_TRUE(ToQString(job->Refusal()).contains(QString::fromUtf8(spooler::kRefusingQueue)))
        << ToQString(job->Refusal()).toStdString();
    EXPECT_TRUE(spooler::Jobs(QString::fromUtf8(spooler::kRefusingQueue)).empty());
}
