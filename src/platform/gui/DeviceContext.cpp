// The construction, device capabilities, mapping, selected objects, attributes and painter state
// of CDC, and the record of its calls and of the bounds it drew.
#include "platform/gui/DeviceContext.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContextRules.h"
#include "platform/gui/RealizedFont.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

using dcrules::CompositionFor;
using dcrules::DashesFor;
using dcrules::ToQColor;

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3: coordinates on either side of an
// origin round alike.
int Round(double v)
{
    return int(std::lround(v));
}

} // namespace

DeviceCaps DeviceCaps::ForImage(const QImage& image)
{
    DeviceCaps caps;
    // Qt gives the resolution in dots per metre and an inch is 0.0254 m: 3780 dots per metre come
    // to 96.012, thus 96 dpi.
    const int dpiX = Round(image.dotsPerMeterX() * 0.0254);
    const int dpiY = Round(image.dotsPerMeterY() * 0.0254);
    // An image without a usable resolution counts as 96 dpi, which also keeps the divisions by dpi
    // in GetDeviceCaps away from zero.
    caps.dpiX = dpiX > 0 ? dpiX : 96;
    caps.dpiY = dpiY > 0 ? dpiY : 96;
    // A picture at a device pixel ratio is measured in window pixels, as the drawing is.
    const QSizeF size = image.deviceIndependentSize();
    // A partly covered window pixel counts as a whole one: 801 pixels at ratio 2 are 400.5, thus
    // 401. The tiny subtraction keeps a floating-point error just above a whole number from adding
    // a pixel.
    caps.width = int(std::ceil(size.width() - 1e-9));
    caps.height = int(std::ceil(size.height() - 1e-9));
    return caps;
}

// The physical sizes stay 0, so GetDeviceCaps answers width and height for them too.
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
    // A null text means the call had none, while an empty but non-null text is still written, as a
    // pair of quotes.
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

// The image must not be null, as its caps are read before anything else. The painter stays active
// on it until this context is destroyed.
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
    // A text transform may still be on the painter, and it can only be replaced while the painter
    // is active. A painter the caller owns is then left running; only the context's own one is
    // ended.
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
    // The pointers serve to hand the old object back on the next selection; the pen and brush set
    // on the painter come from these copies. A pen changed after it was selected therefore has to
    // be selected again to take effect.
    m_s.pen = *m_s.pPen;
    m_s.brush = *m_s.pBrush;
    m_s.font = *m_s.pFont;
    if (m_pPainter) {
        // The transform the painter came with has to be kept before ApplyState replaces it. From
        // here on the painter gets Mapping() followed by this base.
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
    // Millimetres from pixels: 960 pixels at 96 dpi are 10 inches, thus 254.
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
        // A window extent of 0 would divide by zero, so that axis falls back to a scale of 1.
        sx = m_s.winExt.cx ? double(m_s.vpExt.cx) / m_s.winExt.cx : 1.0;
        sy = m_s.winExt.cy ? double(m_s.vpExt.cy) / m_s.winExt.cy : 1.0;
        if (m_s.mapMode == MM_ISOTROPIC) {
            // Both axes take the smaller magnitude but keep their own direction: scales of 2 and
            // -0.5 become 0.5 and -0.5.
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = sx < 0 ? -m : m;
            sy = sy < 0 ? -m : m;
        }
    }
    // The shift puts the window origin onto the viewport origin. With window origin 100, viewport
    // origin 10 and scale 0.5 it is 10 - 50 = -40, so logical 100 lands on 50 - 40 = 10.
    return QTransform(sx, 0, 0, sy, m_s.vpOrg.x - m_s.winOrg.x * sx, m_s.vpOrg.y - m_s.winOrg.y * sy);
}

// One scale for both axes, the square root of the area factor: 2 across and 8 down give 4. A
// mirrored axis makes the determinant negative, hence the absolute value.
double CDC::DeviceScale() const
{
    const QTransform t = Mapping() * m_base;
    return std::sqrt(std::fabs(t.determinant()));
}

int CDC::SetMapMode(int nMode)
{
    const int old = m_s.mapMode;
    m_s.mapMode = nMode;
    // The other modes work at scale 1 and the extent setters refuse to act in them, so a later
    // scaling mode starts again from 1:1. A switch between the two scaling modes keeps the
    // extents.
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
    // The painter's transform contains the mapping, so a changed origin reaches the drawing only
    // once the state is applied again.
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
    // Recorded as SetViewportOrg with the resulting origin, not as the offset.
    return SetViewportOrg(m_s.vpOrg.x + dx, m_s.vpOrg.y + dy);
}

POINT CDC::OffsetWindowOrg(int dx, int dy)
{
    return SetWindowOrg(m_s.winOrg.x + dx, m_s.winOrg.y + dy);
}

