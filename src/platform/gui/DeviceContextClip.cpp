// The clipping, saved states and image members of CDC.
#include "platform/gui/DeviceContext.h"

#include "platform/gui/ImageLoader.h"

#include <QPainter>

#include <cmath>

namespace {

// Keeps the clip as a path in device coordinates in m_s, with m_s.clipped telling whether it
// counts at all. The clipping members combine a new shape with that path and then run ApplyClip,
// so m_s must be up to date first. SaveDC and RestoreDC push and pop whole copies of m_s, which
// carries the clip along with the other selected attributes. DrawImage places pictures by a
// transform of its own, put ahead of the logical mapping.
QRectF BoxOf(int x1, int y1, int x2, int y2)
{
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

// Stands for "no clipping" where a region must be combined with the current one.
const QRectF kWholeDevice(-1e7, -1e7, 2e7, 2e7);

} // namespace

// ---- clipping ----

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    Record("IntersectClipRect", {x1, y1, x2, y2});
    QPainterPath box;
    box.addRect(BoxOf(x1, y1, x2, y2));
    // Mapped at once, so a later change of the mapping leaves this clip where it is on the device.
    const QPainterPath dev = Mapping().map(box);
    m_s.clip = m_s.clipped ? m_s.clip.intersected(dev) : dev;
    m_s.clipped = true;
    ApplyClip();
    return m_s.clip.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    Record("ExcludeClipRect", {x1, y1, x2, y2});
    QPainterPath box;
    box.addRect(BoxOf(x1, y1, x2, y2));
    QPainterPath all;
    all.addRect(kWholeDevice);
    // With no clip set there is nothing to subtract from, so the huge kWholeDevice stands in; an
    // empty path would stay empty.
    m_s.clip = (m_s.clipped ? m_s.clip : all).subtracted(Mapping().map(box));
    m_s.clipped = true;
    ApplyClip();
    return m_s.clip.isEmpty() ? NULLREGION : COMPLEXREGION;
}

// The region's path is taken as device coordinates, without Mapping(). A null region with RGN_COPY
// removes the clip; with another mode it fails and changes nothing.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    Record("SelectClipRgn", {pRgn ? 1 : 0, nMode});
    if (!pRgn) {
        if (nMode != RGN_COPY)
            return ERROR;
        m_s.clipped = false;
        m_s.clip = QPainterPath();
        ApplyClip();
        return SIMPLEREGION;
    }
    QPainterPath all;
    all.addRect(kWholeDevice);
    const QPainterPath current = m_s.clipped ? m_s.clip : all;
    switch (nMode) {
    case RGN_COPY: m_s.clip = pRgn->m_path; break;
    case RGN_AND: m_s.clip = current.intersected(pRgn->m_path); break;
    case RGN_OR: m_s.clip = current.united(pRgn->m_path); break;
    case RGN_DIFF: m_s.clip = current.subtracted(pRgn->m_path); break;
    case RGN_XOR: m_s.clip = current.united(pRgn->m_path).subtracted(current.intersected(pRgn->m_path)); break;
    default: return ERROR;
    }
    m_s.clipped = true;
    ApplyClip();
    return m_s.clip.isEmpty() ? NULLREGION : COMPLEXREGION;
}

int CDC::GetClipBox(RECT* pRect) const
{
    QRectF dev = m_s.clipped ? m_s.clip.boundingRect()
                             : QRectF(0, 0, m_caps.width, m_caps.height);
    const QRectF logical = Mapping().inverted().mapRect(dev);
    // Rounded outwards so that the box covers the whole clip: 10.2 to 20.5 becomes 10 to 21.
    if (pRect)
        pRect->SetRect(int(std::floor(logical.left())), int(std::floor(logical.top())),
                       int(std::ceil(logical.right())), int(std::ceil(logical.bottom())));
    return m_s.clipped ? (m_s.clip.isEmpty() ? NULLREGION : COMPLEXREGION) : SIMPLEREGION;
}

// ---- states ----

int CDC::SaveDC()
{
    m_saved.push_back(m_s);
    Record("SaveDC", {int(m_saved.size())});
    return int(m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    const int n = int(m_saved.size());
    // A negative number counts back from the newest state: with 3 saved, -1 means 3 and -3 means
    // 1. Zero fails the check below.
    const int target = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
    if (target < 1 || target > n)
        return FALSE;
    Record("RestoreDC", {nSavedDC});
    m_s = m_saved[size_t(target - 1)];
    // The restored state goes too, with those saved after it: restoring 2 of 3 leaves 1.
    m_saved.resize(size_t(target - 1));
    // The cached font belongs to the state just replaced; Font() realizes the restored one when
    // next asked.
    m_font.reset();
    ApplyState();
    return TRUE;
}

// ---- images ----

BOOL CDC::DrawImage(const CImage& image, const POINT* pts3, const RECT* pSrc)
{
    if (!pts3 || image.IsNull())
        return FALSE;
    QRectF src(0, 0, image.GetWidth(), image.GetHeight());
    if (pSrc)
        src = QRectF(pSrc->left, pSrc->top, pSrc->right - pSrc->left, pSrc->bottom - pSrc->top);
    Record("DrawImage", {pts3[0].x, pts3[0].y, pts3[1].x, pts3[1].y, pts3[2].x, pts3[2].y, int(src.x()),
                         int(src.y()), int(src.width()), int(src.height())});
    if (src.width() <= 0 || src.height() <= 0)
        return FALSE;
    // The source rectangle goes onto the parallelogram of the three points.
    const double m11 = (pts3[1].x - pts3[0].x) / src.width();
    const double m12 = (pts3[1].y - pts3[0].y) / src.width();
    const double m21 = (pts3[2].x - pts3[0].x) / src.height();
    const double m22 = (pts3[2].y - pts3[0].y) / src.height();
    // The offsets bring the source's own corner onto the first point. A source from x = 20, 100
    // wide, drawn from x = 10 to 210 has m11 = 2 and offset 10 - 40 = -30, so 20 lands on 10 and
    // 120 on 210.
    const QTransform toDest(m11, m12, m21, m22, pts3[0].x - m11 * src.x() - m21 * src.y(),
                            pts3[0].y - m12 * src.x() - m22 * src.y());
    QPainterPath area;
    area.addRect(src);
    AddBounds(toDest.map(area).boundingRect(), false);
    if (!m_pPainter)
        return TRUE;
    m_pPainter->save();
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Qt applies the left factor first: source to logical units, then the mapping, then the base.
    m_pPainter->setTransform(toDest * Mapping() * m_base);
    image.Render(m_pPainter, src);
    m_pPainter->restore();
    return TRUE;
}

BOOL CDC::DrawImage(const CImage& image, const RECT* pDest)
{
    if (!pDest)
        return FALSE;
    const POINT pts[3] = {{pDest->left, pDest->top}, {pDest->right, pDest->top}, {pDest->left, pDest->bottom}};
    return DrawImage(image, pts, nullptr);
}
