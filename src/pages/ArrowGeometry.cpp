/*
 * Works out the smallest and largest value that one measure of an arrow may take. Compute builds
 * the arrow's polygon and its bounding box, then derives the limits either from the room left
 * inside the range r or, when bFree is set, from the size of the body. ExtraLength and ExtraWidth
 * serve the slanted angles, where growth uses up room in both directions at once. Angles are in
 * tenths of a degree; D is the stored angle turned round to run clockwise from straight up.
 */
#include "pages/ArrowGeometry.h"

#include "document/ArrowShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace arrowgeometry {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Rad(double tenths)
{
    return tenths / 10.0 * kPi / 180.0;
}

int Trunc(double v)
{
    // An infinite value becomes a quarter of the int range, so that adding it to an ordinary
    // length or width does not overflow. NaN fails v > 0 and comes out negative.
    if (!std::isfinite(v))
        return v > 0 ? std::numeric_limits<int>::max() / 4 : -std::numeric_limits<int>::max() / 4;
    v = std::clamp(v, -1e9, 1e9);
    // A hair away from zero, so that an exact product (2 × 2000 × tan 45°) does not lose a unit.
    return static_cast<int>(v + (v >= 0 ? 1e-7 : -1e-7));
}

// The extra length that still fits at display angle D off the quarter turns.
int ExtraLength(int D, const RECT& B, const Range& r)
{
    // Off the quarter turns alpha lies strictly between 0 and 90 degrees, so neither divisor at
    // the end is zero.
    const double alpha = Rad(D % 900);
    int h = 0, g = 0;
    if (D < 900) {
        h = r.bottom - B.bottom; g = B.left - r.left;
    } else if (D < 1800) {
        h = B.left - r.left; g = B.top - r.top;
    } else if (D < 2700) {
        h = B.top - r.top; g = r.right - B.right;
    } else {
        h = r.right - B.right; g = r.bottom - B.bottom;
    }
    // The head stays and the tail moves, so the side that runs out first decides: at 45 degrees
    // with g = 100 and h = 200, min(141.4, 282.8) gives 141.
    return Trunc(std::min(g / std::sin(alpha), h / std::cos(alpha)));
}

// The extra width that still fits at display angle D off the quarter turns.
int ExtraWidth(int D, const POINT pts[7], const Arrow& a, const Range& r)
{
    const double alpha = Rad(D % 900);
    const double phi = kPi / 2 - std::atan(2 * std::tan(Rad(a.headAngle) / 2));
    const POINT p0 = pts[0], p1 = pts[1], p3 = pts[3];
    // The four branches measure the same distances to the edges of r, turned by a quarter each
    // time, so the formulas below serve all of them.
    double P = 0, Y = 0, E = 0, o = 0;
    if (D < 900) {
        P = r.right - p1.x; Y = r.bottom - p1.y; E = r.bottom - p3.y; o = r.right - p0.x;
    } else if (D < 1800) {
        P = r.bottom - p1.y; Y = p1.x - r.left; E = p3.x - r.left; o = r.bottom - p0.y;
    } else if (D < 2700) {
        P = p1.x - r.left; Y = p1.y - r.top; E = p3.y - r.top; o = p0.x - r.left;
    } else {
        P = p1.y - r.top; Y = r.right - p1.x; E = r.right - p3.x; o = p0.y - r.top;
    }
    // Each bound is a candidate. The one of smallest magnitude wins and keeps its sign, so the
    // result can be negative.
    double best = 2 * o / std::cos(alpha);   // W
    const double cpa = std::cos(phi + alpha), spa = std::sin(phi + alpha);
    // A zero denominator gives no candidate.
    if (std::abs(cpa) > 1e-12) {
        const double V = P * std::cos(phi) / cpa;
        if (std::abs(V) < std::abs(best))
            best = V;
    }
    if (std::abs(spa) > 1e-12) {
        const double X = Y * std::cos(phi) / spa;
        if (std::abs(X) < std::abs(best))
            best = X;
    }
    // The factor is 1 at shaftPct 100 and 2 at shaftPct 0: a thinner shaft leaves more width.
    const double T = E / std::sin(alpha) * 200.0 / (a.shaftPct + 100);
    if (std::abs(T) < std::abs(best))
        best = T;
    return Trunc(best);
}

} // namespace

