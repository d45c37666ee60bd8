// The limits of an arrow box's head position, length and width: how far each may go while the
// arrow stays inside the layout range (kept mode) or keeps part of its body on the paper (free
// mode). A plain function over the arrow's measures, in view units.
#pragma once

#include "platform/core/Types.h"

namespace arrowgeometry {

struct Arrow {
    POINT head{};          // the tip
    int length = 0, width = 0;
    int shaftPct = 35;     // body width, percent of the width
    int angle = 0;         // stored, counter-clockwise, tenths of a degree
    int headAngle = 600, barbAngle = 700;
    POINT body[4]{};       // corners of the body rectangle, view units divided by 10
};

struct Range {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Limits {
    int min = 0, max = 0;
    RECT box{};            // bounding box of the arrow polygon
};

// nWhat 2 head x, 3 head y, 11 length, 12 width; bFree the free rules on the whole paper;
// bViewUnits widens the free head limits by the body (the page view's drags); nMode 0 for the
// page and the numeric placement, else the placement engine and the drags (the length's floor
// is 100 and the head does not cap the width). Results in view units.
Limits Compute(const Arrow& a, const Range& r, int nWhat, bool bFree, bool bViewUnits, int nMode);

} // namespace arrowgeometry
