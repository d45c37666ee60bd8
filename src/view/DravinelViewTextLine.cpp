// One line of a text frame laid out, step by step: its place across the frame, its extra length
// spread in hundredths, its character arrangement, the run of its characters, the clip, its
// decorations, its characters and the strikeout over them. LayOutTextLine takes the steps in
// order; DravinelViewTextLayout.cpp lays out the frame around them.
#include "view/DravinelView.h"

#include "view/TextCharSteps.h"
#include "view/TextFrameLayout.h"
#include "view/TextFrameState.h"

#include "document/DravinelDoc.h"
#include "document/LineBreaking.h"
#include "document/PackedDigits.h"
#include "platform/core/CString.h"
#include "platform/gui/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>
#include <utility>
#include <vector>

using textchars::AdvanceTable;
using textchars::ForEachChar;

namespace {

// A square of half-width r about (x, y) misses the clip box.
bool OutsideClip(const RECT& clip, long long x, long long y, long long r)
{
    return x + r < clip.left || x - r > clip.right || y + r < clip.top || y - r > clip.bottom;
}

// The step drawing a decoration run's polygon.
TextFrameLayout::Op RunPolygonStep(CDravinelView& view, int nType, int nDirection, RECT rcLine, int nStart, int nEnd,
                                   int nDistance)
{
    TextFrameLayout::Op op;
    op.step = TextFrameLayout::Step::RunPolygon;
    op.type = nType;
    op.direction = nDirection;
    op.line = rcLine;
    view.GetRunPolygon(op.pts, nType, nDirection, rcLine, nStart, nEnd, nDistance);
    return op;
}

// Decoration steps of the layout: a run's polygon, and a whole-line decoration.
void AddRunPolygon(TextFrameLayout& layout, CDravinelView& view, int nType, int nDirection, const RECT& rcLine,
                   int nStart, int nEnd, int nDistance)
{
    layout.AddOp(RunPolygonStep(view, nType, nDirection, rcLine, nStart, nEnd, nDistance));
}

void AddLineStep(TextFrameLayout& layout, TextFrameLayout::Step step, int nType, int nDirection, const RECT& rcLine,
                 int nValue)
{
    TextFrameLayout::Op op;
    op.step = step;
    op.type = nType;
    op.direction = nDirection;
    op.line = rcLine;
    op.value = nValue;
    layout.AddOp(op);
}

// Characters squeezed onto each other are one smear of one colour with nothing drawn between
// them: drawn by kind of glyph (face, upright or lying), each kind is one run of glyphs for the
// painter, where drawing them in text order costs one call a character. The characters of the
// line from lineChars on are sorted so when they make the layout's last run of glyphs.
void SortSqueezedChars(TextFrameLayout& layout, size_t lineChars)
{
    if (layout.ops.empty() || layout.ops.back().step != TextFrameLayout::Step::Chars ||
        size_t(layout.ops.back().first) != lineChars)
        return;
    std::stable_sort(layout.chars.begin() + std::ptrdiff_t(lineChars), layout.chars.end(),
                     [](const PlacedChar& a, const PlacedChar& b) {
                         return std::make_pair(a.glyph.nFont, a.glyph.upright) <
                                std::make_pair(b.glyph.nFont, b.glyph.upright);
                     });
}

} // namespace

CDravinelView::TextLineState::TextLineState(CTextLine* pLine, int nLine) : line(pLine), li(nLine)
{
    ForEachChar(line->m_strText, [&](const char* c, int len) {
        ++charTotal;
        lastChar = c;
        lastLen = len;
    });
}

// ---- The line, step by step ----

