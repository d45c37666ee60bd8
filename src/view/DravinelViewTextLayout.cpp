// The layout of a text frame: the text fitted into its rectangle (the line count sets the
// character height, the widest line the character width), placed character by character
// horizontally or vertically, turned with the frame's angle, with range colours, outline and
// decorations, as drawing steps with the characters shaped once. The steps for the whole frame
// are here, in their order, and LayOutTextFrame at the end takes them; each line's steps are in
// DravinelViewTextLine.cpp.
#include "view/DravinelView.h"

#include "view/TextCharSteps.h"
#include "view/TextFrameLayout.h"
#include "view/TextFrameState.h"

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
#include <utility>
#include <vector>

using textchars::ForEachChar;

namespace {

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

// The frame's turn in radians: the font description's angle in whole degrees.
double FrameTurn(const CDravinelDoc& doc)
{
    const int angle = geometry::FontSpecAngle(doc.m_strFontSpec);
    return (angle / 10) * M_PI / 180.0;
}

} // namespace

// ---- The givens ----

// The call, and the lines' direction and the frame's turn as the buffer frame gives them.
CDravinelView::TextFrameState::TextFrameState(CDC* dc, CDravinelDoc& d, TextFrameLayout& l, int frame, int factor,
                                              RECT rc, int x0, int y0, CString strText, COLORREF cr,
                                              const RECT* pClip, bool bSeamScan)
    : pDC(dc), doc(d), layout(l), nFrame(frame), nFactor(factor), R(rc), nX0(x0), nY0(y0), frameColor(cr),
      seamScan(bSeamScan), clipKnown(pClip != nullptr), clip(pClip ? *pClip : RECT{}),
      vertical(d.GetWritingDirection(frame) == 2), lineDir(vertical ? 2 : 1),
      along(vertical ? rc.bottom - rc.top : rc.right - rc.left),
      across(vertical ? rc.right - rc.left : rc.bottom - rc.top), theta(FrameTurn(d)), sn(std::sin(theta)),
      cs(std::cos(theta)), text(std::move(strText)), advances(dc)
{
}

// ---- Breaking the text ----

// Broken automatically (with the kinsoku rules) at the frame's column: merge data whose widest
// line passes it takes a column from the text's length and the frame's shape. Else the text's
// own line ends are its breaks.
void CDravinelView::TextFrameState::BreakText()
{
    if (GetDigits(1, 1, doc.m_iAutoBreakCode) == 1) {
        const int mergeKind = GetDigits(1, 1, doc.m_iMergeCode);
        int column = GetDigits(2, 4, doc.m_iAutoBreakCode);
        if (mergeKind == 1 && GetDigits(5, 5, doc.m_iMergeCode) == 1 && MaxLineWidth(text) > column)
            column = doc.CalcAutoBreakLength(text, doc.m_rcFrame);
        text = WrapTextKinsoku(text, std::max(column, 1), &breaks);
    } else {
        const int lineCount = CountLines(text);
        breaks = CString(std::string(size_t(std::max(lineCount - 1, 0)), '1'));
    }
}

// ---- Spacing, lines and cells ----

void CDravinelView::TextFrameState::ReadSpacing()
{
    s = doc.m_iCharSpacing;
    t = doc.m_iLineSpacing;
    const int extraChar = GetDigits(1, 1, doc.m_iSpacingOptions);
    const int extraLine = GetDigits(2, 2, doc.m_iSpacingOptions);
    interval = GetDigits(3, 4, doc.m_iSpacingOptions);
    rb = GetDigits(5, 7, doc.m_iSpacingOptions);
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
}

void CDravinelView::TextFrameState::CountFrameLines()
{
    N = CountLines(text);
    if (GetDigits(5, 5, doc.m_iLineCountCode) == 1)
        N = std::max(N, doc.m_iLineCountCode / 100000);
    N = std::max(N, 1);
    int hardBreaks = 0;
    for (int i = 0; i < breaks.GetLength(); ++i)
        hardBreaks += breaks[i] == '1';
    if (interval == 80)
        b = hardBreaks;
    else if (interval >= 1)
        b = (N - 1) / (interval + 1);
}

