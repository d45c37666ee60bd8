// The press / move / release state machine of the page: selecting, moving and copying frames,
// the rotation drag, bands for new frames and for the multi-selection, and the end of a drag cut
// short. Every change reaches the document at the release, through its setters, as one undo step.
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"

#include <algorithm>
#include <cmath>

namespace {

// Carries a drag from press to release, using the hit frame and handle that the pointer test left
// in the view state. A press chooses the kind of drag and records it in m_bDragging, m_iPickDrag
// and the digits of m_iMouseState, with m_ptDragStart as the fixed point. Moves advance
// m_ptDragCur and the figures drawn over the page. The release repeats the last move step at its
// own position, then passes the travelled distance or angle to a finishing method that changes the
// document. CancelDrag clears the same state without that last step, and scrolling calls it before
// parking the current frame.
RECT Normalized(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void RectCorners(const RECT& rc, POINT pts[4])
{
    // Clockwise from the top left, the corner order that BodyFigure and the quad drawing work
    // with.
    pts[0] = {rc.left, rc.top};
    pts[1] = {rc.right, rc.top};
    pts[2] = {rc.right, rc.bottom};
    pts[3] = {rc.left, rc.bottom};
}

} // namespace

BOOL CMouseEditMachine::IsDragActive() const
{
    // An m_iPickDrag of 2 does not count as a drag; the release merely resets it.
    return m_pView->m_bDragging || m_pView->m_iPickDrag == 1;
}

BOOL CMouseEditMachine::BandRuns() const
{
    // Range picking alone is not yet a band: it becomes one when a press inside the page sets
    // m_bDragging.
    return (m_pDoc->m_bRangePick && m_pView->m_bDragging) || m_pView->m_iPickDrag == 1;
}

void CMouseEditMachine::PutPointer(int x, int y)
{
    // The position is remembered only when the pointer was really moved, so OnMouseMove can
    // recognise the move message that belongs to it.
    if (m_pSurface->WarpPointer(x, y))
        m_ptWarp = POINT{x, y};
}

void CMouseEditMachine::ReleaseCapture()
{
    m_pSurface->CaptureMouse(FALSE);
}

// ---- Press ----

void CMouseEditMachine::OnLButtonDown(int x, int y)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    // Makes the next pointer test rebuild its remembered outlines.
    ++v.m_nDrawCount;
    m_bSymmetricResize = 0;
    m_bRightAtPress = m_pSurface->IsKeyDown(VK_RBUTTON) ? 1 : 0;
    // A frame parked by OnScrollBy blocks presses here, before any selection or drag state is
    // touched.
    if (v.m_iParkedFrame >= 0 || (m_bRightAtPress && m_bLeftDuringMenu))
        return;
    if (m_bRightAtPress && GetDigits(1, 5, v.m_iMouseState) == 0) {
        if (host.IsCommandBlocked(0))
            return;
        const int f = MouseFrame(6, 9);
        // Digits 6 to 9 may name a turned arrow whose bounds hold the pointer though its polygon
        // was missed. It is made the hit frame, so that SelectFrameAtPoint selects it.
        if (f >= 0 && f < doc.m_paFrames.GetSize() && doc.GetFrameKind(f) == 3) {
            v.m_iHitFrame = f;
            ClientCorners(f, v.m_aCorners, &v.m_iCornerAngle, nullptr, nullptr);
        }
        SelectFrameAtPoint(TRUE, FALSE, x, y);
        GrabHandleAt(x, y);
        return;
    }
    // The press that ends a pending move is used up by it and selects nothing.
    if (host.IsPendingMove()) {
        host.FinishPendingMove(TRUE);
        return;
    }
    if (m_bSkipNextDown) {
        m_bSkipNextDown = 0;
        return;
    }
    m_bSkipNextMove = 0;

    // Over the selection rectangle OnSetCursor leaves handle 0 and no hit frame. That pair keeps
    // the multi-selection, so the press can drag it as a whole.
    if (!v.m_saSelection.IsEmpty() && (v.m_iHandle != 0 || v.m_iHitFrame >= 0))
        DropMultiSelection();
    const int cur = CurFrame();
    v.m_iPrevFrame = cur;

