// Where a text frame must move so that no character or line is cut by the seam between two
// joined sheets. Pure arithmetic in layout units, kept apart from the window.
#pragma once

#include "platform/core/Types.h"

#include <utility>
#include <vector>

namespace seam {

// One scan of a frame's items (characters or lines) in drawing order.
struct Scan {
    long long nSeam = 0;     // the seam along the scan axis, from the page origin
    int nBefore = 0;         // the first sheet prints up to nSeam - nBefore
    int nAfter = 0;          // the second sheet prints from nSeam + nAfter
    bool bReversed = false;  // the items run towards the origin (vertical text, by line)
    int nSlack = 0;          // an item over the seam by no more than this is not cut (the
                             // positions are whole drawn units)
    std::vector<std::pair<long long, long long>> items;   // reported so far, in drawing order
    bool bDecided = false;
    int nShift = 0;          // frame coordinates become coordinate - nShift; negative moves forward
};

// The printer's unprintable lengths at the sheet's edges, document units.
struct PrinterEdges {
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
};

// The first seam along one axis, all lengths in layout units: one sheet of length nSheet, the
// unprintable lengths at its near (left, top) and far (right, bottom) edge, and the overlap of
// two neighbouring sheets. The first sheet prints up to nSheet - nFar, the second, laid
// nSheet - nOverlap further, from there + nNear; the seam lies halfway between the two.
Scan FirstSeam(long long nSheet, int nNear, int nFar, int nOverlap);

// Records the item [nStart, nEnd), in drawing order.
void Report(Scan& scan, long long nStart, long long nEnd);

// The shift from the items reported: the first one the first sheet does not print whole
// decides. 0 when the second sheet prints it whole; an item more than half beyond the seam is
// moved forward to start where the second sheet prints, otherwise back to end where the first
// sheet stops. Where the gaps between the items are narrower than the unprinted band the items
// keep off the seam itself. False when no item reaches past the first sheet.
bool Decide(Scan& scan);

// The frame rectangle moved by the shift: along the writing direction by character (mode 1),
// across it by line (mode 2).
RECT MoveRect(const RECT& rc, int nMode, bool bVertical, int nShift);

// Whether the rectangle lies on a page nWidth x nLength.
bool FitsPage(const RECT& rc, int nWidth, int nLength);

// Scan axis: true for x (by character across horizontal text, by line across vertical text).
inline bool ScansAcross(int nMode, bool bVertical) { return (nMode == 1) != bVertical; }

} // namespace seam
