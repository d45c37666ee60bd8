// The image merge print as one whole process: four photographs of 12000 x 9000 pixels (PNG
// files of one colour, written first and not timed), one on each card of a ten-up card sheet,
// printed through PrintDocument to one PDF at the printer's 600 dpi. Reports the seconds the
// print took, the process's peak memory and, where poppler's pdfimages is installed, how many
// images the PDF holds and the largest pixel size among them.
// Usage: bench_ImageSheetRun [SIDE_PIXELS_WIDE] [PDF]
#include "BenchPage.h"
#include "MergeImagePrint.h"

#include "platform/core/TextCodec.h"
#include "support/PlainPng.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int width = argc > 1 ? std::atoi(argv[1]) : 12000;
    const int height = width * 3 / 4;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = benchpage::Folder().path();
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir(folder).filePath(QStringLiteral("images.pdf"));
    const int colours[4][3] = {{200, 40, 40}, {40, 160, 40}, {40, 40, 200}, {200, 160, 0}};
    CStringArray cells;
    for (int i = 0; i < 4; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("photo%1.png").arg(i + 1));
        if (!plainpng::Write(path, width, height, 8, colours[i][0], colours[i][1], colours[i][2])) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        cells.Add(FromQString(path));
    }

    const double seconds = mergeprint::Print(cells, RECT{100, 100, 3300, 2000}, pdf);
    if (seconds < 0) {
        std::fprintf(stderr, "print failed\n");
        return 1;
    }

    int images = -1, largest = 0;
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        p.waitForFinished(120000);
        const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        images = 0;
        for (int i = 2; i < lines.size(); ++i) {
            const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
            if (f.size() < 5)
                continue;
            ++images;
            largest = std::max({largest, f[3].toInt(), f[4].toInt()});
        }
    }
    std::printf("images_of %dx%d seconds %.3f peak_rss_mb %.1f pdf_kb %.0f pdf_images %d largest_side_px %d\n", width,
                height, seconds, benchpage::PeakRssKb() / 1024.0, QFile(pdf).size() / 1024.0, images, largest);
    return 0;
}