    BOOL rotationDrag = FALSE;
    if (GetDigits(1, 5, v.m_iMouseState) != 0) {
        if (m_bRightAtPress)
            return;
        // The rotation handle is showing. A press near enough to the pivot of the current frame
        // starts a rotation drag; otherwise the handle is hidden and the press goes on as an
        // ordinary one.
        const int f = MouseFrame(1, 4);
        POINT corners[4];
        CalcFrameHandles(&m_ptPivot, f, corners);
        const int from = doc.GetBufferAngleNegated();
        int dist = 0;
        const int angle = AngleFromPivot(m_ptPivot.x, m_ptPivot.y, x, y, &dist);
        // The distance is truncated after adding 1, so this accepts presses less than 64 pixels
        // from the pivot.
        if (dist < 65 && f == cur) {
            m_pSurface->CaptureMouse(TRUE);
            v.m_bDragging = 1;
            v.m_ptDragStart = v.m_ptDragCur = POINT{x, y};
            DrawRotationHandle(angle, from, TRUE, m_ptPivot.x, m_ptPivot.y);
            rotationDrag = TRUE;
        } else {
            ShowRotationHandle(FALSE);
        }
    }
    if (rotationDrag)
        return;

    if (doc.m_bRangePick) {
        // The caption of button 1010 tells two uses of range picking apart: while it reads キャンセル
        // (cancel), the press puts a copy of the current frame at the pointer; otherwise it starts
        // a band. Changing that caption changes what this branch does.
        if (host.GetButtonCaption(1010) == J("キャンセル")) {
            if (cur >= 0) {
                const POINT p = ClientToDoc(POINT{x, y});
                doc.DuplicateFrame(cur, 0, 0, FALSE, TRUE, p.x, p.y);
            }
            m_pSurface->EndCopyTarget();
            m_pSurface->RepaintPage();
            host.RefreshPropertyPage();
            return;
        }
        // The page in client pixels, at the current scroll position.
        int w = 0, l = 0;
        doc.GetPageExtent(&w, &l);
        // A width of 2100 units at scale 500 is 420 pixels; with a scroll origin of 20 the right
        // edge is at 400.
        const int pw = MulDivRound(w, 100, doc.m_iScale) - v.m_ptScrollOrg.x;
        const int pl = MulDivRound(l, 100, doc.m_iScale) - v.m_ptScrollOrg.y;
        if (x < -v.m_ptScrollOrg.x || x > pw || y < -v.m_ptScrollOrg.y || y > pl) {
            AfxMessageBox(J("用紙の枠内で指定して下さい。"));
            // Range picking stays on after the message, so the user can simply press again inside
            // the page.
            return;
        }
        v.m_ptDragStart = v.m_ptDragCur = POINT{x, y};
        v.m_bDragging = 1;
        m_pSurface->CaptureMouse(TRUE);
        return;
    }

    const BOOL fontList = host.IsFontListShown();
    const int hitKind = v.m_iHitFrame >= 0 && v.m_iHitFrame < doc.m_paFrames.GetSize()
                            ? doc.GetFrameKind(v.m_iHitFrame) : 0;
    CString face;
    // The face is read before the selection changes and applied after it, because
    // ApplyTakenFontFace works on the current frame and the hit frame becomes current only in
    // SelectFrameAtPoint.
    const BOOL takeFace = fontList && hitKind == 1 && TakeShownFontFace(&face);
    if (fontList && hitKind != 1) {
        m_pSurface->CloseFontList();
    } else if (!fontList && (v.m_iPendingOp > 0 || host.GetInputMode() == 6)) {
        // Must be set before SelectFrameAtPoint, which clears m_bDragging and starts no body drag
        // while this is 1.
        v.m_iPickDrag = 1;
        v.m_ptDragStart = v.m_ptDragCur = POINT{x, y};
        m_pSurface->CaptureMouse(TRUE);
    }
    SelectFrameAtPoint(TRUE, FALSE, x, y);
    if (takeFace)
        ApplyTakenFontFace(face);
}

