// Drawing a dense page into a picture at 100 % (with its text layouts kept, and laid out again) at
// device pixel ratios 1 and 2 (at 2 also with the glyphs' pictures made again), and merge printing
// a 10-up card sheet to PDF for 1,000 and 5,000 records (pages per second and the process's peak
// memory). The page is drawn as a repaint draws it (RenderWindowPicture, the window picture the
// paint event copies to the screen). Not timed: building the document, the first drawing (fonts
// found and glyphs rasterized once per process, in the warm-up), and copying the picture to the
// screen; the merge print leaves out Qt's start-up and the records' reading.
#include "view/DravinelView.h"
#include "view/TextFrameLayout.h"

#include "BenchPage.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/GlyphSprites.h"
#include "platform/gui/PrinterBackend.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace benchpage;

// The dense page drawn into a window picture of 794 x 1123 window pixels at a device pixel ratio.
void DrawDensePage(benchmark::State& state, double ratio)
{
    CDravinelDoc doc;
    CDravinelView view(&doc);
    view.m_iScreenDpi = 96;
    view.resize(800, 1130);
    SetA4(doc);
    FillDensePage(doc);
    QImage picture(CDravinelView::PictureSizeAt(QSize(794, 1123), ratio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    const bool layOutAgain = state.range(0) != 0;
    const bool newPictures = state.range(0) == 2;
    for (auto _ : state) {
        if (layOutAgain)
            view.TextLayouts().Clear();
        if (newPictures)
            glyphsprites::Clear();
        view.RenderWindowPicture(&picture, 0, 0);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetLabel(newPictures ? "laid out again, glyph pictures made again" : layOutAgain ? "every frame laid out again" : "kept layouts");
}

void BM_DenseA4Page(benchmark::State& state)
{
    DrawDensePage(state, 1.0);
}
// 0: a repaint of the unchanged page (its text layouts kept); 1: every text frame laid out again.
// This machine's speed drifts by up to twice between runs: the fastest repetition shows beside the
// median.
BENCHMARK(BM_DenseA4Page)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

// The same on a screen scaled to 200 %: four times the device pixels, the glyphs at twice the size.
// 2: as 1, with the glyphs' pictures made again too: what they add to a first drawing at another zoom.
void BM_DenseA4PageAtRatio2(benchmark::State& state)
{
    DrawDensePage(state, 2.0);
}
BENCHMARK(BM_DenseA4PageAtRatio2)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

void BM_MergePrintCards(benchmark::State& state)
{
    const int records = int(state.range(0));
    auto previous = SetPrinterBackend(std::make_unique<FakePrinterBackend>());
    CDravinelDoc doc;
    CDravinelView view(&doc);
    view.m_iScreenDpi = 96;
    SetA4(doc);
    doc.m_iPaperCode = 1001;
    view.m_nCardCols = 2;
    view.m_nCardRows = 5;
    view.m_iCardWidth = 2150;    // 91 x 55 mm
    view.m_iCardLength = 1299;
    view.m_iCardLeft = 260;
    view.m_iCardTop = 250;
    view.m_iCardRight = 260;
    view.m_iCardBottom = 250;
    AddText(doc, RECT{100, 100, 3000, 500}, "氏名")->m_iMergeCode = 11;
    AddText(doc, RECT{100, 600, 3000, 900}, "会社")->m_iMergeCode = 21;
    AddText(doc, RECT{100, 1000, 3000, 1300}, "住所")->m_iMergeCode = 31;
    AddImage(doc, RECT{2800, 1400, 3300, 1900});
    for (int r = 1; r <= records; ++r) {
        doc.m_saMergeCells.Add(J("山田　太郎") + CString(std::to_string(r).c_str()));
        doc.m_saMergeCells.Add(J("株式会社サンプル"));
        doc.m_saMergeCells.Add(J("東京都千代田区１－２－３"));
    }
    const QString pdf = Folder().filePath(QStringLiteral("merge.pdf"));
    long pages = 0;
    for (auto _ : state) {
        view.m_bMergeLoaded = 1;
        view.m_nMergeItems = 3;
        view.m_nMergeRecord = 1;
        view.m_nMergeLastRecord = 0;
        if (!view.PrintDocument(pdf))
            state.SkipWithError("print failed");
        pages += (records + 9) / 10;
    }
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = double(PeakRssKb()) / 1024;
    SetPrinterBackend(std::move(previous));
}
BENCHMARK(BM_MergePrintCards)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return benchpage::RunUnderQt(argc, argv);
}
