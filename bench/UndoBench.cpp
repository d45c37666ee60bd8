// The change cycle at scale: 1,000 frames created (each insertion recorded), 10,000 recorded
// changes of text, colour, rectangle and lock spread over them, then every step undone and
// redone. Reports the time per step of each phase, the heap one recorded change adds and the
// process's peak resident size.
#include "document/DravinelDoc.h"
#include "support/RecordingDocumentHost.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr int kChanges = 10000;

long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return (long long)info.uordblks + (long long)info.hblkhd;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The windows' side of the cycle costs nothing here: the default host would format a text for
// every call it reports.
class QuietHost : public RecordingDocumentHost {
public:
    void InvalidateRect(const RECT&, BOOL) override {}
    void Invalidate(BOOL) override {}
    void UpdateAngleDisplay() override {}
    void UpdateSelectionOutline(int, int, int, int, int, int) override {}
    void RefreshPropertyPage() override {}
    void RestorePanelFocus() override {}
    POINT CalcFrameHandles() override { return POINT{0, 0}; }
    void UpdateControlStates() override {}
    void RefreshActivePage(int) override {}
    void SetPendingMove(BOOL) override {}
    void SetFrameListItems(const CStringArray&, int) override {}
    BOOL SetFrameListItem(int, const CString&) override { return TRUE; }
    BOOL InsertFrameListItem(int, const CString&) override { return TRUE; }
    BOOL DeleteFrameListItem(int) override { return TRUE; }
};

void CreateFrames(CDravinelDoc& doc, int nFrames)
{
    for (int i = 0; i < nFrames; ++i) {
        CHBase* frame;
        if (i % 3 == 2) {
            auto* image = new CHImage;
            image->m_rcFrame = {i, i, i + 500, i + 400};
            image->m_strImagePath = "photo.jpg";
            frame = image;
        } else {
            auto* text = new CHText;
            text->m_rcFrame = {i, i, i + 800, i + 300};
            text->m_strText = "sample text";
            text->m_strFontSpec = "120@0@400@0";
            frame = text;
        }
        const int index = doc.m_paFrames.Add(frame);
        doc.m_iCurFrame = index;
        doc.LoadFrameToBuffer(index);
        doc.PushFrameListUndo(2, "0", index);
    }
}

void RecordChanges(CDravinelDoc& doc, int nFrames)
{
    CString old;
    for (int i = 0; i < kChanges; ++i) {
        const int index = (i * 7) % nFrames;
        doc.m_iCurFrame = index;
        doc.LoadFrameToBuffer(index);
        switch (i % 4) {
        case 0:
            if (doc.m_iCurKind == 1) {
                old = doc.m_strText;
                doc.m_strText.Format("text %d", i);
                doc.PushPropertyUndo(100, old);
                break;
            }
            [[fallthrough]];
        case 1: {
            const RECT rc = doc.m_rcFrame;
            doc.m_rcFrame.left += 10;
            doc.m_rcFrame.right += 10;
            doc.PushRectUndo(300, rc.left, rc.top, rc.right, rc.bottom);
            break;
        }
        case 2:
            old.Format("%d", int(doc.m_crLine));
            doc.m_crLine = COLORREF(i);
            doc.PushPropertyUndo(doc.m_iCurKind == 1 ? 732 : 752, old);
            break;
        default:
            old.Format("%d", int(doc.m_bLocked));
            doc.m_bLocked = doc.m_bLocked ? 0 : 1;
            doc.PushPropertyUndo(doc.m_iCurKind == 1 ? 851 : 852, old);
            break;
        }
    }
}

// Argument: the number of frames (the program's default frame limit is 100). Text, angle,
// insertion and deletion steps replace, add or remove one row of the input pane's frame list
// instead of refilling it, so the time per step does not grow with the frames on the page.
void BM_UndoRedoCycle(benchmark::State& state)
{
    const int frames = int(state.range(0));
    double record = 0, undo = 0, redo = 0;
    long long heapPerStep = 0;
    for (auto _ : state) {
        QuietHost host;
        CDravinelDoc doc;
        doc.SetHost(&host);
        doc.m_iScale = 1000;
        auto t = std::chrono::steady_clock::now();
        CreateFrames(doc, frames);
        const long long heapBefore = HeapInUse();
        RecordChanges(doc, frames);
        record += Seconds(t);
        heapPerStep = (HeapInUse() - heapBefore) / kChanges;
        const int steps = doc.m_saUndo.GetSize();

        t = std::chrono::steady_clock::now();
        while (!doc.m_saUndo.IsEmpty())
            doc.Undo();
        undo += Seconds(t);
        t = std::chrono::steady_clock::now();
        while (!doc.m_saRedo.IsEmpty())
            doc.Redo();
        redo += Seconds(t);
        if (doc.m_saUndo.GetSize() != steps || doc.m_paFrames.GetSize() != frames)
            state.SkipWithError("the history did not come back whole");
        doc.SetHost(nullptr);
    }
    const double steps = double(frames + kChanges) * double(state.iterations());
    state.counters["record_us_per_step"] = record / steps * 1e6;
    state.counters["undo_us_per_step"] = undo / steps * 1e6;
    state.counters["redo_us_per_step"] = redo / steps * 1e6;
    state.counters["heap_bytes_per_change"] = double(heapPerStep);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_UndoRedoCycle)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