void CMouseEditMachine::SelectFrameAtPoint(BOOL bStartDrag, BOOL bForce, int x, int y)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const int mode = host.GetInputMode();
    if (mode == 11 && doc.CountMergeFrames(9) > 0)
        return;
    const int prev = CurFrame();
    v.m_iPrevFrame = prev;
    v.m_bDragging = 0;
    // A stale or negative hit becomes -1, which means that no frame will be current.
    const int hit = v.m_iHitFrame >= 0 && v.m_iHitFrame < doc.m_paFrames.GetSize() ? v.m_iHitFrame : -1;
    if (hit != prev) {
        if (mode == 6) {
            doc.m_iCurFrame = -1;
        } else {
            doc.m_bColorChanged = 1;
            // The document edits the current frame through a buffer. The old frame's buffer is
            // stored before the index changes and the new frame is loaded after it; in another
            // order edits would be lost or land in the wrong frame.
            if (prev >= 0)
                doc.StoreBufferToFrame(prev);
            doc.m_iCurFrame = hit;
            if (hit >= 0)
                doc.LoadFrameToBuffer(hit);
        }
    } else if (mode == 6) {
        doc.m_iCurFrame = -1;
    }

    BOOL started = FALSE;
    if (!doc.m_bRangePick && v.m_iPickDrag != 1) {
        const BOOL band = !v.m_rcSelection.IsRectEmpty();
        const int cur = CurFrame();
        // With a selection rectangle and no bForce, the drag starts whatever bStartDrag says.
        // Otherwise it needs a current frame, a mode other than 11, a closed font list and an
        // unlocked frame.
        if (!band || bForce) {
            // Ctrl lets a locked frame be dragged; with Ctrl still down at the release, FinishMove
            // makes a copy and leaves the original in place.
            const BOOL unlocked = cur < 0 || !doc.IsFrameLocked(cur) || m_pSurface->IsKeyDown(VK_CONTROL);
            if (bStartDrag && (cur >= 0 || band) && mode != 11 && !host.IsFontListShown() && unlocked) {
                started = TRUE;
                m_bSymmetricResize = m_pSurface->IsKeyDown(VK_MENU) ? 1 : 0;
            }
        } else {
            started = TRUE;
        }
        if (started) {
            v.m_ptDragStart = v.m_ptDragCur = POINT{x, y};
            v.m_bDragging = 1;
            m_pSurface->CaptureMouse(TRUE);
            m_iPressScrollX = v.m_ptScrollOrg.x;
            m_iPressScrollY = v.m_ptScrollOrg.y;
            if (cur >= 0) {
                // The corners are measured afresh because m_aCorners may still belong to the frame
                // that was current before. The drag figure is these press-time corners plus the
                // distance travelled.
                ClientCorners(cur, m_aDragCorners, &m_iDragAngle, &m_iDragKind, &m_bDragTurned);
                for (int k = 0; k < 4; ++k)
                    v.m_aCorners[k] = m_aDragCorners[k];
            }
        }
    }
    UpdateSelectionOutline(prev, CurFrame(), 0, 0, 0, 0);
    if (!started)
        host.SetPendingMove(FALSE);
}

// ---- Move ----

RECT CMouseEditMachine::LimitRect(BOOL bBand) const
{
    CDravinelDoc& doc = *m_pDoc;
    const CDravinelViewState& v = *m_pView;
    // The result is in client pixels. MulDivRound by 100 over the scale is the same conversion as
    // in DocToClient.
    const int scale = doc.m_iScale > 0 ? doc.m_iScale : 1000;
    auto toClient = [&](int l, int t, int r, int b) {
        return RECT{MulDivRound(l, 100, scale) - v.m_ptScrollOrg.x, MulDivRound(t, 100, scale) - v.m_ptScrollOrg.y,
                    MulDivRound(r, 100, scale) - v.m_ptScrollOrg.x, MulDivRound(b, 100, scale) - v.m_ptScrollOrg.y};
    };
    int l = 0, t = 0, r = 0, b = 0;
    if (GetDigits(2, 2, v.m_iOptions1) != 1) {
        // GetLayoutRect fills right and bottom first, then left and top.
        doc.GetLayoutRect(&r, &b, &l, &t);
        return toClient(l, t, r, b);
    }
    RECT arrow{};
    if (ArrowLimitRect(&arrow))
        return toClient(arrow.left, arrow.top, arrow.right, arrow.bottom);
    if (bBand) {
        doc.GetPageExtent(&r, &b);
        return toClient(0, 0, r, b);
    }
    // Frames may leave the range: the page, grown so that a strip of the frame stays on it.
    const BYTE saved = doc.m_bNoLayoutRange;
    // The flag is raised only for this one query and must be put back before leaving, since the
    // document keeps it.
    doc.m_bNoLayoutRange = 1;
    doc.GetLayoutRect(&r, &b, &l, &t);
    doc.m_bNoLayoutRange = saved;
    RECT extent = v.m_rcSelection;
    const int cur = CurFrame();
    if (extent.IsRectEmpty() && cur >= 0)
        doc.GetFrameBounds(&extent, FALSE, cur, nullptr, nullptr, nullptr, nullptr, 0, 0);
    // A selection 600 units wide lets the limit grow by 450 on each side, so 150 units always
    // remain on the page. Anything up to 150 wide gets no growth and has to stay inside
    // completely.
    const int gx = std::max(0, int(extent.right - extent.left) - 150);
    const int gy = std::max(0, int(extent.bottom - extent.top) - 150);
    return toClient(l - gx, t - gy, r + gx, b + gy);
}

