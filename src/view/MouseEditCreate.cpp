// The release of a band the input pane asked for: a new frame (text, empty box, image), a copy
// of a template or of the format source, the next piece of the click placement, a block of
// split-line cells for the temporary layout range, or the area of a copy as image.
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSplitBlockPick = 100000000;
constexpr char kUsedText[] = "@$%;+&1";

CString SideGroupOf(int nSheetOptions)
{
    const int side = GetDigits(2, 2, nSheetOptions);
    CString group;
    group.Format("%d", side >= 1 && side <= 4 ? 2 * side : 0);
    return group;
}

// Column (or row) of a coordinate: 1..count; with bWithin a coordinate before the range is 0
// (the block then reaches the page edge).
int BlockIndex(int v, double dBlock, int nCount, bool bWithin)
{
    if (bWithin && v < 0)
        return 0;
    const int i = dBlock > 0 ? int(v / dBlock) + 1 : 1;
    return std::clamp(i, 1, nCount);
}

} // namespace

int SplitBlockCode(RECT band, int nWidth, int nLength, int nSplitLines, int nLeft, int nTop,
                   int nRight, int nBottom)
{
    const bool within = GetDigits(8, 8, nSplitLines) == 1;
    if (within) {
        band.left -= nLeft;
        band.right -= nLeft;
        band.top -= nTop;
        band.bottom -= nTop;
        nWidth -= nLeft + nRight;
        nLength -= nTop + nBottom;
    }
    const int cols = std::max(1, GetDigits(2, 4, nSplitLines));
    const int rows = std::max(1, GetDigits(5, 7, nSplitLines));
    const double bw = double(nWidth) / cols, bl = double(nLength) / rows;
    const int c1 = BlockIndex(band.left, bw, cols, within);
    const int r1 = BlockIndex(band.top, bl, rows, within);
    const int c2 = BlockIndex(band.right, bw, cols, within);
    const int r2 = BlockIndex(band.bottom, bl, rows, within);
    const int code = c1 + 100 * r1 + 10000 * c2 + 1000000 * r2;
    return code == 0 ? 99990000 : code;
}

void CMouseEditMachine::FinishCreationBand()
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    ShowFigure(kDrag, XorFigure());
    const int mode = host.GetInputMode();
    const int pick = mode == 1202 ? 100 : doc.m_iPickState;
    POINT s = v.m_ptDragStart, c = v.m_ptDragCur;
    if (mode != 1201 && ValidFormatSource() < 0 && pick != kSplitBlockPick
        && std::abs(c.x - s.x) < 20 && std::abs(c.y - s.y) < 20) {
        // A click makes a frame of the default size, towards where the pointer went.
        const int step = 100000 / (doc.m_iScale > 0 ? doc.m_iScale : 1000);
        c.x = s.x + (c.x < s.x ? -step : step);
        c.y = s.y + (c.y < s.y ? -step : step);
    }
    s = POINT{std::max(0, int(s.x)), std::max(0, int(s.y))};
    c = POINT{std::max(0, int(c.x)), std::max(0, int(c.y))};
    const RECT band{std::min(s.x, c.x), std::min(s.y, c.y), std::max(s.x, c.x), std::max(s.y, c.y)};

    if (pick == 0) {
        doc.m_bRangePick = 0;
        v.m_bDragging = 0;
        m_pSurface->RenderToClipboard(band);
        m_pSurface->LeavePick();
        return;
    }
    if (pick == kSplitBlockPick) {
        FinishSplitBlock(band);
        return;
    }
    FinishNewFrame(band, pick, mode);
}

void CMouseEditMachine::FinishSplitBlock(RECT band)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const int dpi10 = 10 * (v.m_iScreenDpi > 0 ? v.m_iScreenDpi : 96);
    const POINT tl = ClientToDoc(POINT{band.left, band.top});
    const POINT br = ClientToDoc(POINT{band.right, band.bottom});
    const RECT b = MulDivRect(tl.x, tl.y, br.x, br.y, 600, dpi10);
    int w = 0, l = 0;
    doc.GetPageExtent(&w, &l);
    const RECT ext = MulDivRect(0, 0, w, l, 600, dpi10);
    const int code = SplitBlockCode(b, ext.right, ext.bottom, v.m_iSplitLines, doc.m_iLayoutLeft,
                                    doc.m_iLayoutTop, doc.m_iLayoutRight, doc.m_iLayoutBottom);
    const int prev = CurFrame();
    if (prev >= 0)
        UpdateSelectionOutline(prev, -1, 0, 0, 0, 0);
    doc.m_iCurFrame = -1;
    doc.SetTempLayoutRange(false, true, false, false, code);
    doc.m_iPickState = 0;
    doc.m_bRangePick = 0;
    v.m_bDragging = 0;
    host.EndCreationMode(0);
    host.ApplyModeLayout();
    m_pSurface->RepaintPage();
    host.RefreshPropertyPage();
}

