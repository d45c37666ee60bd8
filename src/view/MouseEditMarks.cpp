// The exclusive-or marks on the window picture: selection outline and handles, rubber band,
// rotation handle, resize marker and the drag figures. Each mark lives in a slot that remembers
// what it drew, so erasing always draws exactly the same figure again, and a full redraw of the
// picture draws every remembered mark anew.
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "document/ArrowShape.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"

#include <QImage>

#include <cmath>

namespace {

// These are exclusive-or operands, not the colours seen on the screen: on white, 200, 200, 25
// shows as 55, 55, 230.
constexpr COLORREF kFirstColour = RGB(200, 200, 25);
constexpr COLORREF kSecondColour = RGB(200, 105, 155);
constexpr COLORREF kRotationColour = RGB(200, 155, 25);
constexpr double kPi = 3.14159265358979323846;

// The points are stored without repeating the first one; PaintFigure closes the outline when it
// paints.
XorPrim Closed(const POINT* pts, int n, int width, COLORREF cr)
{
    XorPrim p;
    p.kind = XorPrim::Closed;
    p.width = width;
    p.cr = cr;
    p.pts.assign(pts, pts + n);
    return p;
}

XorPrim Line(POINT a, POINT b, int width, COLORREF cr)
{
    XorPrim p;
    p.kind = XorPrim::Open;
    p.width = width;
    p.cr = cr;
    p.pts = {a, b};
    return p;
}

XorPrim Circle(int x, int y, int r, int width, COLORREF cr)
{
    XorPrim p;
    p.kind = XorPrim::Ellipse;
    p.width = width;
    p.cr = cr;
    p.pts = {POINT{x - r, y - r}, POINT{x + r, y + r}};
    return p;
}

XorPrim Filled(const POINT* pts, int n, COLORREF cr)
{
    XorPrim p;
    p.kind = XorPrim::Filled;
    p.width = 1;
    p.cr = cr;
    p.pts.assign(pts, pts + n);
    return p;
}

// A quarter turn takes a point 10 pixels right of the pivot to 10 pixels below it. Both results
// are rounded to whole pixels.
POINT Rotated(POINT p, POINT pivot, double rad)
{
    // Clockwise on the screen (y grows downwards) by rad.
    const double dx = p.x - pivot.x, dy = p.y - pivot.y;
    const double c = std::cos(rad), s = std::sin(rad);
    return POINT{pivot.x + int(std::lround(dx * c - dy * s)), pivot.y + int(std::lround(dx * s + dy * c))};
}

} // namespace

// ---- Slots ----

void CMouseEditMachine::PaintFigure(const XorFigure& fig)
{
    // Exclusive-or painting is its own inverse: the first call for a figure shows it and a second
    // identical call restores the pixels. Calls must therefore stay paired. During a rebuild
    // nothing is painted, so ShowFigure only stores.
    if (fig.empty() || m_bRebuilding)
        return;
    QImage* image = m_pSurface->CurrentPicture();
    if (!image || image->isNull())
        return;
    // The inner block ends the device context, which draws into the image, before the surface is
    // told what to update.
    RECT drawn{};
    {
        CDC dc(image);
        dc.SetROP2(R2_XORPEN);
        for (const XorPrim& p : fig) {
            CPen pen(PS_SOLID, p.width, p.cr);
            CPen* oldPen = dc.SelectObject(&pen);
            if (p.kind == XorPrim::Filled) {
                CBrush brush(p.cr);
                CBrush* oldBrush = dc.SelectObject(&brush);
                dc.Polygon(p.pts.data(), int(p.pts.size()));
                dc.SelectObject(oldBrush);
            } else if (p.kind == XorPrim::Ellipse) {
                // Ellipse would otherwise fill its inside with the selected brush, and the
                // exclusive-or would change the page within the ring.
                dc.SelectStockObject(NULL_BRUSH);
                dc.Ellipse(p.pts[0].x, p.pts[0].y, p.pts[1].x, p.pts[1].y);
            } else {
                // Polyline does not join its ends, so a closed outline gets its first point again
                // at the end, on a copy that leaves the remembered figure as it was.
                std::vector<POINT> line = p.pts;
                if (p.kind == XorPrim::Closed && !line.empty())
                    line.push_back(line.front());
                dc.Polyline(line.data(), int(line.size()));
            }
            // The pen lives for one pass of the loop only, so it must be out of the device context
            // before it is destroyed.
            dc.SelectObject(oldPen);
        }
        drawn = dc.TakeDrawnBounds();
    }
    drawn.left -= 1;
    drawn.top -= 1;
    drawn.right += 1;
    drawn.bottom += 1;
    m_pSurface->UpdateRect(drawn);
}

