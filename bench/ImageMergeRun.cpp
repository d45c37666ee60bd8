// The image merge print with a different photograph on every record, as one whole process: the
// records name JPEG files of 2000 x 1500 pixels, each its own picture (written first on several
// threads and not timed), one on each card of a ten-up card sheet, printed through
// PrintDocument to one PDF at the printer's 600 dpi. Reports the seconds the print took and the
// process's peak memory. The frame's width in layout units (a tenth of a screen pixel; 3300
// fills the card) sets how many pixels the printer has for each photograph.
// Usage: bench_ImageMergeRun [RECORDS] [FRAME_WIDTH] [PDF]
#include "BenchPage.h"
#include "MergeImagePrint.h"

#include "platform/core/TextCodec.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 2000, kHeight = 1500;

// A photograph-like picture: smooth gradients with fine detail, shifted by the record so that
// no two files are alike.
QImage Photo(int record)
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = qRgb((x / 8 + record * 37) % 256, (y / 6 + (x * y) % 23) % 256, (x + y + record * 11) % 256);
    }
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(200);
    p.setFont(font);
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(record));
    return img;
}

bool WritePhotos(const QString& folder, int records, CStringArray* pCells)
{
    std::vector<QString> paths(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i)
        paths[size_t(i)] = QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')));
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t) {
        threads.emplace_back([&] {
            for (int i = next++; i < records; i = next++) {
                if (!Photo(i + 1).save(paths[size_t(i)], "JPEG", 85))
                    ok = false;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (const QString& path : paths)
        pCells->Add(FromQString(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int frameWidth = argc > 2 ? std::max(100, std::atoi(argv[2])) : 3300;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = benchpage::Folder().path();
    const QString pdf = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QDir(folder).filePath(QStringLiteral("merge.pdf"));
    CStringArray cells;
    if (!WritePhotos(folder, records, &cells)) {
        std::fprintf(stderr, "cannot write the photographs in %s\n", qPrintable(folder));
        return 1;
    }

    const double seconds = mergeprint::Print(cells, RECT{100, 100, 100 + frameWidth, 100 + frameWidth * 20 / 33}, pdf);
    if (seconds < 0) {
        std::fprintf(stderr, "print failed\n");
        return 1;
    }
    std::printf("records %d photos_of %dx%d frame_width %d seconds %.3f per_record_ms %.1f peak_rss_mb %.1f pdf_kb %.0f\n",
                records, kWidth, kHeight, frameWidth, seconds, seconds * 1000 / records,
                benchpage::PeakRssKb() / 1024.0, QFile(pdf).size() / 1024.0);
    return 0;
}
