// Image frames (with the fitting of merge images and their border line) and arrow boxes. On
// paper an image is decoded at the size it is printed, never through the screen's image memory.
#include "view/DravinelView.h"

#include "document/ArrowShape.h"
#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/ImageLoader.h"
#include "view/PrintImageStore.h"
#include "view/ViewImageCache.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

int RoundUp(double v) { return int(std::floor(v + 0.5)); }

// Where a merge image lies in its frame: the rectangle it takes (layout units) and the source
// rectangle of its pixels (the whole image but in crop mode). bNatural FALSE takes the largest
// fit in place of the natural size of mode 2: a rectangle at least as large, known before the
// image's resolution is.
struct ImageFit {
    RECT rect{};
    RECT src{};
    bool crop = false;
};
ImageFit FitMergeImage(const RECT& frame, int code, int angle, int w, int h, double resX, double resY, int screenDpi,
                       bool bNatural)
{
    ImageFit fit;
    fit.rect = frame;
    fit.src = RECT{0, 0, w, h};
    const double H = frame.bottom - frame.top, W = frame.right - frame.left;
    if (!(H > 0 && W > 0 && h > 0 && w > 0))
        return fit;
    const int dpi = screenDpi > 0 ? screenDpi : 96;
    const int rx = resX > 0 ? int(resX) : 1;
    const int ry = resY > 0 ? int(resY) : 1;
    // Whole layout units, rounded to the nearest: the size the frame compares and takes.
    const double natW = double((static_cast<long long>(w) * dpi * 10 + rx / 2) / rx);
    const double natH = double((static_cast<long long>(h) * dpi * 10 + ry / 2) / ry);
    const double frameAspect = H / W, imageAspect = double(h) / w;
    const int mode = GetDigits(3, 3, code);
    double fw = W, fh = H;
    if (mode == 2 && bNatural && H > natH && W > natW) {
        fw = natW;
        fh = natH;
    } else if (mode == 3) {
    } else if (mode == 4) {
        fit.crop = true;
        if (frameAspect >= imageAspect) {
            const int sw = RoundUp(h / frameAspect);
            fit.src = RECT{RoundUp((w - sw) / 2.0), 0, RoundUp((w - sw) / 2.0) + sw, h};
        } else {
            const int sh = RoundUp(frameAspect * w);
            fit.src = RECT{0, RoundUp((h - sh) / 2.0), w, RoundUp((h - sh) / 2.0) + sh};
        }
    } else if (imageAspect > frameAspect) {
        fh = H;
        fw = H / imageAspect;
    } else {
        fw = W;
        fh = imageAspect * W;
    }
    const int iw = RoundUp(fw), ih = RoundUp(fh);
    int dx = 0, dy = 0;
    if (mode != 3 && mode != 4) {
        const int align = GetDigits(4, 4, code) == 0 ? 1 : GetDigits(4, 4, code);
        const int freeW = int(W) - iw, freeH = int(H) - ih;
        dx = align % 3 == 1 ? 0 : align % 3 == 2 ? freeW / 2 : freeW;
        dy = align <= 3 ? 0 : align <= 6 ? freeH / 2 : freeH;
    }
    double s = 0, c = 1;
    geometry::SinCosDegrees(double(angle / 10), &s, &c);
    const int ox = RoundUp(dx * c + dy * s), oy = RoundUp(dy * c - dx * s);
    fit.rect = RECT{frame.left + ox, frame.top + oy, frame.left + ox + iw, frame.top + oy + ih};
    return fit;
}

// The pixels of an image of w x h pixels that the device shows when its source rectangle goes
// onto the three points: as many as the device has along each side, never more than the file's.
QSize DevicePixelsFor(CDC* pDC, const POINT three[3], const RECT& src, int w, int h)
{
    const QTransform toDevice = pDC->DeviceMapping();
    const QPointF p0 = toDevice.map(QPointF(three[0].x, three[0].y));
    const QPointF p1 = toDevice.map(QPointF(three[1].x, three[1].y));
    const QPointF p2 = toDevice.map(QPointF(three[2].x, three[2].y));
    const double ratio = pDC->PixelRatio() > 0 ? pDC->PixelRatio() : 1.0;
    const double along = std::hypot(p1.x() - p0.x(), p1.y() - p0.y()) * ratio;
    const double down = std::hypot(p2.x() - p0.x(), p2.y() - p0.y()) * ratio;
    const double sw = std::max(1L, long(src.right - src.left)), sh = std::max(1L, long(src.bottom - src.top));
    const double cx = std::ceil(w * along / sw - 1e-6), cy = std::ceil(h * down / sh - 1e-6);
    return QSize(int(std::clamp(cx, 1.0, double(std::max(w, 1)))), int(std::clamp(cy, 1.0, double(std::max(h, 1)))));
}

} // namespace

