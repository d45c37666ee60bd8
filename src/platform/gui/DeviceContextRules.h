// Windows drawing rules the members of CDC share across their files: a COLORREF as a Qt colour,
// the raster operations as composition modes, and the dash patterns of the styled pens.
#pragma once

#include "platform/gui/DeviceContext.h"

#include <QColor>
#include <QPainter>
#include <QVector>

namespace dcrules {

inline QColor ToQColor(COLORREF cr, int alpha = 255)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr), alpha);
}

inline QPainter::CompositionMode CompositionFor(int rop2)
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

// The styled pens of Windows, in device pixels.
inline QVector<qreal> DashesFor(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

} // namespace dcrules
