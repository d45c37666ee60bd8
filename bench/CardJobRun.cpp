// The card job as one whole process: the application started, the records read from their file,
// printed to one PDF and the file closed; reports pages per second over that span and the
// process's peak memory. Not timed: writing the logo and the data file beforehand (the user's
// files), and the loading of the program's libraries before main (time the process with
// /usr/bin/time for that). Usage: bench_CardJobRun RECORDS [PDF]
#include "CardJob.h"

#include "BenchPage.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's files exist before the job: the logo and the merge data file are written
    // first and not timed.
    QString folder, pdf, logo;
    CString data;
    {
        QGuiApplication fixture(argc, argv);
        folder = benchpage::Folder().path();
        pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir(folder).filePath(QStringLiteral("cards.pdf"));
        logo = cardjob::WriteLogo(folder);
        data = cardjob::WriteRecords(folder, records);
    }
    QElapsedTimer clock;
    clock.start();
    int pages = 0;
    {
        QApplication app(argc, argv);
        auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
        {
            cardjob::Job job(logo);
            pages = job.Print(data, pdf);
        }
        SetPrinterBackend(std::move(previous));
    }
    const double seconds = clock.elapsed() / 1000.0;
    if (pages == 0) {
        std::fprintf(stderr, "print failed\n");
        return 1;
    }
    std::printf("records %d pages %d seconds %.3f pages_per_s %.1f peak_rss_mb %.1f pdf_kb %.0f\n", records,
                pages, seconds, pages / seconds, benchpage::PeakRssKb() / 1024.0, QFile(pdf).size() / 1024.0);
    return 0;
}
