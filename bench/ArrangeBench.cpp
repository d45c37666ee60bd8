// The arrangement engine: 500 copies of a frame lined up in a row beside it on a card sheet's
// card (右に並べて複数コピー through the engine), one undo step. Target: under 10 ms.
#include "view/DravinelView.h"

#include "BenchPage.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace benchpage;

struct CardSheet {
    CDravinelDoc doc;
    CDravinelView view{&doc};
    CardSheet()
    {
        view.m_iScreenDpi = 96;
        SetA4(doc);
        doc.m_bNoLayoutRange = 0;
        doc.m_iPaperCode = 1001;   // cards on the sheet, edited one card at a time
        view.m_nCardCols = 2;
        view.m_nCardRows = 5;
        view.m_iCardWidth = 2150;
        view.m_iCardLength = 1299;
        view.m_iSheetOptions = 1;
        doc.m_nFrameLimit = 1000;
        AddText(doc, RECT{100, 100, 160, 140}, "名前");
    }
    // Back to the one frame, without its history.
    void Reset()
    {
        while (doc.m_paFrames.GetSize() > 1) {
            delete static_cast<CHBase*>(doc.m_paFrames[doc.m_paFrames.GetUpperBound()]);
            doc.m_paFrames.RemoveAt(doc.m_paFrames.GetUpperBound());
        }
        doc.m_saUndo.RemoveAll();
        doc.m_iCurFrame = 0;
        doc.LoadFrameToBuffer(0);
    }
};

void BM_Arrange500Copies(benchmark::State& state)
{
    CardSheet s;
    for (auto _ : state) {
        state.PauseTiming();
        s.Reset();
        state.ResumeTiming();
        s.view.CopyFrameArranged(630, 500, 0, 0);
    }
    if (s.doc.m_paFrames.GetSize() != 501 || s.doc.m_saUndo.GetSize() != 1)
        state.SkipWithError("the copies were not made as one step");
}
BENCHMARK(BM_Arrange500Copies)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchpage::RunUnderQt(argc, argv);
}
