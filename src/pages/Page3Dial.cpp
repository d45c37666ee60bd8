// The angle dial of the frame operation page: a round gauge painted on control 1060 that shows
// the selected frame's display angle and sets it by a click or a drag (whole degrees). While the
// pointer drags, the page view shows the frame's outline turned to the new angle by exclusive-or
// drawing on its picture; the release applies the angle as one undo step.
#include "pages/Page3.h"

#include "document/ArrowShape.h"
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/PackedDigits.h"
#include "links/PageViewLink.h"
#include "pages/AngleDialMath.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/CanvasControl.h"
#include "platform/gui/NumericField.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRectF>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace {

CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

// Whether this page is the one the sheet shows.
bool IsActivePage(const QWidget* page)
{
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs->currentWidget() == page;
    return page->isVisible();
}

} // namespace

void CPage3::DrawAngleDial(int nAngle)
{
    if (!IsActivePage(this))
        return;
    m_nDialAngle = nAngle;
    NumericField* f = Field(1018);
    const BYTE was = m_bUpdating;
    m_bUpdating = 1;
    f->SetPosition(static_cast<short>(nAngle));
    m_bUpdating = was;
    m_pDial->update();
}

void CPage3::PaintDial(QPainter& p)
{
    const CDravinelDoc* doc = m_ctx.pDoc;
    const int kind = Kind();
    const int dpi = Dpi();
    const angledial::Geometry g = angledial::GeometryAt(dpi);
    const int c = g.c, r = g.r;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(m_pDial->rect(), kind ? QColor(255, 255, 255) : QColor(245, 245, 245));
    const QPen black(Qt::black, 1);
    p.setPen(black);
    if (kind && doc->m_bLocked) {
        p.drawText(c - r + 23, c - 50 + p.fontMetrics().ascent(), QString::fromUtf8("位置サイズ"));
        p.drawText(c - r + 30, c - 20 + p.fontMetrics().ascent(), QString::fromUtf8("ロック中"));
        p.drawText(c - r + 23, c + 25 + p.fontMetrics().ascent(), QString::fromUtf8("Ｆ９で切替"));
    } else if (kind) {
        p.setBrush(QColor(230, 255, 225));
        p.drawEllipse(QRect(c - r, c - r, 2 * r, 2 * r));
        p.drawLine(c - 45, c - 45, c + 45, c + 45);
        p.drawLine(c - 45, c + 45, c + 45, c - 45);
        const int ir = r - ScaleForDpi(18, dpi);
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(c - ir, c - ir, 2 * ir, 2 * ir));
        p.drawLine(c - ir, c, c + ir, c);
        p.drawLine(c, c - ir, c, c + ir);
        // Each mark centred in the ring, and kept inside the dial where it is wider than the ring.
        const int mid = (r + ir) / 2;
        const QFontMetrics fm = p.fontMetrics();
        auto mark = [&](int x, int y, const char* text) {
            const QString t = QString::fromLatin1(text);
            const int w = fm.horizontalAdvance(t), h = fm.height();
            const int left = std::clamp(x - w / 2, 1, 2 * c - 2 - w);
            const int top = std::clamp(y - h / 2, 1, 2 * c - 2 - h);
            p.drawText(QRect(left, top, w, h), Qt::AlignCenter, t);
        };
        mark(c, c - mid, "0");
        mark(c + mid, c, "90");
        mark(c, c + mid, "180");
        mark(c - mid, c, kind == 3 ? "270" : "-90");
        const POINT tip = angledial::TipPoint(m_nDialAngle, dpi);
        POINT pts[7];
        CalcArrowPolygon(pts, tip.x, tip.y, 2 * r - ScaleForDpi(35, dpi) - ScaleForDpi(20, dpi), 25, 35,
                         ((3600 - m_nDialAngle) % 3600 + 3600) % 3600, 600, 700);
        QPolygon poly;
        for (const POINT& pt : pts)
            poly << QPoint(pt.x, pt.y);
        p.setBrush(QColor(10, 10, 255));
        p.drawPolygon(poly);
    }
    // The border's line lies inside the control at every scale of the screen: a line drawn on the
    // edge itself is half outside, and a scaled screen cuts that half off at the top and left.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 2 * c - 1, 2 * c - 1));
}

void CPage3::SetAngleFromPoint(BOOL bCommit, BOOL bNoFeedback, int x, int y)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const int kind = Kind();
    if (kind == 0)
        return;
    const angledial::Geometry g = angledial::GeometryAt(Dpi());
    int angle = 0;
    if (!angledial::AngleFromPoint(kind, x - g.c, y - g.c, doc->m_iAngle, &angle))
        return;   // the centre has no direction
    if (bCommit) {
        const int stored = angledial::StoredFromDisplay(kind, angle);
        if (kind == 1 && stored != CDravinelDoc::FontField(doc->m_strFontSpec, 2))
            doc->SetFontField(3, 0, stored);
        else if (kind == 2 && stored != doc->m_iAngle)
            doc->SetFrameAngle(4001, stored);
        else if (kind == 3 && stored != doc->m_iAngle)
            doc->SetArrowParameter(13, Num(stored), FALSE);
    }
    DrawAngleDial(angle);
    if (!bNoFeedback && m_ctx.pLink)
        m_ctx.pLink->DrawRotatedOutline(angle);
}

void CPage3::OnLButtonDown(int x, int y)
{
    if (m_ctx.finishPendingMove && m_ctx.finishPendingMove())
        return;
    const CDravinelDoc* doc = m_ctx.pDoc;
    const int side = 2 * ScaleForDpi(70, Dpi());
    if (Kind() == 0 || doc->m_bLocked || x < 0 || y < 0 || x >= side || y >= side)
        return;
    m_bDialDrag = 1;
    SetAngleFromPoint(FALSE, TRUE, x, y);
    CDravinelViewState* view = m_ctx.pView;
    IPageViewLink* link = m_ctx.pLink;
    if (view && link) {
        if (GetDigits(5, 5, view->m_iMouseState) == 1)
            link->ShowRotationHandle(FALSE);
        link->CalcFrameHandles();
    }
}

void CPage3::OnMouseMove(int x, int y)
{
    const int side = 2 * ScaleForDpi(70, Dpi());
    if (m_bDialDrag && x >= 0 && y >= 0 && x < side && y < side)
        SetAngleFromPoint(FALSE, FALSE, x, y);
}

void CPage3::OnLButtonUp(int x, int y)
{
    if (!m_bDialDrag)
        return;
    m_bDialDrag = 0;
    if (m_ctx.pLink)
        m_ctx.pLink->CalcFrameHandles();
    SetAngleFromPoint(TRUE, TRUE, x, y);
    // The page drawn afresh: the turned outline goes with the old picture.
    if (m_ctx.pLink)
        m_ctx.pLink->InvalidatePicture();
}

void CPage3::OnDialMouse(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (e->button() == Qt::LeftButton)
            OnLButtonDown(pt.x(), pt.y());
        break;
    case QEvent::MouseMove:
        OnMouseMove(pt.x(), pt.y());
        break;
    case QEvent::MouseButtonRelease:
        if (e->button() == Qt::LeftButton)
            OnLButtonUp(pt.x(), pt.y());
        break;
    default:
        break;
    }
}