void CMouseEditMachine::OnMouseMove(int x, int y)
{
    CDravinelViewState& v = *m_pView;
    if (m_bSkipNextMove) {
        // The flag is used up by the first move, but that move is dropped only if it is at the
        // position the pointer was put to; a real movement is still handled.
        m_bSkipNextMove = 0;
        if (x == m_ptWarp.x && y == m_ptWarp.y)
            return;
    }
    if (m_pSurface->IsKeyDown(VK_TAB))
        return;
    // Bands come before the rotation and body cases because a range-pick band also sets
    // m_bDragging.
    if (BandRuns()) {
        if (m_pSurface->HasCapture())
            MoveBand(x, y);
        return;
    }
    if (GetDigits(5, 5, v.m_iMouseState) == 1 && v.m_bDragging) {
        // The former angle is worked out again from m_ptDragCur, so that point may be advanced
        // only after both angles are known.
        const int from = AngleFromPivot(m_ptPivot.x, m_ptPivot.y, v.m_ptDragCur.x, v.m_ptDragCur.y, nullptr);
        const int to = AngleFromPivot(m_ptPivot.x, m_ptPivot.y, x, y, nullptr);
        if (from != to)
            DrawRotationHandle(to, from, TRUE, m_ptPivot.x, m_ptPivot.y);
        v.m_ptDragCur = POINT{x, y};
        return;
    }
    if (v.m_bDragging && m_pDoc->GetHost()->GetInputMode() != 1202) {
        if (!m_pSurface->HasCapture())
            return;
        // Handle 0 moves the whole body, 1 to 8 resize; with -1 nothing happens.
        if (v.m_iHandle == 0)
            MoveBody(x, y);
        else if (v.m_iHandle >= 1 && v.m_iHandle <= 8)
            MoveHandle(x, y);
        return;
    }
    // With no drag running this stored position is what OnSetCursor tests.
    v.m_ptDragCur = POINT{x, y};
}

void CMouseEditMachine::MoveBand(int x, int y)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    const RECT lim = LimitRect(TRUE);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow, when the limit rectangle is inverted.
    POINT p{std::clamp(x, int(lim.left), std::max(int(lim.left), int(lim.right))),
            std::clamp(y, int(lim.top), std::max(int(lim.top), int(lim.bottom)))};
    const POINT s = v.m_ptDragStart;
    if (doc.m_bRangePick && doc.m_iPickState >= 200 && doc.m_iPickState <= 299 && doc.m_iNewFrame1 > 0
        && doc.m_iNewFrame2 > 0) {
        // The image keeps its proportions; the rectangle grows to take in the pointer.
        const int w0 = doc.m_iNewFrame1, h0 = doc.m_iNewFrame2;
        int dx = p.x - s.x, dy = p.y - s.y;
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        // Cross-multiplied in 64 bits to compare proportions without division or overflow. For an
        // image of 400 by 300 and a travel of (80, 30), 24000 is at least 12000, so the width
        // leads and dy becomes 60.
        if (1LL * std::abs(dx) * h0 >= 1LL * std::abs(dy) * w0) {
            dy = sy * MulDivRound(std::abs(dx), h0, w0);
            const int yy = std::clamp(s.y + dy, int(lim.top), int(lim.bottom));
            // When the limit cuts the derived side, the leading side is worked out again from it.
            // If only 45 of those 60 pixels fit, dx shrinks to 60 and the proportions hold.
            if (yy != s.y + dy) {
                dy = yy - s.y;
                dx = sx * MulDivRound(std::abs(dy), w0, h0);
            }
        } else {
            dx = sx * MulDivRound(std::abs(dy), w0, h0);
            const int xx = std::clamp(s.x + dx, int(lim.left), int(lim.right));
            if (xx != s.x + dx) {
                dx = xx - s.x;
                dy = sy * MulDivRound(std::abs(dx), h0, w0);
            }
        }
        p = POINT{s.x + dx, s.y + dy};
    } else if (p.x != x || p.y != y) {
        // Done only for a free band; with fixed proportions the corner normally lies away from the
        // pointer, and moving the pointer there would disturb the drag.
        PutPointer(p.x, p.y);
    }
    v.m_ptDragCur = p;
    POINT pts[4];
    // Ordering the two points first lets the band be drawn in any direction from the press.
    RectCorners(Normalized(s, p), pts);
    DrawXorQuad(TRUE, pts);
}

