// Print runs of the page view through the print loop: PDF files read back for their page
// count and for marks at known places, the page order of card sheets, posters, merge records
// over several sheets, crop marks, and a run without any printer.
#include "paper/CutFreeRecord.h"
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/PrinterBackend.h"
#include "platform/gui/QtPrinterBackend.h"
#include "platform/gui/RecordingDC.h"
#include "support/ScriptedPrompt.h"
#include "support/SpoolerJobs.h"
#include "support/SpoolerQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QThread>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/PdfReadBack.h"

#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace {

using namespace pdfreadback;

// Page nPage at 20 dots per inch.
QImage PdfPage(const QTemporaryDir& dir, const QString& pdf, int nPage)
{
    return PdfPageImage(dir, pdf, nPage, 20, QStringLiteral("p%1").arg(nPage));
}

bool Dark(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 100; }

class PrintRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{
            {"Office", FakePrinterBackend::StandardPapers(), 0, 300}}));
        ThePrinter().Settings().resolution = 300;
        doc = std::make_unique<CDravinelDoc>();
        view = std::make_unique<CDravinelView>(doc.get());
        view->m_iScreenDpi = 96;
        doc->m_iPaperWidth = 4961;
        doc->m_iPaperLength = 7016;
        doc->m_iOrientation = 1;
        doc->m_iScale = 1000;
        doc->m_iScalePreset = 14;   // 100 %
    }
    void TearDown() override
    {
        view.reset();
        doc.reset();
        SetPrinterBackend(std::move(previous));
    }
    // A 2 x 5 sheet of 91 x 55 mm cards on A4.
    void CardSheet()
    {
        doc->m_iPaperCode = 1001;
        view->m_nCardCols = 2;
        view->m_nCardRows = 5;
        view->m_iCardWidth = 2150;
        view->m_iCardLength = 1299;
        view->m_iCardLeft = 260;
        view->m_iCardTop = 250;
        view->m_iCardRight = 260;
        view->m_iCardBottom = 250;
    }
    // A filled (black) text frame: marks where a card or tile was drawn.
    CHText* AddFilled(RECT rc)
    {
        auto* f = new CHText;
        f->m_rcFrame = rc;
        f->m_strText = J("x");
        f->m_strFontName = J("ＭＳ ゴシック");
        f->m_bFill = 1;
        f->m_crFill = 0;
        doc->m_paFrames.Add(f);
        return f;
    }
    FakePrinterBackend& Fake() { return static_cast<FakePrinterBackend&>(ThePrinter()); }
    // The text drawn on each printed page, in order.
    template <typename Pages>
    static QStringList TextsPerPage(const Pages& pages)
    {
        QStringList shown;
        for (const auto& page : pages) {
            QString text;
            for (const DrawCall& c : page)
                if (c.name == QLatin1String("TextOut"))
                    text += c.text;
            shown << text;
        }
        return shown;
    }

    std::unique_ptr<PrinterBackend> previous;
    std::unique_ptr<CDravinelDoc> doc;
    std::unique_ptr<CDravinelView> view;
    ScriptedPrompt prompt;
    QTemporaryDir dir;
};

// Card centres at 20 dpi for the sheet above and a frame 10-100 x 10-60 pixels into the card.
constexpr int kCol[2] = {20, 96};
constexpr int kRow[5] = {15, 59, 103, 147, 191};

TEST_F(PrintRun, CardSheetFromTheThirdPosition)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    CardSheet();
    AddFilled(RECT{100, 100, 1000, 600});
    view->m_nStartPosition = 3;
    view->m_nEndPosition = 10;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    const QImage page = PdfPage(dir, pdf, 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(Dark(page, kCol[0], kRow[0]));
    EXPECT_FALSE(Dark(page, kCol[1], kRow[0]));
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE(Dark(page, kCol[c], kRow[r])) << r << "," << c;
    // The run's state is back at rest.
    EXPECT_EQ(view->m_nStartPosition, 1);
    EXPECT_EQ(view->m_nEndPosition, 10);
    EXPECT_EQ(view->m_iCardOrder, 0);
}

