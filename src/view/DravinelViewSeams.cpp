// Paper-seam text: a text frame on joined sheets shifted so that the seam between two sheets
// cuts no character (by character) or no line (by line). The page is drawn once into a
// recording context; the text renderer reports the frame's items to ComputeSeamShift.
#include "view/DravinelView.h"
#include "view/SeamShift.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "paper/CutFreeRecord.h"
#include "paper/PageGeometry.h"
#include "paper/PaperTables.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/RecordingDC.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace seam {

Scan FirstSeam(long long nSheet, int nNear, int nFar, int nOverlap)
{
    const long long firstEnd = nSheet - nFar;
    const long long secondStart = nSheet - nOverlap + nNear;
    Scan scan;
    scan.nSeam = (firstEnd + secondStart) / 2;
    scan.nBefore = int(scan.nSeam - firstEnd);
    scan.nAfter = int(secondStart - scan.nSeam);
    return scan;
}

void Report(Scan& scan, long long nStart, long long nEnd)
{
    scan.items.emplace_back(nStart, nEnd);
}

bool Decide(Scan& scan)
{
    scan.bDecided = false;
    scan.nShift = 0;
    long long at = scan.nSeam, before = scan.nBefore, after = scan.nAfter;
    std::vector<std::pair<long long, long long>> items;
    items.reserve(scan.items.size());
    for (const auto& item : scan.items)
        items.push_back(scan.bReversed ? std::make_pair(-item.second, -item.first) : item);
    if (scan.bReversed) {
        // Mirrored so that the items run forward; the shift is mirrored back below.
        at = -at;
        std::swap(before, after);
    }
    // Line cells may reach into the next line's: the part an item shares with the one before
    // counts as the earlier item's, so that the items abut at most.
    long long smallestGap = -1;
    for (size_t i = 1; i < items.size(); ++i) {
        items[i].first = std::max(items[i].first, items[i - 1].second);
        items[i].second = std::max(items[i].second, items[i].first);
        const long long gap = items[i].first - items[i - 1].second;
        if (smallestGap < 0 || gap < smallestGap)
            smallestGap = gap;
    }
    long long firstEnd = at - before, secondStart = at + after;
    // An unprinted band wider than the gaps between the items cannot be kept clear: the items
    // then only keep off the joint halfway, as on sheets that print to their edges.
    if (secondStart > firstEnd && smallestGap >= 0 && smallestGap < secondStart - firstEnd)
        firstEnd = secondStart = at;
    for (const auto& item : items) {
        const long long start = item.first, end = item.second;
        if (start >= end || end <= firstEnd + scan.nSlack)
            continue;
        long long shift = 0;
        if (start >= secondStart - scan.nSlack)
            shift = 0;                           // the next sheet prints the item whole
        else if ((end - at) * 2 > end - start)
            shift = start - secondStart;         // forward: starts where the next sheet prints
        else
            shift = end - firstEnd;              // back: ends where this sheet stops printing
        if (scan.bReversed)
            shift = -shift;
        scan.nShift = int(std::clamp<long long>(shift, -1000000000LL, 1000000000LL));
        scan.bDecided = true;
        break;
    }
    return scan.bDecided;
}

RECT MoveRect(const RECT& rc, int nMode, bool bVertical, int nShift)
{
    RECT out = rc;
    if (ScansAcross(nMode, bVertical)) {
        out.left -= nShift;
        out.right -= nShift;
    } else {
        out.top -= nShift;
        out.bottom -= nShift;
    }
    return out;
}

bool FitsPage(const RECT& rc, int nWidth, int nLength)
{
    return rc.left >= 0 && rc.top >= 0 && rc.right <= nWidth && rc.bottom <= nLength;
}

} // namespace seam

namespace {

// The print scale in 1/100 %, as the print run takes it (fit-to-page counts as 100 %).
int SeamPrintScale(const CDravinelDoc& doc)
{
    int scale = 10000;
    if (doc.m_iScalePreset == 1)
        scale = doc.m_iPrintScale;
    else if (doc.m_iScalePreset > 1 && doc.m_iScalePreset <= 13)
        scale = GetFixedScaleRatio(doc.m_iScalePreset);
    return scale > 0 ? scale : 10000;
}

} // namespace

void CDravinelView::RegisterSeamCommands()
{
    OnCommand(33011, [this] { OnSeamByCharacter(); });
    OnCommand(33012, [this] { OnSeamByLine(); });
    OnUpdate(33011, [this](CCmdUI* ui) { OnUpdateSeamText(ui); });
    OnUpdate(33012, [this](CCmdUI* ui) { OnUpdateSeamText(ui); });
}