XorFigure CMouseEditMachine::BodyFigure(POINT d) const
{
    POINT pts[4];
    // Each outline is the position at the press, since the document does not change during the
    // drag; d is therefore the whole distance from the start, not the last step.
    if (!m_pView->m_rcSelection.IsRectEmpty() && CurFrame() < 0) {
        RectCorners(DocRectToClient(m_pView->m_rcSelection), pts);
    } else if (m_iDragKind == 3 && m_bDragTurned) {
        POINT poly[7];
        m_pDoc->GetArrowPolygon(poly, 0, CurFrame());
        for (POINT& p : poly)
            p = DocToClient(p);
        // A turned arrow is shown by the upright rectangle around its polygon.
        RectCorners(BoundingRectOfPoints(poly, 7), pts);
    } else {
        for (int k = 0; k < 4; ++k)
            pts[k] = m_aDragCorners[k];
    }
    for (POINT& p : pts) {
        p.x += d.x;
        p.y += d.y;
    }
    return QuadFigure(TRUE, pts);
}

void CMouseEditMachine::MoveBody(int x, int y)
{
    CDravinelViewState& v = *m_pView;
    const POINT s = v.m_ptDragStart, prev = v.m_ptDragCur;
    POINT p{x, y};
    if (m_pSurface->IsKeyDown(VK_SHIFT)) {
        // Shift keeps the axis with the larger travel; on a tie the movement stays horizontal.
        if (std::abs(p.x - s.x) >= std::abs(p.y - s.y))
            p.y = s.y;
        else
            p.x = s.x;
    }
    // A step that takes the outline further beyond the limit is refused per axis.
    const RECT lim = LimitRect(FALSE);
    const XorFigure before = BodyFigure(POINT{prev.x - s.x, prev.y - s.y});
    const XorFigure after = BodyFigure(POINT{p.x - s.x, p.y - s.y});
    const RECT pb = BoundingRectOfPoints(before[0].pts.data(), 4);
    const RECT nb = BoundingRectOfPoints(after[0].pts.data(), 4);
    // With the limit at 0 and the outline already at -20, a step to -15 is accepted and one to -25
    // refused. A frame that starts outside can thus always be brought back.
    if ((nb.left < lim.left && nb.left < pb.left) || (nb.right > lim.right && nb.right > pb.right))
        p.x = prev.x;
    if ((nb.top < lim.top && nb.top < pb.top) || (nb.bottom > lim.bottom && nb.bottom > pb.bottom))
        p.y = prev.y;
    if (p.x != x || p.y != y)
        PutPointer(p.x, p.y);
    v.m_ptDragCur = p;
    // Back at the starting point there is no travel to show, so the figure is removed.
    if (p.x == s.x && p.y == s.y) {
        ShowFigure(kDrag, XorFigure());
        return;
    }
    // Built again because a refused axis may have changed p since the test figure was made.
    const XorFigure fig = BodyFigure(POINT{p.x - s.x, p.y - s.y});
    for (int k = 0; k < 4; ++k)
        m_aLastQuad[k] = fig[0].pts[k];
    ShowFigure(kDrag, fig);
}

// ---- Release ----

