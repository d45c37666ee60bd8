// The angle dial's arithmetic, free of any widget: the display angle (tenths of a degree,
// clockwise from straight up) that a point on the dial gives for a frame kind, the angle that
// is stored for it, and where the pointer's tip lies for an angle.
#pragma once

#include "platform/core/Types.h"

namespace angledial {

// The dial's measures at dpi: centre offset c, outer radius r (s(v) = (v × dpi + 48) / 96).
struct Geometry {
    int c, r;
};
Geometry GeometryAt(int nDpi);

// The display angle for the point (dx, dy) from the centre, in whole degrees (tenths that are
// multiples of 10). nKind 1 text, 2 image, 3 arrow box; nStoredAngle is the image's stored
// angle (a stored angle below -1800 keeps the left half at 180..359.9). FALSE for the centre
// itself, which has no direction and changes nothing.
BOOL AngleFromPoint(int nKind, int dx, int dy, int nStoredAngle, int* pAngle);

// The value stored for a display angle: text and image minus the angle, an arrow box
// (3600 - angle) mod 3600 (0 stays 0).
int StoredFromDisplay(int nKind, int nAngle);

// The pointer's tip for a display angle, relative to the dial's top-left corner.
POINT TipPoint(int nAngle, int nDpi);

} // namespace angledial
