// The card job as one whole process: start, write and read the records, print them to one PDF,
// close it; reports pages per second from the start of main to the closed file, and the
// process's peak memory. Usage: bench_CardJobRun RECORDS [PDF]
#include "CardJob.h"

#include "BenchPage.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000;
    const QString folder = benchpage::Folder().path();
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir(folder).filePath(QStringLiteral("cards.pdf"));
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    const qint64 startUp = clock.elapsed();
    const CString data = cardjob::WriteRecords(folder, records);
    int pages = 0;
    {
        cardjob::Job job(cardjob::WriteLogo(folder));
        pages = job.Print(data, pdf);
    }
    const double seconds = clock.elapsed() / 1000.0;
    SetPrinterBackend(std::move(previous));
    if (pages == 0) {
        std::fprintf(stderr, "print failed\n");
        return 1;
    }
    std::printf("records %d pages %d seconds %.3f (start-up %.3f) pages_per_s %.1f peak_rss_mb %.1f pdf_kb %.0f\n",
                records, pages, seconds, startUp / 1000.0, pages / seconds, benchpage::PeakRssKb() / 1024.0,
                QFile(pdf).size() / 1024.0);
    return 0;
}
