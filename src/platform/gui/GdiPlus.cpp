/*
 * Converts page units to the device context's logical units and passes the drawing on to that
 * context, which must outlive the Graphics.
 */
#include "platform/gui/GdiPlus.h"

#include "platform/gui/DeviceContext.h"
#include "platform/gui/ImageLoader.h"

#include <cmath>

double Graphics::GetDpiX() const
{
    return m_pDC->GetDeviceCaps(LOGPIXELSX);
}

double Graphics::GetDpiY() const
{
    return m_pDC->GetDeviceCaps(LOGPIXELSY);
}

bool Graphics::IsPrinterSurface() const
{
    return m_pDC->IsPrinting();
}

// At 600 dpi a printer coordinate of 150 becomes 150 * 600 / 100 = 900 dots.
POINT Graphics::ToLogical(POINT p) const
{
    if (!IsPrinterSurface())
        return p;
    // 1/100 inch to printer dots; the printer's context maps one logical unit to one dot.
    return POINT{int(std::lround(p.x * GetDpiX() / 100.0)), int(std::lround(p.y * GetDpiY() / 100.0))};
}

bool Graphics::DrawImage(const CImage& image, const POINT* pts3, const RECT* pSrc)
{
    if (!pts3)
        return false;
    const POINT pts[3] = {ToLogical(pts3[0]), ToLogical(pts3[1]), ToLogical(pts3[2])};
    return m_pDC->DrawImage(image, pts, pSrc) != FALSE;
}

void Graphics::FillRectangle(COLORREF cr, int nAlpha, int x, int y, int cx, int cy)
{
    const POINT a = ToLogical(POINT{x, y});
    // The far corner is converted, not the size, so rectangles that touch in page units still
    // share an edge after rounding.
    const POINT b = ToLogical(POINT{x + cx, y + cy});
    RECT rc;
    rc.SetRect(a.x, a.y, b.x, b.y);
    m_pDC->FillAlphaRect(&rc, cr, nAlpha);
}