// Its place, its spread length and its box, the character arrangement, the run of its
// characters (and the seam scan's report of it), then, unless the clip misses it, its
// decorations, its characters and the strikeout over them. tf.Step(tl) is arithmetic on the
// state alone; Step(tf, tl) uses the view.
void CDravinelView::LayOutTextLine(TextFrameState& tf, int nLine)
{
    TextLineState tl(tf.lines.At(nLine), nLine);
    tf.PlaceLineAcross(tl);
    SpreadTextLine(tf, tl);
    PlaceTextLineBox(tf, tl);
    tf.ArrangeLine(tl);
    FindTextLineRun(tf, tl);
    ScanTextLineSeams(tf, tl);
    // A line whose whole reach misses the clip draws nothing: its characters still count for
    // the colour ranges.
    if (tf.LineMissesClip(tl)) {
        tf.charCount += tl.charTotal;
        tf.layout.culled = true;
        return;
    }
    AddTextLineDecorations(tf, tl);
    PlaceTextLineChars(tf, tl);
    if (tl.squeezed)
        SortSqueezedChars(tf.layout, tl.lineChars);
    // The period the arrangement left out counts too.
    if (tl.charTotal > tl.shown)
        ++tf.charCount;
    AddTextLineStrikeout(tf, tl);
}

// Where the line lies across the frame: after the lines before it, their gaps and the blank
// lines among them, moved as the fixed line count places the lines.
void CDravinelView::TextFrameState::PlaceLineAcross(TextLineState& tl)
{
    const int li = tl.li;
    const int n = textLines;
    double X = 0, Y = 0;
    if (vertical)
        X = across - int(A * li + G * fl);
    else
        Y = int(A * li + G * fl);
    // Blank lines push the following lines on.
    int blanksBefore = 0;
    if (li > 0 && li - 1 < breaks.GetLength() && breaks[li - 1] == '1')
        ++blanksSoFar;
    if (interval == 80) {
        blanksBefore = blanksSoFar;
    } else if (interval >= 1) {
        blanksBefore = li / (interval + 1);
    }
    const int blankShift = int(H * rb * blanksBefore / 100);
    if (vertical)
        X -= blankShift;
    else
        Y += blankShift;
    if (GetDigits(5, 5, doc.m_iLineCountCode) == 1 && lineLayout >= 1000 && lineLayout <= 3999) {
        const double freeAcross = G * (1 - el) + int(across - A * n) - H * b * rb / 100;
        int move = 0;
        switch (lineLayout / 1000) {
        case 1: move = int(freeAcross) / 2; break;
        case 2: move = int(freeAcross); break;
        case 3: move = n == 1 ? int(freeAcross) / 2 : li * int(freeAcross / (n - 1)); break;
        default: break;
        }
        if (vertical)
            X -= move;
        else
            Y += move;
    }
    tl.X = X;
    tl.Y = Y;
}

// The line's extra length as steps in hundredths of a device unit, and where its first
// character starts: after the share of the extra end gap that comes before it.
void CDravinelView::SpreadTextLine(TextFrameState& tf, TextLineState& tl)
{
    const int e = tf.e;
    const int gaps = tl.line->m_nGaps, pairs = tl.line->m_nPairs;
    const int gapShare = tl.line->m_nGapShare, pairShare = tl.line->m_nPairShare;
    int perGap = 0, gapRest = 0, perPair = 0, pairRest = 0, x = 0;
    if (gaps >= 1) {
        perGap = gapShare / (gaps + e);
        gapRest = gapShare % (gaps + e);
    } else {
        x = e;
    }
    if (pairs >= 1 && pairs + x > 0) {
        perPair = pairShare / (pairs + x);
        pairRest = pairShare % (pairs + x);
    }
    const int s0 = TakeHundredths(gaps == 0 ? 1 : 0, perGap, perPair, &gapRest, &pairRest);
    tl.gaps = gaps;
    tl.pairs = pairs;
    tl.gapShare = gapShare;
    tl.pairShare = pairShare;
    tl.perGap = perGap;
    tl.gapRest = gapRest;
    tl.perPair = perPair;
    tl.pairRest = pairRest;
    tl.x = x;
    tl.q = int(e * (s0 + tf.Gc) * tf.fc);
}