void CMouseEditMachine::OnLButtonUp(int x, int y)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const BOOL rightDown = m_pSurface->IsKeyDown(VK_RBUTTON);
    // With the right button still held, the handle grab outlives this release, and the drag flag
    // and capture are not cleared at the end.
    if (!rightDown)
        m_bHandleGrab = 0;
    m_bLeftDuringMenu = 0;

    const int mode = host.GetInputMode();
    if (v.m_iParkedFrame >= 0 || (mode == 1202 && v.m_iHitFrame == -1)) {
        // nothing but the end of the drag state
    } else if (v.m_iPickDrag == 2) {
        v.m_iPickDrag = 0;
    } else if (v.m_bDragging && GetDigits(5, 5, v.m_iMouseState) == 1) {
        // Tested before the band and body cases, because a rotation drag also sets m_bDragging.
        FinishRotation(x, y);
    } else if (v.m_iPickDrag == 1) {
        MoveBand(x, y);
        FinishPickRange();
    } else {
        ++v.m_nDrawCount;
        host.SetPendingMove(FALSE);
        // MoveBand and MoveBody are called directly below and do not test for capture as
        // OnMouseMove does, so it can be given up first.
        ReleaseCapture();
        if (doc.m_bRangePick && v.m_bDragging) {
            MoveBand(x, y);
            FinishCreationBand();
        } else if (v.m_bDragging && v.m_iHandle >= 0) {
            // One more step at the release position, so that Shift and the limits also apply to
            // the final point.
            if (v.m_iHandle == 0)
                MoveBody(x, y);
            else
                MoveHandle(x, y);
            ShowFigure(kDrag, XorFigure());
            // A plain click has no travel and leaves the document unchanged.
            const BOOL moved = v.m_ptDragCur.x != v.m_ptDragStart.x || v.m_ptDragCur.y != v.m_ptDragStart.y;
            if (moved && v.m_iHandle == 0)
                FinishMove();
            else if (moved)
                FinishResize();
            // The frames are drawn once more, now at their new place.
            if (moved)
                m_pSurface->RepaintPage();
            DrawResizeMarker(FALSE, 0, 0, 0);
            v.m_bDragging = 0;
            v.m_iHandle = -1;
            m_bMarkerShown = 0;
        }
    }
    if (!rightDown) {
        v.m_bDragging = 0;
        ReleaseCapture();
    }
}

void CMouseEditMachine::FinishMove()
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    const POINT d{v.m_ptDragCur.x - v.m_ptDragStart.x, v.m_ptDragCur.y - v.m_ptDragStart.y};
    // At scale 500 a travel of 30 pixels becomes 150 units.
    const int Dx = ClientToDocLength(d.x), Dy = ClientToDocLength(d.y);
    const BOOL multi = !v.m_saSelection.IsEmpty() && !v.m_rcSelection.IsRectEmpty();
    const int cur = CurFrame();
    // Ctrl is read at the release, not at the press, so the user can still choose between moving
    // and copying during the drag.
    if (!m_pSurface->IsKeyDown(VK_CONTROL)) {
        if (multi) {
            OffsetSelection(0, Dx, Dy);
            m_pSurface->RepaintPage();
        } else if (cur >= 0) {
            const RECT rc = doc.m_rcFrame;
            // Taken before SetFrameRect, so that the undo text holds the anchor from before the
            // move.
            const POINT oldAnchor = doc.m_ptAnchor;
            doc.SetFrameRect(0, rc.left + Dx, rc.top + Dy, rc.right + Dx, rc.bottom + Dy);
            // An arrow at a slanted angle also needs its anchor shifted along with its rectangle.
            // The old anchor goes into the undo text in the form 1200@800.
            if (doc.m_iCurKind == 3 && doc.m_iAngle % 900 != 0) {
                doc.m_ptAnchor = POINT{oldAnchor.x + Dx, oldAnchor.y + Dy};
                CString old;
                old.Format("%d@%d", int(oldAnchor.x), int(oldAnchor.y));
                doc.AppendPropertyUndo(3001, old, "\t");
            }
        }
        return;
    }
    if (multi) {
        const RECT band = DocRectToClient(v.m_rcSelection);
        // A result other than 0 means that no copy was written, and nothing is pasted. PasteFrames
        // is given client pixels, while DuplicateFrame below is given document units.
        if (!v.WriteCopyFile(-1, FALSE))
            v.PasteFrames(band.left + d.x, band.top + d.y);
    } else if (cur >= 0) {
        // An arrow is placed by its anchor, other frames by their top left corner.
        const POINT at = doc.m_iCurKind == 3 ? doc.m_ptAnchor : POINT{doc.m_rcFrame.left, doc.m_rcFrame.top};
        doc.DuplicateFrame(cur, 0, 0, FALSE, TRUE, at.x + Dx, at.y + Dy);
    }
    m_pSurface->RepaintPage();
    doc.GetHost()->RefreshPropertyPage();
}

