// The state one text frame's layout passes from step to step (DravinelViewTextLayout.cpp lays
// out the frame, DravinelViewTextLine.cpp each of its lines): the givens of the call, the text
// in lines, the spacing, the cells, the font and the decoration values, and of one line its
// place, its spread length, its run of characters and its reach.
#pragma once

#include "view/DravinelView.h"
#include "view/TextCharSteps.h"
#include "view/TextFrameLayout.h"

#include "document/LineBreaking.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/GdiObjects.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

// Owns the line records of one frame.
struct LineList {
    CPtrArray array;
    LineList() = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;
    ~LineList()
    {
        for (int i = 0; i < array.GetSize(); ++i)
            delete static_cast<CTextLine*>(array[i]);
    }
    CTextLine* At(int i) const { return static_cast<CTextLine*>(array[i]); }
};

// A colour range of the frame's text: its characters from start to before end, counted from 1.
struct ColorRange {
    int start, end;
    COLORREF color;
};

// ---- What the steps pass on ----

// One frame's layout as its steps build it: the givens of the call, then what each step finds
// for the next ones, in the order they find it.
struct CDravinelView::TextFrameState {
    TextFrameState(CDC* dc, CDravinelDoc& d, TextFrameLayout& l, int frame, int factor, RECT rc, int x0, int y0,
                   CString strText, COLORREF cr, const RECT* pClip, bool bSeamScan);

    // The steps that are arithmetic on the state alone (the view takes the others).
    void BreakText();
    void ReadSpacing();
    void CountFrameLines();
    void FitLineCells();
    void MakeLineRecords();
    void PlaceLineAcross(TextLineState& tl);
    void ArrangeLine(TextLineState& tl);
    bool LineMissesClip(const TextLineState& tl) const;

    // The call: the context, the document (its buffer holds the frame), the layout filled.
    CDC* const pDC;
    CDravinelDoc& doc;
    TextFrameLayout& layout;
    const int nFrame, nFactor;
    const RECT R;
    const int nX0, nY0;
    const COLORREF frameColor;
    // Items are reported along the page's own axes only: a turned frame has no seam position.
    const bool seamScan;
    // What lies wholly outside the clip is skipped before any glyph work: a line whose reach
    // about its origin misses it, and within a line each character whose cell misses it. A
    // recording context keeps every call unless a clip was set on it: its calls are its output.
    const bool clipKnown;
    const RECT clip;
    // The lines' direction (lineDir 1 horizontal, 2 vertical), the frame's extent along and
    // across them, and its turn (radians) with its sine and cosine.
    const bool vertical;
    const int lineDir;
    const int along, across;
    const double theta;
    const double sn, cs;

    // The text in lines, and a character per line end: "1" one of the text's own, "0" one the
    // automatic break inserted.
    CString text;
    CString breaks;
    // Spacing options: character and line spacing (s, t); an extra gap at the line ends and one
    // across the lines (e, el), the share fc, fl of it before the first character and line;
    // blank lines of rb percent of a line, one after every interval + 1 lines (interval 80: one
    // at each of the text's own line ends).
    int s = 0, t = 0, e = 0, el = 0;
    double fc = 0, fl = 0;
    int interval = 0;
    double rb = 0;
    // Lines across the frame (N, at least the fixed line count) and the blank lines among them.
    int N = 1, b = 0;
    // Across the lines: the cell height, the line gap, and the pitch from line to line.
    double H = 0, G = 0, A = 0;
    // Line records: the text's textLines, with a measuring line after them until the lines are
    // measured; r, the percentage of the spacing between two single-byte characters.
    LineList lines;
    int textLines = 0;
    int r = 0;
    // The font width, and the spacing after a character (Gc) and within a single-byte pair (Gp).
    int wf = 0, Gc = 0, Gp = 0;
    // The frame font, selected while the lines are laid out, and the advances at it.
    CFont font;
    CFont* oldFont = nullptr;
    textchars::AdvanceTable advances;
    // Decoration values, the character arrangement and the colour ranges.
    int arrange = 0;
    bool arranged = false;
    int backMargin = 0, underDist = 0, boxDist = 0, strikeExtent = 0;
    int lineLayout = 0;
    std::vector<ColorRange> ranges;
    long long decoReach = 0;   // how far the decorations and the outline reach beyond a cell
    // Where the characters of a frame are squeezed onto each other, the same character at the
    // same place draws the same pixels again: with one colour and nothing drawn per character
    // between them (no colour range, per-character decoration or outline) it is drawn once.
    bool mayDedupe = false;
    std::unordered_set<unsigned long long> drawnCells;
    // Over the lines: the characters so far (the colour ranges count them) and the blank lines.
    int charCount = 0;
    int blanksSoFar = 0;
};

// One line of the frame as its steps lay it out.
struct CDravinelView::TextLineState {
    // Counts the line's characters.
    TextLineState(CTextLine* pLine, int nLine);

    CTextLine* const line;
    const int li;
    // The line's characters: how many, and its last one.
    int charTotal = 0;
    const char* lastChar = nullptr;
    int lastLen = 0;
    // Its place across the frame: X from the left of a vertical frame, Y from the top of a
    // horizontal one.
    double X = 0, Y = 0;
    // The extra length of its gaps and single-byte pairs in hundredths of a device unit, taken
    // a step at each (perGap, perPair) with the rest carried on; x is the line's extra end gap
    // when it has no gaps, taken by its pairs.
    int gaps = 0, pairs = 0, gapShare = 0, pairShare = 0;
    int perGap = 0, gapRest = 0, perPair = 0, pairRest = 0, x = 0;
    // Its reference point, and its box of one cell's thickness.
    int ox = 0, oy = 0;
    RECT box{};
    int thickness = 0;
    // Where its first character starts along it, and how many of its characters are drawn.
    double q = 0;
    int shown = 0;
    // The run of its characters from the box's start (base): where it starts and ends, its
    // widest step, how far the steps go before and after the line, and a cell's reach.
    int base = 0, runStart = 0, runEnd = 0, widestStep = 0;
    double qMin = 0, qMax = 0;
    long long cellReach = 0;
    // Where its characters begin in the layout, and whether any were squeezed onto another.
    size_t lineChars = 0;
    bool squeezed = false;
};
