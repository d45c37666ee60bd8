// The outline of an arrow box.
#include "document/ArrowShape.h"

#include "document/FrameRotation.h"

#include <cmath>

using namespace geometry;

namespace {

// A distance d / tan(angle), kept finite where the tangent vanishes.
double OverTan(double d, double dDegrees)
{
    double s, c;
    SinCosDegrees(dDegrees, &s, &c);
    if (s == 0)
        return d == 0 ? 0 : (d > 0 ? 1e12 : -1e12);
    return d * c / s;
}

} // namespace

void CalcArrowPolygon(POINT pts[7], int x, int y, int nLength, int nWidth, int nShaftPct,
                      int nAngle, int nHeadAngle, int nBarbAngle)
{
    double s, c;
    SinCosTenths(nAngle, &s, &c);
    const double D = nWidth * 0.5;
    // The head angle is the full opening in tenths of a degree, so dividing by 20 gives half of it
    // in degrees: width 200 and angle 900 give D = 100, 45 degrees and E = 100.
    const double E = OverTan(D, nHeadAngle / 20.0);
    // The barb draws the shaft joint towards the tip: with D = E = 100, a barb of 450 and a 40
    // percent shaft, J = 100 - 100 * 60 / 100 = 40.
    const double J = E - OverTan(D, nBarbAngle / 10.0) * (100 - nShaftPct) / 100.0;
    const double S = nShaftPct * D / 100.0;

    // Each product is rounded on its own; the sums saturate instead of overflowing.
    auto add = [](long long a, long long b) { return TruncToInt(double(a + b)); };
    auto along = [&](double dist) {
        return POINT{add(x, RoundHalfAway(s * dist)), add(y, RoundHalfAway(c * dist))};
    };
    auto across = [&](POINT p, double half, int sign) {
        // (c, -s) is perpendicular to the (s, c) that along uses; sign picks the side.
        return POINT{add(p.x, sign * (long long)RoundHalfAway(c * half)),
                     add(p.y, -sign * (long long)RoundHalfAway(s * half))};
    };
    const POINT T = along(nLength);
    const POINT H = along(E);
    const POINT K = along(J);
    pts[0] = {x, y};
    pts[1] = across(H, D, 1);
    pts[6] = across(H, D, -1);
    pts[2] = across(K, S, 1);
    pts[5] = across(K, S, -1);
    pts[3] = across(T, S, 1);
    pts[4] = across(T, S, -1);
}

int CalcArrowHeadAngle(int nLength, int nWidth)
{
    if (nLength == 0)
        return nWidth == 0 ? 0 : (nWidth > 0 ? 1800 : -1800);
    // The factor 20 turns half the opening in degrees into the full one in tenths: 45 degrees give
    // 900.
    return TruncToInt(std::atan(nWidth * 0.5 / nLength) * 57.29577951308232 * 20);
}
