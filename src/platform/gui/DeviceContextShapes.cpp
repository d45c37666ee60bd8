// The lines, shapes and fills of CDC, and the stroking of their outlines with the selected pen:
// a one-pixel pen on a scaled picture lights the window pixels it lights at ratio 1.
#include "platform/gui/DeviceContext.h"

#include "platform/gui/DeviceContextRules.h"

#include <QPainter>
#include <QRegion>

#include <cmath>

namespace {

using dcrules::CompositionFor;
using dcrules::DashesFor;
using dcrules::ToQColor;

QRectF BoxOf(int x1, int y1, int x2, int y2)
{
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

} // namespace


void CDC::StrokeShape(const QPainterPath& shape, bool bPixels)
{
    RestoreTransform();
    if (!m_pPainter || m_s.pen.m_nStyle == PS_NULL)
        return;
    m_pPainter->setBrush(Qt::NoBrush);
    const bool thin = IsThinPen();
    // A pen of one window pixel on a scaled picture is as wide as that pixel, not a cosmetic
    // line of one device pixel.
    const bool scaled = thin && m_ratio != 1.0;
    // An opaque background fills the gaps of a styled pen.
    if (m_s.bkMode == OPAQUE && m_s.rop2 == R2_COPYPEN && !DashesFor(m_s.pen.m_nStyle).isEmpty()
        && m_s.pen.m_nWidth * DeviceScale() <= 1.0) {
        QPen gap(ToQColor(m_s.bkColor));
        gap.setCosmetic(true);
        gap.setWidthF(1.0);
        gap.setCapStyle(Qt::FlatCap);
        if (scaled) {
            StrokeThin(shape, gap, bPixels);
        } else {
            m_pPainter->setPen(gap);
            m_pPainter->drawPath(shape);
        }
    }
    ApplyPen();
    if (scaled)
        StrokeThin(shape, m_pPainter->pen(), bPixels);
    else
        m_pPainter->drawPath(shape);
}

namespace {

// The window pixels a solid one-pixel line over whole pixel coordinates lights, when every
// segment of it runs along an axis (false otherwise): as StrokeThin's rule gives them.
bool AxisPixels(const QList<QPolygonF>& polys, QRegion* pOut)
{
    auto whole = [](double v, int* pOut) {
        const double r = std::round(v);
        *pOut = int(r);
        return std::fabs(v - r) < 1e-9;
    };
    QRegion pixels;
    for (const QPolygonF& poly : polys) {
        const qsizetype n = poly.size();
        if (n < 2)
            continue;
        std::vector<QPoint> pts(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i)
            if (!whole(poly[i].x(), &pts[size_t(i)].rx()) || !whole(poly[i].y(), &pts[size_t(i)].ry()))
                return false;
        const bool single = n == 2 && !poly.isClosed();
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const QPoint a = pts[i], b = pts[i + 1];
            if (a.x() != b.x() && a.y() != b.y())
                return false;
            // A single line leaves out its upper end; a polyline's segments hold both.
            const int end = single ? 0 : 1;
            if (a.y() == b.y()) {
                const int x0 = std::min(a.x(), b.x()), x1 = std::max(a.x(), b.x()) + end;
                if (x1 > x0)
                    pixels += QRect(x0, a.y(), x1 - x0, 1);
            } else {
                const int y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y()) + end;
                if (y1 > y0)
                    pixels += QRect(a.x(), y0, 1, y1 - y0);
            }
        }
    }
    *pOut = pixels;
    return true;
}

} // namespace

