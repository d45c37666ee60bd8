// Stacked cutting (重ねて切断したときに、束ごとに整列する) on a merge print of a 10-up card
// sheet, through the print dialog to the spooler's PDF queue, read back page by page: the sheets
// laid on each other and cut give stacks that each hold consecutive records of the run, and
// every record of the run is printed once. The run is the dialog's range (without the item-name
// row) or the selected records; with 空白カードは最終ページにまとめる the blank cards all fall on
// the last sheet.
//
// Each card shows its record's number in five bits: five merge frames side by side, each showing
// "■" where its bit is set. The item-name row shows all five.
#include "DialogPrint.h"
#include "document/PackedDigits.h"
#include "support/ScriptedNumberPad.h"
#include "support/TenUpCardSheet.h"

#include <QLineEdit>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace dialogprint;

constexpr int kDpi = 40;
constexpr int kBits = 5;
constexpr int kNameRow = (1 << kBits) - 1;   // what the item-name row's card reads
constexpr int kStartRecord = 1012, kEndRecord = 1033, kSelectedOnly = 1027, kStartPosition = 1034;

// Frame rectangles are in tenths of a 96-dpi pixel; the sheet's lengths in 1/600 inch. The cards
// of the 10-up sheet are 2150 x 1299 with the free length spread between them: 141 across
// (4961 - 2 x 260 - 2 x 2150) and 21 down (7016 - 2 x 250 - 5 x 1299).
constexpr int kFrameUnitsPerInch = 960;
constexpr int kCardWidth = 2150, kCardLength = 1299, kPitchAcross = 2150 + 141, kPitchDown = 1299 + 21;
RECT BitFrame(int nBit, int nMargin = 0)
{
    return RECT{100 + nBit * 660 - nMargin, 100 - nMargin, 660 + nBit * 660 + nMargin, 700 + nMargin};
}

// The cards of every page as text, the item-name row's card as 項目名.
std::string Show(const std::vector<std::vector<int>>& pages)
{
    std::ostringstream s;
    for (const auto& page : pages) {
        s << "[";
        for (size_t i = 0; i < page.size(); ++i)
            s << (i ? " " : "") << (page[i] == kNameRow ? std::string("項目名") : std::to_string(page[i]));
        s << "]";
    }
    return s.str();
}

