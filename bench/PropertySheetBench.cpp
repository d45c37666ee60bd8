// A full refresh of the property sheet after a selection change: the text basics page filled
// from the newly selected text frame and enabled, with the input pane's displays (target under
// 2 ms). Two text frames of a real main window are selected in turn. Runs with HOME in a
// temporary folder.
#include "BenchHome.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_RefreshAfterSelectionChange(benchmark::State& state)
{
    CDravinelApp app(FALSE);
    if (!app.InitInstance({})) {
        state.SkipWithError("no main window");
        return;
    }
    CMainFrame* frame = app.m_pMainWnd;
    CDravinelDoc& doc = app.m_doc;
    frame->m_pInputView->m_iMode = 0;
    frame->m_pInputView->ApplyModeLayout();
    const RECT rects[2] = {{960, 960, 4800, 2880}, {960, 3000, 2000, 6000}};
    for (const RECT& rc : rects) {
        doc.m_rcFrame = rc;
        doc.m_strText = J("あいうえおかきくけこ\r\nさしすせそ");
        doc.CreateFrame(100);
    }
    int which = 0;
    for (auto _ : state) {
        doc.m_iCurFrame = which;
        doc.LoadFrameToBuffer(which);
        frame->m_pPageView->RefreshPropertyPage();
        which ^= 1;
    }
    frame->close();
}
BENCHMARK(BM_RefreshAfterSelectionChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchhome::RunWithWindows(argc, argv);
}
