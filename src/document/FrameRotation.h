// Rotation primitives of frame geometry: offsets and rectangle corners turned counterclockwise on
// a page whose y axis grows downwards, and the segment test of the rubber-band selection.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// Turns the offset (x, y) by dDegrees: x' = x cos A + y sin A, y' = y cos A - x sin A, each
// rounded half away from zero, so (0, 1) at 90 degrees becomes (1, 0). Without bGiven the offset
// is read from the first two margin groups (left, top) of strMargins.
void RotateOffset(BOOL bGiven, int* px, int* py, CString strMargins, double dDegrees);

// Corner list (top-left, top-right, bottom-right, bottom-left of the unturned rectangle) of the
// rectangle turned by nAngle tenths of a degree about its top-left corner; products truncated.
void RotateRectCorners(POINT pts[4], int l, int t, int r, int b, int nAngle);

// Whether the segment (x1, y1)-(x2, y2) meets the axis-parallel edge (x3, y3)-(x4, y4) (vertical
// when x3 == x4): a crossing must lie strictly inside the edge.
BOOL SegmentCrossesEdge(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

namespace geometry {

// Group nGroup (0 left, 1 top, 2 right, 3 bottom) of a margin string of four five-character
// groups, read as a number (zero- or space-padded); a missing group reads 0.
int MarginGroup(const CString& strMargins, int nGroup);

// Field 2 of a font description, the rotation of a text frame; 0 when the field is missing.
int FontSpecAngle(const CString& strFontSpec);

// A double rounded half away from zero / truncated toward zero into the int range (NaN gives 0),
// so that a degenerate angle or size can never turn into undefined behaviour.
int RoundHalfAway(double v);
int TruncToInt(double v);

// sin and cos of nAngle tenths of a degree; exact for the quarter turns.
void SinCosTenths(int nAngle, double* pSin, double* pCos);
void SinCosDegrees(double dDegrees, double* pSin, double* pCos);

} // namespace geometry
