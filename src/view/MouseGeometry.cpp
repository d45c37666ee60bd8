#include "view/MouseGeometry.h"

#include <cmath>

BOOL PointInPolygon(int x, int y, const POINT* pts, int n)
{
    if (!pts || n < 1)
        return FALSE;
    // The boundary first: a vertex, a point on a vertical edge, or a point whose y equals the
    // edge's y at x, rounded, counts as inside.
    for (int d = 0; d < n; ++d) {
        const POINT& v = pts[d];
        const POINT& w = pts[(d + 1) % n];
        if (v.x == x && v.y == y)
            return TRUE;
        if (v.x == x && w.x == x && ((v.y <= y && y <= w.y) || (w.y <= y && y <= v.y)))
            return TRUE;
        if ((v.x < x && x < w.x) || (w.x < x && x < v.x)) {
            const long long num = (long long)(x - v.x) * (w.y - v.y) + (w.x - v.x) / 2;
            if (v.y + num / (w.x - v.x) == y)
                return TRUE;
        }
    }
    // Then the crossings above the point, each edge half-open in x so that a vertex on the
    // vertical line through the point counts once.
    int crossings = 0;
    for (int d = 0; d < n; ++d) {
        const POINT& v = pts[d];
        const POINT& w = pts[(d + 1) % n];
        if ((v.x <= x) == (w.x <= x))
            continue;
        const double yy = v.y + double(x - v.x) * (w.y - v.y) / double(w.x - v.x);
        if (yy < y)
            ++crossings;
    }
    return crossings % 2 == 1 ? TRUE : FALSE;
}

RECT* QuadExtentRect(RECT* pOut, const POINT quad[4])
{
    const auto len = [](POINT a, POINT b) {
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        return int(std::floor(std::sqrt(dx * dx + dy * dy)));
    };
    pOut->left = quad[0].x;
    pOut->top = quad[0].y;
    pOut->right = quad[0].x + len(quad[0], quad[1]);
    pOut->bottom = quad[0].y + len(quad[0], quad[3]);
    return pOut;
}

int Hypot(int a, int b)
{
    return int(std::sqrt(double(a) * a + double(b) * b) + 0.5);
}

int PivotBaseAngle(int dx, int dy)
{
    const double deg = std::atan2(double(dy), std::fabs(double(dx))) * 180.0 / 3.14159265358979323846;
    return int(deg) * 10;
}

int SnapAngle45(int nAngle)
{
    const int c = ((nAngle % 3600) + 3600) % 3600;
    static const int limits[] = {225, 675, 1125, 1575, 2025, 2475, 2925, 3375};
    for (int k = 0; k < 8; ++k)
        if (c < limits[k])
            return k * 450;
    return 0;
}
