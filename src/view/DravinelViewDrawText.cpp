// Text frames: the text fitted into its rectangle (the line count sets the character height,
// the widest line the character width), placed character by character horizontally or
// vertically, turned with the frame's angle, with range colours, outline and decorations.
#include "view/DravinelView.h"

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

namespace {

int RoundAway(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The characters of a code page 932 text, one string each.
std::vector<CString> Characters(const CString& s)
{
    std::vector<CString> out;
    const char* p = s.GetString();
    const int n = s.GetLength();
    for (int i = 0; i < n;) {
        int len = SjisCharBytes(p, n, i);
        if (len <= 0)
            len = 1;
        out.push_back(CString(p + i, len));
        i += len;
    }
    return out;
}

// Calls f(pointer, bytes) for each character of a code page 932 text, as Characters cuts it.
template <typename F> void ForEachChar(const CString& s, F f)
{
    const char* p = s.GetString();
    const int n = s.GetLength();
    for (int i = 0; i < n;) {
        int len = SjisCharBytes(p, n, i);
        if (len <= 0)
            len = 1;
        f(p + i, len);
        i += len;
    }
}

// The advances of characters at the font selected in a device context, each distinct character
// measured once: a frame of a million characters measures only the few it uses.
class AdvanceTable {
public:
    explicit AdvanceTable(CDC* pDC) : m_pDC(pDC) { std::fill(std::begin(m_single), std::end(m_single), kUnknown); }
    int Of(const char* p, int len)
    {
        const unsigned lead = uchar(p[0]);
        int* slot = nullptr;
        if (len == 2) {
            std::unique_ptr<int[]>& block = m_double[lead];
            if (!block) {
                block.reset(new int[256]);
                std::fill(block.get(), block.get() + 256, kUnknown);
            }
            slot = &block[uchar(p[1])];
        } else {
            slot = &m_single[lead];
        }
        if (*slot == kUnknown)
            *slot = m_pDC->GetCharAdvance(CString(p, len));
        return *slot;
    }

private:
    static constexpr int kUnknown = INT_MIN;
    CDC* m_pDC;
    int m_single[256];
    std::unique_ptr<int[]> m_double[256];
};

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
    for (int g = 1; g <= 7; g += 2) {
        const int first = doc.QueryFrameGroups(g, 0);
        const int count = doc.QueryFrameGroups(g, g);
        for (int j = first; j < first + count && j < doc.m_paFrames.GetSize(); ++j) {
            if (j == nFrame)
                continue;
            const RECT s = doc.GetFrameRect(j);
            const RECT b = doc.ScaleRectRatio(s.left, s.top, s.right, s.bottom, nFactor);
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                return true;
        }
    }
    return false;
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

} // namespace

// ---- measuring ----

int CDravinelView::MeasureWidestChar(CDC* pDC, CString strText)
{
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
    if (strText.IsEmpty()) {
        widest = pDC->GetCharAdvance("B");
        if (widest == 0)
            widest = 100;
    }
    if (allSingle)
        widest *= 2;
    pDC->SelectObject(old);
    return std::max(widest, 1);
}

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
    if (m_iTextArrange == 7 && n > 0 && n == int(chars.size()) && chars[n - 1] == J("。"))
        --n;
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += pDC->GetCharAdvance(chars[i]);
    return sum;
}

int CDravinelView::MeasureCharWidth(CDC* pDC, CString strChar)
{
    const std::vector<CString> chars = Characters(strChar);
    if (chars.empty())
        return 0;
    const CString& c = chars[0];
    const UINT code = c.GetLength() == 2 ? UINT((BYTE(c[0]) << 8) | BYTE(c[1])) : UINT(BYTE(c[0]));
    ABC abc;
    if (!pDC->GetCharABCWidths(code, code, &abc))
        return 0;
    return abc.abcA + int(abc.abcB) + abc.abcC;
}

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