// The line's reference point and its box, turned with the frame.
void CDravinelView::PlaceTextLineBox(TextFrameState& tf, TextLineState& tl)
{
    const RECT& R = tf.R;
    const int nX0 = tf.nX0, nY0 = tf.nY0;
    const bool vertical = tf.vertical;
    const double X = tl.X, Y = tl.Y, H = tf.H, sn = tf.sn, cs = tf.cs;
    tl.ox = R.left + nX0 + (vertical ? int(X * cs) : int(Y * sn));
    tl.oy = R.top + nY0 + (vertical ? -int(X * sn) : int(Y * cs));
    tl.thickness = int(H);
    const int boxX = vertical ? R.left + nX0 + int(X * cs) - int(H * cs) : R.left + nX0 + int(Y * sn);
    const int boxY = vertical ? R.top + nY0 - int((X - H) * sn) : R.top + nY0 + int(Y * cs);
    GetLineBox(&tl.box, tf.lineDir, boxX, boxY, 0, 0, tl.thickness,
               CalcLineExtent(tl.line, tf.Gc, tf.Gp, (tl.gapShare + tl.pairShare + 50) / 100));
}

// The character arrangement: the length the line leaves free goes before its characters
// (centred, at the end, on alternate lines, on the first or last line), or into its gaps and
// pairs (justified; a closing period may stay out of it or be left out).
void CDravinelView::TextFrameState::ArrangeLine(TextLineState& tl)
{
    const CTextLine* line = tl.line;
    const int li = tl.li, n = textLines, charTotal = tl.charTotal;
    const int gaps = tl.gaps, pairs = tl.pairs, gapShare = tl.gapShare, pairShare = tl.pairShare, x = tl.x;
    int perGap = tl.perGap, gapRest = tl.gapRest, perPair = tl.perPair, pairRest = tl.pairRest;
    double q = tl.q;
    int shown = charTotal;
    static const CString period = J("。");
    const bool endsWithPeriod = shown > 0 && CString(tl.lastChar, tl.lastLen) == period;
    if (arrange == 7 && endsWithPeriod)
        --shown;
    const int shares = gaps > 0 ? pairShare + gapShare : pairShare;
    int lineAdvance = line->m_nMeasured;
    if (arrange == 7 && endsWithPeriod)
        lineAdvance -= advances.Of(tl.lastChar, tl.lastLen);
    int f = along - (pairs + x) * Gp - (gaps > 0 ? (gaps + e) * Gc : 0) - (shares + 50) / 100 - lineAdvance;
    if (f < wf / 2)
        f = 0;
    switch (arrange) {
    case 1: q += f / 2; break;
    case 2: q += f; break;
    case 3: q += li % 2 == 0 ? f : 0; break;
    case 4: q += li % 2 == 1 ? f : 0; break;
    case 8: q += li == 0 ? f / 2 : 0; break;
    case 9: q += li == n - 1 ? f / 2 : 0; break;
    case 5: case 6: case 7: {
        if (charTotal == 0)
            break;
        if (charTotal == 1) {
            q += f / 2;
            break;
        }
        if ((arrange == 6 || arrange == 7) && endsWithPeriod)
            break;
        const int rr = r != 0 ? r : 1;
        const double denom = 100.0 * gaps + double(rr) * pairs;
        if (denom <= 0)
            break;   // nothing to spread the length over: drawn unjustified
        const int d = int(double(f) * 100 * 100 * gaps / denom);
        if (gaps > 0) {
            const int newGap = gapShare + d - e * perGap;
            perGap = newGap / gaps;
            gapRest = newGap % gaps;
        }
        if (pairs > 0) {
            int newPair = f * 100 + pairShare - d;
            perPair = newPair / pairs;
            if (gaps == 0)
                newPair -= e * perPair;
            pairRest = newPair % pairs;
        }
        break;
    }
    default: break;
    }
    tl.perGap = perGap;
    tl.gapRest = gapRest;
    tl.perPair = perPair;
    tl.pairRest = pairRest;
    tl.q = q;
    tl.shown = shown;
}