// The format source's frame index while it is armed and names an existing text frame; else -1.
int CMouseEditMachine::ValidFormatSource() const
{
    const int fs = m_pDoc->GetHost()->GetFormatSource();
    if (GetDigits(1, 1, fs) != 1)
        return -1;
    const int src = GetDigits(5, 9, fs);
    if (src < 0 || src >= m_pDoc->m_paFrames.GetSize() || m_pDoc->GetFrameKind(src) != 1)
        return -1;
    return src;
}

// The next piece of the click placement into *pText; FALSE when its index lies outside the
// pieces. *pLast: the piece is the last one (the index then stays).
BOOL CMouseEditMachine::TakePlacementPiece(int nMode, CString* pText, BOOL* pLast)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const int index = GetDigits(3, 5, v.m_iSplitCode);
    const int n = doc.m_saPlacePieces.GetSize();
    if (index < 0 || index >= n)
        return FALSE;
    *pText = doc.m_saPlacePieces[index];
    *pLast = index == n - 1;
    if (!*pLast && !(nMode == 1201 && m_pSurface->IsKeyDown(VK_MENU))) {
        const int next = index + 1;
        v.m_iSplitCode = SetDigits(v.m_iSplitCode, next, 5, 3);
        const int perPage = host.GetPanelRows() - 1;
        if (perPage > 0 && next % perPage == 0)
            host.AdvancePanelPage();
    }
    return TRUE;
}

