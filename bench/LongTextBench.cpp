// Redrawing a page whose one text frame holds 1,000,000 characters: as many short lines, as one
// line, and as one paragraph broken automatically. Only what can show may cost; a repaint of the
// unchanged frame draws its kept layout.
#include "view/DravinelView.h"
#include "view/TextFrameLayout.h"

#include "BenchPage.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace benchpage;

constexpr int kChars = 1000000;

// kChars characters, full-width kana and half-width letters mixed, a line end every nLine
// characters (0: none).
CString LongText(int nLine)
{
    const CString kana = J("あいうえおかきくけこ");
    std::string out;
    out.reserve(size_t(kChars) * 2 + size_t(kChars / std::max(nLine, 1)) * 2);
    for (int i = 0; i < kChars; ++i) {
        if (nLine > 0 && i > 0 && i % nLine == 0)
            out += "\r\n";
        if (i % 7 == 3)
            out += char('A' + i % 26);
        else
            out.append(kana.GetString() + (i % 10) * 2, 2);
    }
    return CString(out.c_str());
}

void BM_LongTextFrame(benchmark::State& state)
{
    const int shape = int(state.range(0));
    CDravinelDoc doc;
    CDravinelView view(&doc);
    view.m_iScreenDpi = 96;
    doc.m_iPaperCode = 9;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iOrientation = 1;
    doc.m_iScale = 1000;
    doc.m_bNoLayoutRange = 1;
    auto* f = new CHText;
    f->m_rcFrame = RECT{200, 200, 4700, 6800};
    f->m_strFontName = J("ＭＳ 明朝");
    f->m_strText = LongText(shape == 0 ? 50 : 0);
    f->m_bUnderline = 1;
    f->m_iUnderlineCode = 2001;
    if (shape == 2)
        f->m_iAutoBreakCode = 401;   // broken at 40 half-width columns
    doc.m_paFrames.Add(f);
    QImage picture(794, 1123, QImage::Format_RGB32);
    const bool layOutAgain = state.range(1) != 0;
    for (auto _ : state) {
        if (layOutAgain)
            view.TextLayouts().Clear();
        view.RenderWindowPicture(&picture, 0, 0);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetLabel(std::string(shape == 0 ? "lines of 50" : shape == 1 ? "one line" : "broken at 40") +
                   (layOutAgain ? ", laid out on every paint" : ""));
    state.counters["peak_rss_mb"] = double(PeakRssKb()) / 1024;
}
// The second argument 1 drops the kept layouts before every paint (the first paint of the frame,
// or one after it changed).
BENCHMARK(BM_LongTextFrame)->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchpage::RunUnderQt(argc, argv);
}
