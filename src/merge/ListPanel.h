// The list panel of the merge setup screen and of the click placement as plain state: its
// geometry in panel pixels, what the shown page holds (a display list the painter only draws),
// the counter text, and the record and page navigation with its clamping.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

class CDravinelDoc;
class CDravinelViewState;

namespace listpanel {

// The input pane's part of the state.
struct PaneState {
    int nMode = 0;            // 11 merge setup screen, 1200-1299 click placement
    int nDpi = 96;
    int nRows = 2;            // panel rows including the heading row
    int nPanelPage = 0;       // page of the record list and of the pieces
    int nMergePage = 0;       // page of the item list
    bool bSimple = false;     // the merge screen in its simple-merge form
    bool bNavByPage = false;  // navigation steps pages
};

bool IsPlacementMode(int nMode);
// 96-dpi units to screen pixels: (v × dpi + 48) ÷ 96.
int Scale(int v, int nDpi);
// List lines on one page: the rows below the heading row, at least 1.
int LinesPerPage(int nRows);
// The last page of nCount entries (0 when there are none).
int LastPage(int nCount, int nPerPage);

// ---- Geometry ----
struct Geometry {
    int nListTop = 0;     // top of the heading row (below the placement header)
    int nRowHeight = 25;
    int nWidth = 350;
    int nMarker = 30;     // the left column, the record's selection marker
    int nRows = 2;
};
Geometry GetGeometry(const PaneState& pane);
// The list row under a point of the panel: 0 the heading, 1 … rows − 1 a list line, -1 none.
int RowAt(const Geometry& g, int x, int y);

// ---- What the page shows ----
struct Item {
    enum Kind { kFill, kFrame, kLine, kText };
    Kind kind = kText;
    int l = 0, t = 0, r = 0, b = 0;   // fill and frame: the rectangle; line: its ends; text: its cell
    COLORREF colour = 0;
    int nWidth = 1;                   // pen of a frame or a line
    int nFont = 15;                   // text: font height in 96-dpi units
    CString text;
};

struct Content {
    std::vector<Item> items;
    CString strCounter;       // the counter edit's text
    int nShownFrame = -1;     // the merge frame whose records are listed, -1 none
    int nFramedRow = -1;      // list row of the current record or piece, -1 not on this page
    // A page of the item list that lacks data for its items: not drawn; the check that
    // lowers the item count runs outside painting (NeedsItemCountReset).
    bool bItemsLackData = false;
};

// The display of mode 11 or of a click-placement mode; empty in other modes.
Content Build(CDravinelDoc& doc, CDravinelViewState& view, const PaneState& pane);
// The merge frame the screen works on: the last simple merge frame when one exists, else the
// selected frame when it is a merge frame, else -1.
int ShownMergeFrame(CDravinelDoc& doc);
// The item list of the merge setup screen: the data have fewer cells than the items still to
// list from its shown page on.
bool NeedsItemCountReset(CDravinelDoc& doc, CDravinelViewState& view, const PaneState& pane);
// A cell as one line of the list: line breaks as blanks, at most nChars characters.
CString RowText(const CString& strCell, int nChars);

// ---- Navigation ----
// nCmd: 0 refresh, 1 first, 2 previous, 3 next, 4 last, 5 the keypad's answer nAnswer, 6
// previous page, 7 next page. current counts from 1 over nCount entries, nPerPage to a page.
struct Position {
    int nCurrent = 1;
    int nPage = 0;
};
Position StepRecords(Position p, int nCmd, int nCount, int nPerPage, bool bByPage, int nAnswer);
// The record a record step (commands 1-5, not by page) reaches before any clamping: true when it
// lies below 0 or above nCount, which the merge setup screen refuses.
bool RecordStepOutOfRange(Position p, int nCmd, int nCount, bool bByPage, int nAnswer);
// The page within 0 … last and the entry within 1 … count (0 stays 0 when bZeroAllowed).
Position Clamp(Position p, int nCount, int nPerPage, bool bZeroAllowed);
// The item list's page over nItems items: commands 1-5 (5 takes the page number nAnswer).
int StepItemPage(int nPage, int nCmd, int nItems, int nPerPage, int nAnswer);
// The counter text of the merge setup screen and of the click placement.
CString CounterText(CDravinelDoc& doc, CDravinelViewState& view, const PaneState& pane);

} // namespace listpanel
