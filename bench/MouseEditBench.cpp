// Mouse editing on the page view: one pointer move of a drag over the dense A4 page (200
// decorated text frames, 10 images), the pointer test over 1,000 frames, and the repaint of
// the page with its marks after a release.
#include "view/DravinelView.h"
#include "view/MouseEditMachine.h"

#include "BenchPage.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace benchpage;

struct DenseView {
    CDravinelDoc doc;
    CDravinelView view{&doc};
    DenseView()
    {
        view.m_iScreenDpi = 96;
        SetA4(doc);
        FillDensePage(doc);
        view.resize(820, 1150);
        view.show();
        QApplication::processEvents();
        view.UpdatePicture();
    }
};

void BM_DragMoveOverDensePage(benchmark::State& state)
{
    DenseView d;
    CDravinelView& view = d.view;
    // Select frame 45 and start dragging its body.
    const int x = 5 * 78 + 40, y = 4 * 55 + 27;
    view.m_ptDragCur = POINT{x, y};
    view.OnSetCursor();
    view.OnLButtonDown(x, y);
    if (!view.m_bDragging) {
        state.SkipWithError("no drag started");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int px = x + (k % 40) - 20, py = y + (k % 30) - 15;
        view.OnMouseMove(px, py);
        view.OnSetCursor();
    }
    view.Mouse().CancelDrag();
}
BENCHMARK(BM_DragMoveOverDensePage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PointerTest1000Frames(benchmark::State& state)
{
    CDravinelDoc doc;
    CDravinelViewState view;
    doc.SetView(&view);
    view.m_iScreenDpi = 96;
    SetA4(doc);
    for (int i = 0; i < 1000; ++i) {
        const int x = (i % 25) * 300, y = (i / 25) * 170;
        auto* f = new CHText;
        f->m_rcFrame = RECT{x + 10, y + 10, x + 280, y + 150};
        f->m_strText = J("文字");
        f->m_strFontSpec = i % 3 == 0 ? "0@0@300@0@400@0@0@0@1@0@0@0@0" : "0@0@0@0@400@0@0@0@1@0@0@0@0";
        doc.m_paFrames.Add(f);
    }
    IMouseSurface surface;
    CMouseEditMachine machine(&doc, &view, &surface);
    // A point between frames: every frame is looked at.
    view.m_ptDragCur = POINT{29, 16};
    for (auto _ : state)
        benchmark::DoNotOptimize(machine.OnSetCursor());
}
BENCHMARK(BM_PointerTest1000Frames)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RepaintAfterRelease(benchmark::State& state)
{
    DenseView d;
    CDravinelView& view = d.view;
    const int x = 5 * 78 + 40, y = 4 * 55 + 27;
    view.m_ptDragCur = POINT{x, y};
    view.OnSetCursor();
    view.OnLButtonDown(x, y);
    view.OnLButtonUp(x, y);
    for (auto _ : state) {
        view.InvalidatePicture();
        view.UpdatePicture();
    }
}
BENCHMARK(BM_RepaintAfterRelease)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchpage::RunUnderQt(argc, argv);
}