void CDravinelView::DrawImageFrame(CDC* pDC, int nFrame, int nFactor, int nOffX, int nOffY, int nRatio,
                                   int nCols, int nRows, POINT ptsBorder[4])
{
    (void)nRatio;   // the drawing surface is in device units on every device
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    const BOOL printing = pDC->IsPrinting();
    RECT rect = doc->m_rcFrame;   // layout units; the fitted rectangle for merge images
    const int angle = doc->m_iAngle;
    const int code = doc->m_iImageCode;
    bool mergeImage = false;
    const CString path = ImageFramePath(nFrame, printing, nCols, nRows, &mergeImage);

    auto borderCorners = [&](const RECT& r) {
        const RECT s = doc->ScaleRectRatio(r.left, r.top, r.right, r.bottom, nFactor);
        const int grow = MulDivRound(GetDigits(2, 4, doc->m_iLineCode), nFactor, 2000) - MulDivRound(1, nFactor, 1000);
        RotateRectCorners(ptsBorder, s.left, s.top, s.right + 2 * grow, s.bottom + 2 * grow, angle);
        OffsetQuadRotated(2, ptsBorder, grow, grow);
    };
    // The three points of the parallelogram a rectangle (layout units) is drawn onto.
    const int ax = printing ? nOffX : 0, ay = printing ? nOffY : 0;
    auto threePoints = [&](const RECT& r, POINT three[3]) {
        const RECT dest = doc->ScaleRectRatio(r.left, r.top, r.right, r.bottom, nFactor);
        POINT pts[4];
        RotateRectCorners(pts, dest.left, dest.top, dest.right, dest.bottom, angle);
        three[0] = POINT{pts[0].x + ax, pts[0].y + ay};
        three[1] = POINT{pts[1].x + ax, pts[1].y + ay};
        three[2] = POINT{pts[3].x + ax, pts[3].y + ay};
    };
    borderCorners(rect);
    if (path.IsEmpty())
        return;
    const CImage* image = nullptr;
    // A drawing on a printer outside a print run decodes its image for this frame alone.
    std::optional<PrintImageStore> own;
    PrintImageStore* store = m_pPrintImages;
    if (printing && !store)
        store = &own.emplace();
    // The device pixels of a rectangle at least as large as the one the image takes (known from
    // its pixel size alone, never more than its own); invalid: all of them (an EMF, a header
    // that states no size).
    auto pixelsShown = [&](bool known, int w, int h) {
        if (!known)
            return QSize();
        const ImageFit bound = mergeImage ? FitMergeImage(rect, code, angle, w, h, 96, 96, m_iScreenDpi, FALSE)
                                          : ImageFit{rect, RECT{0, 0, w, h}, false};
        POINT three[3];
        threePoints(bound.rect, three);
        return DevicePixelsFor(pDC, three, bound.src, w, h);
    };
    int w = 0, h = 0;
    if (printing) {
        // Paper gets the image decoded at the size it is printed.
        const bool known = store->PixelSize(path, &w, &h);
        const QSize decode = pixelsShown(known, w, h);
        image = store->Get(path, decode);
        if (!image)
            return;   // told before the job started
    } else {
        // The screen holds it with the pixels its frame has at this zoom, decoded again at
        // another zoom.
        ViewImageCache::Status status = ViewImageCache::Shown;
        image = ViewImageCache::Instance().Get(path, [&](int nWidth, int nHeight) { return pixelsShown(true, nWidth, nHeight); },
                                               &status);
        if (!image) {
            // An image that is there but cannot be shown is crossed out on the screen, so that
            // the user sees it is missing.
            if (status != ViewImageCache::Missing)
                DrawImagePlaceholder(pDC, nFactor);
            return;
        }
    }

    ImageFit fit{rect, RECT{0, 0, image->GetWidth(), image->GetHeight()}, false};
    if (mergeImage) {
        fit = FitMergeImage(rect, code, angle, image->GetWidth(), image->GetHeight(), image->GetHorizontalResolution(),
                            image->GetVerticalResolution(), m_iScreenDpi, TRUE);
        rect = fit.rect;
        borderCorners(rect);
    }
    POINT three[3];
    threePoints(rect, three);
    if (printing && !image->IsVector()) {
        // A natural size smaller than the largest fit needs fewer pixels than were decoded.
        const QSize need = DevicePixelsFor(pDC, three, fit.src, image->GetWidth(), image->GetHeight());
        const QSize have = image->BitmapSize();
        if (need.width() < have.width() || need.height() < have.height()) {
            if (const CImage* fewer = store->Get(path, need))
                image = fewer;
        }
    }
    pDC->DrawImage(*image, three, fit.crop ? &fit.src : nullptr);
}

