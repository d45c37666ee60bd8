// Rotation primitives of frame geometry.
#include "document/FrameRotation.h"

#include "platform/core/Crt.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace geometry {

// The length test asks only for one character of the group, so a group cut short is still read
// from what is there. With "0010000200", group 1 starts at character 5 and "00200" gives 200,
// while group 2 would start at 10, the string's length, and gives 0.
int MarginGroup(const CString& strMargins, int nGroup)
{
    if (nGroup < 0 || strMargins.GetLength() <= nGroup * 5)
        return 0;
    return crt::atoi(strMargins.Mid(nGroup * 5, 5));
}

int FontSpecAngle(const CString& strFontSpec)
{
    int start = 0;
    // Two separators are stepped over to reach field 2: in "120@0@900@0" start ends at the 9 and
    // the result is 900.
    for (int field = 0; field < 2; ++field) {
        const int at = strFontSpec.Find('@', start);
        if (at < 0)
            return 0;
        start = at + 1;
    }
    const int end = strFontSpec.Find('@', start);
    return crt::atoi(end < 0 ? strFontSpec.Mid(start) : strFontSpec.Mid(start, end - start));
}

int TruncToInt(double v)
{
    // NaN compares false with both limits below and would reach the cast, whose result is
    // undefined for it and for values outside int.
    if (std::isnan(v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

int RoundHalfAway(double v)
{
    return TruncToInt(v < 0 ? v - 0.5 : v + 0.5);
}

void SinCosDegrees(double dDegrees, double* pSin, double* pCos)
{
    // Quarter turns give exact values, so unturned and square frames keep their exact corners.
    const double q = dDegrees / 90.0;
    // The 1e9 bound also turns away infinities, which equal their own floor, and keeps the cast to
    // long long defined.
    if (q == std::floor(q) && std::fabs(q) < 1e9) {
        static const double kSin[4] = {0, 1, 0, -1};
        static const double kCos[4] = {1, 0, -1, 0};
        // The remainder keeps the sign of q, so 4 is added: -90 degrees gives -1, then 3, which
        // selects sine -1 and cosine 0.
        const long long k = ((static_cast<long long>(q) % 4) + 4) % 4;
        *pSin = kSin[k];
        *pCos = kCos[k];
        return;
    }
    const double a = dDegrees * 3.14159265358979323846 / 180.0;
    *pSin = std::sin(a);
    *pCos = std::cos(a);
}

void SinCosTenths(int nAngle, double* pSin, double* pCos)
{
    SinCosDegrees(nAngle / 10.0, pSin, pCos);
}

} // namespace geometry

using namespace geometry;

void RotateOffset(BOOL bGiven, int* px, int* py, CString strMargins, double dDegrees)
{
    if (!bGiven) {
        *px = MarginGroup(strMargins, 0);
        *py = MarginGroup(strMargins, 1);
    }
    if (dDegrees == 0)
        return;
    double s, c;
    SinCosDegrees(dDegrees, &s, &c);
    // Both inputs are copied first, since *px is overwritten before *py is worked out from the old
    // x.
    const double x = *px;
    const double y = *py;
    *px = RoundHalfAway(x * c + y * s);
    *py = RoundHalfAway(y * c - x * s);
}

void RotateRectCorners(POINT pts[4], int l, int t, int r, int b, int nAngle)
{
    if (nAngle == 0) {
        pts[0] = {l, t};
        pts[1] = {r, t};
        pts[2] = {r, b};
        pts[3] = {l, b};
        return;
    }
    double s, c;
    SinCosTenths(nAngle, &s, &c);
    const double w = double(r) - l;
    const double h = double(b) - t;
    // The bottom-right corner is stepped from pts[1] with the same truncated offsets that lead
    // from pts[0] to pts[3], so opposite sides stay equal. For (10, 20)-(110, 70) at 900 the
    // corners are (10, 20), (10, -80), (60, -80) and (60, 20).
    pts[0] = {l, t};
    pts[1] = {l + TruncToInt(c * w), t - TruncToInt(s * w)};
    pts[3] = {l + TruncToInt(s * h), t + TruncToInt(c * h)};
    pts[2] = {pts[1].x + TruncToInt(s * h), pts[1].y + TruncToInt(c * h)};
}

namespace {

// The vertical edge x = ex from ey1 to ey2 against the segment (ax, ay)-(bx, by).
BOOL CrossesVertical(long long ax, long long ay, long long bx, long long by, long long ex,
                     long long ey1, long long ey2)
{
    const long long lo = std::min(ey1, ey2);
    const long long hi = std::max(ey1, ey2);
    // A segment lying along the edge's own line meets it when the ranges overlap, and here a
    // shared end point is enough.
    if (ax == bx) {
        if (ax != ex)
            return FALSE;
        return std::max(std::min(ay, by), lo) <= std::min(std::max(ay, by), hi);
    }
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    long long y;
    // Integer interpolation between the end points: (0, 0)-(10, 5) at ex = 4 gives y = 4 * 5 / 10
    // = 2. It relies on ax < bx from the swap above.
    if (ex > ax && ex < bx)
        y = ay + (ex - ax) * (by - ay) / (bx - ax);
    else if (ex == ax)
        y = ay;
    else if (ex == bx)
        y = by;
    else
        return FALSE;
    return y > lo && y < hi;
}

} // namespace

BOOL SegmentCrossesEdge(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (x3 == x4)
        return CrossesVertical(x1, y1, x2, y2, x3, y3, y4);
    // A horizontal edge is handled by exchanging x and y throughout; y3 alone gives its position,
    // so y4 must equal it.
    return CrossesVertical(y1, x1, y2, x2, y3, x3, x4);
}
