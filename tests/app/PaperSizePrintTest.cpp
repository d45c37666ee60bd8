// The paper of a document, printed through the print dialog to the spooler's PDF queue, comes
// out at the paper's own size, also where the queue's driver gives its media of that name
// other dimensions (its Ｂ５ and Ａ５ are off by one to two points).
#include "DialogPrint.h"

#include <QRegularExpression>

namespace {

using namespace dialogprint;

class PaperSizePrint : public MainWindowFixture {
protected:
    QTemporaryDir pictures;
};

TEST_F(PaperSizePrint, PagesHaveThePapersOwnSize)
{
    struct Case { int code, width, length; double wPt, lPt; } cases[] = {
        {13, 4299, 6071, 182 / 25.4 * 72, 257 / 25.4 * 72},   // Ｂ５
        {11, 3496, 4961, 148 / 25.4 * 72, 210 / 25.4 * 72},   // Ａ５
        {9, 4961, 7016, 210 / 25.4 * 72, 297 / 25.4 * 72},    // Ａ４
    };
    frame->show();
    AddText(RECT{600, 600, 3000, 1400}, "用紙");
    for (const Case& c : cases) {
        SCOPED_TRACE("paper " + std::to_string(c.code));
        CDravinelDoc& d = doc();
        d.m_iPaperCode = c.code;
        d.m_iPaperWidth = c.width;
        d.m_iPaperLength = c.length;
        d.m_iScalePreset = 14;
        // As the paper setup leaves it: the new paper still to be put on the printer.
        view->m_strPrinterChoice = "0" + view->m_strPrinterChoice.Mid(1);
        spooler::QueueSession run(("lupokapaper" + std::to_string(c.code)).c_str());
        if (!run.Ready() || !pdfreadback::PopplerAvailable())
            GTEST_SKIP() << "the test print queue or poppler is not set up";
        const Printed printed = PrintThroughDialog(app, run, pictures, 20);
        ASSERT_EQ(printed.pages.size(), 1u);
        const QString size = pdfreadback::PdfInfoField(printed.pdf, QStringLiteral("Page size"));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts")).match(size);
        ASSERT_TRUE(m.hasMatch()) << size.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), c.wPt, 1.0) << size.toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), c.lPt, 1.0) << size.toStdString();
    }
}

} // namespace
