// The outline of an arrow box: seven points built from its tip, length, width, shaft ratio,
// rotation, head angle and barb angle, and the head angle that spans a given width.
#pragma once

#include "platform/core/Types.h"

// Outline P0..P6: the tip, the two head corners (P1, P6), where the shaft meets the head's back
// edge (P2, P5) and the shaft's back corners (P3, P4). Angles are tenths of a degree; 0 points
// up, 900 left. Every product is rounded half away from zero before it is added to a point.
// Degenerate head or barb angles (a tangent of 0) give finite, saturated points.
void CalcArrowPolygon(POINT pts[7], int x, int y, int nLength, int nWidth, int nShaftPct,
                      int nAngle, int nHeadAngle, int nBarbAngle);

// Head angle (tenths of a degree) whose head of length nLength spans nWidth, truncated. A zero
// length gives the flat head, 1800 (or 0 for a zero width too).
int CalcArrowHeadAngle(int nLength, int nWidth);