// The positions of the characters along the line, stepped here from the line's start for the
// run's ends and again as the characters are placed; none is kept.
void CDravinelView::FindTextLineRun(TextFrameState& tf, TextLineState& tl)
{
    AdvanceTable& advances = tf.advances;
    const CTextLine* line = tl.line;
    const int shown = tl.shown, perGap = tl.perGap, perPair = tl.perPair, Gc = tf.Gc, Gp = tf.Gp;
    int gapRest = tl.gapRest, pairRest = tl.pairRest;
    double q = tl.q;
    int firstStart = 0, lastStart = 0, lastAdvance = 0, widestStep = 0;
    double qMin = std::min(0.0, q), qMax = std::max(double(tf.along), q);
    int ci = 0;
    ForEachChar(line->m_strText, [&](const char* c, int len) {
        if (ci >= shown)
            return;
        const int start = int(q);
        if (ci == 0)
            firstStart = start;
        lastStart = start;
        lastAdvance = advances.Of(c, len);
        const bool pair = ci < line->m_strPairs.GetLength() && line->m_strPairs[ci] == '1';
        const int carried = TakeHundredths(pair ? 1 : 0, perGap, perPair, &gapRest, &pairRest);
        const int advance = lastAdvance + carried;
        widestStep = std::max(widestStep, std::abs(advance));
        q += advance + (pair ? Gp : Gc);
        qMin = std::min(qMin, q);
        qMax = std::max(qMax, q);
        ++ci;
    });
    const int base = tf.vertical ? tl.box.top : tl.box.left;
    tl.base = base;
    tl.runStart = shown > 0 ? base + firstStart : base;
    // The run ends with the last character itself: the step after it lies beyond the
    // characters (on a justified line it is the whole spread length once more).
    tl.runEnd = shown > 0 ? base + lastStart + lastAdvance : base;
    tl.widestStep = widestStep;
    tl.qMin = qMin;
    tl.qMax = qMax;
    // A cell lies within its advance and its height of its reference point however it turns;
    // a quarter of the height more for a slanted or thickened face.
    tl.cellReach = (long long)tl.thickness * 5 / 4 + widestStep + tf.decoReach;
}

// A seam scan of this frame by line takes each line with characters across the page.
void CDravinelView::ScanTextLineSeams(TextFrameState& tf, const TextLineState& tl)
{
    if (!tf.seamScan || SeamScanMode() != 2 || tl.shown <= 0)
        return;
    if (tf.vertical)
        ComputeSeamShift(tf.nFrame, tl.box.left - tf.nX0, tl.box.right - tf.nX0, tf.nFactor);
    else
        ComputeSeamShift(tf.nFrame, tl.box.top - tf.nY0, tl.box.bottom - tf.nY0, tf.nFactor);
}

// The line's reach: from its start to its end along the line (at least the frame's length,
// which whole-line decorations may fill), a cell and its decorations about it.
bool CDravinelView::TextFrameState::LineMissesClip(const TextLineState& tl) const
{
    if (!clipKnown)
        return false;
    const int ox = tl.ox, oy = tl.oy;
    const double qMin = tl.qMin, qMax = tl.qMax;
    const long long cellReach = tl.cellReach;
    const double ux = vertical ? sn : cs, uy = vertical ? cs : -sn;
    const double x0 = ox + qMin * ux, y0 = oy + qMin * uy, x1 = ox + qMax * ux, y1 = oy + qMax * uy;
    const RECT reach{LONG(std::floor(std::min(x0, x1))) - LONG(cellReach), LONG(std::floor(std::min(y0, y1))) - LONG(cellReach),
                     LONG(std::ceil(std::max(x0, x1))) + LONG(cellReach), LONG(std::ceil(std::max(y0, y1))) + LONG(cellReach)};
    return reach.right < clip.left || reach.left > clip.right || reach.bottom < clip.top || reach.top > clip.bottom;
}

