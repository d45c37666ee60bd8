// The merge setup screen's list panel over 100,000 records: stepping to the next page of the
// record list and painting it (target under 2 ms a page), painting one page, and painting the
// item list of 100 items. Runs with a real main window and HOME in a temporary folder.
#include "BenchHome.h"
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "panel/GuidePanel.h"
#include "panel/InputView.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct Window {
    explicit Window(int nRecords, int nItems)
    {
        ok = app.InitInstance({});
        if (!ok)
            return;
        frame = app.m_pMainWnd;
        frame->resize(1000, 740);
        pane = frame->m_pInputView;
        CDravinelDoc& doc = app.m_doc;
        CDravinelView& view = *frame->m_pPageView;
        auto* text = new CHText;
        text->m_rcFrame = {500, 500, 3000, 1200};
        text->m_strText = J("氏名");
        text->m_iMergeCode = 21;   // item 2
        doc.m_paFrames.Add(text);
        doc.m_saMergeCells.SetSize(nRecords * nItems);
        for (int r = 0; r < nRecords; ++r)
            for (int i = 0; i < nItems; ++i)
                doc.m_saMergeCells[r * nItems + i] = J(i == 1 ? "東京都千代田区千代田一丁目一番地" : "山田太郎");
        doc.m_strMergeFile = "bench.zxt";
        view.m_nMergeItems = nItems;
        view.m_bMergeLoaded = 1;
        view.SelectAllRecords(FALSE);
        pane->m_iMode = 11;
        pane->LayoutControls();
        pane->ApplyModeLayout();
        QApplication::processEvents();
    }
    ~Window()
    {
        if (frame) {
            pane->m_iMode = 0;   // the merge screen would refuse the close
            frame->close();
        }
    }
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    bool ok = false;
};

void BM_PageThrough100000Records(benchmark::State& state)
{
    Window w(100000, 3);
    if (!w.ok) {
        state.SkipWithError("no main window");
        return;
    }
    CDravinelDoc& doc = w.app.m_doc;
    doc.m_iCurFrame = 0;
    doc.LoadFrameToBuffer(0);
    IDocumentHost& host = *doc.GetHost();
    host.NavigateMergeData(1);
    QImage image(w.pane->m_wndPanel->size(), QImage::Format_RGB32);
    const int lastRecord = 100000;
    for (auto _ : state) {
        if (w.frame->m_pPageView->m_nMergeRecord > lastRecord - w.pane->m_nPanelRows)
            host.NavigateMergeData(1);
        else
            host.NavigateMergeData(7);   // the next page
        // The panel alone: the page view's repaint for the new record is its own benchmark.
        w.pane->m_wndPanel->render(&image);
    }
    state.counters["page"] = w.pane->m_iPanelPage;
    QApplication::processEvents();
}
BENCHMARK(BM_PageThrough100000Records)->Unit(benchmark::kMillisecond);

void BM_PaintOneRecordPage(benchmark::State& state)
{
    Window w(100000, 3);
    if (!w.ok) {
        state.SkipWithError("no main window");
        return;
    }
    w.app.m_doc.m_iCurFrame = 0;
    w.app.m_doc.LoadFrameToBuffer(0);
    w.app.m_doc.GetHost()->NavigateMergeData(4);   // the last page
    QImage image(w.pane->m_wndPanel->size(), QImage::Format_RGB32);
    for (auto _ : state)
        w.pane->m_wndPanel->render(&image);
}
BENCHMARK(BM_PaintOneRecordPage)->Unit(benchmark::kMillisecond);

void BM_PaintItemListOf100Items(benchmark::State& state)
{
    Window w(1000, 100);
    if (!w.ok) {
        state.SkipWithError("no main window");
        return;
    }
    w.app.m_doc.m_iCurFrame = -1;
    w.app.m_doc.GetHost()->NavigateMergeData(1);
    QImage image(w.pane->m_wndPanel->size(), QImage::Format_RGB32);
    for (auto _ : state)
        w.pane->m_wndPanel->render(&image);
}
BENCHMARK(BM_PaintItemListOf100Items)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchhome::RunWithWindows(argc, argv);
}
