// Prints a manual page written in HTML into a PDF file on A4, with Qt's own text document:
//
//   make_manual_pdf PAGE.htm OUTPUT.pdf [PICTURE_BASE]
//
// Pictures the page names are read relative to PICTURE_BASE, or to the page's folder. The text
// is set in the program's proportional Gothic ("ＭＳ Ｐゴシック" through its face substitution).
#include "platform/gui/FontSubstitution.h"

#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make_manual_pdf PAGE.htm OUTPUT.pdf [PICTURE_BASE]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_manual_pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString html = QString::fromUtf8(in.readAll());

    QPdfWriter writer(target);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("lupoka"));

    QTextDocument doc;
    QFont font;
    font.setFamilies(SubstituteFace(QString::fromUtf8("ＭＳ Ｐゴシック")));
    font.setPointSize(10);
    doc.setDefaultFont(font);
    const QString base = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QFileInfo(source).absolutePath();
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(base).absoluteFilePath() + "/"));
    doc.setHtml(html);
    writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
    // Laid out at 96 dots an inch, as a page on the screen, and scaled onto the PDF's resolution,
    // so that picture widths in the page mean what they mean in a browser.
    const QRectF paint = writer.pageLayout().paintRect(QPageLayout::Point);
    const QSizeF page(paint.width() * 96 / 72, paint.height() * 96 / 72);
    doc.setPageSize(page);
    QPainter painter(&writer);
    const double scale = writer.resolution() / 96.0;
    painter.scale(scale, scale);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        doc.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
        painter.restore();
    }
    painter.end();
    if (!QFileInfo(target).isFile() || QFileInfo(target).size() == 0) {
        std::fprintf(stderr, "make_manual_pdf: %s not written\n", argv[2]);
        return 1;
    }
    return 0;
}
