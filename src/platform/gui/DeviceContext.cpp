#include "platform/gui/DeviceContext.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/RealizedFont.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace {

QColor ToQColor(COLORREF cr, int alpha = 255)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr), alpha);
}

QPainter::CompositionMode CompositionFor(int rop2)
{
    switch (rop2) {
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

int Round(double v)
{
    return int(std::lround(v));
}

QRectF BoxOf(int x1, int y1, int x2, int y2)
{
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

// The styled pens of Windows, in device pixels.
QVector<qreal> DashesFor(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

} // namespace

DeviceCaps DeviceCaps::ForImage(const QImage& image)
{
    DeviceCaps caps;
    const int dpiX = Round(image.dotsPerMeterX() * 0.0254);
    const int dpiY = Round(image.dotsPerMeterY() * 0.0254);
    caps.dpiX = dpiX > 0 ? dpiX : 96;
    caps.dpiY = dpiY > 0 ? dpiY : 96;
    // A picture at a device pixel ratio is measured in window pixels, as the drawing is.
    const QSizeF size = image.deviceIndependentSize();
    caps.width = int(std::ceil(size.width() - 1e-9));
    caps.height = int(std::ceil(size.height() - 1e-9));
    return caps;
}

DeviceCaps DeviceCaps::ForScreen(int dpi, int width, int height)
{
    DeviceCaps caps;
    caps.dpiX = caps.dpiY = dpi > 0 ? dpi : 96;
    caps.width = width;
    caps.height = height;
    return caps;
}

QString DrawCall::ToString() const
{
    QString s = name + QLatin1Char('(');
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            s += QLatin1Char(',');
        s += QString::number(args[i]);
    }
    if (!text.isNull()) {
        if (!args.empty())
            s += QLatin1Char(',');
        s += QLatin1Char('"') + text + QLatin1Char('"');
    }
    return s + QLatin1Char(')');
}

CDC::CDC(QPainter* painter, const DeviceCaps& caps) : m_pPainter(painter), m_caps(caps)
{
    Init();
}

CDC::CDC(QImage* image) : m_caps(DeviceCaps::ForImage(*image))
{
    m_ownPainter = std::make_unique<QPainter>(image);
    m_pPainter = m_ownPainter.get();
    Init();
}

CDC::CDC(QPaintDevice* device, const DeviceCaps& caps) : m_caps(caps)
{
    m_ownPainter = std::make_unique<QPainter>(device);
    m_pPainter = m_ownPainter.get();
    Init();
}

CDC::~CDC()
{
    if (m_pPainter && m_pPainter->isActive())
        RestoreTransform();
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
}

void CDC::Init()
{
    m_s.pPen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_s.pBrush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    m_s.pFont = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    m_s.pen = *m_s.pPen;
    m_s.brush = *m_s.pBrush;
    m_s.font = *m_s.pFont;
    if (m_pPainter) {
        m_base = m_pPainter->transform();
        if (const QPaintDevice* device = m_pPainter->device())
            m_ratio = device->devicePixelRatio() > 0 ? device->devicePixelRatio() : 1.0;
        m_pPainter->setRenderHint(QPainter::Antialiasing, false);
        m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        ApplyState();
    }
}

int CDC::GetDeviceCaps(int nIndex) const
{
    switch (nIndex) {
    case LOGPIXELSX: return m_caps.dpiX;
    case LOGPIXELSY: return m_caps.dpiY;
    case HORZRES: return m_caps.width;
    case VERTRES: return m_caps.height;
    case HORZSIZE: return Round(m_caps.width * 25.4 / m_caps.dpiX);
    case VERTSIZE: return Round(m_caps.height * 25.4 / m_caps.dpiY);
    case PHYSICALWIDTH: return m_caps.physicalWidth ? m_caps.physicalWidth : m_caps.width;
    case PHYSICALHEIGHT: return m_caps.physicalHeight ? m_caps.physicalHeight : m_caps.height;
    case PHYSICALOFFSETX: return m_caps.offsetX;
    case PHYSICALOFFSETY: return m_caps.offsetY;
    case BITSPIXEL: return 24;
    default: return 0;
    }
}

// ---- mapping ----

QTransform CDC::Mapping() const
{
    double sx = 1, sy = 1;
    if (m_s.mapMode == MM_ANISOTROPIC || m_s.mapMode == MM_ISOTROPIC) {
        sx = m_s.winExt.cx ? double(m_s.vpExt.cx) / m_s.winExt.cx : 1.0;
        sy = m_s.winExt.cy ? double(m_s.vpExt.cy) / m_s.winExt.cy : 1.0;
        if (m_s.mapMode == MM_ISOTROPIC) {
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = sx < 0 ? -m : m;
            sy = sy < 0 ? -m : m;
        }
    }
    return QTransform(sx, 0, 0, sy, m_s.vpOrg.x - m_s.winOrg.x * sx, m_s.vpOrg.y - m_s.winOrg.y * sy);
}

double CDC::DeviceScale() const
{
    const QTransform t = Mapping() * m_base;
    return std::sqrt(std::fabs(t.determinant()));
}

int CDC::SetMapMode(int nMode)
{
    const int old = m_s.mapMode;
    m_s.mapMode = nMode;
    if (nMode != MM_ANISOTROPIC && nMode != MM_ISOTROPIC) {
        m_s.winExt = SIZE{1, 1};
        m_s.vpExt = SIZE{1, 1};
    }
    Record("SetMapMode", {nMode});
    ApplyState();
    return old;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    const POINT old = m_s.winOrg;
    m_s.winOrg = POINT{x, y};
    Record("SetWindowOrg", {x, y});
    ApplyState();
    return old;
}

POINT CDC::SetViewportOrg(int x, int y)
{
    const POINT old = m_s.vpOrg;
    m_s.vpOrg = POINT{x, y};
    Record("SetViewportOrg", {x, y});
    ApplyState();
    return old;
}

POINT CDC::OffsetViewportOrg(int dx, int dy)
{
    return SetViewportOrg(m_s.vpOrg.x + dx, m_s.vpOrg.y + dy);
}

POINT CDC::OffsetWindowOrg(int dx, int dy)
{
    return SetWindowOrg(m_s.winOrg.x + dx, m_s.winOrg.y + dy);
}

SIZE CDC::SetWindowExt(int cx, int cy)
{
    const SIZE old = m_s.winExt;
    if ((m_s.mapMode == MM_ANISOTROPIC || m_s.mapMode == MM_ISOTROPIC) && cx != 0 && cy != 0) {
        m_s.winExt = SIZE{cx, cy};
        Record("SetWindowExt", {cx, cy});
        ApplyState();
    }
    return old;
}

SIZE CDC::SetViewportExt(int cx, int cy)
{
    const SIZE old = m_s.vpExt;
    if ((m_s.mapMode == MM_ANISOTROPIC || m_s.mapMode == MM_ISOTROPIC) && cx != 0 && cy != 0) {
        m_s.vpExt = SIZE{cx, cy};
        Record("SetViewportExt", {cx, cy});
        ApplyState();
    }
    return old;
}

void CDC::LPtoDP(POINT* pts, int nCount) const
{
    const QTransform t = Mapping();
    for (int i = 0; i < nCount; ++i) {
        const QPointF p = t.map(QPointF(pts[i].x, pts[i].y));
        pts[i] = POINT{Round(p.x()), Round(p.y())};
    }
}

void CDC::LPtoDP(RECT* rc) const
{
    POINT pts[2] = {{rc->left, rc->top}, {rc->right, rc->bottom}};
    LPtoDP(pts, 2);
    rc->SetRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

void CDC::DPtoLP(POINT* pts, int nCount) const
{
    const QTransform t = Mapping().inverted();
    for (int i = 0; i < nCount; ++i) {
        const QPointF p = t.map(QPointF(pts[i].x, pts[i].y));
        pts[i] = POINT{Round(p.x()), Round(p.y())};
    }
}

void CDC::DPtoLP(RECT* rc) const
{
    POINT pts[2] = {{rc->left, rc->top}, {rc->right, rc->bottom}};
    DPtoLP(pts, 2);
    rc->SetRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

// ---- objects ----

CPen* CDC::SelectObject(CPen* pPen)
{
    if (!pPen)
        return nullptr;
    CPen* old = m_s.pPen;
    m_s.pPen = pPen;
    m_s.pen = *pPen;
    Record("SelectPen", {pPen->m_nStyle, pPen->m_nWidth, int(pPen->m_crColor)});
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    if (!pBrush)
        return nullptr;
    CBrush* old = m_s.pBrush;
    m_s.pBrush = pBrush;
    m_s.brush = *pBrush;
    Record("SelectBrush", {pBrush->m_nStyle, int(pBrush->m_crColor)});
    return old;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (!pFont)
        return nullptr;
    CFont* old = m_s.pFont;
    m_s.pFont = pFont;
    m_s.font = *pFont;
    m_font.reset();
    const LOGFONT& lf = pFont->m_lf;
    if (m_bRecording)
        Record("SelectFont",
               {int(lf.lfHeight), int(lf.lfWidth), int(lf.lfEscapement), int(lf.lfWeight), lf.lfItalic,
                lf.lfUnderline, lf.lfStrikeOut},
               ToQString(CString(lf.lfFaceName)));
    return old;
}

int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    CGdiObject* obj = GetStockObject(nIndex);
    if (auto* pen = dynamic_cast<CPen*>(obj))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(obj))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(obj))
        return SelectObject(font);
    return nullptr;
}

// ---- attributes ----

COLORREF CDC::SetTextColor(COLORREF cr)
{
    const COLORREF old = m_s.textColor;
    m_s.textColor = cr;
    Record("SetTextColor", {int(cr)});
    return old;
}

COLORREF CDC::SetBkColor(COLORREF cr)
{
    const COLORREF old = m_s.bkColor;
    m_s.bkColor = cr;
    Record("SetBkColor", {int(cr)});
    return old;
}

int CDC::SetBkMode(int nMode)
{
    const int old = m_s.bkMode;
    m_s.bkMode = nMode;
    Record("SetBkMode", {nMode});
    return old;
}

int CDC::SetROP2(int nMode)
{
    const int old = m_s.rop2;
    m_s.rop2 = nMode;
    Record("SetROP2", {nMode});
    if (m_pPainter)
        m_pPainter->setCompositionMode(CompositionFor(nMode));
    return old;
}

int CDC::SetPolyFillMode(int nMode)
{
    const int old = m_s.polyFill;
    m_s.polyFill = nMode;
    return old;
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    const UINT old = m_s.textAlign;
    m_s.textAlign = nFlags;
    Record("SetTextAlign", {int(nFlags)});
    return old;
}

// ---- painter state ----

void CDC::ApplyState()
{
    if (!m_pPainter)
        return;
    m_pPainter->setCompositionMode(CompositionFor(m_s.rop2));
    ApplyClip();
}

void CDC::RestoreTransform()
{
    if (!m_bTextTransform || !m_pPainter)
        return;
    m_bTextTransform = false;
    const QTransform logical = Mapping() * m_base;
    if (m_pPainter->transform() != logical)
        m_pPainter->setTransform(logical);
}

void CDC::ApplyClip()
{
    if (!m_pPainter)
        return;
    m_bTextTransform = false;
    m_pPainter->setTransform(m_base);
    if (m_s.clipped)
        m_pPainter->setClipPath(m_s.clip);
    else
        m_pPainter->setClipping(false);
    m_pPainter->setTransform(Mapping() * m_base);
}

bool CDC::IsThinPen() const
{
    return m_s.pen.m_nWidth <= 1 || m_s.pen.m_nWidth * DeviceScale() <= 1.0;
}

void CDC::ApplyPen(bool bForText)
{
    const CPen& pen = m_s.pen;
    if (pen.m_nStyle == PS_NULL && !bForText) {
        m_pPainter->setPen(Qt::NoPen);
        return;
    }
    QPen qp(ToQColor(pen.m_crColor));
    if (IsThinPen()) {
        // At most one window pixel: a cosmetic pen, the only kind that draws styles.
        qp.setCosmetic(true);
        qp.setWidthF(1.0);
        qp.setCapStyle(Qt::FlatCap);
        qp.setJoinStyle(Qt::MiterJoin);
        const QVector<qreal> dashes = DashesFor(pen.m_nStyle);
        if (!dashes.isEmpty())
            qp.setDashPattern(dashes);
    } else {
        qp.setWidthF(pen.m_nWidth);
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
    }
    m_pPainter->setPen(qp);
}

void CDC::ApplyBrush()
{
    if (m_s.brush.m_nStyle == BS_NULL)
        m_pPainter->setBrush(Qt::NoBrush);
    else
        m_pPainter->setBrush(ToQColor(m_s.brush.m_crColor, m_s.brush.m_nAlpha));
}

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

void CDC::AddBounds(const QRectF& logical, bool bStroke)
{
    AddDeviceBounds((Mapping() * m_base).mapRect(logical), bStroke);
}

void CDC::AddDeviceBounds(QRectF dev, bool bStroke)
{
    // A pen of one window pixel on a scaled picture lies half a pixel right of and below its line.
    const double grow = bStroke ? std::max(m_ratio != 1.0 ? 2.0 : 1.0, m_s.pen.m_nWidth * DeviceScale()) : 1.0;
    dev.adjust(-grow, -grow, grow + 1, grow + 1);
    m_drawn = m_drawn.isNull() ? dev : m_drawn.united(dev);
}

RECT CDC::TakeDrawnBounds()
{
    RECT rc;
    if (!m_drawn.isNull())
        rc.SetRect(int(std::floor(m_drawn.left())), int(std::floor(m_drawn.top())),
                   int(std::ceil(m_drawn.right())), int(std::ceil(m_drawn.bottom())));
    m_drawn = QRectF();
    return rc;
}

void CDC::Record(const char* name, std::initializer_list<int> args, const QString& text)
{
    if (!m_bRecording)
        return;
    DrawCall call;
    call.name = QString::fromLatin1(name);
    call.args.assign(args.begin(), args.end());
    call.text = text;
    m_calls.push_back(std::move(call));
}

QStringList CDC::CallTexts() const
{
    QStringList out;
    for (const DrawCall& c : m_calls)
        out << c.ToString();
    return out;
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