// The lines, their gaps and the blank lines fill the frame across: the cell height follows from
// the line count alone.
void CDravinelView::TextFrameState::FitLineCells()
{
    const double p = double(across) / N;
    const double g = -(t * p) / 100;
    const double total = (N - 1 + el) * g + p * rb * b / 100 + p * N;
    const double k = total != 0 ? across / total : p;
    H = k * p;
    G = k * g;
    A = H + G;
}

// ---- Line records ----

// A record per line, and a measuring line when the characters per line are fixed: that many
// half-width characters, or full-width ones (and a half-width one for an odd count) when the
// text has any double-byte character.
void CDravinelView::TextFrameState::MakeLineRecords()
{
    CStringArray parts;
    SplitString(&parts, text, "\r\n");
    bool anyDouble = false;
    for (int i = 0; i < parts.GetSize(); ++i) {
        auto* line = new CTextLine;
        line->m_strText = parts[i];
        anyDouble = anyDouble || HasDoubleByteChar(parts[i]);
        lines.array.Add(line);
    }
    textLines = lines.array.GetSize();
    r = doc.m_iHalfPairRatio;
    if (GetDigits(1, 1, doc.m_iLineCountCode) == 1) {
        const int n = GetDigits(2, 4, doc.m_iLineCountCode);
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
}

// ---- The frame font ----

// The font record depends only on the description, the face and the direction.
void CDravinelView::LoadTextFrameFont(const TextFrameState& tf)
{
    const CDravinelDoc* doc = &tf.doc;
    std::string key(doc->m_strFontSpec.GetString(), size_t(doc->m_strFontSpec.GetLength()));
    key += '\x01';
    key.append(doc->m_strFontName.GetString(), size_t(doc->m_strFontName.GetLength()));
    key += char('0' + doc->GetWritingDirection(tf.nFrame));
    FontCache& cache = TheFontCache();
    auto it = cache.records.find(key);
    if (it == cache.records.end()) {
        LOGFONT lf;
        doc->GetBufferLogFont(&lf);
        doc->SetLogFontFace(tf.nFrame, &lf);
        if (cache.records.size() > 512)
            cache.records.clear();
        it = cache.records.emplace(key, lf).first;
    }
    m_lfText = it->second;
}

// The font width fits the widest line into the frame's length (its widest character sets the
// scale), and the spacings follow from the width.
void CDravinelView::FitTextFrameFont(TextFrameState& tf)
{
    const int fit = CalcLineFitScale(&tf.lines.array, tf.along, tf.s, tf.r, tf.e);
    const CString widestLine = GetLineText(tf.text, WidestLineIndex(tf.text));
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
            it = cache.widest.emplace(key, MeasureWidestChar(tf.pDC, widestLine)).first;
        } else {
            m_lfText.lfHeight = 100;
            m_lfText.lfWidth = 100;
        }
        widestChar = it->second;
    }
    const int wf0 = MulDivRound(fit, 200, widestChar);
    tf.wf = std::max(wf0 * 100 / 10000, tf.pDC->IsPrinting() ? 2 : 1);
    // Spacings from a file are not bounded: the products are taken wide and held in range.
    tf.Gc = int(std::clamp<long long>(-(static_cast<long long>(tf.s) * tf.wf) / 50, -1000000, 1000000));
    tf.Gp = int(std::clamp<long long>((static_cast<long long>(tf.Gc) * tf.r) / 100, -1000000, 1000000));
}

void CDravinelView::SelectTextFrameFont(TextFrameState& tf)
{
    m_lfText.lfHeight = int(tf.H);
    m_lfText.lfWidth = tf.wf;
    tf.font.CreateFontIndirect(&m_lfText);
    tf.oldFont = tf.pDC->SelectObject(&tf.font);
    tf.layout.drawsText = true;
    tf.layout.font = m_lfText;
    tf.layout.realized = tf.pDC->SelectedFont();
}

// ---- Measuring the lines ----

