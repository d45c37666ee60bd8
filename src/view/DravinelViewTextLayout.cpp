// The layout of a text frame: the text fitted into its rectangle (the line count sets the
// character height, the widest line the character width), placed character by character
// horizontally or vertically, turned with the frame's angle, with range colours, outline and
// decorations, as drawing steps with the characters shaped once.
#include "view/DravinelView.h"

#include "view/TextCharSteps.h"
#include "view/TextFrameLayout.h"

#include "document/DravinelDoc.h"
#include "document/FrameRotation.h"
#include "document/LineBreaking.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "platform/core/Crt.h"
#include "platform/gui/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using textchars::AdvanceTable;
using textchars::ForEachChar;

namespace {

// A square of half-width r about (x, y) misses the clip box.
bool OutsideClip(const RECT& clip, long long x, long long y, long long r)
{
    return x + r < clip.left || x - r > clip.right || y + r < clip.top || y - r > clip.bottom;
}

// Owns the line records of one frame.
struct LineList {
    CPtrArray array;
    ~LineList()
    {
        for (int i = 0; i < array.GetSize(); ++i)
            delete static_cast<CTextLine*>(array[i]);
    }
    CTextLine* At(int i) const { return static_cast<CTextLine*>(array[i]); }
};

struct ColorRange {
    int start, end;
    COLORREF color;
};

std::vector<ColorRange> ReadColorRanges(const CString& strDeco)
{
    std::vector<ColorRange> out;
    if (strDeco.IsEmpty())
        return out;
    CStringArray entries;
    SplitString(&entries, strDeco, "@");
    for (int i = 0; i < entries.GetSize(); ++i) {
        CStringArray f;
        SplitString(&f, entries[i], "#");
        if (f.GetSize() < 3)
            continue;
        out.push_back(ColorRange{crt::atoi(f[0]), crt::atoi(f[1]), COLORREF(crt::atol(f[2]))});
    }
    return out;
}

// Font records and widest-character measures of recent frames.
struct FontCache {
    std::unordered_map<std::string, LOGFONT> records;
    std::unordered_map<std::string, int> widest;
};

FontCache& TheFontCache()
{
    static FontCache cache;
    return cache;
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

} // namespace

std::shared_ptr<TextFrameLayout> CDravinelView::LayOutTextFrame(CDC* pDC, int nFrame, int nFactor, RECT R, int nX0,
                                                                int nY0, CString text, COLORREF crFrame,
                                                                const RECT* pClip, bool bSeamScan)
{
    auto layout = std::make_shared<TextFrameLayout>();
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return layout;
    const BOOL printing = pDC->IsPrinting();
    const int mergeKind = GetDigits(1, 1, doc->m_iMergeCode);

    // Automatic line break, with the break pattern of the lines for blank-line spacing.
    CString breaks;
    if (GetDigits(1, 1, doc->m_iAutoBreakCode) == 1) {
        int column = GetDigits(2, 4, doc->m_iAutoBreakCode);
        if (mergeKind == 1 && GetDigits(5, 5, doc->m_iMergeCode) == 1 && MaxLineWidth(text) > column)
            column = doc->CalcAutoBreakLength(text, doc->m_rcFrame);
        text = WrapTextKinsoku(text, std::max(column, 1), &breaks);
    } else {
        const int lineCount = CountLines(text);
        breaks = CString(std::string(size_t(std::max(lineCount - 1, 0)), '1'));
    }
    if (CountMbcsChars(text) == 0)
        return layout;
    layout->transparent = true;
    const COLORREF frameColor = crFrame;

    // Spacing options.
    int s = doc->m_iCharSpacing, t = doc->m_iLineSpacing;
    const int extraChar = GetDigits(1, 1, doc->m_iSpacingOptions);
    const int extraLine = GetDigits(2, 2, doc->m_iSpacingOptions);
    const int interval = GetDigits(3, 4, doc->m_iSpacingOptions);
    const double rb = GetDigits(5, 7, doc->m_iSpacingOptions);
    int e = 0, el = 0;
    double fc = 0, fl = 0;
    if (extraChar >= 1 && extraChar <= 3) {
        e = 1;
        if (s >= 1)
            s /= 5;
        if (extraChar == 3)
            s *= 2;
        fc = extraChar == 1 ? 1.0 : extraChar == 2 ? 0.0 : 0.5;
    }
    if (extraLine >= 1 && extraLine <= 3) {
        el = 1;
        t = t <= 0 ? t : 0;
        fl = extraLine == 1 ? 1.0 : extraLine == 2 ? 0.0 : 0.5;
    }

    // Lines and blank lines.
    int N = CountLines(text);
    if (GetDigits(5, 5, doc->m_iLineCountCode) == 1)
        N = std::max(N, doc->m_iLineCountCode / 100000);
    N = std::max(N, 1);
    int hardBreaks = 0;
    for (int i = 0; i < breaks.GetLength(); ++i)
        hardBreaks += breaks[i] == '1';
    int b = 0;
    if (interval == 80)
        b = hardBreaks;
    else if (interval >= 1)
        b = (N - 1) / (interval + 1);

    // The cell height follows from the line count alone: a frame of more lines than its
    // height has units shows nothing, and none of its lines is laid out.
    {
        const int acrossUnits = doc->GetWritingDirection(nFrame) == 2 ? R.right - R.left : R.bottom - R.top;
        const double p0 = double(acrossUnits) / N;
        const double g0 = -(t * p0) / 100;
        const double total0 = (N - 1 + el) * g0 + p0 * rb * b / 100 + p0 * N;
        const double k0 = total0 != 0 ? acrossUnits / total0 : p0;
        if (int(k0 * p0) < 1)
            return layout;
    }

    // Line records, with a measuring line when the characters per line are fixed.
    LineList lines;
    CStringArray parts;
    SplitString(&parts, text, "\r\n");
    bool anyDouble = false;
    for (int i = 0; i < parts.GetSize(); ++i) {
        auto* line = new CTextLine;
        line->m_strText = parts[i];
        anyDouble = anyDouble || HasDoubleByteChar(parts[i]);
        lines.array.Add(line);
    }
    const int textLines = lines.array.GetSize();
    int r = doc->m_iHalfPairRatio;
    if (GetDigits(1, 1, doc->m_iLineCountCode) == 1) {
        const int n = GetDigits(2, 4, doc->m_iLineCountCode);
        auto* measure = new CTextLine;
        if (!anyDouble) {
            for (int i = 0; i < n; ++i)
                measure->m_strText += "B";
            r = 100;
        } else {
            static const CString full = J("全");
            for (int i = 0; i < n / 2; ++i)
                measure->m_strText += full;
            if (n % 2)
                measure->m_strText += "B";
        }
        lines.array.Add(measure);
    }
    UpdateLinePatterns(&lines.array);
    {
        // The font record depends only on the description, the face and the direction.
        std::string key(doc->m_strFontSpec.GetString(), size_t(doc->m_strFontSpec.GetLength()));
        key += '\x01';
        key.append(doc->m_strFontName.GetString(), size_t(doc->m_strFontName.GetLength()));
        key += char('0' + doc->GetWritingDirection(nFrame));
        FontCache& cache = TheFontCache();
        auto it = cache.records.find(key);
        if (it == cache.records.end()) {
            LOGFONT lf;
            doc->GetBufferLogFont(&lf);
            doc->SetLogFontFace(nFrame, &lf);
            if (cache.records.size() > 512)
                cache.records.clear();
            it = cache.records.emplace(key, lf).first;
        }
        m_lfText = it->second;
    }

    // Fitting.
    const int dir = doc->GetWritingDirection(nFrame);
    const bool vertical = dir == 2;
    const int along = vertical ? R.bottom - R.top : R.right - R.left;
    const int across = vertical ? R.right - R.left : R.bottom - R.top;
    const int fit = CalcLineFitScale(&lines.array, along, s, r, e);
    const CString widestLine = GetLineText(text, WidestLineIndex(text));
    int widestChar = 0;
    {
        // Measured at height 100: the same face and text measure the same on every repaint.
        std::string key(reinterpret_cast<const char*>(&m_lfText.lfEscapement), sizeof(LONG) * 3);
        key.append(m_lfText.lfFaceName);
        key += '\x01';
        key.append(widestLine.GetString(), size_t(widestLine.GetLength()));
        FontCache& cache = TheFontCache();
        auto it = cache.widest.find(key);
        if (it == cache.widest.end()) {
            if (cache.widest.size() > 4096)
                cache.widest.clear();
            it = cache.widest.emplace(key, MeasureWidestChar(pDC, widestLine)).first;
        } else {
            m_lfText.lfHeight = 100;
            m_lfText.lfWidth = 100;
        }
        widestChar = it->second;
    }
    const int wf0 = MulDivRound(fit, 200, widestChar);
    const double p = double(across) / N;
    const double g = -(t * p) / 100;
    const double total = (N - 1 + el) * g + p * rb * b / 100 + p * N;
    const double k = total != 0 ? across / total : p;
    const int wf = std::max(wf0 * 100 / 10000, printing ? 2 : 1);
    const double H = k * p;
    const double G = k * g;
    const double A = H + G;
    // Spacings from a file are not bounded: the products are taken wide and held in range.
    int Gc = int(std::clamp<long long>(-(static_cast<long long>(s) * wf) / 50, -1000000, 1000000));
    int Gp = int(std::clamp<long long>((static_cast<long long>(Gc) * r) / 100, -1000000, 1000000));
    // A cell below one unit would read as the face's default height: nothing to show.
    if (int(H) < 1)
        return layout;
    m_lfText.lfHeight = int(H);
    m_lfText.lfWidth = wf;
    CFont font;
    font.CreateFontIndirect(&m_lfText);
    CFont* oldFont = pDC->SelectObject(&font);
    layout->drawsText = true;
    layout->font = m_lfText;
    layout->realized = pDC->SelectedFont();
    // Every distinct character is measured once at the frame font; the line sums and the
    // placement below use the same advances.
    AdvanceTable advances(pDC);
    for (int i = 0; i < lines.array.GetSize(); ++i) {
        int sum = 0;
        ForEachChar(lines.At(i)->m_strText, [&](const char* c, int len) { sum += advances.Of(c, len); });
        lines.At(i)->m_nMeasured = sum;
    }
    const int freeLength = CalcFreeLength(&lines.array, &Gc, &Gp, along, e);
    SpreadFreeLength(&lines.array, freeLength, e);
    if (lines.array.GetSize() > textLines) {
        delete lines.At(textLines);
        lines.array.RemoveAt(textLines);
    }

    // Decoration values of this frame.
    const int arrange = GetDigits(2, 3, doc->m_iTextLayout);
    m_iTextArrange = arrange;
    const bool arranged = arrange >= 1;
    const int backMargin = MulDivRound(GetDigits(4, 6, doc->m_iBackCode), nFactor, 1000);
    const int underDist = MulDivRound(GetDigits(4, 6, doc->m_iUnderlineCode), nFactor, 1000);
    const int boxDist = MulDivRound(GetDigits(4, 6, doc->m_iBoxCode), nFactor, 1000);
    const int strikeExtent = GetDigits(1, 1, doc->m_iStrikeoutStyle);
    const RECT rcFrame = R;
    const int angle = geometry::FontSpecAngle(doc->m_strFontSpec);
    const double theta = (angle / 10) * M_PI / 180.0;
    const double sn = std::sin(theta), cs = std::cos(theta);
    const std::vector<ColorRange> ranges = ReadColorRanges(doc->m_strPartDeco);
    const int n = textLines;
    const int lineLayout = doc->m_iTextLayout % 100000;
    int charCount = 0;
    const int lineDir = vertical ? 2 : 1;
    // Items are reported along the page's own axes only: a turned frame has no seam position.
    const bool seamScan = bSeamScan;
    // What lies wholly outside the clip is skipped before any glyph work: a line whose reach
    // about its origin misses it, and within a line each character whose cell misses it. A
    // recording context keeps every call unless a clip was set on it: its calls are its output.
    const bool clipKnown = pClip != nullptr;
    const RECT clip = pClip ? *pClip : RECT{};
    layout->cull = clip;
    const long long decoReach = 2LL * (std::abs(backMargin) + std::abs(boxDist) + std::abs(underDist)) +
                                (doc->m_bOutline ? ScalePenWidth(pDC, GetDigits(1, 3, doc->m_iOutlineCode) +
                                                                          GetDigits(4, 6, doc->m_iOutlineCode),
                                                                  m_iScreenDpi)
                                                 : 0) +
                                8;
    // Decoration steps of the layout.
    auto addRunPolygon = [&](int type, const RECT& box, int start, int end, int distance) {
        layout->AddOp(RunPolygonStep(*this, type, lineDir, box, start, end, distance));
    };
    auto addLineStep = [&](TextFrameLayout::Step step, int type, const RECT& box, int value) {
        TextFrameLayout::Op op;
        op.step = step;
        op.type = type;
        op.direction = lineDir;
        op.line = box;
        op.value = value;
        layout->AddOp(op);
    };
    layout->frame = rcFrame;
    int blanksSoFar = 0;
    // Where the characters of a frame are squeezed onto each other, the same character at the
    // same place draws the same pixels again: with one colour and nothing drawn per character
    // between them (no colour range, per-character decoration or outline) it is drawn once.
    const bool perCharDecor = (doc->m_bBack && doc->m_iBackExtent == 1) || (doc->m_bBox && doc->m_iBoxExtent == 1) ||
                              (doc->m_bUnderline && doc->m_iUnderlineExtent == 1) ||
                              (doc->m_bStrikeout && strikeExtent == 1);
    const bool mayDedupe = clipKnown && !perCharDecor && !doc->m_bOutline && ranges.empty();
    std::unordered_set<unsigned long long> drawnCells;

    for (int li = 0; li < n; ++li) {
        CTextLine* line = lines.At(li);
        // The line's characters: how many, and its last one.
        int charTotal = 0;
        const char* lastChar = nullptr;
        int lastLen = 0;
        ForEachChar(line->m_strText, [&](const char* c, int len) {
            ++charTotal;
            lastChar = c;
            lastLen = len;
        });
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
        if (GetDigits(5, 5, doc->m_iLineCountCode) == 1 && lineLayout >= 1000 && lineLayout <= 3999) {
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

        // Steps in hundredths of a device unit.
        const int gaps = line->m_nGaps, pairs = line->m_nPairs;
        int gapShare = line->m_nGapShare, pairShare = line->m_nPairShare;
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

        const int ox = R.left + nX0 + (vertical ? int(X * cs) : int(Y * sn));
        const int oy = R.top + nY0 + (vertical ? -int(X * sn) : int(Y * cs));
        RECT box;
        const int thickness = int(H);
        const int boxX = vertical ? R.left + nX0 + int(X * cs) - int(H * cs) : R.left + nX0 + int(Y * sn);
        const int boxY = vertical ? R.top + nY0 - int((X - H) * sn) : R.top + nY0 + int(Y * cs);
        GetLineBox(&box, lineDir, boxX, boxY, 0, 0, thickness,
                   CalcLineExtent(line, Gc, Gp, (gapShare + pairShare + 50) / 100));

        const int s0 = TakeHundredths(gaps == 0 ? 1 : 0, perGap, perPair, &gapRest, &pairRest);
        double q = int(e * (s0 + Gc) * fc);

        // Character arrangement.
        int shown = charTotal;
        static const CString period = J("。");
        const bool endsWithPeriod = shown > 0 && CString(lastChar, lastLen) == period;
        if (arrange == 7 && endsWithPeriod)
            --shown;
        const int shares = gaps > 0 ? pairShare + gapShare : pairShare;
        int lineAdvance = line->m_nMeasured;
        if (arrange == 7 && endsWithPeriod)
            lineAdvance -= advances.Of(lastChar, lastLen);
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

        // Positions of the characters along the line, stepped twice from the same start: once
        // here for the run's ends, once below as the characters are drawn; none is kept.
        const double qFirst = q;
        const int gapRestFirst = gapRest, pairRestFirst = pairRest;
        int firstStart = 0, lastStart = 0, lastAdvance = 0, widestStep = 0;
        double qMin = std::min(0.0, q), qMax = std::max(double(along), q);
        {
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
        }
        const int base = vertical ? box.top : box.left;
        const int runStart = shown > 0 ? base + firstStart : base;
        // The run ends with the last character itself: the step after it lies beyond the
        // characters (on a justified line it is the whole spread length once more).
        const int runEnd = shown > 0 ? base + lastStart + lastAdvance : base;
        // A seam scan of this frame by line takes each line with characters across the page.
        if (seamScan && SeamScanMode() == 2 && shown > 0) {
            if (vertical)
                ComputeSeamShift(nFrame, box.left - nX0, box.right - nX0, nFactor);
            else
                ComputeSeamShift(nFrame, box.top - nY0, box.bottom - nY0, nFactor);
        }

        // A line whose whole reach misses the clip draws nothing: its characters still count
        // for the colour ranges.
        // A cell lies within its advance and its height of its reference point however it turns;
        // a quarter of the height more for a slanted or thickened face.
        const long long cellReach = (long long)thickness * 5 / 4 + widestStep + decoReach;
        if (clipKnown) {
            // The line's reach: from its start to its end along the line (at least the frame's
            // length, which whole-line decorations may fill), a cell and its decorations about it.
            const double ux = vertical ? sn : cs, uy = vertical ? cs : -sn;
            const double x0 = ox + qMin * ux, y0 = oy + qMin * uy, x1 = ox + qMax * ux, y1 = oy + qMax * uy;
            const RECT reach{LONG(std::floor(std::min(x0, x1))) - LONG(cellReach), LONG(std::floor(std::min(y0, y1))) - LONG(cellReach),
                             LONG(std::ceil(std::max(x0, x1))) + LONG(cellReach), LONG(std::ceil(std::max(y0, y1))) + LONG(cellReach)};
            if (reach.right < clip.left || reach.left > clip.right || reach.bottom < clip.top || reach.top > clip.bottom) {
                charCount += charTotal;
                layout->culled = true;
                continue;
            }
        }
        q = qFirst;
        gapRest = gapRestFirst;
        pairRest = pairRestFirst;

        // Whole-line decorations under the characters.
        if (doc->m_bBack && doc->m_iBackExtent == 0 && arranged)
            addRunPolygon(0, box, runStart, runEnd, backMargin);
        else if (doc->m_bBack)
            addLineStep(TextFrameLayout::Step::BackBand, 0, box, backMargin);
        if (doc->m_bBox && doc->m_iBoxExtent == 0 && arranged) {
            addRunPolygon(3, box, runStart, runEnd, boxDist);
        } else if (doc->m_bBox) {
            RECT grown = box;
            grown.right += 2 * boxDist;
            grown.bottom += 2 * boxDist;
            addLineStep(TextFrameLayout::Step::LineDecoration, 3, grown, boxDist);
        }
        if (doc->m_bUnderline && doc->m_iUnderlineExtent == 0 && arranged)
            addRunPolygon(1, box, runStart, runEnd, underDist);
        else if (doc->m_bUnderline)
            addLineStep(TextFrameLayout::Step::LineDecoration, 1, box, underDist);
        const bool strikeRun = doc->m_bStrikeout && strikeExtent == 0 && arranged;
        TextFrameLayout::Op strike;
        if (strikeRun)
            strike = RunPolygonStep(*this, 2, lineDir, box, runStart, runEnd, 0);

        // The characters.
        const size_t lineChars = layout->chars.size();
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
                addRunPolygon(0, box, cStart, cEnd, backMargin);
            if (doc->m_bBox && doc->m_iBoxExtent == 1)
                addRunPolygon(3, box, cStart, cEnd, boxDist);
            if (doc->m_bUnderline && doc->m_iUnderlineExtent == 1)
                addRunPolygon(1, box, cStart, cEnd, underDist);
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
                addRunPolygon(2, box, cStart, cEnd, 0);
        });
        // Characters squeezed onto each other are one smear of one colour with nothing drawn
        // between them: drawn by kind of glyph (face, upright or lying), each kind is one run of
        // glyphs for the painter, where drawing them in text order costs one call a character.
        if (squeezed && !layout->ops.empty() && layout->ops.back().step == TextFrameLayout::Step::Chars &&
            size_t(layout->ops.back().first) == lineChars) {
            std::stable_sort(layout->chars.begin() + std::ptrdiff_t(lineChars), layout->chars.end(),
                             [](const PlacedChar& a, const PlacedChar& b) {
                                 return std::make_pair(a.glyph.nFont, a.glyph.upright) <
                                        std::make_pair(b.glyph.nFont, b.glyph.upright);
                             });
        }
        if (charTotal > shown)
            ++charCount;
        if (strikeRun)
            layout->AddOp(strike);
        else if (doc->m_bStrikeout)
            addLineStep(TextFrameLayout::Step::LineDecoration, 2, box, 0);
    }
    pDC->SelectObject(oldFont);
    m_iTextArrange = 0;
    return layout;
}