// Whole-line decorations under the characters: where the characters are arranged, a decoration
// of the characters' extent is the polygon of their run.
void CDravinelView::AddTextLineDecorations(TextFrameState& tf, const TextLineState& tl)
{
    const CDravinelDoc* doc = &tf.doc;
    TextFrameLayout& layout = tf.layout;
    const RECT& box = tl.box;
    const int lineDir = tf.lineDir, runStart = tl.runStart, runEnd = tl.runEnd;
    const bool arranged = tf.arranged;
    if (doc->m_bBack && doc->m_iBackExtent == 0 && arranged)
        AddRunPolygon(layout, *this, 0, lineDir, box, runStart, runEnd, tf.backMargin);
    else if (doc->m_bBack)
        AddLineStep(layout, TextFrameLayout::Step::BackBand, 0, lineDir, box, tf.backMargin);
    if (doc->m_bBox && doc->m_iBoxExtent == 0 && arranged) {
        AddRunPolygon(layout, *this, 3, lineDir, box, runStart, runEnd, tf.boxDist);
    } else if (doc->m_bBox) {
        RECT grown = box;
        grown.right += 2 * tf.boxDist;
        grown.bottom += 2 * tf.boxDist;
        AddLineStep(layout, TextFrameLayout::Step::LineDecoration, 3, lineDir, grown, tf.boxDist);
    }
    if (doc->m_bUnderline && doc->m_iUnderlineExtent == 0 && arranged)
        AddRunPolygon(layout, *this, 1, lineDir, box, runStart, runEnd, tf.underDist);
    else if (doc->m_bUnderline)
        AddLineStep(layout, TextFrameLayout::Step::LineDecoration, 1, lineDir, box, tf.underDist);
}