void CDC::StrokeThin(const QPainterPath& shape, const QPen& pen, bool bPixels)
{
    // In window pixels, a pen one window pixel wide. A shape of pixel coordinates moves by half a
    // pixel right and down and lights the window pixels a one-pixel line lights at ratio 1: a
    // single line from its lower end up to, not including, its upper end; a polyline every point
    // of it, its first and last included; a closed figure all round. The picture only gains
    // detail, and joined lines meet as they do at ratio 1.
    const QTransform toWindow = Mapping() * m_base;
    const QList<QPolygonF> polys = shape.toSubpathPolygons(toWindow);
    m_pPainter->setTransform(QTransform());
    // Solid lines along the axes are those pixels filled, each once.
    QRegion pixels;
    if (bPixels && pen.style() == Qt::SolidLine && AxisPixels(polys, &pixels)) {
        const QColor colour = pen.color();
        for (const QRect& r : pixels)
            m_pPainter->fillRect(r, colour);
        m_pPainter->setTransform(toWindow);
        return;
    }
    QPainterPath inWindow;
    for (QPolygonF poly : polys) {
        if (poly.size() < 2)
            continue;
        const bool closed = poly.isClosed();
        if (bPixels) {
            poly.translate(0.5, 0.5);
            const qsizetype n = poly.size();
            auto half = [](QPointF from, QPointF to) {
                const QPointF d = to - from;
                const double len = std::hypot(d.x(), d.y());
                return len > 0 ? d / len * 0.5 : QPointF();
            };
            if (n == 2 && !closed) {
                const QPointF d = poly[1] - poly[0];
                const bool reversed = std::fabs(d.x()) >= std::fabs(d.y()) ? d.x() < 0 : d.y() < 0;
                if (reversed)
                    std::swap(poly[0], poly[1]);
                const QPointF step = half(poly[0], poly[1]);
                poly[0] -= step;
                poly[1] -= step;
            } else if (!closed) {
                poly[0] -= half(poly[0], poly[1]);
                poly[n - 1] += half(poly[n - 2], poly[n - 1]);
            }
        }
        inWindow.addPolygon(poly);
        if (closed)
            inWindow.closeSubpath();
    }
    QPen wide(pen);
    wide.setCosmetic(false);
    wide.setWidthF(1.0);
    m_pPainter->setPen(wide);
    m_pPainter->drawPath(inWindow);
    m_pPainter->setTransform(toWindow);
}

void CDC::DrawShape(const QPainterPath& shape, bool bFill, bool bStroke, bool bPixels)
{
    if (m_bInPath) {
        m_path.addPath(shape);
        return;
    }
    // A path without a segment (the outline of a space) has nothing to fill; stroked, a wide
    // pen would leave a dot at its one point.
    if (shape.isEmpty())
        return;
    AddBounds(shape.boundingRect(), bStroke);
    if (!m_pPainter)
        return;
    RestoreTransform();
    if (bFill && m_s.brush.m_nStyle != BS_NULL) {
        m_pPainter->setPen(Qt::NoPen);
        ApplyBrush();
        m_pPainter->drawPath(shape);
    }
    if (bStroke)
        StrokeShape(shape, bPixels);
}

// ---- lines and shapes ----