void CMouseEditMachine::FinishRotation(int x, int y)
{
    CDravinelViewState& v = *m_pView;
    CDravinelDoc& doc = *m_pDoc;
    const int a = AngleFromPivot(m_ptPivot.x, m_ptPivot.y, x, y, nullptr);
    ShowFigure(kRotOutline, XorFigure());
    ReleaseCapture();
    v.m_bDragging = 0;
    // Comes after the outline, capture and drag flag are cleared, so the drag ends even without a
    // current frame.
    if (CurFrame() < 0)
        return;
    // The angle is recorded only when it changed; each setter records and commits itself.
    // The commit's repaint of the frame clears the handle state; the handle stays shown after
    // a turn, so it is shown again at the new angle.
    const int shownState = GetDigits(1, 5, v.m_iMouseState);
    if (a != doc.GetBufferAngleNegated()) {
        if (doc.m_iCurKind == 1) {
            doc.SetFontField(3, FALSE, -a);
        } else if (doc.m_iCurKind == 2) {
            doc.SetFrameAngle(4001, -a);
        } else if (doc.m_iCurKind == 3) {
            CString s;
            // Brings the negated angle into 0 to 3599: 900 gives 2700, -900 gives 900, and 0 stays
            // 0. The second modulo is needed because the first can be negative.
            s.Format("%d", ((3600 - a) % 3600 + 3600) % 3600);
            doc.SetArrowParameter(13, s, FALSE);
        }
    }
    // The state was saved before the setters ran. If they cleared it, the old knob and pointer
    // figures are dropped and the handle is shown anew; if it survived, the handle is redrawn at
    // the angle the document now holds.
    if (GetDigits(5, 5, shownState) == 1 && GetDigits(1, 5, v.m_iMouseState) == 0) {
        ShowFigure(kKnob, XorFigure());
        ShowFigure(kPointer, XorFigure());
        ShowRotationHandle(TRUE);
    } else if (GetDigits(5, 5, v.m_iMouseState) == 1) {
        DrawRotationHandle(doc.GetBufferAngleNegated(), m_iRotationShownAngle, FALSE, m_ptPivot.x, m_ptPivot.y);
    }
    m_pSurface->RepaintPage();
}

// ---- Cut short ----

BOOL CMouseEditMachine::CancelDrag()
{
    CDravinelViewState& v = *m_pView;
    if (!IsDragActive())
        return FALSE;
    const BOOL rotation = GetDigits(5, 5, v.m_iMouseState) == 1;
    ShowFigure(kDrag, XorFigure());
    ShowFigure(kRotOutline, XorFigure());
    DrawResizeMarker(FALSE, 0, 0, 0);
    // The document was not changed during the drag, so its angle is where the handle has to return
    // to.
    if (rotation && CurFrame() >= 0)
        DrawRotationHandle(m_pDoc->GetBufferAngleNegated(), m_iRotationShownAngle, FALSE, m_ptPivot.x, m_ptPivot.y);
    v.m_bDragging = 0;
    if (v.m_iPickDrag == 1)
        v.m_iPickDrag = 0;
    // Forgets the grabbed handle, so later moves cannot go on resizing; the next pointer test sets
    // it again.
    v.m_iHandle = -1;
    m_bMarkerShown = 0;
    m_bHandleGrab = 0;
    ReleaseCapture();
    m_pDoc->GetHost()->SetPendingMove(FALSE);
    return TRUE;
}

void CMouseEditMachine::OnScrollBy()
{
    CDravinelViewState& v = *m_pView;
    // Scrolling in the middle of a drag (the wheel) ends the drag first: its figure and the
    // frame's corners belong to the old scroll position.
    CancelDrag();
    const int cur = CurFrame();
    if (cur < 0 || v.m_iParkedFrame >= 0)
        return;
    // The handle's pivot is kept in client pixels and would no longer match the frame after
    // scrolling.
    if (GetDigits(5, 5, v.m_iMouseState) == 1)
        ShowRotationHandle(FALSE);
    ShowFigure(kMarks, XorFigure());
    // The index is kept here while the document has no current frame. A further scroll finds the
    // frame parked and returns above, so the kept index is not overwritten.
    v.m_iParkedFrame = cur;
    m_pDoc->m_iCurFrame = -1;
    m_pDoc->GetHost()->SetPendingMove(TRUE);
}