// Every distinct character is measured once at the frame font; the line sums and the placement
// of the characters use the same advances. The length the lines leave free is spread over
// their gaps and pairs, and the measuring line has done its work.
void CDravinelView::MeasureTextFrameLines(TextFrameState& tf)
{
    LineList& lines = tf.lines;
    for (int i = 0; i < lines.array.GetSize(); ++i) {
        int sum = 0;
        ForEachChar(lines.At(i)->m_strText, [&](const char* c, int len) { sum += tf.advances.Of(c, len); });
        lines.At(i)->m_nMeasured = sum;
    }
    const int freeLength = CalcFreeLength(&lines.array, &tf.Gc, &tf.Gp, tf.along, tf.e);
    SpreadFreeLength(&lines.array, freeLength, tf.e);
    if (lines.array.GetSize() > tf.textLines) {
        delete lines.At(tf.textLines);
        lines.array.RemoveAt(tf.textLines);
    }
}

// ---- Decoration values ----

void CDravinelView::ReadTextFrameDecorations(TextFrameState& tf)
{
    const CDravinelDoc* doc = &tf.doc;
    tf.arrange = GetDigits(2, 3, doc->m_iTextLayout);
    m_iTextArrange = tf.arrange;
    tf.arranged = tf.arrange >= 1;
    tf.backMargin = MulDivRound(GetDigits(4, 6, doc->m_iBackCode), tf.nFactor, 1000);
    tf.underDist = MulDivRound(GetDigits(4, 6, doc->m_iUnderlineCode), tf.nFactor, 1000);
    tf.boxDist = MulDivRound(GetDigits(4, 6, doc->m_iBoxCode), tf.nFactor, 1000);
    tf.strikeExtent = GetDigits(1, 1, doc->m_iStrikeoutStyle);
    tf.ranges = ReadColorRanges(doc->m_strPartDeco);
    tf.lineLayout = doc->m_iTextLayout % 100000;
    tf.layout.cull = tf.clip;
    tf.decoReach = 2LL * (std::abs(tf.backMargin) + std::abs(tf.boxDist) + std::abs(tf.underDist)) +
                   (doc->m_bOutline ? ScalePenWidth(tf.pDC, GetDigits(1, 3, doc->m_iOutlineCode) +
                                                               GetDigits(4, 6, doc->m_iOutlineCode),
                                                    m_iScreenDpi)
                                    : 0) +
                   8;
    tf.layout.frame = tf.R;
    const bool perCharDecor = (doc->m_bBack && doc->m_iBackExtent == 1) || (doc->m_bBox && doc->m_iBoxExtent == 1) ||
                              (doc->m_bUnderline && doc->m_iUnderlineExtent == 1) ||
                              (doc->m_bStrikeout && tf.strikeExtent == 1);
    tf.mayDedupe = tf.clipKnown && !perCharDecor && !doc->m_bOutline && tf.ranges.empty();
}

// ---- The layout of a frame, step by step ----

// The text broken into lines; the spacing, the line count and the cells across the lines; the
// line records, the font fitted to them and selected, the lines measured; the decoration values;
// then each line (LayOutTextLine). tf.Step() is arithmetic on the state alone; Step(tf) uses
// the view.
std::shared_ptr<TextFrameLayout> CDravinelView::LayOutTextFrame(CDC* pDC, int nFrame, int nFactor, RECT R, int nX0,
                                                                int nY0, CString text, COLORREF crFrame,
                                                                const RECT* pClip, bool bSeamScan)
{
    auto layout = std::make_shared<TextFrameLayout>();
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return layout;
    TextFrameState tf(pDC, *doc, *layout, nFrame, nFactor, R, nX0, nY0, std::move(text), crFrame, pClip, bSeamScan);
    tf.BreakText();
    if (CountMbcsChars(tf.text) == 0)
        return layout;
    layout->transparent = true;
    tf.ReadSpacing();
    tf.CountFrameLines();
    tf.FitLineCells();
    // A frame of more lines than its height has units shows nothing, and none of its lines is
    // laid out: a cell below one unit would read as the face's default height.
    if (int(tf.H) < 1)
        return layout;
    tf.MakeLineRecords();
    LoadTextFrameFont(tf);
    FitTextFrameFont(tf);
    SelectTextFrameFont(tf);
    MeasureTextFrameLines(tf);
    ReadTextFrameDecorations(tf);
    for (int li = 0; li < tf.textLines; ++li)
        LayOutTextLine(tf, li);
    pDC->SelectObject(tf.oldFont);
    m_iTextArrange = 0;
    return layout;
}
