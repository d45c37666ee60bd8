// The measurement sheet of a borderless registration printed through the print loop into a PDF:
// its page count by paper, the marks where they cross the paper edges (pixels of the PDF read
// back), and nothing of it on the screen.
#include "print/MeasureSheet.h"
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/PrinterBackend.h"
#include "support/ScriptedPrompt.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/PdfReadBack.h"

#include <functional>
#include <memory>

namespace {

constexpr int kDpi = 150;

using namespace pdfreadback;

QImage PdfPage(const QTemporaryDir& dir, const QString& pdf, int nPage)
{
    return PdfPageImage(dir, pdf, nPage, kDpi, QStringLiteral("m%1").arg(nPage));
}

bool Reddish(QRgb c) { return qRed(c) > 160 && qGreen(c) < 150 && qBlue(c) < 150; }
bool Bluish(QRgb c) { return qBlue(c) > 160 && qRed(c) < 150 && qGreen(c) < 150; }
bool Greenish(QRgb c) { return qGreen(c) > 80 && qRed(c) < 120 && qBlue(c) < 120 && qGreen(c) > qRed(c) + 30; }

// A pixel of the wanted colour within 1 mm of (x, y) mm.
bool ColourNear(const QImage& img, double xMm, double yMm, const std::function<bool(QRgb)>& test)
{
    const int cx = int(xMm / 25.4 * kDpi + 0.5), cy = int(yMm / 25.4 * kDpi + 0.5);
    const int r = kDpi / 25;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && test(img.pixel(x, y)))
                return true;
    return false;
}

class MeasureSheetPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(
            std::vector<FakePrinterBackend::Printer>{{"Office", FakePrinterBackend::StandardPapers(), 0, 300}}));
        ThePrinter().Settings().resolution = 300;
        doc = std::make_unique<CDravinelDoc>();
        view = std::make_unique<CDravinelView>(doc.get());
        view->m_iScreenDpi = 96;
        doc->m_iScale = 1000;
    }
    void TearDown() override
    {
        view.reset();
        doc.reset();
        SetPrinterBackend(std::move(previous));
    }
    // The document as the registration leaves it for the sheet: a 2 x 2 poster of the paper,
    // the record with its names, the job text and the tile range.
    void Prepare(int nPaperIndex)
    {
        const int code = PaperCodeFromCutFreeIndex(nPaperIndex, CString());
        doc->m_iPaperCode = nPaperIndex * 100000 + 10202;
        doc->m_iPaperWidth = GetCutFreePaperInfo(code, 1);
        doc->m_iPaperLength = GetCutFreePaperInfo(code, 2);
        doc->m_iOrientation = 1;
        doc->m_iScalePreset = 1;
        doc->m_iPrintScale = 10000;
        const CString names = J("Office\t標準\t光沢紙\t標準");
        doc->m_strPrintSetting = doc->BuildCutFreeRecord("113", nPaperIndex, 300, 0, 0, 0, 0, 0, 0, 0, TRUE,
                                                         names, CString());
        const int pages = measuresheet::PageCountOf(nPaperIndex);
        view->m_strCutFreeJob.Format("KattoFuyou@%d@%s@%s@%s", pages, "Office", J("はみ出し量").GetString(),
                                     J("用紙名").GetString());
        view->m_nMergeRecord = 1;
        view->m_nMergeLastRecord = pages;
        PrinterSettings& s = ThePrinter().Settings();
        s.paper = DMPAPER_USER;
        s.paperWidth = GetCutFreePaperInfo(code, 3) * 10;
        s.paperLength = GetCutFreePaperInfo(code, 4) * 10;
    }

    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<CDravinelDoc> doc;
    std::unique_ptr<CDravinelView> view;
    ScriptedPrompt prompt;
    QTemporaryDir dir;
};