TEST_F(PrintRun, MergeRecordsOverTwoSheets)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    CardSheet();
    AddFilled(RECT{100, 100, 1000, 600})->m_iMergeCode = 11;   // item 1
    for (int i = 1; i <= 12; ++i)
        doc->m_saMergeCells.Add(CString(("r" + std::to_string(i)).c_str()));
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_nMergeRecord = 1;
    const QString pdf = dir.filePath(QStringLiteral("merge.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    EXPECT_EQ(PdfPages(pdf), 2);
    const QImage second = PdfPage(dir, pdf, 2);
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(Dark(second, kCol[0], kRow[0]));
    EXPECT_TRUE(Dark(second, kCol[1], kRow[0]));
    EXPECT_FALSE(Dark(second, kCol[0], kRow[1]));
    EXPECT_EQ(view->m_nMergeRecord, 1);
    EXPECT_EQ(view->m_nMergeLastRecord, 0);
}

TEST_F(PrintRun, TwoTilePosterPrintsEachHalf)
{
    if (!PopplerAvailable())
        GTEST_SKIP() << "poppler-utils missing";
    doc->m_iPaperCode = 110201;   // joined sheets: 1 row, 2 columns
    int cx = 0, cy = 0;
    doc->GetPageExtent(&cx, &cy);
    ASSERT_GT(cx, 10000);
    // A frame only on the right-hand sheet.
    AddFilled(RECT{7938 + 500, 500, 7938 + 2000, 1500});
    const QString pdf = dir.filePath(QStringLiteral("poster.pdf"));
    ASSERT_TRUE(view->PrintDocument(pdf));
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_FALSE(Dark(PdfPage(dir, pdf, 1), 20, 20));
    EXPECT_TRUE(Dark(PdfPage(dir, pdf, 2), 20, 20));
    EXPECT_EQ(view->m_nTileCounter, 0);
}

TEST_F(PrintRun, ReverseTileRangePrintsBackwards)
{
    doc->m_iPaperCode = 110301;   // 1 row, 3 columns
    AddFilled(RECT{500, 500, 1000, 1000});
    view->m_nMergeRecord = 3;     // tiles 3 down to 1
    view->m_nMergeLastRecord = 1;
    ASSERT_TRUE(view->PrintDocument());
    const auto& pages = Fake().PrintedPages();
    ASSERT_EQ(pages.size(), 3u);
    // Only the first tile holds the frame, so it is the last page printed.
    auto hasFill = [](const std::vector<DrawCall>& calls) {
        for (const DrawCall& c : calls)
            if (c.name == QLatin1String("Polygon"))
                for (size_t i = 0; i < c.args.size(); i += 2)
                    if (c.args[i] >= 0 && c.args[i] < 3000)
                        return true;
        return false;
    };
    EXPECT_FALSE(hasFill(pages[0]));
    EXPECT_FALSE(hasFill(pages[1]));
    EXPECT_TRUE(hasFill(pages[2]));
}

TEST_F(PrintRun, BackLayerCardsAndMarksInThreePasses)
{
    CardSheet();
    view->m_iSheetOptions = 1;        // one side with its back layer
    view->m_iCropMarkCode = 1;        // lines along the cards
    view->m_nBackFrames = 0;
    view->m_iGroupCounts = 1;         // group 3 (the back layer) holds one frame
    AddFilled(RECT{100, 100, 1000, 600});   // the card
    AddFilled(RECT{5000, 5000, 6000, 6000})->m_crFill = RGB(0, 0, 1);   // the back layer
    ASSERT_TRUE(view->PrintDocument());
    ASSERT_EQ(Fake().PrintedPages().size(), 1u);
    const auto& calls = Fake().PrintedPages()[0];
    int backLayer = 0, cards = 0, firstMark = -1, lastFrame = -1;
    for (size_t i = 0; i < calls.size(); ++i) {
        const DrawCall& c = calls[i];
        if (c.name == QLatin1String("Polygon"))
            lastFrame = int(i);
        if (c.name == QLatin1String("SelectBrush") && c.args[1] == int(RGB(0, 0, 1)))
            ++backLayer;
        if (c.name == QLatin1String("SelectBrush") && c.args[1] == 0)
            ++cards;
        if (c.name == QLatin1String("SelectPen") && c.args[2] == int(view->m_crCropMark) && firstMark < 0)
            firstMark = int(i);
    }
    EXPECT_EQ(backLayer, 1);
    EXPECT_EQ(cards, 10);
    ASSERT_GE(firstMark, 0);
    EXPECT_GT(firstMark, lastFrame);   // marks after all frames
}

TEST_F(PrintRun, TwoSidedBackPageRepeatsTheRecordsMirrored)
{
    CardSheet();
    view->m_nCardCols = 2;
    view->m_nCardRows = 1;
    view->m_iSheetOptions = 2;        // two-sided
    view->m_iGroupCounts = 10000;     // group 6 (the reverse side's cards) holds one frame
    AddFilled(RECT{100, 100, 1000, 600})->m_iMergeCode = 11;   // front
    AddFilled(RECT{100, 100, 1000, 600})->m_iMergeCode = 11;   // reverse side
    doc->m_saMergeCells.Add("r1");
    doc->m_saMergeCells.Add("r2");
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_nMergeRecord = 1;
    ASSERT_TRUE(view->PrintDocument());
    const auto& pages = Fake().PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    // Each card shows "r" and its record's digit: the x of the "r" and the digit.
    auto texts = [](const std::vector<DrawCall>& calls) {
        std::vector<DrawCall> chars;
        for (const DrawCall& c : calls)
            if (c.name == QLatin1String("TextOut"))
                chars.push_back(c);
        std::vector<std::pair<int, QString>> out;
        for (size_t i = 0; i + 1 < chars.size(); i += 2)
            out.emplace_back(chars[i].args[0], chars[i + 1].text);
        return out;
    };
    const auto front = texts(pages[0]);
    const auto back = texts(pages[1]);
    ASSERT_EQ(front.size(), 2u);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(front[0].second, QStringLiteral("1"));
    EXPECT_EQ(front[1].second, QStringLiteral("2"));
    EXPECT_LT(front[0].first, front[1].first);   // left to right
    EXPECT_EQ(back[0].second, QStringLiteral("1"));
    EXPECT_EQ(back[1].second, QStringLiteral("2"));
    EXPECT_GT(back[0].first, back[1].first);     // the back mirrors: record 1 on the right
    EXPECT_EQ(view->m_iTwoPassState, 0);
}

TEST_F(PrintRun, PosterRecordAdvancesAfterItsLastTile)
{
    doc->m_iPaperCode = 110201;   // two tiles
    AddFilled(RECT{100, 100, 1000, 600})->m_iMergeCode = 11;
    doc->m_saMergeCells.Add("a");
    doc->m_saMergeCells.Add("b");
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_nMergeRecord = 1;
    ASSERT_TRUE(view->PrintDocument());
    const auto& pages = Fake().PrintedPages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(TextsPerPage(pages), (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b")}));
    EXPECT_EQ(view->m_nTileCounter, 0);
}

TEST_F(PrintRun, ScalePresetsSetTheDeviceFactor)
{
    doc->m_iPaperCode = 9;
    auto* f = new CHText;
    f->m_rcFrame = RECT{960, 960, 1960, 1260};   // one inch in at 96 dpi
    f->m_strText = "A";
    f->m_strFontName = J("ＭＳ ゴシック");
    doc->m_paFrames.Add(f);
    struct Case { int preset; int x; } cases[] = {{6, 300}, {7, 300}, {14, 600}, {20, 600}, {2, 424}};
    for (const Case& c : cases) {
        doc->m_iScalePreset = c.preset;
        RecordingDC printer(600, true);
        view->OnDraw(&printer);
        const auto texts = printer.CallsNamed("TextOut");
        ASSERT_EQ(texts.size(), 1u) << c.preset;
        EXPECT_EQ(texts[0].args[0], c.x) << c.preset;
    }
    // Free ratio: the document's own scale.
    doc->m_iScalePreset = 1;
    doc->m_iPrintScale = 20000;
    RecordingDC printer(600, true);
    view->OnDraw(&printer);
    EXPECT_EQ(printer.CallsNamed("TextOut")[0].args[0], 1200);
    // The print shift (document units) moves the origin; the printable corner's offset is
    // taken off it.
    doc->m_iScalePreset = 14;
    doc->m_iPrintAdjustLeft = 600;
    doc->m_iPrintAdjustTop = -300;
    DeviceCaps caps = DeviceCaps::ForScreen(600, 4761, 6816);
    caps.printer = true;
    caps.physicalWidth = 4961;
    caps.physicalHeight = 7016;
    caps.offsetX = 100;
    caps.offsetY = 100;
    RecordingDC shifted(caps);
    view->OnDraw(&shifted);
    EXPECT_EQ(shifted.CallsNamed("TextOut")[0].args, (std::vector<int>{600 + 600 - 100, 600 - 300 - 100}));
}

TEST_F(PrintRun, OnlyAWellFormedBorderlessRecordShiftsThePrint)
{
    doc->m_iPaperCode = 9;
    doc->m_iScalePreset = 14;
    auto* f = new CHText;
    f->m_rcFrame = RECT{960, 960, 1960, 1260};
    f->m_strText = "A";
    f->m_strFontName = J("ＭＳ ゴシック");
    doc->m_paFrames.Add(f);
    const auto firstTextAt = [&](const CString& record) {
        doc->m_strPrintSetting = record;
        RecordingDC printer(600, true);
        view->OnDraw(&printer);
        return printer.CallsNamed("TextOut").at(0).args;
    };
    const std::vector<int> plain = firstTextAt(CString());
    std::tm stamp{};
    stamp.tm_year = 124;
    stamp.tm_mday = 1;
    const CString record = ComposeCutFreeRecord("113", 4, 600, 600, 100, 100, 0, 0, 0, 0, &stamp,
                                                CString("P\tQ\tN\tH"), CString());
    ASSERT_TRUE(IsCutFreeRecordInForce(record));
    EXPECT_NE(firstTextAt(record), plain);
    // The same code cut short of its names: damaged, so never applied.
    EXPECT_EQ(firstTextAt(record.Left(40)), plain);
}

TEST_F(PrintRun, ReverseRecordRangePrintsEveryRecordBackwards)
{
    CardSheet();
    auto* f = new CHText;
    f->m_rcFrame = RECT{100, 100, 1000, 600};
    f->m_strText = "x";
    f->m_strFontName = J("ＭＳ ゴシック");
    f->m_iMergeCode = 11;
    doc->m_paFrames.Add(f);
    for (int i = 1; i <= 12; ++i)
        doc->m_saMergeCells.Add(CString(std::string(1, char('A' + i - 1)).c_str()));
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_nMergeRecord = 12;      // from record 12 down to record 1
    view->m_nMergeLastRecord = 1;
    ASSERT_TRUE(view->PrintDocument());
    const auto& pages = Fake().PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    QString all;
    for (const auto& page : pages)
        for (const DrawCall& c : page)
            if (c.name == QLatin1String("TextOut"))
                all += c.text;
    EXPECT_EQ(all, QStringLiteral("LKJIHGFEDCBA"));
}

TEST_F(PrintRun, StackedCuttingOrdersRecordsByStack)
{
    CardSheet();
    view->m_nCardCols = 2;
    view->m_nCardRows = 3;
    view->m_iSheetOptions = 1000;   // align the stacks
    auto* f = new CHText;
    f->m_rcFrame = RECT{100, 100, 1000, 600};
    f->m_strText = "x";
    f->m_strFontName = J("ＭＳ ゴシック");
    f->m_iMergeCode = 11;
    doc->m_paFrames.Add(f);
    for (int i = 1; i <= 12; ++i)
        doc->m_saMergeCells.Add(CString(std::string(1, char('A' + i - 1)).c_str()));
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_nMergeRecord = 1;
    ASSERT_TRUE(view->PrintDocument());
    const auto& pages = Fake().PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(TextsPerPage(pages), (QStringList{QStringLiteral("ACEGIK"), QStringLiteral("BDFHJL")}));
}

// The item-name row selected with all the records (全選択): the stacked run is the ten records
// after it, one sheet, and the names are on no card.
TEST_F(PrintRun, StackedRunLeavesTheItemNameRowOut)
{
    CardSheet();
    view->m_iSheetOptions = 1000;
    auto* f = new CHText;
    f->m_rcFrame = RECT{100, 100, 1000, 600};
    f->m_strText = "x";
    f->m_strFontName = J("ＭＳ ゴシック");
    f->m_iMergeCode = 11;
    doc->m_paFrames.Add(f);
    doc->m_saMergeCells.Add("N");
    for (int i = 1; i <= 10; ++i)
        doc->m_saMergeCells.Add(CString(std::string(1, char('A' + i - 1)).c_str()));
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_bFirstRecordNames = 1;
    view->SetRecordSelection("111111111111");
    view->m_nMergeRecord = 1;
    view->m_nMergeLastRecord = 11;
    ASSERT_TRUE(view->PrintDocument());
    EXPECT_EQ(TextsPerPage(Fake().PrintedPages()), (QStringList{QStringLiteral("ABCDEFGHIJ")}));
}

TEST_F(PrintRun, NoPrinterSaysSoAndPrintsNothing)
{
    SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    AddFilled(RECT{0, 0, 100, 100});
    EXPECT_FALSE(view->PrintDocument());
    EXPECT_TRUE(prompt.Last().contains(QStringLiteral("プリンタ")));
    // The metrics still answer 600 dpi on A4 and the resolution reads 300.
    int x = 0, y = 0;
    view->GetPrinterMetrics(4, &x, &y, nullptr);
    EXPECT_EQ(x, 600);
    view->GetPrinterMetrics(1, &x, &y, nullptr);
    EXPECT_EQ(x, 4961);
    EXPECT_EQ(y, 7016);
    view->ReadPrinterResolution();
    EXPECT_EQ(doc->m_iPrinterDpiX, 300);
}

TEST_F(PrintRun, PreparedPageCounts)
{
    CardSheet();
    CPrintInfo info;
    for (int i = 0; i < 10; ++i)
        doc->m_saMergeCells.Add("a");
    view->m_bMergeLoaded = 1;
    view->m_nMergeItems = 1;
    view->m_nStartPosition = 4;
    ASSERT_TRUE(view->OnPreparePrinting(&info));
    EXPECT_EQ(info.GetMaxPage(), 2u);
    EXPECT_TRUE(info.m_bDirect);
    EXPECT_EQ(view->m_nMergeLastRecord, 10);
    view->OnEndPrinting(nullptr, &info);
    // Two-sided: every sheet twice.
    view->m_iSheetOptions = 2;
    view->m_nStartPosition = 1;
    ASSERT_TRUE(view->OnPreparePrinting(&info));
    EXPECT_EQ(info.GetMaxPage(), 2u);
    EXPECT_EQ(view->m_iTwoPassState, 1);
    view->OnEndPrinting(nullptr, &info);
    EXPECT_EQ(view->m_iTwoPassState, 0);
}

TEST_F(PrintRun, MergeDataWithoutRecordsPrintsOnePage)
{
    // A merge file that holds no record: the layout once, as on plain paper or a card sheet.
    AddFilled(RECT{100, 100, 1000, 600});
    for (bool cards : {false, true}) {
        if (cards)
            CardSheet();
        view->m_bMergeLoaded = 1;
        view->m_nMergeItems = 3;
        view->m_nMergeRecord = 1;
        view->m_nMergeLastRecord = 0;
        CPrintInfo info;
        ASSERT_TRUE(view->OnPreparePrinting(&info));
        EXPECT_EQ(info.GetMaxPage(), 1u) << cards;
        view->OnEndPrinting(nullptr, &info);
    }
    ASSERT_TRUE(view->PrintDocument());
    EXPECT_EQ(Fake().PrintedPages().size(), 1u);
}

TEST_F(PrintRun, CardCropMarksShareEdgesBetweenCards)
{
    CardSheet();
    doc->m_iPrinterDpiX = 600;
    auto lines = [&](int code) {
        RecordingDC dc(600, true);
        view->DrawCardCropMarks(&dc, 1, code, 0, 6250, 0, 0, 21, 141);
        return dc.CallsNamed("LineTo").size();
    };
    // Own outlines: four edges per card; in the gaps shared edges are drawn once.
    EXPECT_EQ(lines(1), 40u);
    EXPECT_EQ(lines(101), 10u * 2 + 5 + 2);
    // Crosses: four per card at the card corners.
    EXPECT_EQ(lines(3), 10u * 4 * 2);
    // A blank first card of a row: the next card draws the row's left edge.
    view->m_iCardOrder = 0;
    view->m_nStartPosition = 2;
    RecordingDC dc(600, true);
    view->DrawCardCropMarks(&dc, 1, 1101, 0, 6250, 0, 0, 21, 141);
    EXPECT_EQ(dc.CallsNamed("LineTo").size(), 9u * 2 + 5 + 2);
}

TEST_F(PrintRun, CardCropMarksAboveTheSheetOriginRoundHalfUp)
{
    // Marks in the middle of the gaps above a card with no top margin lie above the sheet
    // origin: half a gap of 4169 units is -2084.5, at a 300-dpi scale -1042.25 dots, which
    // rounds to -1042 (truncation would give -1041), then the origin 2000 is added.
    CardSheet();
    view->m_nCardCols = 1;
    view->m_nCardRows = 2;
    view->m_iCardTop = 0;
    RecordingDC dc(300, true);
    view->DrawCardCropMarks(&dc, 1, 101, 0, 3125, 0, 2000, 4169, 0);
    const auto moves = dc.CallsNamed("MoveTo");
    const auto ends = dc.CallsNamed("LineTo");
    ASSERT_GE(moves.size(), 2u);
    // The second segment of the first card is its top edge.
    EXPECT_EQ(moves[1].args[1], ends[1].args[1]);
    EXPECT_EQ(moves[1].args[1], 958);
}

TEST_F(PrintRun, PosterCropMarksOnJoinedEdgesOnly)
{
    doc->m_iPaperCode = 110202;   // 2 x 2
    view->m_iCropMarkCode = 1;
    view->m_nTileCounter = 1;     // the first tile was just printed
    RecordingDC dc(600, true);
    view->DrawPosterCropMarks(&dc, 6250);
    const auto moves = dc.CallsNamed("MoveTo");
    const auto ends = dc.CallsNamed("LineTo");
    ASSERT_EQ(moves.size(), 2u);
    // The bottom cut line runs across the paper, the right one down it.
    EXPECT_EQ(moves[0].args[1], ends[0].args[1]);
    EXPECT_EQ(moves[1].args[0], ends[1].args[0]);
    // Kind 4: both ends and two marks between on each line.
    view->m_iCropMarkCode = 4;
    RecordingDC dc4(600, true);
    view->DrawPosterCropMarks(&dc4, 6250);
    EXPECT_EQ(dc4.CallsNamed("LineTo").size(), 2u * 4);
}

// The same run through the print system's own PDF queue, when the test script set one up: a
// two-sheet poster goes to the spooler, the file the queue writes into its output folder is read
// back, and the job and the file are removed again.
TEST(PrintSpooler, PosterThroughTheQueue)
{
    spooler::QueueSession run("lupokaspool");
    if (!run.Ready())
        GTEST_SKIP() << run.WhyNotReady();
    const QString &queue = run.queue, &folder = run.folder, &title = run.title;
    BOOL printed = FALSE;
    {
        CDravinelDoc doc;
        CDravinelView view(&doc);
        doc.m_iPaperCode = 110201;   // two sheets side by side
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
        doc.m_iScalePreset = 14;
        view.m_strDocName = FromQString(title);
        auto* f = new CHText;
        f->m_rcFrame = RECT{100, 100, 1000, 600};
        f->m_strText = J("テスト");
        f->m_strFontName = J("ＭＳ ゴシック");
        doc.m_paFrames.Add(f);
        printed = view.PrintDocument();
    }
    run.RestorePrinter();
    ASSERT_TRUE(printed);
    // The job reaches the spooler and finishes, however long a loaded machine holds it back;
    // its file is in the queue's folder, never one of the user's own.
    const spooler::Printed result = spooler::WaitForPrinted(queue, title, title, folder);
    ASSERT_FALSE(result.timedOut) << "jobs seen: " << result.jobs.size() << ", files: " << result.files.size();
    ASSERT_LE(result.jobs.size(), 1u);
    if (!result.jobs.empty()) {
        EXPECT_TRUE(result.jobs[0].completed);
    }
    const passwd* pw = getpwuid(getuid());
    const QString home = QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + QLatin1Char('/');
    EXPECT_FALSE(folder.startsWith(home));
    EXPECT_FALSE(spooler::OutputFolder(queue).startsWith(home));
    if (!PopplerAvailable())
        return;
    // Another test run that starts meanwhile points the shared queue at its own folder, and
    // removes that folder when it ends: then the file is not this run's to read.
    const QString ours = qEnvironmentVariable("LUPOKA_PRINT_OUT");
    if (result.files.isEmpty() && (spooler::OutputFolder(queue) != folder || (!ours.isEmpty() && folder != ours)))
        GTEST_SKIP() << "another test run owns the queue's folder";
    ASSERT_EQ(result.files.size(), 1);
    EXPECT_EQ(PdfPages(result.files.first()), 2);
}

} // namespace
