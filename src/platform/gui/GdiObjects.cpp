/*
 * Implements pens, brushes, fonts and regions as plain values: creating one stores its parameters
 * and marks it created, with no system handle behind it. Fonts are all built through
 * CreateFontIndirect, and the other font calls only fill a record for it. Regions keep a painter
 * path, which the combining and hit-testing calls work on. The stock objects are one shared set,
 * built at the first request.
 */
#include "platform/gui/GdiObjects.h"

#include "platform/core/Mbcs.h"

#include <QPolygonF>

#include <cmath>
#include <cstring>
#include <utility>

// Zeroes the whole field first, so the name is terminated at any length and a null pszFace leaves
// it empty.
void SetFaceName(LOGFONT* pFont, const char* pszFace)
{
    std::memset(pFont->lfFaceName, 0, sizeof pFont->lfFaceName);
    if (!pszFace)
        return;
    const size_t n = std::strlen(pszFace);
    size_t used = 0;
    while (used < n) {
        const size_t len = size_t(mbcs::CharLength(pszFace, n, used));
        // With 30 bytes used, a two-byte character would reach 32, past the limit of 31, so it is
        // left out whole and not cut in half.
        if (used + len > size_t(LF_FACESIZE - 1))
            break;
        used += len;
    }
    std::memcpy(pFont->lfFaceName, pszFace, used);
}

BOOL CPen::CreatePen(int nStyle, int nWidth, COLORREF cr)
{
    m_nStyle = nStyle;
    m_nWidth = nWidth < 0 ? 0 : nWidth;
    m_crColor = cr;
    m_bCreated = true;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF cr)
{
    m_nStyle = BS_SOLID;
    m_crColor = cr;
    m_bCreated = true;
    return TRUE;
}

BOOL CBrush::CreateStockObject(int nIndex)
{
    // The cast yields null for a pen or font index as well as for an unknown one; the brush is
    // then left as it was.
    const auto* stock = dynamic_cast<const CBrush*>(GetStockObject(nIndex));
    if (!stock)
        return FALSE;
    *this = *stock;
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont)
{
    if (!pLogFont)
        return FALSE;
    m_lf = *pLogFont;
    // Ends the name even if the caller filled all 32 bytes, so later string reads stay inside the
    // field.
    m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
    m_bCreated = true;
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE bStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, const char* pszFace)
{
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = bStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    SetFaceName(&lf, pszFace);
    return CreateFontIndirect(&lf);
}

// 100 (10 points) at 96 dpi is 100 * 96 / 720 = 13.33, stored as -13; the minus sign marks a
// character height.
BOOL CFont::CreatePointFont(int nPointSize, const char* pszFace, int nDpi)
{
    const int dpi = nDpi > 0 ? nDpi : 96;
    // A character height, rounded half away from zero.
    const double px = nPointSize * double(dpi) / 720.0;
    LOGFONT lf;
    lf.lfHeight = -LONG(px < 0 ? -std::floor(-px + 0.5) : std::floor(px + 0.5));
    lf.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(&lf, pszFace);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!pLogFont || !m_bCreated)
        return 0;
    *pLogFont = m_lf;
    return int(sizeof(LOGFONT));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    m_path = QPainterPath();
    // Corners may come in any order; sorting them keeps the rectangle's width and height from
    // being negative.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    m_path.addRect(QRectF(x1, y1, x2 - x1, y2 - y1));
    m_bCreated = true;
    return TRUE;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    m_path = QPainterPath();
    m_path.addEllipse(QRectF(x1, y1, x2 - x1, y2 - y1).normalized());
    m_bCreated = true;
    return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* pts, int nCount, int nMode)
{
    // Fewer than three points enclose no area; the region keeps its former shape.
    if (!pts || nCount < 3)
        return FALSE;
    QPolygonF poly;
    for (int i = 0; i < nCount; ++i)
        poly << QPointF(pts[i].x, pts[i].y);
    m_path = QPainterPath();
    m_path.addPolygon(poly);
    m_path.closeSubpath();
    m_path.setFillRule(nMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    m_bCreated = true;
    return TRUE;
}

// This region may also be a or b, since the new path is worked out from both before it is
// assigned. A failed call returns before changing anything, and RGN_COPY does not look at b. Any
// non-empty result is reported as COMPLEXREGION, even a single rectangle.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int nMode)
{
    if (!a)
        return ERROR;
    if (nMode == RGN_COPY) {
        m_path = a->m_path;
    } else {
        if (!b)
            return ERROR;
        switch (nMode) {
        case RGN_AND: m_path = a->m_path.intersected(b->m_path); break;
        case RGN_OR: m_path = a->m_path.united(b->m_path); break;
        case RGN_DIFF: m_path = a->m_path.subtracted(b->m_path); break;
        case RGN_XOR: m_path = a->m_path.united(b->m_path).subtracted(a->m_path.intersected(b->m_path)); break;
        default: return ERROR;
        }
    }
    m_bCreated = true;
    return m_path.isEmpty() ? NULLREGION : COMPLEXREGION;
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    // Tests the pixel's centre, which makes right and bottom edges exclusive: in a rectangle from
    // 0 to 10, pixel 9 (9.5) is inside and pixel 10 (10.5) is not.
    return m_path.contains(QPointF(x + 0.5, y + 0.5));
}

BOOL CRgn::RectInRegion(const RECT* rc) const
{
    return rc && m_path.intersects(QRectF(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top));
}

int CRgn::GetRgnBox(RECT* pRect) const
{
    const QRectF b = m_path.boundingRect();
    // Rounded outwards, so the box holds the whole shape even where a curve or intersection ends
    // between pixels.
    if (pRect)
        pRect->SetRect(int(std::floor(b.left())), int(std::floor(b.top())), int(std::ceil(b.right())),
                       int(std::ceil(b.bottom())));
    return m_path.isEmpty() ? NULLREGION : SIMPLEREGION;
}

namespace {

// The brushes stand in the order of WHITE_BRUSH (0) to NULL_BRUSH (5), because GetStockObject uses
// the constant itself as the index.
struct StockObjects {
    CBrush brushes[6];
    CPen white, black, null;
    CFont system, gui;
    StockObjects()
    {
        const COLORREF greys[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                   RGB(64, 64, 64), RGB(0, 0, 0)};
        for (int i = 0; i < 5; ++i)
            brushes[i].CreateSolidBrush(greys[i]);
        brushes[5].CreateSolidBrush(0);
        // Set after CreateSolidBrush, which would put the style back to BS_SOLID.
        brushes[5].m_nStyle = BS_NULL;
        white.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        black.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        null.CreatePen(PS_NULL, 0, 0);
        // The Japanese system font: "ＭＳ Ｐゴシック" in code page 932.
        system.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                          "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e");
        gui.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
    }
};

StockObjects& Stock()
{
    static StockObjects s;
    return s;
}

} // namespace

// The pointer leads into the shared set: callers must not delete it, and a change made through it
// shows everywhere. An unknown index gives null.
CGdiObject* GetStockObject(int nIndex)
{
    StockObjects& s = Stock();
    if (nIndex >= WHITE_BRUSH && nIndex <= NULL_BRUSH)
        return &s.brushes[nIndex];
    switch (nIndex) {
    case WHITE_PEN: return &s.white;
    case BLACK_PEN: return &s.black;
    case NULL_PEN: return &s.null;
    case SYSTEM_FONT: return &s.system;
    case DEFAULT_GUI_FONT: return &s.gui;
    default: return nullptr;
    }
}
