// Where a text frame must move so that no character or line is cut by the seam between two
// joined sheets. Pure arithmetic in layout units, kept apart from the window.
#pragma once

#include "platform/core/Types.h"

namespace seam {

// One scan of a frame's items (characters or lines) in drawing order.
struct Scan {
    long long nSeam = 0;     // the seam along the scan axis, from the page origin
    int nEdge = 0;           // unprintable edge of the sheet either side of the seam
    bool bReversed = false;  // the items run towards the origin (vertical text, by line)
    int nSlack = 0;          // an item over the seam by no more than this is not cut (the
                             // positions are whole drawn units)
    bool bDecided = false;
    int nShift = 0;          // frame coordinates become coordinate - nShift; negative moves forward
};

// Reports the item [nStart, nEnd); returns true once the shift is decided. Items ending before
// the seam decide nothing. At the first item reaching it: 0 when the seam falls in the gap
// before it; an item more than half beyond is moved forward to start nEdge past the seam,
// otherwise it is moved back to end nEdge before it.
bool Report(Scan& scan, long long nStart, long long nEnd);

// The frame rectangle moved by the shift: along the writing direction by character (mode 1),
// across it by line (mode 2).
RECT MoveRect(const RECT& rc, int nMode, bool bVertical, int nShift);

// Whether the rectangle lies on a page nWidth x nLength.
bool FitsPage(const RECT& rc, int nWidth, int nLength);

// Scan axis: true for x (by character across horizontal text, by line across vertical text).
inline bool ScansAcross(int nMode, bool bVertical) { return (nMode == 1) != bVertical; }

} // namespace seam