void CMouseEditMachine::FinishNewFrame(RECT band, int nPick, int nMode)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const BOOL placing = nMode >= 1200 && nMode <= 1299;
    const int prev = CurFrame();
    if (prev >= 0)
        UpdateSelectionOutline(prev, -1, 0, 0, 0, 0);
    doc.m_iCurFrame = -1;
    doc.m_bRangePick = 0;
    v.m_bDragging = 0;

    if (nMode == 1201 && m_pSurface->IsKeyDown(VK_MENU)) {
        // Alt chooses the template of the following pieces; no piece is used.
        const int t = FindTextFrameAt(v.m_ptDragStart.x, v.m_ptDragStart.y);
        v.m_iModeFrame = t;
        if (t >= 0) {
            doc.m_iCurFrame = t;
            doc.LoadFrameToBuffer(t);
        }
        doc.m_bRangePick = 1;
        m_pSurface->RepaintPage();
        host.RefreshPropertyPage();
        return;
    }
    if (nPick >= 200 && nPick <= 299 && (doc.m_iNewFrame1 <= 0 || doc.m_iNewFrame2 <= 0)) {
        // An image whose size could not be read has no proportions to follow.
        AfxMessageBox(J("不正なファイルです"));
        m_pSurface->LeavePick();
        m_pSurface->RepaintPage();
        host.RefreshPropertyPage();
        return;
    }

    const POINT tl = ClientToDoc(POINT{band.left, band.top});
    const POINT br = ClientToDoc(POINT{band.right, band.bottom});
    RECT rc{tl.x, tl.y, br.x, br.y};
    if (nPick >= 200 && nPick <= 299)
        rc.bottom = rc.top + MulDivRound(rc.right - rc.left, doc.m_iNewFrame2, doc.m_iNewFrame1);
    const int bw = rc.right - rc.left, bh = rc.bottom - rc.top;

    CString text;
    BOOL last = FALSE;
    if (placing) {
        if (!TakePlacementPiece(nMode, &text, &last)) {
            host.ClosePlacementMode();
            m_pSurface->RepaintPage();
            host.RefreshPropertyPage();
            return;
        }
    } else if (nPick == 100 || nPick == 101) {
        // Without the mark that tells the text-entry dialog how the text was used.
        text = doc.m_strLastText;
        if (text.Left(6) == "@$%;+&")
            text = text.Mid(7);
    } else if (nPick == 110 || nPick == 111) {
        text = J("　");
    }

    BOOL created = FALSE;
    const int count = doc.m_paFrames.GetSize();
    const int source = ValidFormatSource();
    if (nMode == 1202) {
        int hit = v.m_iHitFrame;
        if (hit < 0 || hit >= count || doc.GetFrameKind(hit) != 1)
            hit = FindTextFrameAt(v.m_ptDragStart.x, v.m_ptDragStart.y);
        if (hit >= 0) {
            doc.m_iCurFrame = hit;
            doc.LoadFrameToBuffer(hit);
            const CString old = doc.m_strText;
            doc.m_strText = text;
            doc.PushPropertyUndo(1, old);
            created = TRUE;
        }
    } else if ((nMode == 1201 && v.m_iModeFrame >= 0 && v.m_iModeFrame < count
                && doc.GetFrameKind(v.m_iModeFrame) == 1)
               || (!placing && source >= 0)) {
        // A copy of the template, or of the format source, takes the band and the text.
        const int from = nMode == 1201 ? v.m_iModeFrame : source;
        const BOOL sized = bw > 49 || bh > 49;
        doc.m_rcFrame = rc;
        doc.m_strText = text;
        doc.DuplicateFrame(from, sized ? bw : 0, sized ? bh : 0, FALSE, FALSE, rc.left, rc.top);
        if (doc.m_paFrames.GetSize() > count) {
            const int index = doc.m_iCurFrame;
            doc.m_strText = text;
            doc.StoreBufferToFrame(index);
            created = TRUE;
        }
        if (!placing) {
            host.DisarmFormatSource();
            host.SetInputMode(0);
            host.ApplyModeLayout();
            v.m_iSplitCode = 0;
            if (doc.m_strLastText.Left(7) != kUsedText)
                doc.m_strLastText = kUsedText + doc.m_strLastText;
        }
    } else {
        if (nMode == 1201 && (bw < 50 || bh < 50)) {
            // A click: a 300 x 300 frame with the chosen point of the guide panel on it.
            const int anchor = GetDigits(1, 1, v.m_iSplitCode);
            const int dx = anchor == 1 || anchor == 5 ? 0 : -150;
            const int dy = anchor == 1 || anchor == 6 ? 0 : -150;
            rc = RECT{tl.x + dx, tl.y + dy, tl.x + dx + 300, tl.y + dy + 300};
        }
        doc.m_rcFrame = rc;
        doc.m_strText = text;
        v.m_iHitFrame = count;
        const int r = doc.CreateFrame(nPick);
        if (r == 0 && doc.m_paFrames.GetSize() > count) {
            const int index = doc.m_paFrames.GetUpperBound();
            doc.m_iCurFrame = index;
            doc.LoadFrameToBuffer(index);
            doc.PushFrameListUndo(2, SideGroupOf(v.m_iSheetOptions), -1);
            doc.MoveNewFrameToSide();
            created = doc.m_iCurFrame >= 0;
        } else if (r != -1) {
            AfxMessageBox(J("枠の追加は行われませんでした"));
            doc.m_iCurFrame = -1;
        }
    }
    if (created && nMode != 1202) {
        doc.FillFrameListBox();
        host.SelectFrameListRow(doc.m_paFrames.GetSize() - 1 - doc.m_iCurFrame);
    }
    if (placing)
        EndPlacementAfterFrame(last, created);
    else if (source < 0)
        m_pSurface->LeavePick();
    else
        host.EndCreationMode(nMode);
    m_pSurface->RepaintPage();
    host.RefreshPropertyPage();
    host.LayoutPaneControls();
}

void CMouseEditMachine::EndPlacementAfterFrame(BOOL bLast, BOOL bCreated)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    BOOL end = FALSE;
    if (bLast) {
        end = TRUE;
        if (GetDigits(2, 2, v.m_iSplitCode) == 1)
            end = AfxMessageBox(J("dorazモードを終了しますか"), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (doc.m_paFrames.GetSize() >= doc.m_nFrameLimit) {
        AfxMessageBox(J("枠の数が制限に達したので\r\ndorazモードを終了します。"));
        host.ClosePlacementMode();
        return;
    }
    if (end) {
        host.ClosePlacementMode();
        return;
    }
    // The placement goes on: the pane waits for the next click.
    doc.m_bRangePick = 1;
    if (bCreated && host.GetInputMode() == 1201 && doc.m_iCurFrame >= 0)
        v.m_iModeFrame = doc.m_iCurFrame;
    host.DrawListPanel();
}
