// Graphics: the image library's drawing surface on a device context, with its page units: device
// pixels on a screen or an image, 1/100 inch on a printer. The image stage of the page drawing
// computes its destinations in these units.
#pragma once

#include "platform/core/Types.h"

class CDC;
class CImage;

class Graphics {
public:
    explicit Graphics(CDC* pDC) : m_pDC(pDC) {}

    // The surface's resolution: the printer's on a printer, the screen's otherwise.
    double GetDpiX() const;
    double GetDpiY() const;
    bool IsPrinterSurface() const;

    // Onto the parallelogram of three points (top-left, top-right, bottom-left) in page units;
    // pSrc is a rectangle of image pixels.
    bool DrawImage(const CImage& image, const POINT* pts3, const RECT* pSrc = nullptr);
    // A solid fill with transparency (alpha 0-255).
    void FillRectangle(COLORREF cr, int nAlpha, int x, int y, int cx, int cy);

private:
    POINT ToLogical(POINT p) const;
    CDC* m_pDC;
};
