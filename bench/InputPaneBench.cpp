// The input pane's costs a user feels: filling the font list with every installed face (target
// under 100 ms) and refreshing the pane's controls and displays after a selection change
// (target under 1 ms). Runs with a real main window and HOME in a temporary folder.
#include "BenchHome.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct Window {
    Window()
    {
        ok = app.InitInstance({});
        if (!ok)
            return;
        frame = app.m_pMainWnd;
        pane = frame->m_pInputView;
        pane->m_iMode = 0;
        pane->ApplyModeLayout();
        const RECT rects[2] = {{960, 960, 4800, 2880}, {960, 3000, 2000, 6000}};
        for (const RECT& rc : rects) {
            app.m_doc.m_rcFrame = rc;
            app.m_doc.m_strText = J("あいうえお");
            app.m_doc.CreateFrame(100);
        }
        app.m_doc.FillFrameListBox();
        app.m_doc.m_iCurFrame = 0;
        app.m_doc.LoadFrameToBuffer(0);
    }
    ~Window()
    {
        if (frame)
            frame->close();
    }
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    bool ok = false;
};

void BM_FillFontListAllFaces(benchmark::State& state)
{
    Window w;
    if (!w.ok) {
        state.SkipWithError("no main window");
        return;
    }
    w.pane->OpenFontList();
    auto* japaneseOnly = qobject_cast<QAbstractButton*>(w.pane->Control(1022));
    japaneseOnly->setChecked(false);
    for (auto _ : state) {
        w.pane->ShowFontCategory(4);
        w.pane->ShowFontCategory(3);
        benchmark::DoNotOptimize(w.pane->m_saFontNames.GetSize());
    }
}
BENCHMARK(BM_FillFontListAllFaces)->Unit(benchmark::kMillisecond);

void BM_PaneRefreshAfterSelectionChange(benchmark::State& state)
{
    Window w;
    if (!w.ok) {
        state.SkipWithError("no main window");
        return;
    }
    int which = 0;
    for (auto _ : state) {
        w.app.m_doc.m_iCurFrame = which;
        w.app.m_doc.LoadFrameToBuffer(which);
        w.pane->UpdateControlStates();
        which ^= 1;
    }
}
BENCHMARK(BM_PaneRefreshAfterSelectionChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchhome::RunWithWindows(argc, argv);
}
