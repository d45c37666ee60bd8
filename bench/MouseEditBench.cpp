// Mouse editing on the page view: one pointer move of a drag over the dense A4 page (200
// decorated text frames, 10 images), the pointer test over 1,000 frames, and the repaint of
// the page with its marks after a release.
#include "view/DravinelView.h"
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString LogoPath()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    if (!QFile::exists(path)) {
        QImage logo(64, 64, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        logo.save(path);
    }
    return path;
}

void SetA4(CDravinelDoc& doc)
{
    doc.m_iPaperCode = 9;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iOrientation = 1;
    doc.m_iScale = 1000;
    doc.m_iScalePreset = 14;
    doc.m_bNoLayoutRange = 1;
}

// The dense page of the rendering benchmark.
void FillDensePage(CDravinelDoc& doc)
{
    const char* texts[] = {"見出しの文字", "ABC 123", "縦書きの本文\r\nです", "住所　東京都", "ｶﾀｶﾅとかな"};
    for (int i = 0; i < 200; ++i) {
        const int x = (i % 10) * 780, y = (i / 10) * 550;
        auto* f = new CHText;
        f->m_rcFrame = RECT{x + 20, y + 20, x + 760, y + 520};
        f->m_strText = J(texts[i % 5]);
        f->m_strFontName = J("ＭＳ 明朝");
        f->m_iTextLayout = i % 3 == 0 ? 2 : 10;
        f->m_bUnderline = i % 2;
        f->m_iUnderlineCode = 2001;
        f->m_bBack = i % 4 == 0;
        f->m_crBack = RGB(255, 240, 200);
        f->m_bBox = i % 5 == 0;
        f->m_iBoxCode = 1001;
        f->m_bLine = i % 3 == 1;
        f->m_iLineCode = 1;
        f->m_bStrikeout = i % 7 == 0;
        f->m_iStrikeoutCode = 1;
        doc.m_paFrames.Add(f);
    }
    for (int i = 0; i < 10; ++i) {
        auto* f = new CHImage;
        f->m_rcFrame = RECT{i * 780 + 40, 10000, i * 780 + 700, 10600};
        f->m_strImagePath = FromQString(LogoPath());
        f->m_iLineCode = 1021;
        doc.m_paFrames.Add(f);
    }
}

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
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