// nWhat picks the measure: 2 and 3 the head's x and y, 11 the length, 12 the width. Any other
// value gives 0 for both limits.
Limits Compute(const Arrow& a, const Range& r, int nWhat, bool bFree, bool bViewUnits, int nMode)
{
    Limits out;
    POINT pts[7];
    CalcArrowPolygon(pts, a.head.x, a.head.y, a.length, a.width, a.shaftPct, a.angle, a.headAngle,
                     a.barbAngle);
    RECT& B = out.box;
    // Starts from a real corner; starting from zeros would pull the origin into the box.
    B = RECT{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const POINT& p : pts) {
        B.left = std::min(B.left, p.x);
        B.top = std::min(B.top, p.y);
        B.right = std::max(B.right, p.x);
        B.bottom = std::max(B.bottom, p.y);
    }
    // Brings any angle, negative ones included, into 0 .. 3599: -450 gives A = 3150 and D = 450.
    // The second modulo turns 3600 back into 0.
    const int A = ((a.angle % 3600) + 3600) % 3600;
    const int D = (3600 - A) % 3600;

    int xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = a.body[i].x;
        ys[i] = a.body[i].y;
    }
    std::sort(xs, xs + 4);
    std::sort(ys, ys + 4);
    const int Wx = xs[3] - xs[0], Wy = ys[3] - ys[0];
    // For an upright body the two smallest x are equal and the last term vanishes. With sorted x
    // of 0, 40, 160, 200 it is 100 + 10 * 20 = 300.
    const int ax = (Wx < 300 ? Wx / 2 : 150) + 10 * ((xs[1] - xs[0]) / 2);
    const int ay = (Wy < 300 ? Wy / 2 : 150) + 10 * ((ys[1] - ys[0]) / 2);
    const int hx = std::abs(pts[3].x - pts[4].x) / 2, hy = std::abs(pts[3].y - pts[4].y) / 2;
    const double halfHead = std::tan(Rad(a.headAngle) / 2);

    int mn = 0, mx = 0;
    if (!bFree) {
        switch (nWhat) {
        // The head may move as far as the box has room: head x 500, box left 300 and range left
        // 100 give a minimum of 300.
        case 2: mn = a.head.x + r.left - B.left; mx = a.head.x + r.right - B.right; break;
        case 3: mn = a.head.y + r.top - B.top; mx = a.head.y + r.bottom - B.bottom; break;
        case 11:
            // Quarter turns are handled apart because the slanted formulas would divide by the
            // sine of 0; here the whole span to the far edge counts.
            switch (D) {
            case 0: mx = r.bottom - B.top; break;
            case 900: mx = B.right - r.left; break;
            case 1800: mx = B.bottom - r.top; break;
            case 2700: mx = r.right - B.left; break;
            default: mx = a.length + ExtraLength(D, B, r); break;
            }
            break;
        case 12:
            switch (D) {
            case 0: mx = r.right - B.left; break;
            case 900: mx = r.bottom - B.top; break;
            case 1800: mx = B.right - r.left; break;
            case 2700: mx = B.bottom - r.top; break;
            default: {
                const int e = ExtraWidth(D, pts, a, r);
                // A negative extra never lowers the maximum below the present width.
                mx = a.width + e < 0 ? a.width : a.width + e;
                break;
            }
            }
            break;
        default: break;
        }
    } else {
        const bool square = A % 900 == 0;
        const int Rx = 10 * Wx - (square ? 0 : hx), Ry = 10 * Wy - (square ? 0 : hy);
        const int Sx = bViewUnits ? Rx : 0, Sy = bViewUnits ? Ry : 0;
        switch (nWhat) {
        case 2:
            if (A % 1800 == 0) {
                // An upright arrow shares Rx between both sides: with Rx = 2000, ax = 150 and Sx =
                // 0, the limits are -850 and r.right + 850. Otherwise one side gets all of it.
                mn = ax - Rx / 2 - Sx; mx = r.right + Rx / 2 + Sx - ax;
            } else if (A < 1800) {
                mn = ax - Rx; mx = r.right + Sx - ax;
            } else {
                mn = ax - Sx; mx = r.right + Rx - ax;
            }
            break;
        case 3:
            if (A == 900 || A == 2700) {
                mn = ay - Ry / 2 - Sy; mx = r.bottom + Ry / 2 + Sy - ay;
            } else if (A < 900 || A > 2700) {
                mn = ay - Ry; mx = r.bottom + Sy - ay;
            } else {
                mn = ay - Sy; mx = r.bottom + Ry - ay;
            }
            break;
        case 11:
        case 12:
            mx = (D == 900 || D == 2700) ? 2 * r.bottom : 2 * r.right;
            break;
        default: break;
        }
    }
    if (nWhat == 11) {
        // The length at which the head alone fills the arrow: width 2000 and a head angle of 90
        // degrees give 1000 / 1 = 1000. It applies only in nMode 0 and never goes below 100.
        const double floor = halfHead > 0 ? (a.width / 2.0) / halfHead : 100;
        mn = nMode != 0 || floor <= 100 ? 100 : Trunc(floor);
    } else if (nWhat == 12) {
        mn = 100;
        // The same relation solved for the width: length 2000 at 90 degrees allows at most 4000.
        if (nMode == 0 && halfHead > 0)
            mx = std::min(mx, Trunc(2.0 * a.length * halfHead));
    }
    out.min = mn;
    out.max = mx;
    return out;
}

} // namespace arrowgeometry
