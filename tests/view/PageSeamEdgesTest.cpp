// 文字方向で処理 / 行方向で処理 with the printer's unprintable lengths: on a printer that prints
// to the edge the text meets the seam; on one that leaves 100 dots left, 50 top, 30 right and
// 70 bottom (600 dpi) a character or line moved forward starts where the next sheet prints and
// one moved back ends where this sheet stops; overlapped seams meet where the sheets join.
#include "JoinedA4Sheets.h"
#include "MainWindowFixture.h"
#include "OfficePrinter.h"

#include "document/DravinelDoc.h"
#include "platform/gui/PrinterBackend.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kSeamX = 7938;    // one A4 width in layout units at 96 dpi
constexpr int kSeamY = 11226;   // one A4 length

class PageSeamEdges : public MainWindowFixture {
protected:
    void SetUp() override
    {
        FakePrinterBackend::Printer edge{"Edge", FakePrinterBackend::StandardPapers(), 0, 600};
        const FakePrinterBackend::Printer office = OfficePrinter();
        previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>(std::vector<FakePrinterBackend::Printer>{edge, office}));
        ThePrinter().SelectPrinter("Edge");
        MainWindowFixture::SetUp();
        frame->show();
        QApplication::processEvents();
        CDravinelDoc& d = doc();
        UseJoinedA4Sheets(d);
        d.m_iOverlapCode = 0;
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        SetPrinterBackend(std::move(previous));
    }
    std::unique_ptr<PrinterBackend> previous;
};

} // namespace

TEST_F(PageSeamEdges, PrinterEdgesAndOverlapMoveTheTextOffTheUnprintedBand)
{
    struct Case {
        const char* name;
        unsigned id;
        RECT rc;
        const char* text;
        int charSpacing, lineSpacing;   // as stored: -100 leaves a whole character or line free
        bool acrossX;
        int overlap;        // overlap code on the second printer
        int forward, back;  // the second shift for an item that went forward / back at first
        bool wantForward;   // the first start looked for: one that moves the text forward
    } cases[] = {
        // 100 dots = 160 layout units before the second sheet prints, 30 = 48 where the first stops.
        {"by character, spaced", 33011, {kSeamX - 3950, 1000, kSeamX + 7000, 1600}, "あいうえおかきくけこ", -100, 10, true,
         0, 160, -48, false},
        {"by character, spaced, forward", 33011, {kSeamX - 3950, 1000, kSeamX + 7000, 1600}, "あいうえおかきくけこ", -100, 10,
         true, 0, 160, -48, true},
        // Down: 50 dots = 80 at the top of the next sheet, 70 = 112 at the bottom of this one.
        {"by line, spaced", 33012, {1000, kSeamY - 1150, 4000, kSeamY + 2500}, "あいう\r\nえおか\r\nきくけ\r\nこさし\r\nすせそ",
         10, -100, false, 0, 80, -112, false},
        {"by line, spaced, forward", 33012, {1000, kSeamY - 1150, 4000, kSeamY + 2500},
         "あいう\r\nえおか\r\nきくけ\r\nこさし\r\nすせそ", 10, -100, false, 0, 80, -112, true},
        // Characters closer than the unprinted band is wide: they keep off the joint halfway.
        {"by character, close", 33011, {kSeamX - 3950, 1000, kSeamX + 5500, 1600}, "あいうえおかきくけこ", 10, 10, true, 0,
         56, 56, true},
        // Overlapped by the printer's lengths the sheets join 48 before the seam.
        {"by character, overlapped", 33011, {kSeamX - 3950, 1000, kSeamX + 5500, 1600}, "あいうえおかきくけこ", 10, 10,
         true, 1000000001, -48, -48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the first start on where the seam cuts an item and moves the text the way wanted
        // (spaced text may have a gap there).
        RECT met{};
        int first = 0;
        for (int dx = 0; (first == 0 || (first > 0) != c.wantForward) && dx < 1500; dx += 150) {
            for (void* p : doc().m_paFrames)
                delete static_cast<CHBase*>(p);
            doc().m_paFrames.RemoveAll();
            doc().m_saUndo.RemoveAll();
            ThePrinter().SelectPrinter("Edge");
            doc().m_iOverlapCode = 0;
            RECT rc = c.rc;
            (c.acrossX ? rc.left : rc.top) -= dx;
            (c.acrossX ? rc.right : rc.bottom) -= dx;
            CHText* f = AddText(rc, c.text);
            f->m_iTextLayout = 1;
            f->m_iCharSpacing = c.charSpacing;
            f->m_iLineSpacing = c.lineSpacing;
            Select(0);
            ASSERT_TRUE(Run(c.id));
            met = Text(0)->m_rcFrame;
            first = c.acrossX ? met.left - rc.left : met.top - rc.top;
        }
        ASSERT_NE(first, 0);
        ASSERT_EQ(first > 0, c.wantForward);

        ThePrinter().SelectPrinter("Office");
        doc().m_iOverlapCode = c.overlap;
        ASSERT_TRUE(Run(c.id));
        const RECT moved = Text(0)->m_rcFrame;
        const int second = c.acrossX ? moved.left - met.left : moved.top - met.top;
        const int expected = first > 0 ? c.forward : c.back;
        // Whole drawn pixels: one pixel is 10 layout units.
        EXPECT_LE(std::abs(second - expected), 10) << "first " << first << ", then " << second;
        // The overlap total follows the printer.
        EXPECT_EQ(doc().m_iOverlapTotal, c.overlap ? 508 * 100000 + 550 : 0);
    }
}
