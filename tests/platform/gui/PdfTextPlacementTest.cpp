// Text in a PDF stands where the glyph transforms put it whether each glyph brings its own
// transform or its place rides in its run under one shared transform (the printer path): the
// glyph boxes poppler reads back agree for plain, turned, slanted, narrow and vertical faces.
#include "platform/core/TextCodec.h"
#include "platform/gui/RealizedFont.h"
#include "support/WaitUntil.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

LOGFONT Font(const char* utf8Face, int height, int width, int escapement, int italic)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfItalic = BYTE(italic);
    SetFaceName(&lf, J(utf8Face));
    return lf;
}

// The glyph boxes of the PDF's page, in reading order of the file.
std::vector<QRectF> GlyphBoxes(const QString& pdf, const QString& html)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html});
    p.waitForFinished(testwait::DeadlineMs(60000));
    QFile f(html);
    std::vector<QRectF> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression word(
        QStringLiteral("xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\""));
    auto it = word.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        out.push_back(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return out;
}

TEST(PdfTextPlacement, SharedTransformPlacesEveryGlyphAsItsOwnWould)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    const struct {
        const char* face;
        int width, escapement, italic;
    } fonts[] = {
        {"ＭＳ 明朝", 0, 0, 0},          // plain
        {"ＭＳ ゴシック", 0, 300, 0},    // turned 30 degrees
        {"ＭＳ 明朝", 0, 0, 1},          // slanted (the face has no italic)
        {"ＭＳ ゴシック", 12, 0, 0},     // narrow: a horizontal scale
        {"@ＭＳ 明朝", 0, 2700, 0},      // vertical: upright full-width, turned half-width
    };
    std::vector<QRectF> boxes[2];
    for (int keep = 0; keep < 2; ++keep) {
        const QString pdf = dir.filePath(QStringLiteral("t%1.pdf").arg(keep));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            QPainter painter(&writer);
            const QTransform world = painter.transform();
            int y = 200;
            for (const auto& f : fonts) {
                const auto font = RealizedFont::Realize(Font(f.face, 80, f.width, f.escapement, f.italic));
                const QString text = QString::fromUtf8("見出しABC縦書き１２");
                for (int i = 0; i < text.size(); ++i) {   // one call a character, as the page draws
                    const std::vector<TextGlyph> glyphs = font->Layout(text.mid(i, 1));
                    font->Draw(&painter, world, 300 + 90 * i, y, glyphs.data(), glyphs.size(), font->TextWidth(text.mid(i, 1)),
                               Qt::black, keep == 1);
                }
                y += 700;
            }
        }
        boxes[keep] = GlyphBoxes(pdf, dir.filePath(QStringLiteral("t%1.html").arg(keep)));
    }
    ASSERT_EQ(boxes[0].size(), boxes[1].size());
    ASSERT_GE(boxes[0].size(), 5u);
    for (size_t i = 0; i < boxes[0].size(); ++i) {
        EXPECT_NEAR(boxes[0][i].left(), boxes[1][i].left(), 0.01) << i;
        EXPECT_NEAR(boxes[0][i].top(), boxes[1][i].top(), 0.01) << i;
        EXPECT_NEAR(boxes[0][i].right(), boxes[1][i].right(), 0.01) << i;
        EXPECT_NEAR(boxes[0][i].bottom(), boxes[1][i].bottom(), 0.01) << i;
    }
}

} // namespace
