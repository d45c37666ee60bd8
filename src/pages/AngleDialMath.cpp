#include "pages/AngleDialMath.h"

#include "platform/gui/DialogBuilder.h"

#include <cmath>
#include <cstdlib>

namespace angledial {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Geometry GeometryAt(int nDpi)
{
    return Geometry{ScaleForDpi(70, nDpi), ScaleForDpi(65, nDpi)};
}

BOOL AngleFromPoint(int nKind, int dx, int dy, int nStoredAngle, int* pAngle)
{
    if (dx == 0 && dy == 0)
        return FALSE;
    // Whole degrees below (positive) or above (negative) the horizontal, towards zero.
    // A hair away from zero so that exact angles (45 degrees) do not truncate to the one below.
    const double v = std::atan2(double(dy), double(std::abs(dx))) * 180.0 / kPi;
    const int deg = static_cast<int>(v + (v >= 0 ? 1e-9 : -1e-9));
    int angle = 0;
    if (nKind == 3) {
        angle = dx >= 0 ? 900 + 10 * deg : 2700 - 10 * deg;
        angle = (angle + 3600) % 3600;
    } else if (dx > 0) {
        angle = 900 + 10 * deg;
    } else if (nKind == 2 && nStoredAngle < -1800) {
        angle = (2700 - 10 * deg) % 3600;   // straight up is 0, not 360 degrees
    } else {
        angle = -(900 + 10 * deg);
    }
    *pAngle = angle;
    return TRUE;
}

int StoredFromDisplay(int nKind, int nAngle)
{
    if (nKind == 3)
        return ((3600 - nAngle) % 3600 + 3600) % 3600;
    return -nAngle;
}

POINT TipPoint(int nAngle, int nDpi)
{
    const Geometry g = GeometryAt(nDpi);
    const double theta = (nAngle - 900) / 10.0 * kPi / 180.0;
    const double len = g.r - ScaleForDpi(20, nDpi);
    return POINT{g.c + static_cast<int>(std::cos(theta) * len), g.c + static_cast<int>(std::sin(theta) * len)};
}

} // namespace angledial