void CDravinelView::OnSeamByCharacter()
{
    AdjustSeamText(1);
}

void CDravinelView::OnSeamByLine()
{
    AdjustSeamText(2);
}

void CDravinelView::OnUpdateSeamText(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelectedFrame() && m_pDoc->GetFrameKind(m_pDoc->m_iCurFrame) == 1);
}

void CDravinelView::AdjustSeamText(int nMode)
{
    CDravinelDoc& doc = *m_pDoc;
    m_nSeamMode = 0;
    m_nSeamFrame = -1;
    if (!HasSelectedFrame() || (nMode != 1 && nMode != 2))
        return;
    const int frame = doc.m_iCurFrame;
    if (doc.GetFrameKind(frame) != 1)
        return;
    doc.LoadFrameToBuffer(frame);
    const RECT rc = doc.m_rcFrame;
    const bool vertical = doc.GetWritingDirection(frame) == 2;
    const bool across = seam::ScansAcross(nMode, vertical);

    // The first seam lies one sheet from the page origin, as far as one sheet reaches on the
    // page at the print scale.
    const int dpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    const int scale = SeamPrintScale(doc);
    // The printer's unprintable lengths and the overlap are lengths on the sheet: at the print
    // scale they reach further on the page.
    UpdateOverlapTotal();
    auto layout = [&](long long nDoc) { return (long long)DocToViewUnits(int(nDoc), dpi) * 10000 / scale; };
    const long long sheet = DocToViewUnits(across ? doc.m_iPaperWidth : doc.m_iPaperLength, dpi);
    seam::PrinterEdges edges = m_seamEdges;
    if (IsCutFreeRecordInForce(doc.m_strPrintSetting))
        edges = seam::PrinterEdges{};   // borderless: the sheets print to their edges
    int overlap = 0;
    if (doc.m_iOverlapTotal > 0) {
        // 0.01 mm to document units, as the layout range takes it.
        const int total = across ? doc.m_iOverlapTotal % 100000 : doc.m_iOverlapTotal / 100000;
        overlap = (total * 60 + 127) / 254;
    }
    seam::Scan first = seam::FirstSeam(sheet * 10000 / scale, int(layout(across ? edges.nLeft : edges.nTop)),
                                       int(layout(across ? edges.nRight : edges.nBottom)), int(layout(overlap)));
    first.bReversed = nMode == 2 && vertical;
    first.nSlack = 10;   // one drawn unit at 100 %: the recording context draws at that size

    // The drawn positions are whole device units, so one pass may leave an item a unit over
    // the seam: a few passes with the frame tried at its new place settle the shift exactly.
    CHText* stored = dynamic_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[frame]));
    if (!stored)
        return;
    long long total = 0;
    for (int pass = 0; pass < 4; ++pass) {
        m_seamScan = first;
        m_nSeamMode = nMode;
        m_nSeamFrame = frame;
        stored->m_rcFrame = seam::MoveRect(rc, nMode, vertical, int(total));
        RecordingDC dc(dpi);
        OnDraw(&dc);
        m_nSeamMode = 0;
        m_nSeamFrame = -1;
        seam::Decide(m_seamScan);
        if (!m_seamScan.bDecided || m_seamScan.nShift == 0)
            break;
        // Later passes only settle the whole drawn units of the first decision; a larger shift
        // would mean another item now meets the unprinted band, which moving cannot mend.
        if (pass > 0 && std::abs(m_seamScan.nShift) > 2 * first.nSlack)
            break;
        total += m_seamScan.nShift;
        if (std::llabs(total) > 1000000000LL)
            break;
    }
    stored->m_rcFrame = rc;
    doc.m_iCurFrame = frame;
    doc.LoadFrameToBuffer(frame);
    if (total == 0)
        return;

    const RECT moved = seam::MoveRect(rc, nMode, vertical, int(total));
    int w = 0, l = 0;
    GetPageDocUnits(doc, &w, &l);
    if (!seam::FitsPage(moved, DocToViewUnits(w, dpi), DocToViewUnits(l, dpi))) {
        AfxMessageBox(J("指定の枠が用紙からはみ出すので、調整できません。"));
        return;
    }
    doc.SetFrameRect(0, moved.left, moved.top, moved.right, moved.bottom);
    RefreshPropertyPage();
    InvalidatePicture();
}

void CDravinelView::ComputeSeamShift(int nFrame, int nStart, int nEnd, int nFactor)
{
    if (m_nSeamMode == 0 || nFrame != m_nSeamFrame || nFactor <= 0)
        return;
    // Drawn units from the page origin back to layout units.
    seam::Report(m_seamScan, (long long)nStart * 10000 / nFactor, (long long)nEnd * 10000 / nFactor);
}