SIZE CDC::SetWindowExt(int cx, int cy)
{
    const SIZE old = m_s.winExt;
    // Outside the two scaling modes, or with a zero extent, nothing changes and nothing is
    // recorded. The result is the old extent either way, so it does not tell whether the call took
    // effect.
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
    // The painter's base transform is left out here, unlike in DeviceMapping and the drawn bounds.
    const QTransform t = Mapping();
    for (int i = 0; i < nCount; ++i) {
        const QPointF p = t.map(QPointF(pts[i].x, pts[i].y));
        pts[i] = POINT{Round(p.x()), Round(p.y())};
    }
}

void CDC::LPtoDP(RECT* rc) const
{
    // Only two corners are mapped, and they are passed on unsorted: with a mirrored axis the
    // mapped top can be greater than the bottom.
    POINT pts[2] = {{rc->left, rc->top}, {rc->right, rc->bottom}};
    LPtoDP(pts, 2);
    rc->SetRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

void CDC::DPtoLP(POINT* pts, int nCount) const
{
    // The result is rounded, so a round trip need not return the same point: at scale 0.5 logical
    // 3 goes to device 2 and comes back as 4.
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
    // A null pen leaves the selection as it is. The painter is not told of a new pen here;
    // ApplyPen builds its pen from the copy.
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
    // The realized font belongs to the font selected before and must not outlive that selection.
    m_font.reset();
    const LOGFONT& lf = pFont->m_lf;
    // Record checks the flag too, but only after its arguments have been built; asking first
    // spares the face name's conversion.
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
    // The object's real type picks the overload, so the result is the previously selected object
    // of that kind. Any other kind selects nothing and gives null.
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
    // Without a painter the context still keeps its state, and can still map points and record
    // calls.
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
    // An equal transform is not set again, which spares the painter a needless state change.
    if (m_pPainter->transform() != logical)
        m_pPainter->setTransform(logical);
}

void CDC::ApplyClip()
{
    if (!m_pPainter)
        return;
    m_bTextTransform = false;
    // The clip is held in device units, and Qt reads a clip in the transform current when it is
    // set. It is therefore set under the base alone; under the logical mapping it would be scaled
    // and shifted as well.
    m_pPainter->setTransform(m_base);
    // A printer's page ends at the paper's edge. A print preview records its pages as pictures
    // and plays every one after the first without a clip at the paper, so there drawing that runs
    // past the paper (the page's white, laid from the printable corner) is held to it here.
    const QPaintEngine* engine = m_pPainter->paintEngine();
    if (m_caps.printer && engine && engine->type() == QPaintEngine::Picture) {
        const int w = m_caps.physicalWidth > 0 ? m_caps.physicalWidth : m_caps.width;
        const int h = m_caps.physicalHeight > 0 ? m_caps.physicalHeight : m_caps.height;
        // The origin is the printable corner, so the paper starts at minus the offset: an offset
        // of 100 and a paper width of 5000 span -100 to 4900. This replaces the former clip, and
        // the context's own is then intersected with it.
        m_pPainter->setClipRect(QRectF(-m_caps.offsetX, -m_caps.offsetY, w, h));
        if (m_s.clipped)
            m_pPainter->setClipPath(m_s.clip, Qt::IntersectClip);
    } else if (m_s.clipped) {
        m_pPainter->setClipPath(m_s.clip);
    } else {
        m_pPainter->setClipping(false);
    }
    // The mapping goes on last, and the clip just set stays where it is.
    m_pPainter->setTransform(Mapping() * m_base);
}

bool CDC::IsThinPen() const
{
    // Widths 0 and 1 are thin at any scale; wider pens depend on it. At scale 0.25 a width of 4 is
    // exactly one pixel and still thin, while 5 gives 1.25 and is not.
    return m_s.pen.m_nWidth <= 1 || m_s.pen.m_nWidth * DeviceScale() <= 1.0;
}

void CDC::ApplyPen(bool bForText)
{
    const CPen& pen = m_s.pen;
    // A null pen suppresses outlines only; for text the code goes on and sets a pen in the
    // selected pen's colour. The painter is used unchecked here, so callers must have one.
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
        // This width is in logical units and is scaled by the painter's transform. The pen's style
        // is not looked at, so wide pens are solid.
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
    // Rounded outwards so that partly touched pixels are included: 5.2 to 20.1 becomes 5 to 21.
    if (!m_drawn.isNull())
        rc.SetRect(int(std::floor(m_drawn.left())), int(std::floor(m_drawn.top())),
                   int(std::ceil(m_drawn.right())), int(std::ceil(m_drawn.bottom())));
    // Taking the bounds clears them, so the next call reports only what was drawn after this one.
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