class StackCutMergePrint : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        UseTenUpCardSheet(doc(), *view);
        view->m_nEndPosition = 10;
        for (int bit = 0; bit < kBits; ++bit)
            AddText(BitFrame(bit), "x")->m_iMergeCode = 1 + 10 * (bit + 1);
        pad = std::make_unique<ScriptedNumberPad>(view->m_piKeypadStep);
    }
    // nRecords data records numbered 1 ..., after an item-name row when bNames.
    void LoadRecords(int nRecords, bool bNames)
    {
        doc().m_saMergeCells.RemoveAll();
        auto add = [this](int nValue) {
            for (int bit = 0; bit < kBits; ++bit)
                doc().m_saMergeCells.Add((nValue >> bit) & 1 ? J("■") : CString());
        };
        if (bNames)
            add(kNameRow);
        for (int r = 1; r <= nRecords; ++r)
            add(r);
        view->m_bMergeLoaded = 1;
        view->m_nMergeItems = kBits;
        view->m_bFirstRecordNames = bNames ? 1 : 0;
        view->m_nMergeRecord = bNames ? 2 : 1;
        const size_t records = size_t(nRecords + (bNames ? 1 : 0));
        view->SetRecordSelection(CString(std::string(1 + records, '0').c_str()));
    }
    // The print command, its dialog answered and then closed with OK unless the answer closed it.
    void OpenPrintDialog(std::function<void(QDialog*)> answer)
    {
        user::WhenModal([answer](QWidget* modal) {
            auto* dlg = qobject_cast<QDialog*>(modal);
            ASSERT_TRUE(dlg) << "no print dialog";
            EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("印刷"));
            answer(dlg);
            if (dlg->isVisible())
                UserClick(ById(dlg, 1));
        }, 30000);
        EXPECT_TRUE(user::ChooseCommand(app.m_pMainWnd, app.m_router.Action(ID_FILE_PRINT)));
        QApplication::processEvents();
    }
    // The number each card of each page reads, in the sheet's print order (top-left first,
    // along the rows); 0 for a blank card.
    std::vector<std::vector<int>> Print(const char* stem, std::function<void(QDialog*)> answer)
    {
        spooler::QueueSession run(stem);
        if (!run.Ready())
            return {};
        view->m_strDocName = FromQString(run.title);
        OpenPrintDialog(answer);
        run.RestorePrinter();
        const QString pdf = run.WaitForOnePdf();
        std::vector<std::vector<int>> read;
        if (pdf.isEmpty())
            return read;
        const int n = pdfreadback::PdfPages(pdf);
        for (int p = 1; p <= n; ++p) {
            const QImage page = pdfreadback::PdfPageImage(pictures, pdf, p, kDpi,
                                                          run.title + QStringLiteral("-%1").arg(p), false)
                                    .convertToFormat(QImage::Format_RGB32);
            read.push_back(ReadCards(page));
        }
        return read;
    }
    // The five bits of every card of a page; a card whose bit frames are blank reads 0, and ink
    // elsewhere on a card fails the test.
    std::vector<int> ReadCards(const QImage& page) const
    {
        std::vector<int> cards;
        for (int slot = 0; slot < 10; ++slot) {
            const int col = slot % 2, row = slot / 2;
            const double x0 = (260 + col * kPitchAcross) / 600.0, y0 = (250 + row * kPitchDown) / 600.0;
            auto px = [](double inches) { return int(inches * kDpi + 0.5); };
            int value = 0, bitInk = 0;
            for (int bit = 0; bit < kBits; ++bit) {
                // The frame and half the gap to its neighbours: a glyph's cell may reach a little
                // past its frame.
                const RECT f = BitFrame(bit, 50);
                auto at = [](double x, int nUnits) { return x + double(nUnits) / kFrameUnitsPerInch; };
                const QRect r(QPoint(px(at(x0, f.left)), px(at(y0, f.top))),
                              QPoint(px(at(x0, f.right)) - 1, px(at(y0, f.bottom)) - 1));
                const int ink = Inked(page, r);
                bitInk += ink;
                if (ink > 4)
                    value |= 1 << bit;
            }
            const QRect card(QPoint(px(x0), px(y0)),
                             QPoint(px(x0 + kCardWidth / 600.0) - 1, px(y0 + kCardLength / 600.0) - 1));
            EXPECT_LE(Inked(page, card) - bitInk, 0) << "ink outside the bit frames, card " << slot + 1;
            cards.push_back(value);
        }
        return cards;
    }
    // A number typed on the keypad that a click on the field's read-out opens.
    void Enter(QDialog* dlg, int readout, const char* value)
    {
        pad->Answer(value);
        UserClick(ById(dlg, readout));
        QApplication::processEvents();
    }

    QTemporaryDir pictures;
    std::unique_ptr<ScriptedNumberPad> pad;
};

bool PrintingAvailable(std::string* pWhy)
{
    spooler::QueueSession probe("lupokastackprobe");
    if (!probe.Ready()) {
        *pWhy = probe.WhyNotReady();
        return false;
    }
    if (!pdfreadback::PopplerAvailable()) {
        *pWhy = "poppler is not installed";
        return false;
    }
    return true;
}

using Sheets = std::vector<std::vector<int>>;