CString CDravinelView::ImageFramePath(int nFrame, BOOL bPrinting, int nCols, int nRows, bool* pMerge)
{
    const CDravinelDoc* doc = GetDocument();
    const int code = doc->m_iImageCode;
    CString path = doc->m_strImagePath;
    if (GetDigits(1, 1, code) == 1 && !path.IsEmpty())
        path = m_strWorkPrefix + path;
    const bool merge = GetDigits(2, 2, code) == 1 && m_bMergeLoaded && !m_bPrintPending &&
                       doc->m_saMergeCells.GetSize() > 0 && m_nMergeRecord >= 1;
    if (merge)
        path = GetMergeFrameImage(nFrame, BYTE(bPrinting), nCols, nRows);
    if (pMerge)
        *pMerge = merge;
    return path;
}

void CDravinelView::DrawImagePlaceholder(CDC* pDC, int nFactor)
{
    const CDravinelDoc* doc = GetDocument();
    const RECT& r = doc->m_rcFrame;
    const RECT s = doc->ScaleRectRatio(r.left, r.top, r.right, r.bottom, nFactor);
    POINT pts[4];
    RotateRectCorners(pts, s.left, s.top, s.right, s.bottom, doc->m_iAngle);
    // The frame's outline and both its diagonals.
    const POINT outline[5] = {pts[0], pts[1], pts[2], pts[3], pts[0]};
    const POINT diagonal1[2] = {pts[0], pts[2]};
    const POINT diagonal2[2] = {pts[1], pts[3]};
    CPen pen(PS_SOLID, 1, kImagePlaceholderColor);
    CPen* old = pDC->SelectObject(&pen);
    pDC->Polyline(outline, 5);
    pDC->Polyline(diagonal1, 2);
    pDC->Polyline(diagonal2, 2);
    pDC->SelectObject(old);
}

void CDravinelView::DrawImageBorder(CDC* pDC, POINT pts[4], int nFactor, int nOffX, int nOffY)
{
    (void)nFactor;
    const CDravinelDoc* doc = GetDocument();
    if (!doc || GetDigits(1, 1, doc->m_iLineCode) != 1)
        return;
    const int ax = pDC->IsPrinting() ? nOffX : 0, ay = pDC->IsPrinting() ? nOffY : 0;
    const POINT outline[5] = {{pts[3].x + ax, pts[3].y + ay}, {pts[0].x + ax, pts[0].y + ay},
                              {pts[1].x + ax, pts[1].y + ay}, {pts[2].x + ax, pts[2].y + ay},
                              {pts[3].x + ax, pts[3].y + ay}};
    CPen pen(PS_SOLID, ScalePenWidth(pDC, GetDigits(2, 4, doc->m_iLineCode), m_iScreenDpi), doc->m_crLine);
    CPen* old = pDC->SelectObject(&pen);
    pDC->Polyline(outline, 5);
    pDC->SelectObject(old);
}

void CDravinelView::DrawArrowBox(CDC* pDC, int nFactor, int nOffX, int nOffY)
{
    const CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    POINT pts[7];
    CalcArrowPolygon(pts, doc->m_ptAnchor.x, doc->m_ptAnchor.y, doc->m_iArrowLength, doc->m_iArrowWidth,
                     doc->m_iShaftRatio, doc->m_iAngle, doc->m_iHeadAngle, doc->m_iBarbAngle);
    for (POINT& p : pts)
        p = POINT{MulDivRound(p.x, nFactor, 10000) + nOffX, MulDivRound(p.y, nFactor, 10000) + nOffY};
    CBrush brush(doc->m_crArrowFill);
    CPen pen = doc->m_bArrowLine
                   ? CPen(PS_SOLID, ScalePenWidth(pDC, doc->m_iArrowLineWidth % 1000, m_iScreenDpi), doc->m_crArrowLine)
                   : CPen(PS_SOLID, 1, doc->m_crArrowFill);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    if (doc->m_bArrowFill) {
        pDC->Polygon(pts, 7);
    } else {
        const POINT outline[8] = {pts[6], pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6]};
        pDC->Polyline(outline, 8);
    }
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}
