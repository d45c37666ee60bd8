// Outlined text with spaces, printed through the print dialog to the spooler's PDF queue: a
// space has no outline, so it leaves no mark anywhere, least of all at the printable corner
// of the sheet where an empty outline would be stroked.
#include "DialogPrint.h"

namespace {

using namespace dialogprint;

class OutlinedTextPrint : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frame->show();
        CDravinelDoc& d = doc();
        d.m_iPaperCode = 9;   // Ａ４
        d.m_iPaperWidth = 4961;
        d.m_iPaperLength = 7016;
        d.m_iScalePreset = 14;
    }
    QTemporaryDir pictures;
};

TEST_F(OutlinedTextPrint, SpacesLeaveNoMark)
{
    // One outline, and a double outline, each over text with half- and full-width spaces.
    struct Case { const char* text; int outlineCode; RECT rc; } cases[] = {
        {"A B  C", 4, RECT{2000, 2000, 5000, 3000}},
        {"あ　い う", 3003, RECT{2000, 4000, 5000, 5000}},
    };
    for (const Case& c : cases) {
        CHText* t = AddText(c.rc, c.text);
        t->m_bOutline = 1;
        t->m_iOutlineCode = c.outlineCode;
        t->m_crOutline = RGB(255, 0, 0);
        t->m_crOutline2 = RGB(0, 0, 255);
    }
    spooler::QueueSession run("lupokaoutline");
    if (!run.Ready())
        GTEST_SKIP() << run.WhyNotReady();
    if (!pdfreadback::PopplerAvailable())
        GTEST_SKIP() << "poppler is not installed";
    constexpr int dpi = 100;
    const Printed printed = PrintThroughDialog(app, run, pictures, dpi);
    ASSERT_EQ(printed.pages.size(), 1u);
    const QImage& page = printed.pages[0];
    // The text is there, in the middle of the sheet.
    EXPECT_GT(Inked(page, QRect(QPoint(2000 * dpi / 960, 2000 * dpi / 960), QPoint(5000 * dpi / 960, 5000 * dpi / 960))), 0);
    // Nothing in the top-left 20 mm of the sheet, where the printable corner lies.
    const int corner = 20 * dpi * 10 / 254;
    EXPECT_EQ(Inked(page, QRect(0, 0, corner, corner)), 0);
    EXPECT_EQ(Inked(page), Inked(page, QRect(QPoint(2000 * dpi / 960, 2000 * dpi / 960), QPoint(5000 * dpi / 960, 5000 * dpi / 960))))
        << "all ink belongs to the text";
}

} // namespace