// Records 1-13 of a file, the whole range the dialog offers: with 1件目は項目名 the item-name row
// is no card and the stacks are those of the file without it.
TEST_F(StackCutMergePrint, ThirteenRecordsWithAndWithoutItemNames)
{
    std::string why;
    if (!PrintingAvailable(&why))
        GTEST_SKIP() << why;
    const struct {
        bool names;
        int mode;
        Sheets want;
    } cases[] = {
        {false, 1, {{1, 3, 5, 7, 9, 11, 13, 0, 0, 0}, {2, 4, 6, 8, 10, 12, 0, 0, 0, 0}}},
        {true, 1, {{1, 3, 5, 7, 9, 11, 13, 0, 0, 0}, {2, 4, 6, 8, 10, 12, 0, 0, 0, 0}}},
        // The first 13 mod 10 = 3 stacks hold two records, the other seven one.
        {false, 2, {{1, 3, 5, 7, 8, 9, 10, 11, 12, 13}, {2, 4, 6, 0, 0, 0, 0, 0, 0, 0}}},
        {true, 2, {{1, 3, 5, 7, 8, 9, 10, 11, 12, 13}, {2, 4, 6, 0, 0, 0, 0, 0, 0, 0}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names ? "with" : "without") + " item names, mode " + std::to_string(c.mode));
        LoadRecords(13, c.names);
        view->m_iSheetOptions = c.mode * 1000;
        const Sheets got = Print(("lupokastack13_" + std::to_string(n++)).c_str(), [this](QDialog* dlg) {
            EXPECT_EQ(qobject_cast<QLineEdit*>(ById(dlg, kStartRecord))->text(), QStringLiteral("1"));
            EXPECT_EQ(qobject_cast<QLineEdit*>(ById(dlg, kEndRecord))->text(), QStringLiteral("13"));
        });
        EXPECT_EQ(Show(got), Show(c.want));
    }
}

