// The arithmetic of the arrangement commands, free of any window: where a frame goes when it is
// aligned to or lined up next to a reference frame, mirrored in the layout range, or scaled by a
// ratio. Lengths are layout units unless told; ratios are in 1/10000 (5000 = 50 %).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"


namespace arrange {

// The operation code of a pick, digit by digit (digit 5 of the pending word is the units digit).
struct OpDigits {
    int size = 0;        // 1 width, 2 height, 3 both, 4 image scale, 5 ratio
    int primary = 0;     // 1 left, 2 horizontal centre, 3 right, 4 top, 5 vertical centre, 6 bottom
    int secondary = 0;   // as primary; 7 no second alignment; non-zero chains the reference
    int variant = 0;     // 5 an asked amount, 1 a mirror about the layout range
};
OpDigits SplitOpCode(int nCode);

// v × nNum / nDen rounded half away from zero, in 64 bits (nDen > 0), held to the int range.
int MulDivRound64(long long v, long long nNum, long long nDen);

// The smallest width or height the frame pages allow a frame (ten screen pixels).
constexpr int kMinSide = 100;
// A side nOld scaled to nScaled, held at kMinSide; a side already smaller does not shrink.
int HoldSide(int nOld, int nScaled);

// The new left (kinds 1-3, *pAxis 1) or top (kinds 4-6, *pAxis 2) of a frame w × h placed
// against the reference rectangle R; halves truncate towards zero. bChained (a secondary kind is
// set) puts kind 3 and 6 beyond the reference in pass 1. For an arrow box (bArrow) the value is a
// step from its own box O. Pass 3 gives the reference's own near edge. Other kinds give 0.
int AlignedCoord(int nPass, int nKind, bool bChained, bool bArrow, const RECT& R, const RECT& O,
                 int w, int h, int* pAxis);

// The place of an edge c of a frame of size s mirrored in the span [nNear, nFar].
int MirrorCoord(int nNear, int nFar, int c, int s);

// A split-line block (corners c1 r1 c2 r2, two digits each from the units digit) mirrored in a
// grid of nCols × nRows: column k becomes nCols + 1 − k and row j nRows + 1 − j, the corners
// exchanging places so that the first stays the upper left. The empty block stays as it is.
int MirrorSplitBlock(int nCode, int nCols, int nRows);

// A mirrored angle (tenths of a degree) in 0..3599: about the vertical centre line (1010),
// the horizontal one (1040) or the centre point (1140); other axes keep the angle.
int MirrorAngle(int nAxis, int nAngle);
// An angle brought into -1799..1800, the range a text frame's font description holds.
int TextAngle(int nAngle);

// A line thickness scaled by the ratio: max(1, rounded), at most 999.
int ScaleThickness(int t, int nRatio);
// A distance scaled by the ratio, rounded, held to 0..nMax.
int ScaleDistance(int d, int nRatio, int nMax);
// A decoration code with its thickness (digits 1-3) and, with bSecond, its second value
// (digits 4-6) scaled; the other digits kept.
int ScaleDecorationCode(int nCode, int nRatio, bool bSecond);
// The four five-digit margin groups of a margin text scaled, each held to 0..99999.
CString ScaleMargins(const CString& strMargins, int nRatio);

// The gap of even spacing: the room from nStart to nEnd less the sizes, shared by nCount
// targets, rounded; 0 without targets.
int EvenGap(int nStart, int nEnd, long long nSizes, int nCount);

} // namespace arrange
