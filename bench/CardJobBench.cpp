// The card job merge printed to PDF inside one process: the records read from their merge data
// file and printed through PrintDocument for 1,000, 5,000 and 20,000 records, with pages per
// second and the process's peak memory. Not timed: writing the data file and setting up the
// document (a user opens them once); Qt's start-up. bench_CardJobRun times the whole process.
// Qt compresses every page: measured on this job, about a seventh of the print time for a file
// about eleven times smaller (0.23 MiB instead of 2.5 MiB per 100 pages), so it stays on.
#include "CardJob.h"

#include "BenchPage.h"

namespace {

void BM_CardJob(benchmark::State& state)
{
    const int records = int(state.range(0));
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    const QString folder = benchpage::Folder().path();
    const CString data = cardjob::WriteRecords(folder, records);
    cardjob::Job job(cardjob::WriteLogo(folder));
    const QString pdf = QDir(folder).filePath(QStringLiteral("cards.pdf"));
    long pages = 0;
    for (auto _ : state) {
        const int printed = job.Print(data, pdf);
        if (printed == 0)
            state.SkipWithError("print failed");
        pages += printed;
    }
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = double(benchpage::PeakRssKb()) / 1024;
    state.counters["pdf_kb"] = double(QFile(pdf).size()) / 1024;
    SetPrinterBackend(std::move(previous));
}
BENCHMARK(BM_CardJob)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return benchpage::RunUnderQt(argc, argv);
}
