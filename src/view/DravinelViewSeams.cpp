// Paper-seam text: a text frame on joined sheets shifted so that the seam between two sheets
// cuts no character (by character) or no line (by line). The page is drawn once into a
// recording context; the text renderer reports the frame's items to ComputeSeamShift.
#include "view/DravinelView.h"
#include "view/SeamShift.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "paper/PageGeometry.h"
#include "paper/PaperTables.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/RecordingDC.h"

#include <algorithm>
#include <cstdlib>

namespace seam {

bool Report(Scan& scan, long long nStart, long long nEnd)
{
    if (scan.bDecided)
        return true;
    long long start = nStart, end = nEnd, at = scan.nSeam;
    if (scan.bReversed) {
        // Mirrored so that the items run forward; the shift is mirrored back below.
        start = -nEnd;
        end = -nStart;
        at = -scan.nSeam;
    }
    if (end <= at + scan.nSlack)
        return false;
    long long shift = 0;
    if (start >= at - scan.nSlack)
        shift = 0;                                 // the seam falls in the gap before the item
    else if ((end - at) * 2 > end - start)
        shift = start - (at + scan.nEdge);         // forward: starts past the next sheet's edge
    else
        shift = end - (at - scan.nEdge);           // back: ends before this sheet's edge
    if (scan.bReversed)
        shift = -shift;
    scan.nShift = int(std::clamp<long long>(shift, -1000000000LL, 1000000000LL));
    scan.bDecided = true;
    return true;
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
    const long long sheet = DocToViewUnits(across ? doc.m_iPaperWidth : doc.m_iPaperLength, dpi);
    seam::Scan first;
    first.nSeam = sheet * 10000 / scale;
    first.nEdge = int((long long)DocToViewUnits(m_nSeamEdge, dpi) * 10000 / scale);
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
        if (!m_seamScan.bDecided || m_seamScan.nShift == 0)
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
