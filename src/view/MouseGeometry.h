// Plane geometry of the page view's pointer work: the point-in-polygon test of the hit test, the
// unturned rectangle of a dragged outline, rounded lengths, and pointer angles about a pivot.
#pragma once

#include "platform/core/Types.h"

// TRUE when (x, y) lies inside the closed polygon or on its boundary (integer crossing count
// along the vertical line through the point, upwards).
BOOL PointInPolygon(int x, int y, const POINT* pts, int n);

// Left and top from point 0, width the length of edge 0-1, height the length of edge 0-3.
RECT* QuadExtentRect(RECT* pOut, const POINT quad[4]);

// sqrt(a² + b²) + 0.5, truncated.
int Hypot(int a, int b);

// Base angle of a pointer offset in tenths of a degree, whole degrees only: atan(dy / |dx|)
// truncated, so a vertical offset gives ±900 without a division by zero.
int PivotBaseAngle(int dx, int dy);

// A pointer angle snapped to the nearest 45 degrees (tenths, 0..3150).
int SnapAngle45(int nAngle);