TEST(MeasureSheetValues, ClassesPagesAndStamp)
{
    struct Case {
        int index, cls, pages;
    } cases[] = {{4, 1, 1}, {1, 1, 1}, {20, 2, 1}, {22, 2, 1}, {23, 2, 1}, {21, 3, 2}, {31, 3, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(measuresheet::PaperClassOf(c.index), c.cls) << c.index;
        EXPECT_EQ(measuresheet::PageCountOf(c.index), c.pages) << c.index;
    }
    EXPECT_EQ(measuresheet::FormatStamp("261219", "081530"), CString("26/12/19 08:15:30"));
}

TEST_F(MeasureSheetPrint, A4SheetMarksCrossTheEdgesWhereTheyShould)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    Prepare(4);
    const QString pdf = dir.filePath(QStringLiteral("a4.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    const QImage page = PdfPage(dir, pdf, 1);
    ASSERT_FALSE(page.isNull());
    const double W = 210, H = 297;
    // Length diagonal ④-Ｂ: 6 mm below the top edge it lies 12 mm left of its crossing W/2 + 60;
    // the vertical-position diagonal ②-Ｂ mirrors it in blue.
    EXPECT_TRUE(ColourNear(page, W / 2 + 48, 6, Reddish));
    EXPECT_TRUE(ColourNear(page, W / 2 - 48, 6, Bluish));
    EXPECT_FALSE(ColourNear(page, W / 2 - 48, 6, Reddish));
    // ④-Ａ at the bottom edge (6 mm inside, 12 mm right of the crossing), the reference line ②-Ａ and ②-Ｃ beside it.
    EXPECT_TRUE(ColourNear(page, W / 2 + 72, H - 6, Reddish));
    EXPECT_TRUE(ColourNear(page, W / 2 - 60, H - 3, Bluish));
    EXPECT_TRUE(ColourNear(page, W / 2 - 50, H - 3, Greenish));
    // Width diagonals ③ on both sides, the horizontal-position marks ① on the right and left.
    EXPECT_TRUE(ColourNear(page, 6, H / 2 - 48, Reddish));
    EXPECT_TRUE(ColourNear(page, W - 6, H / 2 - 72, Reddish));
    EXPECT_TRUE(ColourNear(page, W - 3, H / 2 + 60, Bluish));
    EXPECT_TRUE(ColourNear(page, W - 3, H / 2 + 50, Greenish));
    EXPECT_TRUE(ColourNear(page, 6, H / 2 + 48, Bluish));
    // Nothing of the marks in the middle of the sheet.
    EXPECT_FALSE(ColourNear(page, W / 2, H / 2 - 60, Reddish));
    // The one page ends nothing of the four-tile job: the wizard starts a new document after it.
    EXPECT_FALSE(view->m_strCutFreeJob.IsEmpty());
}

TEST_F(MeasureSheetPrint, LSizeSheetTakesTwoPagesWithTheirOwnMarks)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    Prepare(21);
    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    ASSERT_EQ(PdfPages(pdf), 2);
    const QImage first = PdfPage(dir, pdf, 1), second = PdfPage(dir, pdf, 2);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    const double W = 89, H = 127;
    // Page 1: the length diagonals (crossing at W/2 + 40) at top and bottom, no width marks.
    EXPECT_TRUE(ColourNear(first, W / 2 + 32, 4, Reddish));
    EXPECT_TRUE(ColourNear(first, W / 2 + 42, H - 1, Reddish));
    EXPECT_FALSE(ColourNear(first, 4, H / 2 - 37, Reddish));
    // Page 2: the width diagonals (crossing at H/2 - 45) at left and right, no length marks.
    EXPECT_TRUE(ColourNear(second, 4, H / 2 - 37, Reddish));
    EXPECT_TRUE(ColourNear(second, W - 4, H / 2 - 53, Reddish));
    EXPECT_FALSE(ColourNear(second, W / 2 + 32, 4, Reddish));
}

TEST_F(MeasureSheetPrint, NothingOfTheSheetOnTheScreen)
{
    Prepare(4);
    QImage image(800, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        view->OnDraw(&dc);
    }
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                ++red;
    EXPECT_EQ(red, 0);
    EXPECT_FALSE(view->m_strCutFreeJob.IsEmpty());
}

} // namespace
