// The arithmetic of frame positions and sizes: the value and range of a position or size field,
// the target of a placement command, and a new rectangle from a placement value string. Plain
// functions over a frame's geometry and the layout range; rectangles in view units (tenths of a
// screen pixel), field values in 0.1 mm.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CDravinelViewState;

namespace placement {

// A length in view units as 0.1 mm: sign × ⌊|v| ÷ dpi × 25.4 + 0.5⌋.
int Mm10(int v, int dpi);
// A value in 0.1 mm as a position or size field shows it: full-width point and minus ("－0．5").
CString FieldText(int nTenths);

// The layout range (view units).
struct Range {
    int L = 0, T = 0, R = 0, B = 0;
};

// The frame as the fields see it.
struct Frame {
    RECT rc{};            // the stored rectangle
    int hx = 0, vy = 0;   // drawn extents beyond it: left + right, top + bottom
    // Of the frame turned to the angle asked: its drawn bounding box, the keep-visible margins,
    // its angle relative to the present one (0..3599) and the extra width and height that still
    // fit at an angle off the quarter turns.
    RECT bounds{};
    int ox = 150, oy = 150;
    int relAngle = 0;
    int extraW = 0, extraH = 0;
};

// One position or size field: label, value text, limits (0.1 mm).
struct Field {
    CString label;
    CString value;
    int nMin = 0, nMax = 0;
};

// Field nWhat % 10 (1 left, 2 top, 3 width, 4 height). bWhole: the range may be left up to the
// keep-visible margin. gLeft, gTop: the layout margins (view units) that a quarter-turned
// frame's far side keeps; bLeftLabel drops them (the caller asked with "左端から").
Field GetField(int nWhat, const Frame& f, const Range& r, bool bWhole, bool bLeftLabel, int gLeft,
               int gTop, int dpi);

// Target (0.1 mm) of placement k = command + (option % 10): 11/21 the minimum, 12/22 centred,
// 13/23/31/41 the maximum, 14-16 and 24-26 a quarter, a third, a half of the range, 32/42 half
// the maximum, 33/43 a third of it. b: the frame's drawn bounds.
int PlacementTarget(int k, const Field& field, const Range& r, const RECT& b, int dpi);
// The message that refuses a start edge at a fraction of the range (k 14-16, 24-26) where the
// frame does not fit before the far edge; "" when it fits or does not apply.
CString CheckPlacementFit(int k, int nTarget, const RECT& b, const Range& r, int dpi);

// A placement value string applied to a text or image frame's rectangle.
struct Change {
    int nCode = 0;        // 10-49 command codes (axis = tens), 1-4 fields, 51-54 their spin steps
    CString strValue;     // [n][sa|sb|zz]<integer 0.1 mm>
    CString strCurrent;   // the present value, integer 0.1 mm ("－" accepted)
    RECT rc{};            // the buffer rectangle
    int hx = 0, vy = 0;   // drawn extents
    bool bKeepShape = false;   // an image frame that keeps its aspect ratio
    int nAngle = 0;       // the frame's angle, tenths of a degree (turned mode)
};
struct Result {
    RECT rc{};            // the new rectangle
    CString prefix;       // "sa", "sb", "zz" or ""
    CString refusal;      // the message when the change is refused ("" otherwise)
};
Result ApplyChange(const Change& c, const CDravinelViewState& view);

// The largest size (0.1 mm) a shape-keeping image frame can take on field nWhat (3 width,
// 4 height), 0 for no cap. maxW, maxH: the width and height fields' maxima; P and Q the first
// and third corners of the turned frame (nAngle ≠ 0).
struct FitCap {
    int nWhat = 3;
    bool bKeepShape = false;
    int w0 = 0, h0 = 0;       // the rectangle's size (view units)
    int maxW = 0, maxH = 0;   // 0.1 mm
    int nAngle = 0;
    POINT P{}, Q{};
};
int GetFittingMaxSize(const FitCap& c, const Range& r, int dpi);

} // namespace placement

// The whole value of a position or size spin's text with the ten-thousands its slot keeps in the
// overflow word, as "%d"; the value is split into the word again (a word whose digit 9 is set
// keeps its slot while a step is joined).
CString JoinSpinValue(int nSlot, CString strValue, int* pWord);