// The old figure has to be painted before the slot is overwritten, because the slot holds the only
// record of what must be erased. Without a picture both paints do nothing, but the slot is still
// updated, and RedrawMarksAfterPaint paints it later.
void CMouseEditMachine::ShowFigure(int nSlot, const XorFigure& fig)
{
    PaintFigure(m_figures[nSlot]);
    m_figures[nSlot] = fig;
    PaintFigure(fig);
}

// Call this only when the picture carries no marks; on a kept picture the final painting would mix
// with the old figures, which is why RestoreMarks erases first. The drag and marker slots are not
// rebuilt here but painted again as remembered.
void CMouseEditMachine::RedrawMarksAfterPaint()
{
    // The fresh picture shows none of the remembered figures: they are rebuilt from the state
    // without painting, then all painted once.
    m_bRebuilding = true;
    m_bHitCacheValid = false;
    const int cur = CurFrame();
    const BOOL rotation = GetDigits(5, 5, m_pView->m_iMouseState) == 1;
    m_figures[kMarks] = cur >= 0 && !rotation ? SelectionMarksFigure(cur, TRUE) : XorFigure();
    m_figures[kBand].clear();
    // The band belongs to a state without a selected frame; with one selected the slot stays empty
    // even if the rectangle is not.
    if (cur < 0 && !m_pView->m_rcSelection.IsRectEmpty()) {
        XorFigure band;
        const RECT rc = DocRectToClient(m_pView->m_rcSelection);
        const POINT pts[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
        band.push_back(Closed(pts, 4, 3, kFirstColour));
        m_figures[kBand] = band;
    }
    // Outside rotation its three slots are emptied. In rotation without a drag the knob and
    // pointer are rebuilt at the frame's own angle. During a rotation drag they are kept, as they
    // show the dragged angle, which the document does not yet have.
    if (!rotation) {
        m_figures[kKnob].clear();
        m_figures[kPointer].clear();
        m_figures[kRotOutline].clear();
    } else if (!m_pView->m_bDragging) {
        m_figures[kKnob].clear();
        m_figures[kPointer].clear();
        const int frame = MouseFrame(1, 4);
        POINT pivot{}, corners[4];
        CalcFrameHandles(&pivot, frame, corners);
        const BYTE saved = m_pView->m_bDragging;
        DrawRotationHandle(m_pDoc->GetBufferAngleNegated(), 100000, FALSE, pivot.x, pivot.y);
        m_pView->m_bDragging = saved;
    }
    m_bRebuilding = false;
    // The order of the slots does not matter, since exclusive-or gives the same pixels in any
    // order.
    for (const XorFigure& fig : m_figures)
        PaintFigure(fig);
}

// The remembered figures must be erased before the rebuild replaces them; afterwards nothing would
// know what is still on the picture.
void CMouseEditMachine::RestoreMarks()
{
    for (const XorFigure& fig : m_figures)
        PaintFigure(fig);
    RedrawMarksAfterPaint();
}

// ---- Selection outline and handles ----

BOOL CMouseEditMachine::OutlinesShown() const
{
    // The button caption itself is the setting, so a change of that text must be matched here or
    // the outlines disappear. Handles do not depend on it.
    return m_pDoc->GetHost()->GetButtonCaption(1034) == J("線無") ? TRUE : FALSE;
}

XorFigure CMouseEditMachine::QuadFigure(BOOL bFirst, const POINT pts[4]) const
{
    return XorFigure{Closed(pts, 4, 3, bFirst ? kFirstColour : kSecondColour)};
}

// Both colours share the drag slot, so a new quad replaces the one before it, whichever colour
// that had.
void CMouseEditMachine::DrawXorQuad(BOOL bFirst, const POINT pts[4])
{
    for (int k = 0; k < 4; ++k)
        m_aLastQuad[k] = pts[k];
    ShowFigure(kDrag, QuadFigure(bFirst, pts));
}

// Only adds to the figure; nothing reaches the picture until the caller passes the figure to
// ShowFigure.
void CMouseEditMachine::DrawXorHandle(XorFigure* pFig, int x, int y) const
{
    pFig->push_back(Circle(x, y, 5, 2, kSecondColour));
}

void CMouseEditMachine::DrawHandleMarks(XorFigure* pFig, const POINT quad[4]) const
{
    for (int i = 0; i < 4; ++i) {
        const POINT p = quad[i], q = quad[(i + 1) % 4];
        DrawXorHandle(pFig, p.x, p.y);
        // The middle of the side to the next corner, half the length being rounded: from 10 to 15
        // it lies at 13. With the corners this makes eight handles.
        DrawXorHandle(pFig, p.x + (q.x - p.x + 1) / 2, p.y + (q.y - p.y + 1) / 2);
    }
}

XorFigure CMouseEditMachine::SelectionMarksFigure(int nFrame, BOOL bHandles) const
{
    XorFigure fig;
    // An invalid frame gives an empty figure, which ShowFigure takes as a plain erase.
    if (nFrame < 0 || nFrame >= m_pDoc->m_paFrames.GetSize())
        return fig;
    POINT c[4];
    ClientCorners(nFrame, c, nullptr, nullptr, nullptr);
    if (OutlinesShown())
        fig.push_back(Closed(c, 4, 3, kSecondColour));
    if (bHandles)
        DrawHandleMarks(&fig, c);
    return fig;
}

void CMouseEditMachine::UpdateSelectionOutline(int nOldFrame, int nNewFrame, int, int, int, int)
{
    // With a repeat count of 1 or more the new frame gets its outline without handles.
    const BOOL continuous = m_pDoc->m_nRepeatCount >= 1;
    const BOOL rotation = GetDigits(5, 5, m_pView->m_iMouseState) == 1;
    if (nNewFrame >= 0 && !rotation)
        ShowFigure(kMarks, SelectionMarksFigure(nNewFrame, !continuous));
    else
        ShowFigure(kMarks, XorFigure());
    IDocumentHost& host = *m_pDoc->GetHost();
    if (host.GetInputMode() == 11)
        host.DrawListPanel();
    // Redrawing the marks of the same frame leaves the property page alone.
    if (nOldFrame != nNewFrame)
        host.RefreshPropertyPage();
}

// A toggle: marks that are showing are erased, otherwise those of the selected frame are drawn. In
// rotation mode it can only erase.
void CMouseEditMachine::DrawSelectionMarks()
{
    const int cur = CurFrame();
    if (!m_figures[kMarks].empty() || cur < 0 || GetDigits(5, 5, m_pView->m_iMouseState) == 1)
        ShowFigure(kMarks, XorFigure());
    else
        ShowFigure(kMarks, SelectionMarksFigure(cur, TRUE));
}

// Also a toggle. Erasing uses the remembered figure, so m_rcSelection may already have changed; a
// second call then draws the band at its new place.
void CMouseEditMachine::DrawRubberBand()
{
    if (!m_figures[kBand].empty() || m_pView->m_rcSelection.IsRectEmpty()) {
        ShowFigure(kBand, XorFigure());
        return;
    }
    const RECT rc = DocRectToClient(m_pView->m_rcSelection);
    const POINT pts[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    ShowFigure(kBand, XorFigure{Closed(pts, 4, 3, kFirstColour)});
}

// ---- Rotation handle ----

void CMouseEditMachine::ShowRotationHandle(BOOL bShow)
{
    CDravinelViewState& v = *m_pView;
    if (bShow) {
        const int cur = CurFrame();
        if (cur < 0)
            return;
        // Digits 1 to 4 hold the frame plus one, so frame 6 is stored as 7 and 0 means none. Digit
        // 5 marks rotation mode. Both must be set before DrawRotationHandle, which finds its frame
        // through them.
        v.m_iMouseState = SetDigits(v.m_iMouseState, cur + 1, 4, 1);
        v.m_iMouseState = SetDigits(v.m_iMouseState, 1, 5, 5);
        ShowFigure(kMarks, XorFigure());
        POINT pivot{}, corners[4];
        CalcFrameHandles(&pivot, cur, corners);
        DrawRotationHandle(m_pDoc->GetBufferAngleNegated(), 100000, FALSE, pivot.x, pivot.y);
    } else {
        ShowFigure(kKnob, XorFigure());
        ShowFigure(kPointer, XorFigure());
        ShowFigure(kRotOutline, XorFigure());
        // The mode digit is cleared together with the frame, before the normal selection marks
        // come back.
        v.m_iMouseState = SetDigits(v.m_iMouseState, 0, 5, 1);
        m_bHandleGrab = 0;
        const int cur = CurFrame();
        if (cur >= 0)
            ShowFigure(kMarks, SelectionMarksFigure(cur, TRUE));
    }
    m_pDoc->GetHost()->RefreshPropertyPage();
}

void CMouseEditMachine::DrawRotationHandle(int nAngle, int nOldAngle, BOOL bOutline, int px, int py)
{
    const int frame = GetDigits(5, 5, m_pView->m_iMouseState) == 1 ? MouseFrame(1, 4) : CurFrame();
    const BOOL locked = frame >= 0 && frame < m_pDoc->m_paFrames.GetSize() && m_pDoc->IsFrameLocked(frame);
    // A locked frame gets neither knob nor pointer, but the outline, the remembered angle and the
    // dial below are still updated.
    if (!locked) {
        // nOldAngle serves only as a signal: 100000 builds the knob, while any other value leaves
        // it in place and moves just the pointer.
        if (nOldAngle == 100000) {
            XorFigure knob;
            knob.push_back(Circle(px, py, 62, 6, kRotationColour));
            knob.push_back(Line(POINT{px - 65, py}, POINT{px + 65, py}, 1, kRotationColour));
            knob.push_back(Line(POINT{px, py - 65}, POINT{px, py + 65}, 1, kRotationColour));
            // Four diagonal ticks, from about 59 to 64 pixels off the centre, so they lie across
            // the ring of radius 62.
            for (int sx : {-1, 1})
                for (int sy : {-1, 1})
                    knob.push_back(Line(POINT{px + sx * 45, py + sy * 45},
                                        POINT{px + sx * 42, py + sy * 42}, 1, kRotationColour));
            ShowFigure(kKnob, knob);
        }
        // The pointer arrow: its tip 45 pixels out in the pointer's direction.
        double s = 0, c = 0;
        geometry::SinCosTenths(nAngle, &s, &c);
        POINT arrow[7];
        // Angle 0 puts the tip straight above the pivot and 900 to its right. The polygon takes
        // the opposite sense, brought into 0 to 3599: 900 becomes 2700 and -100 becomes 100.
        CalcArrowPolygon(arrow, px + int(std::lround(45 * s)), py - int(std::lround(45 * c)), 75, 25, 35,
                         ((3600 - nAngle) % 3600 + 3600) % 3600, 600, 700);
        ShowFigure(kPointer, XorFigure{Filled(arrow, 7, kRotationColour)});
    }
    if (bOutline)
        DrawRotatedOutline(nAngle);
    m_iRotationShownAngle = nAngle;
    if (!m_bRebuilding)
        m_pSurface->ShowDialAngle(nAngle);
}

void CMouseEditMachine::DrawRotatedOutline(int nAngle)
{
    const int cur = CurFrame();
    if (cur < 0) {
        ShowFigure(kRotOutline, XorFigure());
        return;
    }
    POINT pivot{}, corners[4];
    CalcFrameHandles(&pivot, cur, corners);
    // The frame's corners turned about the pivot from the frame's angle to nAngle.
    const int from = m_pDoc->GetBufferAngleNegated();
    // Angles are tenths of a degree: from 300 to 1200 is a turn of 90 degrees. Each call starts
    // from the frame's own corners, not from the last outline, so rounding does not add up during
    // a drag.
    const double rad = (nAngle - from) / 10.0 * kPi / 180.0;
    POINT q[4];
    for (int k = 0; k < 4; ++k) {
        q[k] = Rotated(corners[k], pivot, rad);
        m_pView->m_aXorPoints[k] = q[k];
    }
    ShowFigure(kRotOutline, XorFigure{Closed(q, 4, 3, kFirstColour)});
}

// ---- Resize marker ----

void CMouseEditMachine::DrawResizeMarker(BOOL bShow, int nAngle, int x, int y)
{
    // One number for frame and handle: frame 0 with handle 3 gives 103. The added 100 keeps valid
    // frames clear of 0, which stands for no marker.
    const int code = m_pView->m_iHitFrame * 100 + m_pView->m_iHandle + 100;
    // While the pointer rests on one handle the marker is left alone. During a drag it is redrawn
    // even for the same handle, because its place and angle can change.
    if (bShow && code == m_iMarkerCode && !m_pView->m_bDragging && !m_figures[kMarker].empty())
        return;
    m_bMarkerShown = 0;
    if (!bShow) {
        ShowFigure(kMarker, XorFigure());
        m_iMarkerCode = 0;
        return;
    }
    // A double-headed arrow across the point: up at angle 0, turned counterclockwise.
    double s = 0, c = 0;
    geometry::SinCosTenths(nAngle, &s, &c);
    const double ux = -s, uy = -c;   // unit vector of the arrow
    const double wing = 40.0 * kPi / 180.0;
    auto at = [&](double along, double across) {
        return POINT{x + int(std::lround(ux * along - uy * across)), y + int(std::lround(uy * along + ux * across))};
    };
    XorFigure fig;
    // White inverts every colour channel beneath it. The shaft ends 6 pixels out, short of the
    // head bases at about 8.2, as overlapping parts would cancel each other.
    fig.push_back(Line(at(-6, 0), at(6, 0), 3, RGB(255, 255, 255)));
    for (int sign : {1, -1}) {
        const double back = 12 - 5 * std::cos(wing);
        const double side = 5 * std::sin(wing);
        const POINT head[3] = {at(sign * 12, 0), at(sign * back, side), at(sign * back, -side)};
        fig.push_back(Filled(head, 3, RGB(255, 255, 255)));
    }
    ShowFigure(kMarker, fig);
    m_ptMarker = POINT{x, y};
    m_iMarkerAngle = nAngle;
    m_iMarkerCode = code;
}
