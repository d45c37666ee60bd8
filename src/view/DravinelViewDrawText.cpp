// Text frames: their text and colour, the measures of their characters, and their drawing: a
// layout (DravinelViewTextLayout.cpp) kept between repaints under the key of everything it
// depends on, then replayed.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/LineBreaking.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "platform/core/Crt.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/FontSubstitution.h"
#include "platform/gui/RecordingDC.h"
#include "view/TextCharSteps.h"
#include "view/TextFrameLayout.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using textchars::AdvanceTable;
using textchars::ForEachChar;

namespace {

// A frame's text and colour are settled first, then its layout is found in a cache by a key of its
// inputs or made anew, and finally replayed as a list of drawing steps. DrawTextFrame leads this
// path; on the screen a layout met again may be answered with saved pixels, provided what lies
// under it is unchanged. Apart from MeasureWidestChar, which selects its own font, the methods
// that measure characters use the one selected in the context. MeasureLineWidths has to fill
// m_nMeasured before CalcFreeLength reads it. The view's m_lfText is shared state that both
// MeasureWidestChar and the replay overwrite.
int RoundAway(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The characters of a code page 932 text, one string each.
std::vector<CString> Characters(const CString& s)
{
    std::vector<CString> out;
    ForEachChar(s, [&](const char* p, int len) { out.push_back(CString(p, len)); });
    return out;
}

bool IsBackground(const CDravinelDoc& doc, int nFrame)
{
    const int g = doc.QueryFrameGroups(0, nFrame);
    return g >= 1 && g % 2 == 1;
}

// Black text over a background frame shows white in blackboard mode.
bool OverBackgroundFrame(const CDravinelDoc& doc, int nFrame, int nFactor)
{
    const RECT r = doc.GetFrameRect(nFrame);
    const RECT a = doc.ScaleRectRatio(r.left, r.top, r.right, r.bottom, nFactor);
    // Background frames are the odd groups, each a run of count frames starting at first; the size
    // check ends a run at the end of the frame array.
    for (int g = 1; g <= 7; g += 2) {
        const int first = doc.QueryFrameGroups(g, 0);
        const int count = doc.QueryFrameGroups(g, g);
        for (int j = first; j < first + count && j < doc.m_paFrames.GetSize(); ++j) {
            if (j == nFrame)
                continue;
            const RECT s = doc.GetFrameRect(j);
            const RECT b = doc.ScaleRectRatio(s.left, s.top, s.right, s.bottom, nFactor);
            // The comparisons are strict: frames that merely share an edge, such as a right side
            // and a left side both at 100, do not overlap.
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                return true;
        }
    }
    return false;
}

} // namespace

// ---- measuring ----

int CDravinelView::MeasureWidestChar(CDC* pDC, CString strText)
{
    // Widths are measured at a font height of 100. The two values stay in m_lfText afterwards, so
    // it must be filled again before it is used for drawing, as ReplayTextLayout does.
    m_lfText.lfHeight = 100;
    m_lfText.lfWidth = 100;
    CFont font;
    font.CreateFontIndirect(&m_lfText);
    CFont* old = pDC->SelectObject(&font);
    int widest = 0;
    bool allSingle = true;
    AdvanceTable advances(pDC);
    ForEachChar(strText, [&](const char* c, int len) {
        if (len == 2)
            allSingle = false;
        if (len == 1 && (c[0] == '\r' || c[0] == '\n'))
            return;
        widest = std::max(widest, advances.Of(c, len));
    });
    // Empty text still needs a size: the advance of B, or 100 if that is zero, which the doubling
    // below turns into 200.
    if (strText.IsEmpty()) {
        widest = pDC->GetCharAdvance("B");
        if (widest == 0)
            widest = 100;
    }
    // Single-byte characters are taken as half a full cell, so a widest advance of 50 becomes 100;
    // one double-byte character in the text switches this off.
    if (allSingle)
        widest *= 2;
    pDC->SelectObject(old);
    return std::max(widest, 1);
}

// Needs the lines' font selected in pDC beforehand. The sum leaves out the gaps, which
// CalcFreeLength and CalcLineExtent add.
void CDravinelView::MeasureLineWidths(CDC* pDC, CPtrArray* pLines)
{
    for (int i = 0; i < pLines->GetSize(); ++i) {
        CTextLine* line = static_cast<CTextLine*>((*pLines)[i]);
        int sum = 0;
        for (const CString& c : Characters(line->m_strText))
            sum += pDC->GetCharAdvance(c);
        line->m_nMeasured = sum;
    }
}

// Returns what the widest line leaves of nAvailable, negative when it does not fit, and all of it
// for an empty list. With gap 5, one extra gap, 9 gaps, no pairs and 300 measured, a line takes
// 350, which leaves 50 of 400.
int CDravinelView::CalcFreeLength(CPtrArray* pLines, int* pGap, int* pPairGap, int nAvailable, int nExtraGaps)
{
    long long widest = 0;
    for (int i = 0; i < pLines->GetSize(); ++i) {
        const CTextLine* line = static_cast<CTextLine*>((*pLines)[i]);
        const long long v = (long long)*pGap * (nExtraGaps + line->m_nGaps) +
                            (long long)*pPairGap * line->m_nPairs + line->m_nMeasured;
        widest = std::max(widest, v);
    }
    return int(std::clamp<long long>(nAvailable - widest, INT_MIN, INT_MAX));
}

// Divides the free length in hundredths, in proportion to each line's width against the widest.
// With 50 free and a widest width of 200, a line of 200 gets 5000; 8 gaps and 2 pairs split that
// into 4000 and 1000 when there are no extra gaps. A line of 100 gets 2500.
void CDravinelView::SpreadFreeLength(CPtrArray* pLines, int nFree, int nExtraGaps)
{
    int c = 0;
    for (int i = 0; i < pLines->GetSize(); ++i)
        c = std::max(c, static_cast<CTextLine*>((*pLines)[i])->m_nWidth);
    for (int i = 0; i < pLines->GetSize(); ++i) {
        CTextLine* line = static_cast<CTextLine*>((*pLines)[i]);
        line->m_nGapShare = line->m_nPairShare = 0;
        const int parts = line->m_nGaps + line->m_nPairs + nExtraGaps;
        if ((line->m_nGaps == 0 && line->m_nPairs == 0) || c == 0 || parts == 0)
            continue;
        const int share = RoundAway(double(nFree) * 100 / c * line->m_nWidth);
        line->m_nGapShare = RoundAway(double(share) / parts * (line->m_nGaps + nExtraGaps));
        // Taken as the rest, not rounded a second time, so that both shares add up to exactly the
        // line's share.
        line->m_nPairShare = share - line->m_nGapShare;
    }
}

int CDravinelView::MeasureCharAdvance(CDC* pDC, int nExtra, CString strChar)
{
    return pDC->GetCharAdvance(strChar) + nExtra;
}

int CDravinelView::MeasureLineAdvance(CDC* pDC, int nChars, CString strLine)
{
    const std::vector<CString> chars = Characters(strLine);
    int n = std::min(nChars, int(chars.size()));
    // In arrangement 7 a closing full stop takes no width when the whole line is asked for: of 10
    // characters ending in one, 9 are measured. When fewer are asked for, nothing is dropped.
    if (m_iTextArrange == 7 && n > 0 && n == int(chars.size()) && chars[n - 1] == J("。"))
        --n;
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += pDC->GetCharAdvance(chars[i]);
    return sum;
}

// Looks at the first character only, and returns 0 for empty text or when its ABC widths cannot be
// had.
int CDravinelView::MeasureCharWidth(CDC* pDC, CString strChar)
{
    const std::vector<CString> chars = Characters(strChar);
    if (chars.empty())
        return 0;
    const CString& c = chars[0];
    // The lead byte goes high and the trail byte low, so 0x82 and 0xA0 give 0x82A0. The BYTE casts
    // stop a signed char from spreading its sign over the upper bits.
    const UINT code = c.GetLength() == 2 ? UINT((BYTE(c[0]) << 8) | BYTE(c[1])) : UINT(BYTE(c[0]));
    ABC abc;
    if (!pDC->GetCharABCWidths(code, code, &abc))
        return 0;
    return abc.abcA + int(abc.abcB) + abc.abcC;
}

// Turns a share in hundredths into whole units and carries the remainder to the next call through
// pGapRest or pPairRest. A share of 250 yields 2 with 50 left, then 3 with 0 left; a negative
// share keeps its sign in the carry, as the division truncates towards zero. An nWhich other than
// 0 or 1 is handed back unchanged.
int CDravinelView::TakeHundredths(int nWhich, int nGapShare, int nPairShare, int* pGapRest, int* pPairRest)
{
    int* rest = nullptr;
    int add = 0;
    if (nWhich == 0) {
        rest = pGapRest;
        add = nGapShare;
    } else if (nWhich == 1) {
        rest = pPairRest;
        add = nPairShare;
    } else {
        return nWhich;
    }
    const int sum = *rest + add;
    *rest = sum % 100;
    return sum / 100;
}

// ---- the text stage ----

CString CDravinelView::TextFrameSource(int nFrame, BOOL bPrinting, int nCols, int nRows)
{
    const CDravinelDoc* doc = GetDocument();
    CString text;
    // Kinds 2 to 7 take one numbered item of the current record. An item beyond m_nMergeItems
    // shows a marker text; with no record loaded, or when printing while a print is pending, the
    // frame's own text stays. Other kinds go through GetMergeFrameText.
    const int mergeKind = GetDigits(1, 1, doc->m_iMergeCode);
    if (mergeKind >= 2 && mergeKind <= 7) {
        const int item = GetDigits(2, 4, doc->m_iMergeCode);
        text = doc->m_strText;
        if (item > m_nMergeItems)
            text = J("▲項目が不正▲");
        else if (m_bMergeLoaded && m_nMergeRecord >= 1 && !(bPrinting && m_bPrintPending))
            GetMergeText(&text, 1, BYTE(bPrinting), doc->m_strText, item, nCols, nRows);
    } else {
        text = GetMergeFrameText(nFrame, BYTE(bPrinting), nCols, nRows);
    }
    return text;
}

COLORREF CDravinelView::TextFrameColor(int nFrame, int nFactor)
{
    const CDravinelDoc* doc = GetDocument();
    const CString seq = doc->GetHost()->GetPlaceSequence();
    // The first four characters hold a frame number and the next nine a fixed mark, hence the
    // length of at least 13. Frames numbered above it turn white, ahead of the blackboard rule.
    if (seq.GetLength() >= 13 && seq.Mid(4, 9) == "12345Siro" && nFrame > crt::atoi(seq.Left(4)))
        return RGB(255, 255, 255);
    // Only pure black text turns white, and a background frame keeps its own text colour.
    if (GetDigits(1, 1, m_iBlackboard) == 1 && !IsBackground(*doc, nFrame) && doc->m_crText == 0 &&
        OverBackgroundFrame(*doc, nFrame, nFactor))
        return RGB(255, 255, 255);
    return doc->m_crText;
}

std::string CDravinelView::TextLayoutKeyOf(CDC* pDC, int nFrame, int nFactor, RECT R, int nX0, int nY0,
                                           const CString& strText, COLORREF crText, bool bClipKnown)
{
    // A value that changes the layout has to be in this key: one left out would let an old layout
    // be replayed after the value changed.
    const CDravinelDoc& d = *GetDocument();
    const QTransform m = pDC->Mapping();
    TextLayoutKey k;
    // The device, its mapping (its scale and turn: a scroll moves the picture, not the layout),
    // the frame's place, the installed faces and the text with its colour.
    k.Add((long long)nFrame).Add((long long)nFactor).Add(R).Add((long long)nX0).Add((long long)nY0);
    k.Add((long long)pDC->IsPrinting()).Add((long long)pDC->IsRecording()).Add((long long)bClipKnown);
    k.Add((long long)pDC->Caps().dpiX).Add((long long)pDC->Caps().dpiY).Add((long long)m_iScreenDpi);
    k.Add(m.m11()).Add(m.m12()).Add(m.m21()).Add(m.m22());
    k.Add((long long)FontSubstitutionGeneration());
    k.Add(strText).Add((long long)crText);
    // Every field of the buffer frame.
    k.Add(d.m_rcFrame).Add(d.m_strFontName).Add(d.m_strFontSpec).Add(d.m_strPartDeco).Add(d.m_strMargins);
    k.Add(d.m_strTextSpare1).Add(d.m_strTextSpare2).Add(d.m_strTextSpare3).Add(d.m_strTextSpare4);
    for (long long v : {(long long)d.m_iLineSpacing, (long long)d.m_iCharSpacing, (long long)d.m_iTextLayout,
                        (long long)d.m_crText, (long long)d.m_crBack, (long long)d.m_crFill, (long long)d.m_crLine,
                        (long long)d.m_crUnderline, (long long)d.m_crStrikeout, (long long)d.m_bBack,
                        (long long)d.m_iBackExtent, (long long)d.m_bFill, (long long)d.m_bLine,
                        (long long)d.m_bUnderline, (long long)d.m_bStrikeout, (long long)d.m_iUnderlineExtent,
                        (long long)d.m_iStrikeoutStyle, (long long)d.m_iHalfPairRatio, (long long)d.m_bWithMargins,
                        (long long)d.m_iLineCode, (long long)d.m_iUnderlineCode, (long long)d.m_iStrikeoutCode,
                        (long long)d.m_bBox, (long long)d.m_iBoxExtent, (long long)d.m_iBoxCode, (long long)d.m_crBox,
                        (long long)d.m_iBackCode, (long long)d.m_iTextSpare, (long long)d.m_iLineCountCode,
                        (long long)d.m_bLocked, (long long)d.m_bNoPrint, (long long)d.m_iAutoBreakCode,
                        (long long)d.m_iSpacingOptions, (long long)d.m_iMergeCode, (long long)d.m_iFrameId,
                        (long long)d.m_crOutline, (long long)d.m_bOutline, (long long)d.m_iOutlineCode,
                        (long long)d.m_crOutline2, (long long)d.m_iAngle, (long long)m_iBlackboard})
        k.Add(v);
    return k.Take();
}

TextLayoutCache& CDravinelView::TextLayouts()
{
    if (!m_pTextLayouts)
        m_pTextLayouts = std::make_unique<TextLayoutCache>();
    return *m_pTextLayouts;
}

// Text and colour are part of the key, so they are settled before the cache is asked. On the
// screen the first drawing stores the layout, the second may store its picture, and later ones may
// only put pixels back.
void CDravinelView::DrawTextFrame(CDC* pDC, int nFrame, int nFactor, RECT R, int nX0, int nY0, int nCols,
                                  int nRows)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    const BOOL printing = pDC->IsPrinting();
    const CString text = TextFrameSource(nFrame, printing, nCols, nRows);
    const COLORREF color = TextFrameColor(nFrame, nFactor);
    // What lies wholly outside the clip is skipped before any glyph work. A recording context
    // keeps every call unless a clip was set on it: its calls are its output.
    RECT clip{};
    const int region = pDC->GetClipBox(&clip);
    const bool clipKnown = (region == COMPLEXREGION || (region == SIMPLEREGION && !pDC->IsRecording())) &&
                           clip.right > clip.left && clip.bottom > clip.top;
    // Items are reported along the page's own axes only: a turned frame has no seam position.
    const bool seamScan = !printing && geometry::FontSpecAngle(doc->m_strFontSpec) % 3600 == 0 && SeamScanRuns(nFrame);
    // On a printer a layout is kept at the sheet's origin, whole, and moved to every card and
    // page; a frame whose text comes from the records changes with every card and is laid out
    // each time. The screen keeps every frame's layout where it lies, culled to the clip.
    const bool merged = printing && m_bMergeLoaded && !m_bPrintPending && GetDigits(1, 1, doc->m_iMergeCode) >= 1;
    // A scan needs LayOutTextFrame to run, which a cached layout would skip, so on the screen
    // scanned frames are neither looked up nor stored.
    const bool keep = printing ? !merged : !seamScan;
    const int keyX = printing ? 0 : nX0, keyY = printing ? 0 : nY0;
    const bool cull = clipKnown && !printing;
    std::string key;
    std::shared_ptr<const TextFrameLayout> layout;
    if (keep) {
        key = TextLayoutKeyOf(pDC, nFrame, nFactor, R, keyX, keyY, text, color, cull);
        layout = TextLayouts().Find(nFrame, key, clip);
        // A layout drawn once already and costly to draw again: what it made of these pixels. On a
        // scaled picture every glyph costs the square of the ratio in pixels: every kept layout is.
        if (layout && !printing &&
            (layout->chars.size() > TextFramePicture::kMinGlyphs || pDC->PixelRatio() != 1.0) &&
            DrawTextFramePicture(pDC, nFrame, *layout))
            return;
    }
    if (!layout) {
        std::shared_ptr<TextFrameLayout> fresh =
            keep ? LayOutTextFrame(pDC, nFrame, nFactor, R, keyX, keyY, text, color, cull ? &clip : nullptr, seamScan)
                 : LayOutTextFrame(pDC, nFrame, nFactor, R, nX0, nY0, text, color, cull ? &clip : nullptr, seamScan);
        if (keep)
            TextLayouts().Store(nFrame, std::move(key), fresh);
        layout = std::move(fresh);
    }
    // Moves a printed layout from the sheet's origin to its place; on the screen both positions
    // agree and it is replayed where it lies.
    if (keep && (nX0 != keyX || nY0 != keyY))
        ReplayTextLayout(pDC, layout->MovedBy(nX0 - keyX, nY0 - keyY));
    else
        ReplayTextLayout(pDC, *layout);
}

