// Drawn bounds of every frame of a full page, as the first pointer test after a repaint takes
// them (the frames unchanged since they were last asked, each keeping its bounds): 1,000 frames,
// a third of them turned, text frames with margins, underline and outline. Not timed: the hit
// test's own comparisons, and working the bounds out again after a frame changed.
#include "document/DravinelDoc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

void FillPage(CDravinelDoc& doc)
{
    for (int i = 0; i < 1000; ++i) {
        const int x = (i % 20) * 400;
        const int y = (i / 20) * 200;
        if (i % 5 == 4) {
            auto* a = new CHArrowBox;
            a->m_ptAnchor = {x + 100, y};
            a->m_iLength = 180;
            a->m_iWidth = 120;
            a->m_iShaftRatio = 45;
            a->m_iHeadAngle = 900;
            a->m_iBarbAngle = 900;
            a->m_iAngle = (i % 3) * 450;
            a->m_rcFrame = {x + 40, y, x + 160, y + 180};
            doc.m_paFrames.Add(a);
        } else if (i % 5 == 3) {
            auto* img = new CHImage;
            img->m_rcFrame = {x, y, x + 300, y + 150};
            img->m_iAngle = (i % 3) * 300;
            img->m_iLineCode = 21;
            doc.m_paFrames.Add(img);
        } else {
            auto* t = new CHText;
            t->m_rcFrame = {x, y, x + 300, y + 150};
            CString fontSpec;
            fontSpec.Format("0@0@%d@0@400@0@0@0@1@0@0@0@0", (i % 3) * 150);
            t->m_strFontSpec = fontSpec;
            t->m_bWithMargins = 1;
            t->m_strMargins = "00020000200002000020";
            t->m_bUnderline = 1;
            t->m_iUnderlineCode = 2002;
            t->m_bOutline = 1;
            t->m_iOutlineCode = 2003;
            doc.m_paFrames.Add(t);
        }
    }
}

void BM_FrameBoundsOfAPage(benchmark::State& state)
{
    CDravinelDoc doc;
    doc.m_iScale = 1000;
    FillPage(doc);
    for (auto _ : state) {
        for (int i = 0; i < doc.m_paFrames.GetSize(); ++i) {
            RECT rc;
            POINT pts[4];
            BOOL rotated = FALSE;
            doc.GetFrameBounds(&rc, TRUE, i, pts, nullptr, nullptr, &rotated, 0, 0);
            benchmark::DoNotOptimize(rc);
        }
    }
    state.SetItemsProcessed(state.iterations() * doc.m_paFrames.GetSize());
}
// Target: well under the 16 ms of one frame of a drag for the whole page.
// Repeated, with the fastest repetition beside the median: this machine's speed drifts.
BENCHMARK(BM_FrameBoundsOfAPage)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
