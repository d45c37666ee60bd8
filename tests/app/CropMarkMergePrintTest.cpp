// Crop marks on a merge print of a card sheet, through the print dialog to the spooler's PDF
// queue: with marks on, every page carries its own records and the marks, and the page count is
// that of the same print without marks. Each page printed with marks must be the page printed
// without them with the sheet's marks (printed alone) laid over it.
#include "DialogPrint.h"
#include "support/TenUpCardSheet.h"

#include <string>

namespace {

using namespace dialogprint;

constexpr int kRecords = 30;
constexpr int kDpi = 40;

class CropMarkMergePrint : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        CDravinelDoc& d = doc();
        UseTenUpCardSheet(d, *view);
        view->m_nEndPosition = 10;
    }
    // One merge frame over most of the card and 30 records of one item each.
    void LoadRecords()
    {
        AddText(RECT{100, 100, 2000, 1100}, "x")->m_iMergeCode = 11;
        for (int i = 1; i <= kRecords; ++i)
            doc().m_saMergeCells.Add(J(("名" + std::to_string(i) + "番").c_str()));
        view->m_bMergeLoaded = 1;
        view->m_nMergeItems = 1;
        view->m_nMergeRecord = 1;
    }
    // Every other record from 2 to 26: 13 records, one full sheet and three cards.
    void SelectRecords(bool bOn)
    {
        CString sel(bOn ? "1" : "0");
        for (int r = 1; r <= kRecords; ++r)
            sel += (r % 2 == 0 && r <= 26) ? "1" : "0";
        view->SetRecordSelection(sel);
    }
    // Prints through the print dialog (OK on the spooler's queue) and reads every page back.
    Pages Print(const char* stem)
    {
        spooler::QueueSession run(stem);
        return PrintThroughDialog(app, run, pictures, kDpi).pages;
    }
    static bool Near(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 && std::abs(qBlue(a) - qBlue(b)) < 40;
    }
    // Pixels of `printed` that are neither the marks (where they ink) nor the plain page.
    static int Mismatches(const QImage& printed, const QImage& plain, const QImage& marks)
    {
        if (printed.size() != plain.size() || printed.size() != marks.size())
            return -1;
        int bad = 0;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x) {
                const QRgb m = marks.pixel(x, y);
                const QRgb want = White(m) ? plain.pixel(x, y) : m;
                bad += Near(printed.pixel(x, y), want) ? 0 : 1;
            }
        return bad;
    }
    void ClearRun()
    {
        for (int i = 0; i < doc().m_paFrames.GetSize(); ++i)
            delete static_cast<CHBase*>(doc().m_paFrames[i]);
        doc().m_paFrames.RemoveAll();
        doc().m_saMergeCells.RemoveAll();
        view->m_bMergeLoaded = 0;
        view->m_nMergeItems = 0;
        view->m_nMergeRecord = 0;
        view->SetRecordSelection("0");
    }

    QTemporaryDir pictures;
};

TEST_F(CropMarkMergePrint, EveryPageHasItsOwnRecordsAndItsMarksForEveryKind)
{
    {
        spooler::QueueSession probe("lupokacropprobe");
        if (!probe.Ready())
            GTEST_SKIP() << probe.WhyNotReady();
        if (!pdfreadback::PopplerAvailable())
            GTEST_SKIP() << "poppler is not installed";
    }
    LoadRecords();
    const Pages plainMerge = Print("lupokacropplain");
    SelectRecords(true);
    const Pages plainSelected = Print("lupokacropplainsel");
    ASSERT_EQ(plainMerge.size(), 3u) << "30 records on sheets of 10";
    ASSERT_EQ(plainSelected.size(), 2u) << "13 chosen records on sheets of 10";
    for (const QImage& page : plainMerge)
        ASSERT_GT(Inked(page), 0);

    // 外周の十字 and the others: kinds 1 to 7 with the marks on each card's outline.
    for (int kind = 1; kind <= 7; ++kind) {
        SCOPED_TRACE("crop-mark kind " + std::to_string(kind));
        ClearRun();
        view->m_iCropMarkCode = kind;
        const Pages marks = Print(("lupokacropmarks" + std::to_string(kind)).c_str());
        ASSERT_EQ(marks.size(), 1u) << "an empty sheet";
        ASSERT_GT(Inked(marks[0]), 0) << "the marks alone";

        LoadRecords();
        const Pages merged = Print(("lupokacropmerge" + std::to_string(kind)).c_str());
        SelectRecords(true);
        const Pages selected = Print(("lupokacropsel" + std::to_string(kind)).c_str());
        struct Run { const char* name; const Pages& printed; const Pages& plain; } runs[] = {
            {"all records", merged, plainMerge}, {"chosen records", selected, plainSelected}};
        for (const Run& r : runs) {
            SCOPED_TRACE(r.name);
            ASSERT_EQ(r.printed.size(), r.plain.size()) << "the same pages as without marks";
            for (size_t p = 0; p < r.printed.size(); ++p)
                EXPECT_LE(Mismatches(r.printed[p], r.plain[p], marks[0]), 0) << "page " << p + 1;
        }
        EXPECT_FALSE(view->IsRecordSelected(0)) << "chosen-only printing ends with the run";
    }
}

} // namespace