namespace {

// The smallest rectangle holding every pixel where two images of one size differ.
QRect ChangedPart(const QImage& before, const QImage& after)
{
    const int width = before.width(), height = before.height();
    // A top still at -1 after the scan means no difference. Differences at columns 10 to 12 in row
    // 3 and 5 to 8 in row 7 give columns 5 to 12 and rows 3 to 7.
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        // Reads each pixel as 32 bits, so both images need a 32-bit format.
        const auto* a = reinterpret_cast<const quint32*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(after.constScanLine(y));
        int x0 = 0;
        while (x0 < width && a[x0] == b[x0])
            ++x0;
        if (x0 == width)
            continue;
        int x1 = width - 1;
        while (a[x1] == b[x1])
            --x1;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QRect CDravinelView::LayoutPixels(CDC* pDC, const TextFrameLayout& layout)
{
    // The layout drawn without pixels under the same mapping gives what it touches, the glyphs'
    // ink included, grown by two pixels for the edges of their smoothing and hinting.
    RecordingDC dry(pDC->Caps());
    dry.SetRecording(false);
    dry.SetInkBounds(true);
    dry.SetMapMode(pDC->GetMapMode());
    dry.SetWindowExt(pDC->GetWindowExt().cx, pDC->GetWindowExt().cy);
    dry.SetViewportExt(pDC->GetViewportExt().cx, pDC->GetViewportExt().cy);
    dry.SetWindowOrg(pDC->GetWindowOrg().x, pDC->GetWindowOrg().y);
    dry.SetViewportOrg(pDC->GetViewportOrg().x, pDC->GetViewportOrg().y);
    dry.SetTextColor(pDC->GetTextColor());
    dry.SetBkMode(pDC->GetBkMode());
    dry.SetBkColor(pDC->GetBkColor());
    dry.SetTextAlign(pDC->GetTextAlign());
    // ReplayTextLayout overwrites m_lfText, and a dry run must leave the view's font as it was.
    const LOGFONT font = m_lfText;
    ReplayTextLayout(&dry, layout);
    m_lfText = font;
    RECT rc = dry.TakeDrawnBounds();
    const int margin = 2;
    rc.left -= margin;
    rc.top -= margin;
    rc.right += margin;
    rc.bottom += margin;
    return pDC->PixelsOf(rc);
}

// Returns true once the frame is drawn, from saved pixels or by a replay whose result it saves;
// false means nothing was drawn and the caller must replay.
bool CDravinelView::DrawTextFramePicture(CDC* pDC, int nFrame, const TextFrameLayout& layout)
{
    const QRect area = pDC->PixelArea();
    if (area.isEmpty())
        return false;
    // A layout kept for the picture's ratio (not for its count of glyphs) keeps the pixels it can
    // touch, not all the clip holds; it knows what lay under them by their hash, and it is kept
    // only where the store has room without dropping other frames' layouts.
    const bool scaledOnly = layout.chars.size() <= TextFramePicture::kMinGlyphs;
    const QTransform m = pDC->DeviceMapping();
    TextLayoutKey k;
    // Unlike the layout key, this one includes the offsets dx and dy, since saved pixels fit only
    // one place.
    k.Add(m.m11()).Add(m.m12()).Add(m.m21()).Add(m.m22()).Add(m.dx()).Add(m.dy()).Add(pDC->PixelRatio());
    k.Add((long long)area.left()).Add((long long)area.top()).Add((long long)area.right()).Add((long long)area.bottom());
    k.Add((long long)pDC->GetTextColor()).Add((long long)pDC->GetBkMode());
    const std::shared_ptr<const TextFramePicture> kept = TextLayouts().FindPicture(nFrame, k.Bytes());
    // What lay under it is checked (for pixels of one colour in the same pass that puts its own
    // pixels back), then they are put back.
    auto layOn = [pDC](const TextFramePicture& p) {
        if (p.under.isNull() && p.underUniform)
            return pDC->PutPixelsOver(p.area, p.underRgb, p.drawn, p.drawnAt);
        if (p.under.isNull() ? pDC->PixelHash(p.area) != p.underHash : !pDC->SamePixels(p.area, p.under))
            return false;
        if (!p.drawn.isNull())
            pDC->PutPixels(p.drawn, p.drawnAt);
        return true;
    };
    // On a match the font, text colour and background mode are set to what a replay would have
    // left, so later drawing finds the same state.
    if (kept && layOn(*kept)) {
        if (layout.drawsText)
            m_lfText = layout.font;
        pDC->SetTextColor(kept->textColor);
        pDC->SetBkMode(kept->bkMode);
        return true;
    }
    auto fresh = std::make_shared<TextFramePicture>();
    fresh->area = scaledOnly ? LayoutPixels(pDC, layout) : area;
    // The last point at which to decline, as the replay below draws for good. The size is reckoned
    // at 4 bytes a pixel, so 200 by 50 asks for 40000.
    if (fresh->area.isEmpty() ||
        (scaledOnly && !TextLayouts().HasRoomForPicture(size_t(fresh->area.width()) * size_t(fresh->area.height()) * 4)))
        return false;
    // The background must be copied before the replay: comparing it with the copy taken afterwards
    // yields the part the text changed.
    QImage under = pDC->CopyPixels(fresh->area);
    if (scaledOnly) {
        fresh->underUniform = pDC->UniformPixels(fresh->area, &fresh->underRgb);
        if (!fresh->underUniform)
            fresh->underHash = pDC->PixelHash(fresh->area);
    }
    ReplayTextLayout(pDC, layout);
    fresh->textColor = pDC->GetTextColor();
    fresh->bkMode = pDC->GetBkMode();
    const QImage after = pDC->CopyPixels(fresh->area);
    const QRect changed = ChangedPart(under, after);
    if (!changed.isEmpty()) {
        // changed is relative to the area: with the area at 100, 40 and the change at 5, 3, the
        // pixels go back to 105, 43.
        fresh->drawnAt = fresh->area.topLeft() + changed.topLeft();
        fresh->drawn = after.copy(changed);
    }
    if (!scaledOnly)
        fresh->under = std::move(under);
    fresh->key = k.Take();
    TextLayouts().StorePicture(nFrame, std::move(fresh), !scaledOnly);
    return true;
}

// Draws the steps in list order, so later ones cover earlier ones. Decoration and outline settings
// are read from the document, not the layout, which is why the layout key has to cover them as
// well.
void CDravinelView::ReplayTextLayout(CDC* pDC, const TextFrameLayout& layout)
{
    using Step = TextFrameLayout::Step;
    if (layout.transparent)
        pDC->SetBkMode(TRANSPARENT);
    const CDravinelDoc* doc = GetDocument();
    if (!layout.drawsText || !doc)
        return;
    m_lfText = layout.font;
    CFont font;
    font.CreateFontIndirect(&m_lfText);
    CFont* oldFont = pDC->SelectObject(&font);
    auto drawOne = [&](const TextFrameLayout::Op& op) {
        if (op.step == Step::RawChar)
            pDC->TextOut(op.pts[0].x, op.pts[0].y, layout.raw[size_t(op.first)]);
        else
            pDC->DrawPlacedChars(*layout.realized, &layout.chars[size_t(op.first)], 1);
    };
    // An outlined character: its path filled and stroked (under a wider second outline when
    // there is one), the plain character on top when the code asks.
    auto drawOutlined = [&](const TextFrameLayout::Op& op) {
        // The second outline is stroked w1 + w2 wide and the first on top of it. With 4 and 6,
        // before scaling, strokes centred on the edge reach 5 and 2 outwards, which leaves a ring
        // of 3 of the second.
        const int w1 = GetDigits(1, 3, doc->m_iOutlineCode);
        const int w2 = GetDigits(4, 6, doc->m_iOutlineCode);
        pDC->BeginPath();
        drawOne(op);
        pDC->EndPath();
        if (w2 >= 1) {
            CBrush brush(doc->m_crOutline2);
            CPen pen(PS_SOLID, ScalePenWidth(pDC, w1 + w2, m_iScreenDpi), doc->m_crOutline2);
            CBrush* ob = pDC->SelectObject(&brush);
            CPen* op2 = pDC->SelectObject(&pen);
            pDC->StrokeAndFillPath();
            pDC->SelectObject(op2);
            pDC->SelectObject(ob);
            // Stroking and filling uses up the path in GDI, so it is built again for the first
            // outline.
            pDC->BeginPath();
            drawOne(op);
            pDC->EndPath();
        }
        CBrush brush(op.color);
        CPen pen(PS_SOLID, ScalePenWidth(pDC, w1, m_iScreenDpi), doc->m_crOutline);
        CBrush* ob = pDC->SelectObject(&brush);
        CPen* op2 = pDC->SelectObject(&pen);
        pDC->StrokeAndFillPath();
        pDC->SelectObject(op2);
        pDC->SelectObject(ob);
        // The stroke also covers half its width inside the character; drawing the character once
        // more restores its full shape.
        if (GetDigits(7, 7, doc->m_iOutlineCode) == 1)
            drawOne(op);
    };
    for (const TextFrameLayout::Op& op : layout.ops) {
        switch (op.step) {
        case Step::RunPolygon: {
            POINT pts[4] = {op.pts[0], op.pts[1], op.pts[2], op.pts[3]};
            DrawDecorationPolygon(pDC, op.type, op.direction, pts, op.line);
            break;
        }
        case Step::BackBand:
            DrawTextBackBand(pDC, op.direction, op.line, layout.frame, op.value);
            break;
        case Step::LineDecoration:
            DrawLineDecoration(pDC, op.type, op.direction, op.line, layout.frame, op.value);
            break;
        case Step::Chars:
            pDC->SetTextColor(op.color);
            pDC->DrawPlacedChars(*layout.realized, &layout.chars[size_t(op.first)], op.count);
            break;
        case Step::OutlineChar:
            pDC->SetTextColor(op.color);
            drawOutlined(op);
            break;
        case Step::RawChar:
            pDC->SetTextColor(op.color);
            if (op.value == 1)
                drawOutlined(op);
            else
                drawOne(op);
            break;
        }
    }
    pDC->SelectObject(oldFont);
}