void CDravinelView::DrawTextFrame(CDC* pDC, int nFrame, int nFactor, RECT R, int nX0, int nY0, int nCols,
                                  int nRows)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    const BOOL printing = pDC->IsPrinting();

    // Text source: the frame's own text or what the merge data put in its place.
    CString text;
    const int mergeKind = GetDigits(1, 1, doc->m_iMergeCode);
    if (mergeKind >= 2 && mergeKind <= 7) {
        const int item = GetDigits(2, 4, doc->m_iMergeCode);
        text = doc->m_strText;
        if (item > m_nMergeItems)
            text = J("▲項目が不正▲");
        else if (m_bMergeLoaded && m_nMergeRecord >= 1 && !(printing && m_bNoMergePrint))
            GetMergeText(&text, 1, BYTE(printing), doc->m_strText, item, nCols, nRows);
    } else {
        text = GetMergeFrameText(nFrame, BYTE(printing), nCols, nRows);
    }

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
        return;
    pDC->SetBkMode(TRANSPARENT);

    // Text colour.
    COLORREF frameColor = doc->m_crText;
    const CString seq = doc->GetHost()->GetPlaceSequence();
    if (seq.GetLength() >= 13 && seq.Mid(4, 9) == "12345Siro" && nFrame > crt::atoi(seq.Left(4)))
        frameColor = RGB(255, 255, 255);
    else if (GetDigits(1, 1, m_iBlackboard) == 1 && !IsBackground(*doc, nFrame) && doc->m_crText == 0 &&
             OverBackgroundFrame(*doc, nFrame, nFactor))
        frameColor = RGB(255, 255, 255);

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
            return;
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
            for (int i = 0; i < n / 2; ++i)
                measure->m_strText += J("全");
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
        return;
    m_lfText.lfHeight = int(H);
    m_lfText.lfWidth = wf;
    CFont font;
    font.CreateFontIndirect(&m_lfText);
    CFont* oldFont = pDC->SelectObject(&font);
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
    const bool seamScan = !printing && angle % 3600 == 0 && SeamScanRuns(nFrame);
    // What lies wholly outside the clip is skipped before any glyph work: a line whose reach
    // about its origin misses it, and within a line each character whose cell misses it. A
    // recording context keeps every call unless a clip was set on it: its calls are its output.
    RECT clip{};
    const int region = pDC->GetClipBox(&clip);
    const bool clipKnown = (region == COMPLEXREGION || (region == SIMPLEREGION && !pDC->IsRecording())) &&
                           clip.right > clip.left && clip.bottom > clip.top;
    const long long decoReach = 2LL * (std::abs(backMargin) + std::abs(boxDist) + std::abs(underDist)) +
                                (doc->m_bOutline ? ScalePenWidth(pDC, GetDigits(1, 3, doc->m_iOutlineCode) +
                                                                          GetDigits(4, 6, doc->m_iOutlineCode),
                                                                  m_iScreenDpi)
                                                 : 0) +
                                8;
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
                continue;
            }
        }
        q = qFirst;
        gapRest = gapRestFirst;
        pairRest = pairRestFirst;

        // Whole-line decorations under the characters.
        POINT poly[4];
        if (doc->m_bBack && doc->m_iBackExtent == 0 && arranged) {
            GetRunPolygon(poly, 0, lineDir, box, runStart, runEnd, backMargin);
            DrawDecorationPolygon(pDC, 0, lineDir, poly, box);
        } else {
            DrawTextBackBand(pDC, lineDir, box, rcFrame, backMargin);
        }
        if (doc->m_bBox && doc->m_iBoxExtent == 0 && arranged) {
            GetRunPolygon(poly, 3, lineDir, box, runStart, runEnd, boxDist);
            DrawDecorationPolygon(pDC, 3, lineDir, poly, box);
        } else {
            RECT grown = box;
            grown.right += 2 * boxDist;
            grown.bottom += 2 * boxDist;
            DrawLineDecoration(pDC, 3, lineDir, grown, rcFrame, boxDist);
        }
        if (doc->m_bUnderline && doc->m_iUnderlineExtent == 0 && arranged) {
            GetRunPolygon(poly, 1, lineDir, box, runStart, runEnd, underDist);
            DrawDecorationPolygon(pDC, 1, lineDir, poly, box);
        } else {
            DrawLineDecoration(pDC, 1, lineDir, box, rcFrame, underDist);
        }
        POINT strikePoly[4];
        const bool strikeRun = doc->m_bStrikeout && strikeExtent == 0 && arranged;
        if (strikeRun)
            GetRunPolygon(strikePoly, 2, lineDir, box, runStart, runEnd, 0);

        // The characters.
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
            if (clipKnown && OutsideClip(clip, px, py, cellReach))
                return;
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
            }
            const int cStart = base + start, cEnd = base + start + advance;
            const CString ch(chBytes, chLen);
            if (doc->m_bBack && doc->m_iBackExtent == 1) {
                GetRunPolygon(poly, 0, lineDir, box, cStart, cEnd, backMargin);
                DrawDecorationPolygon(pDC, 0, lineDir, poly, box);
            }
            if (doc->m_bBox && doc->m_iBoxExtent == 1) {
                GetRunPolygon(poly, 3, lineDir, box, cStart, cEnd, boxDist);
                DrawDecorationPolygon(pDC, 3, lineDir, poly, box);
            }
            if (doc->m_bUnderline && doc->m_iUnderlineExtent == 1) {
                GetRunPolygon(poly, 1, lineDir, box, cStart, cEnd, underDist);
                DrawDecorationPolygon(pDC, 1, lineDir, poly, box);
            }
            pDC->SetTextColor(color);
            if (!doc->m_bOutline) {
                pDC->TextOut(px, py, ch);
            } else {
                const int w1 = GetDigits(1, 3, doc->m_iOutlineCode);
                const int w2 = GetDigits(4, 6, doc->m_iOutlineCode);
                pDC->BeginPath();
                pDC->TextOut(px, py, ch);
                pDC->EndPath();
                if (w2 >= 1) {
                    CBrush brush(doc->m_crOutline2);
                    CPen pen(PS_SOLID, ScalePenWidth(pDC, w1 + w2, m_iScreenDpi), doc->m_crOutline2);
                    CBrush* ob = pDC->SelectObject(&brush);
                    CPen* op = pDC->SelectObject(&pen);
                    pDC->StrokeAndFillPath();
                    pDC->SelectObject(op);
                    pDC->SelectObject(ob);
                    pDC->BeginPath();
                    pDC->TextOut(px, py, ch);
                    pDC->EndPath();
                }
                CBrush brush(color);
                CPen pen(PS_SOLID, ScalePenWidth(pDC, w1, m_iScreenDpi), doc->m_crOutline);
                CBrush* ob = pDC->SelectObject(&brush);
                CPen* op = pDC->SelectObject(&pen);
                pDC->StrokeAndFillPath();
                pDC->SelectObject(op);
                pDC->SelectObject(ob);
                if (GetDigits(7, 7, doc->m_iOutlineCode) == 1)
                    pDC->TextOut(px, py, ch);
            }
            if (doc->m_bStrikeout && strikeExtent == 1) {
                GetRunPolygon(poly, 2, lineDir, box, cStart, cEnd, 0);
                DrawDecorationPolygon(pDC, 2, lineDir, poly, box);
            }
        });
        if (charTotal > shown)
            ++charCount;
        if (strikeRun)
            DrawDecorationPolygon(pDC, 2, lineDir, strikePoly, box);
        else
            DrawLineDecoration(pDC, 2, lineDir, box, rcFrame, 0);
    }
    pDC->SelectObject(oldFont);
    m_iTextArrange = 0;
}