// A range entered in the dialog: only its records print, the first of the range on the first
// card, stacked within the range.
TEST_F(StackCutMergePrint, RangeFromTheDialog)
{
    std::string why;
    if (!PrintingAvailable(&why))
        GTEST_SKIP() << why;
    const struct {
        bool names;
        int mode;
        const char *first, *last;
        Sheets want;
    } cases[] = {
        {false, 1, "5", "14", {{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}},
        {true, 1, "5", "14", {{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}},
        {true, 2, "5", "17", {{5, 7, 9, 11, 12, 13, 14, 15, 16, 17}, {6, 8, 10, 0, 0, 0, 0, 0, 0, 0}}},
        {false, 1, "5", "17", {{5, 7, 9, 11, 13, 15, 17, 0, 0, 0}, {6, 8, 10, 12, 14, 16, 0, 0, 0, 0}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names ? "with" : "without") + " item names, mode " + std::to_string(c.mode) +
                     ", records " + c.first + "-" + c.last);
        LoadRecords(20, c.names);
        view->m_iSheetOptions = c.mode * 1000;
        const Sheets got = Print(("lupokastackrange" + std::to_string(n++)).c_str(), [&](QDialog* dlg) {
            Enter(dlg, kStartRecord, c.first);
            Enter(dlg, kEndRecord, c.last);
        });
        EXPECT_EQ(Show(got), Show(c.want));
    }
}

// 選択データのみ印刷: the selected records alone make the run, counted in their order; the
// item-name row, selected with the others, is no card.
TEST_F(StackCutMergePrint, SelectedRecords)
{
    std::string why;
    if (!PrintingAvailable(&why))
        GTEST_SKIP() << why;
    const int chosen[] = {2, 3, 5, 7, 8, 11, 12, 13, 16, 17, 19, 20};
    const struct {
        bool names;
        int mode;
        Sheets want;
    } cases[] = {
        {false, 1, {{2, 5, 8, 12, 16, 19, 0, 0, 0, 0}, {3, 7, 11, 13, 17, 20, 0, 0, 0, 0}}},
        {true, 1, {{2, 5, 8, 12, 16, 19, 0, 0, 0, 0}, {3, 7, 11, 13, 17, 20, 0, 0, 0, 0}}},
        {true, 2, {{2, 5, 8, 11, 12, 13, 16, 17, 19, 20}, {3, 7, 0, 0, 0, 0, 0, 0, 0, 0}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names ? "with" : "without") + " item names, mode " + std::to_string(c.mode));
        LoadRecords(20, c.names);
        const int names = c.names ? 1 : 0;
        if (c.names)
            view->SelectRecord(TRUE, 1);
        for (int r : chosen)
            view->SelectRecord(TRUE, r + names);
        view->m_iSheetOptions = c.mode * 1000;
        const Sheets got = Print(("lupokastacksel" + std::to_string(n++)).c_str(), [](QDialog* dlg) {
            UserClick(ById(dlg, kSelectedOnly));
        });
        EXPECT_EQ(Show(got), Show(c.want));
        EXPECT_FALSE(view->IsRecordSelected(0)) << "selected-only printing ends with the run";
    }
}

// 前回の設定を呼び出し after stacking was ticked in 詳細設定: the start position of the earlier
// print (or cancelled dialog) does not come back, the greyed field shows 1, and the run starts
// on the first card with none of its records lost.
TEST_F(StackCutMergePrint, RecalledStartPositionGivesWayToStacking)
{
    std::string why;
    if (!PrintingAvailable(&why))
        GTEST_SKIP() << why;
    const struct {
        bool names;
        int mode;
        bool printFirst;   // the settings were kept by a print, else by キャンセル
        const char *position, *last;
        Sheets first, want;
    } cases[] = {
        {false, 1, true, "4", "11", {{0, 0, 0, 1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 0, 0, 0, 0, 0, 0}},
         {{1, 3, 5, 7, 9, 11, 0, 0, 0, 0}, {2, 4, 6, 8, 10, 0, 0, 0, 0, 0}}},
        {true, 2, false, "6", "13", {},
         {{1, 3, 5, 7, 8, 9, 10, 11, 12, 13}, {2, 4, 6, 0, 0, 0, 0, 0, 0, 0}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names ? "with" : "without") + " item names, mode " + std::to_string(c.mode) +
                     (c.printFirst ? ", printed first" : ", cancelled first"));
        LoadRecords(20, c.names);
        view->m_iSheetOptions = 0;
        auto keep = [&](QDialog* dlg) {
            Enter(dlg, kStartPosition, c.position);
            Enter(dlg, kEndRecord, c.last);
            if (!c.printFirst)
                UserClick(ById(dlg, 2));
        };
        if (c.printFirst)
            EXPECT_EQ(Show(Print(("lupokastackrecall" + std::to_string(n++)).c_str(), keep)), Show(c.first));
        else
            OpenPrintDialog(keep);
        const Sheets got = Print(("lupokastackrecall" + std::to_string(n++)).c_str(), [&](QDialog* dlg) {
            user::WhenModal([&](QWidget* modal) {
                auto* details = qobject_cast<QDialog*>(modal);
                ASSERT_TRUE(details);
                EXPECT_EQ(details->windowTitle(), QString::fromUtf8("印刷位置調整とトンボ設定"));
                UserClick(ById(details, 1032));   // 印刷順
                UserClick(ById(details, 1021));
                if (c.mode == 2)
                    UserClick(ById(details, 1022));
                UserClick(ById(details, 1));
            });
            UserClick(ById(dlg, 1048));
            EXPECT_EQ(GetDigits(4, 4, view->m_iSheetOptions), c.mode);
            UserClick(ById(dlg, 1004));
            EXPECT_EQ(qobject_cast<QLineEdit*>(ById(dlg, kEndRecord))->text(), QString(c.last)) << "recalled";
            EXPECT_EQ(qobject_cast<QLineEdit*>(ById(dlg, kStartPosition))->text(), QStringLiteral("1"));
            EXPECT_FALSE(ById(dlg, kStartPosition)->isEnabled());
        });
        EXPECT_EQ(Show(got), Show(c.want));
    }
}

} // namespace