POINT CDC::MoveTo(int x, int y)
{
    const POINT old = m_s.cur;
    m_s.cur = POINT{x, y};
    Record("MoveTo", {x, y});
    if (m_bInPath)
        m_path.moveTo(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    Record("LineTo", {x, y});
    if (m_bInPath) {
        // A line starts at the current position, wherever the last figure of the path ended.
        if (m_path.elementCount() == 0 || m_path.currentPosition() != QPointF(m_s.cur.x, m_s.cur.y))
            m_path.moveTo(m_s.cur.x, m_s.cur.y);
        m_path.lineTo(x, y);
    } else {
        QPainterPath line(QPointF(m_s.cur.x, m_s.cur.y));
        line.lineTo(x, y);
        DrawShape(line, false, true);
    }
    m_s.cur = POINT{x, y};
    return TRUE;
}

namespace {

// The open outline through the points, in logical units.
QPainterPath PathThrough(const POINT* pts, int nCount)
{
    QPainterPath path(QPointF(pts[0].x, pts[0].y));
    for (int i = 1; i < nCount; ++i)
        path.lineTo(pts[i].x, pts[i].y);
    return path;
}

} // namespace

void CDC::RecordPoints(const char* name, const POINT* pts, int nCount)
{
    if (!m_bRecording)
        return;
    DrawCall call;
    call.name = QString::fromLatin1(name);
    for (int i = 0; i < nCount; ++i) {
        call.args.push_back(pts[i].x);
        call.args.push_back(pts[i].y);
    }
    m_calls.push_back(std::move(call));
}

BOOL CDC::Polyline(const POINT* pts, int nCount)
{
    if (!pts || nCount < 2)
        return FALSE;
    RecordPoints("Polyline", pts, nCount);
    DrawShape(PathThrough(pts, nCount), false, true);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int nCount)
{
    if (!pts || nCount < 2)
        return FALSE;
    RecordPoints("Polygon", pts, nCount);
    QPainterPath shape = PathThrough(pts, nCount);
    shape.closeSubpath();
    shape.setFillRule(m_s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    DrawShape(shape, true, true);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    Record("Rectangle", {x1, y1, x2, y2});
    const QRectF box = BoxOf(x1, y1, x2, y2);
    // The outline runs on the inner pixels: the right and bottom edges lie outside.
    QPainterPath shape;
    shape.addRect(box.adjusted(0, 0, -1 / std::max(1e-9, DeviceScale()), -1 / std::max(1e-9, DeviceScale())));
    if (m_bInPath) {
        QPainterPath exact;
        exact.addRect(box);
        m_path.addPath(exact);
        return TRUE;
    }
    DrawShape(shape, true, true);
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    Record("Ellipse", {x1, y1, x2, y2});
    QPainterPath shape;
    const double px = 1 / std::max(1e-9, DeviceScale());
    shape.addEllipse(BoxOf(x1, y1, x2, y2).adjusted(0, 0, -px, -px));
    DrawShape(shape, true, true);
    return TRUE;
}

QPainterPath CDC::ArcPath(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int nKind) const
{
    const QRectF box = BoxOf(x1, y1, x2, y2);
    const QPointF c = box.center();
    // Angles counterclockwise on the page, whose y axis points down.
    const double a0 = std::atan2(-(y3 - c.y()), x3 - c.x()) * 180.0 / M_PI;
    const double a1 = std::atan2(-(y4 - c.y()), x4 - c.x()) * 180.0 / M_PI;
    double sweep = a1 - a0;
    while (sweep <= 0)
        sweep += 360.0;
    QPainterPath path;
    if (nKind == 1) {
        path.moveTo(c);
        path.arcTo(box, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a0);
        path.arcTo(box, a0, sweep);
    }
    return path;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Record("Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
    DrawShape(ArcPath(x1, y1, x2, y2, x3, y3, x4, y4, 0), false, true);
    return TRUE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Record("Pie", {x1, y1, x2, y2, x3, y3, x4, y4});
    DrawShape(ArcPath(x1, y1, x2, y2, x3, y3, x4, y4, 1), true, true);
    return TRUE;
}

void CDC::FillRect(const RECT* rc, CBrush* pBrush)
{
    if (!rc || !pBrush)
        return;
    Record("FillRect", {rc->left, rc->top, rc->right, rc->bottom, int(pBrush->m_crColor)});
    const QRectF box = BoxOf(rc->left, rc->top, rc->right, rc->bottom);
    AddBounds(box, false);
    if (!m_pPainter || pBrush->m_nStyle == BS_NULL)
        return;
    RestoreTransform();
    // Fills copy the brush whatever the raster operation, as on Windows.
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_pPainter->fillRect(box, ToQColor(pBrush->m_crColor, pBrush->m_nAlpha));
    m_pPainter->setCompositionMode(CompositionFor(m_s.rop2));
}

void CDC::FillSolidRect(const RECT* rc, COLORREF cr)
{
    if (!rc)
        return;
    SetBkColor(cr);
    Record("FillSolidRect", {rc->left, rc->top, rc->right, rc->bottom, int(cr)});
    const QRectF box = BoxOf(rc->left, rc->top, rc->right, rc->bottom);
    AddBounds(box, false);
    if (m_pPainter) {
        RestoreTransform();
        m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_pPainter->fillRect(box, ToQColor(cr));
        m_pPainter->setCompositionMode(CompositionFor(m_s.rop2));
    }
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF cr)
{
    RECT rc;
    rc.SetRect(x, y, x + cx, y + cy);
    FillSolidRect(&rc, cr);
}

void CDC::FillAlphaRect(const RECT* rc, COLORREF cr, int nAlpha)
{
    if (!rc)
        return;
    Record("FillAlphaRect", {rc->left, rc->top, rc->right, rc->bottom, int(cr), nAlpha});
    const QRectF box = BoxOf(rc->left, rc->top, rc->right, rc->bottom);
    AddBounds(box, false);
    if (!m_pPainter)
        return;
    RestoreTransform();
    m_pPainter->save();
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_pPainter->fillRect(box, ToQColor(cr, std::clamp(nAlpha, 0, 255)));
    m_pPainter->restore();
}

COLORREF CDC::SetPixel(int x, int y, COLORREF cr)
{
    Record("SetPixel", {x, y, int(cr)});
    if (m_pPainter) {
        const QPointF d = (Mapping() * m_base).map(QPointF(x, y));
        m_pPainter->save();
        m_pPainter->setTransform(QTransform());
        m_pPainter->fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), ToQColor(cr));
        m_pPainter->restore();
    }
    return cr;
}