// The characters, each at its place along the line in its colour (the frame's, or that of the
// last colour range holding it) with the decorations of its own; one whose cell misses the clip,
// or that lies where the same character was drawn already, is left out.
void CDravinelView::PlaceTextLineChars(TextFrameState& tf, TextLineState& tl)
{
    CDC* const pDC = tf.pDC;
    const CDravinelDoc* doc = &tf.doc;
    TextFrameLayout* layout = &tf.layout;
    AdvanceTable& advances = tf.advances;
    std::unordered_set<unsigned long long>& drawnCells = tf.drawnCells;
    const std::vector<ColorRange>& ranges = tf.ranges;
    const bool vertical = tf.vertical, seamScan = tf.seamScan, clipKnown = tf.clipKnown, mayDedupe = tf.mayDedupe;
    const RECT clip = tf.clip;
    const double sn = tf.sn, cs = tf.cs;
    const int nFrame = tf.nFrame, nFactor = tf.nFactor, nX0 = tf.nX0, nY0 = tf.nY0;
    const int Gc = tf.Gc, Gp = tf.Gp, lineDir = tf.lineDir, strikeExtent = tf.strikeExtent;
    const int backMargin = tf.backMargin, boxDist = tf.boxDist, underDist = tf.underDist;
    const COLORREF frameColor = tf.frameColor;
    const CTextLine* line = tl.line;
    const RECT box = tl.box;
    const int ox = tl.ox, oy = tl.oy, base = tl.base, shown = tl.shown, perGap = tl.perGap, perPair = tl.perPair;
    const long long cellReach = tl.cellReach;
    int gapRest = tl.gapRest, pairRest = tl.pairRest;
    double q = tl.q;
    int charCount = tf.charCount;
    tl.lineChars = layout->chars.size();
    bool squeezed = false;
    int ci = 0;
    ForEachChar(line->m_strText, [&](const char* chBytes, int chLen) {
        if (ci >= shown)
            return;
        const int start = int(q);
        const bool pair = ci < line->m_strPairs.GetLength() && line->m_strPairs[ci] == '1';
        const int carried = TakeHundredths(pair ? 1 : 0, perGap, perPair, &gapRest, &pairRest);
        const int advance = advances.Of(chBytes, chLen) + carried;
        q += advance + (pair ? Gp : Gc);
        const int index = charCount;
        ++ci;
        ++charCount;
        const double qc = start;
        const int px = ox + (vertical ? int(qc * sn) : int(qc * cs));
        const int py = oy + (vertical ? int(qc * cs) : -int(qc * sn));
        if (seamScan && SeamScanMode() == 1) {
            // Squeezed characters overlap: each counts up to where the next one starts.
            const int pitch = int(q) - start;
            const int extent = pitch > 0 ? std::min(pitch, advance) : advance;
            if (vertical)
                ComputeSeamShift(nFrame, py - nY0, py - nY0 + extent, nFactor);
            else
                ComputeSeamShift(nFrame, px - nX0, px - nX0 + extent, nFactor);
        }
        if (clipKnown && OutsideClip(clip, px, py, cellReach)) {
            layout->culled = true;
            return;
        }
        COLORREF color = frameColor;
        for (const ColorRange& cr : ranges)
            if (index >= cr.start - 1 && index < cr.end - 1)
                color = cr.color;
        if (mayDedupe && std::abs(advance) <= 1 && px >= 0 && py >= 0 && px < (1 << 20) && py < (1 << 20)) {
            // Only characters one unit wide or less can pile up; the key is the place and
            // the character (the colour is the frame's).
            const unsigned code = chLen == 2 ? (unsigned(uchar(chBytes[0])) << 8) | uchar(chBytes[1])
                                             : uchar(chBytes[0]);
            const unsigned long long key = (unsigned long long)px << 36 | (unsigned long long)py << 16 | code;
            if (!drawnCells.insert(key).second)
                return;
            squeezed = true;
        }
        const int cStart = base + start, cEnd = base + start + advance;
        if (doc->m_bBack && doc->m_iBackExtent == 1)
            AddRunPolygon(*layout, *this, 0, lineDir, box, cStart, cEnd, backMargin);
        if (doc->m_bBox && doc->m_iBoxExtent == 1)
            AddRunPolygon(*layout, *this, 3, lineDir, box, cStart, cEnd, boxDist);
        if (doc->m_bUnderline && doc->m_iUnderlineExtent == 1)
            AddRunPolygon(*layout, *this, 1, lineDir, box, cStart, cEnd, underDist);
        PlacedChar placed;
        if (!pDC->PlaceChar(px, py, chBytes, chLen, &placed)) {
            TextFrameLayout::Op op;
            op.step = TextFrameLayout::Step::RawChar;
            op.pts[0] = POINT{px, py};
            op.color = color;
            op.value = doc->m_bOutline ? 1 : 0;
            op.first = int(layout->raw.size());
            layout->raw.push_back(CString(chBytes, chLen));
            layout->AddOp(op);
        } else if (!doc->m_bOutline) {
            layout->AddChar(placed, color);
        } else {
            TextFrameLayout::Op op;
            op.step = TextFrameLayout::Step::OutlineChar;
            op.color = color;
            op.first = int(layout->chars.size());
            op.count = 1;
            layout->chars.push_back(placed);
            layout->AddOp(op);
        }
        if (doc->m_bStrikeout && strikeExtent == 1)
            AddRunPolygon(*layout, *this, 2, lineDir, box, cStart, cEnd, 0);
    });
    tf.charCount = charCount;
    tl.squeezed = squeezed;
}

// The strikeout over the characters: the polygon of their run where they are arranged, else
// the whole line's.
void CDravinelView::AddTextLineStrikeout(TextFrameState& tf, const TextLineState& tl)
{
    const CDravinelDoc* doc = &tf.doc;
    if (doc->m_bStrikeout && tf.strikeExtent == 0 && tf.arranged)
        AddRunPolygon(tf.layout, *this, 2, tf.lineDir, tl.box, tl.runStart, tl.runEnd, 0);
    else if (doc->m_bStrikeout)
        AddLineStep(tf.layout, TextFrameLayout::Step::LineDecoration, 2, tf.lineDir, tl.box, 0);
}

