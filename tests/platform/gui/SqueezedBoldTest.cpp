// Bold on text squeezed (or widened) by its average width: the strokes thicken by the same
// fraction of the glyph the reader sees as at the face's natural width, on the screen (glyphs
// struck again along the line) and on paper (outlines thickened in a PDF), for horizontal and
// vertical faces.
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "support/DarkPixels.h"
#include "support/PdfReadBack.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kHeight = 200;   // the cell height, in pixels or dots
constexpr int kSide = 2200;

LOGFONT Font(const char* utf8Face, int width, bool bold, int escapement)
{
    LOGFONT lf;
    lf.lfHeight = kHeight;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    SetFaceName(&lf, J(utf8Face));
    return lf;
}

void DrawOn(CDC& dc, const LOGFONT& lf, int x, int y, const char* utf8)
{
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(x, y, J(utf8));
}

struct Kind {
    const char* name;
    const char* face;
    int escapement;
    int x, y;   // the reference point: the line runs right, or down from the top right
};
const Kind kKinds[] = {
    {"horizontal", "ＭＳ 明朝", 0, 40, 40},
    {"vertical", "@ＭＳ 明朝", 2700, kSide - 40, 40},
};
const char* const kText = "見本　山田太郎";

QImage Screen(const LOGFONT& lf, const Kind& k)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    DrawOn(dc, lf, k.x, k.y, kText);
    return image;
}

// The text recorded into a path and filled, as outlined text is drawn.
QImage FilledPath(const LOGFONT& lf, const Kind& k)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    CBrush brush(RGB(0, 0, 0));
    dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    dc.BeginPath();
    DrawOn(dc, lf, k.x, k.y, kText);
    dc.EndPath();
    dc.FillPath();
    return image;
}

QImage Paper(const QTemporaryDir& dir, const LOGFONT& lf, const Kind& k, const QString& name)
{
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QSizeF(kSide / 300.0 + 0.5, kSide / 300.0 + 0.5), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        DeviceCaps caps = DeviceCaps::ForScreen(300, kSide, kSide);
        caps.printer = true;
        CDC dc(&writer, caps);
        DrawOn(dc, lf, k.x, k.y, kText);
    }
    return pdfreadback::PdfPageImage(dir, pdf, 1, 300, name, false);
}

// The share by which bold grows the ink of a line is the same at every average width.
TEST(SqueezedBold, StrokesThickenByTheSameFractionOfTheVisibleGlyph)
{
    QTemporaryDir dir;
    const bool paper = pdfreadback::PopplerAvailable();
    enum Target { kScreen, kPaper, kPath };
    const char* const targets[] = {"screen", "paper", "path"};
    for (const Kind& k : kKinds) {
        for (const Target target : {kScreen, kPaper, kPath}) {
            if (target == kPaper && !paper)
                continue;
            SCOPED_TRACE(std::string(k.name) + " " + targets[target]);
            // The natural width (a Japanese face's average is half its em, 100 here), a third of
            // it (a tall narrow frame) and one and a half times it (a wide one).
            double natural = 0;
            for (const int width : {0, 33, 150}) {
                SCOPED_TRACE(width);
                auto draw = [&](bool bold) {
                    const LOGFONT lf = Font(k.face, width, bold, k.escapement);
                    const QString name = QStringLiteral("%1-%2-%3").arg(QString::fromLatin1(k.name)).arg(width).arg(bold);
                    return DarkPixels(target == kPaper ? Paper(dir, lf, k, name)
                               : target == kPath ? FilledPath(lf, k) : Screen(lf, k));
                };
                const int regular = draw(false), bold = draw(true);
                ASSERT_GT(regular, 1000);
                const double grown = double(bold) / regular - 1;
                if (width == 0)
                    natural = grown;
                else
                    EXPECT_NEAR(grown, natural, natural * 0.25);
            }
        }
    }
}

} // namespace
