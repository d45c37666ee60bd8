// The text and path members of CDC.
#include "platform/gui/DeviceContext.h"

#include "platform/core/Mbcs.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/GlyphSprites.h"
#include "platform/gui/RealizedFont.h"

#include <QMutex>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

// Draws and measures code page 932 text in the font selected in m_s, and collects and uses up
// paths. Strings are decoded to UTF-16, laid out as glyphs by the font that Font() caches, and
// drawn by TextGlyphsOut; PlaceChar and DrawPlacedChars split the same work into placing single
// characters and drawing many together. While a path is open, text adds its outlines to m_path
// instead of being painted. A path must be ended before it is filled, stroked or made a clip, and
// each of these discards it. m_bTextTransform records that the painter was left in the glyph
// transform.
constexpr BYTE NONANTIALIASED_QUALITY = 3;

QColor ToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// A code page 932 character code: one byte, or lead byte x 256 + trail byte.
QString DecodeCharCode(UINT code)
{
    char bytes[2];
    // 0x82A0 gives the bytes 0x82 and 0xA0, in the order they have in a string.
    if (code > 0xFF) {
        bytes[0] = char((code >> 8) & 0xFF);
        bytes[1] = char(code & 0xFF);
        return ToQString(bytes, 2);
    }
    bytes[0] = char(code);
    return ToQString(bytes, 1);
}

// Code page 932 to UTF-16 one character at a time, remembering each double-byte character once:
// the page drawing decodes every character it draws.
QString DecodeCp932(const char* psz, int nCount)
{
    // Shared by all contexts and threads, hence the mutex around each access.
    static char16_t table[65536];   // 0 until looked up
    static QMutex mutex;
    QString out;
    out.reserve(nCount);
    for (int pos = 0; pos < nCount;) {
        const uchar b = uchar(psz[pos]);
        if (b < 0x80) {
            out += QChar(char16_t(b));
            ++pos;
        } else if (mbcs::IsKanaByte(b)) {
            // Half-width katakana lie in the same order in both codes, so an offset is enough:
            // 0xB1 becomes 0xFF61 + 0x10 = U+FF71.
            out += QChar(char16_t(0xFF61 + (b - 0xA1)));
            ++pos;
        } else if (mbcs::CharLength(psz, size_t(nCount), size_t(pos)) == 2) {
            const uint code = (uint(b) << 8) | uchar(psz[pos + 1]);
            char16_t u;
            {
                // The lock is not held during the conversion below. Two threads may look up the
                // same character together, and both then store the same unit.
                QMutexLocker lock(&mutex);
                u = table[code];
            }
            if (!u) {
                const QString one = ToQString(psz + pos, 2);
                // The table holds one UTF-16 unit per code. If a character gives none or several,
                // the partial result is dropped and the whole string is converted in one go.
                if (one.size() != 1)
                    return ToQString(psz, nCount);
                u = one.at(0).unicode();
                QMutexLocker lock(&mutex);
                table[code] = u;
            }
            out += QChar(u);
            pos += 2;
        } else {
            // A byte that is neither ASCII, kana nor the start of a full pair, such as a lead byte
            // cut off at the end, also leaves the whole string to ToQString.
            return ToQString(psz, nCount);
        }
    }
    return out;
}

// A full code point, so a surrogate pair counts as one character; 0 for an empty string.
char32_t FirstChar(const QString& s)
{
    const QList<uint> u = s.toUcs4();
    return u.isEmpty() ? char32_t(0) : char32_t(u.first());
}

} // namespace

const RealizedFont& CDC::Font() const
{
    if (!m_font)
        m_font = RealizedFont::Realize(m_s.font.m_lf);
    return *m_font;
}

// Turns steps given per byte into steps per character by taking the one at each character's first
// byte. For a single byte followed by a double-byte character, steps {8, 16, 5} become {8, 16}.
// Without pByteDx, or with no text, pDx is left as it was.
QString CDC::Decode(const char* psz, int nCount, std::vector<int>* pDx, const int* pByteDx) const
{
    if (!psz || nCount <= 0)
        return QString();
    const QString text = DecodeCp932(psz, nCount);
    if (pDx && pByteDx) {
        pDx->clear();
        size_t pos = 0;
        while (pos < size_t(nCount)) {
            pDx->push_back(pByteDx[pos]);
            pos += size_t(mbcs::CharLength(psz, size_t(nCount), pos));
        }
        // Each character of code page 932 is one UTF-16 unit; anything else drops the steps.
        if (pDx->size() != size_t(text.size()))
            pDx->clear();
    }
    return text;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return ExtTextOut(x, y, 0, nullptr, str.GetString(), UINT(str.GetLength()), nullptr);
}

BOOL CDC::TextOut(int x, int y, const char* psz, int nCount)
{
    // A negative count draws as empty text; cast to UINT unchanged it would be a huge length.
    return ExtTextOut(x, y, 0, nullptr, psz, nCount < 0 ? 0 : UINT(nCount), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const RECT* pRect, const char* psz, UINT nCount,
                     const int* pDx)
{
    std::vector<int> dx;
    const QString text = Decode(psz, int(nCount), &dx, pDx);
    // No steps given, or steps dropped by Decode, means the font's own spacing.
    const int* steps = dx.empty() ? nullptr : dx.data();
    const RealizedFont& font = Font();
    const std::vector<TextGlyph> glyphs = font.Layout(text, steps);
    // The width decides the alignment, the background cell and the new current position, so it
    // must follow the same steps as the layout.
    int width = 0;
    if (steps) {
        for (int d : dx)
            width += d;
    } else {
        width = font.TextWidth(text);
    }
    return TextGlyphsOut(font, x, y, nOptions, pRect, text, glyphs.data(), glyphs.size(), width);
}

// The text with its glyphs laid out at font, as ExtTextOut draws it.
BOOL CDC::TextGlyphsOut(const RealizedFont& font, int x, int y, UINT nOptions, const RECT* pRect, const QString& text,
                        const TextGlyph* glyphs, size_t nGlyphs, int width)
{
    // The current position replaces the caller's point, and is moved on below.
    if (m_s.textAlign & TA_UPDATECP) {
        x = m_s.cur.x;
        y = m_s.cur.y;
    }
    // The reference point is the top-left of the cell unless the alignment moves it.
    double ox = 0, oy = 0;
    // In Windows TA_CENTER contains the bit of TA_RIGHT, as TA_BASELINE contains that of
    // TA_BOTTOM. The masked value is therefore compared as a whole, not tested bit by bit.
    const UINT horiz = m_s.textAlign & TA_CENTER;
    if (horiz == TA_RIGHT)
        ox = -width;
    else if (horiz == TA_CENTER)
        ox = -width / 2.0;
    const UINT vert = m_s.textAlign & TA_BASELINE;
    if (vert == TA_BASELINE)
        oy = -font.Ascent();
    else if (vert == TA_BOTTOM)
        oy = -font.CellHeight();
    // The alignment offset is measured along the text, so it turns with the font before it is
    // rounded to whole units. Unturned text 100 wide moves left by 100 for TA_RIGHT and by 50 for
    // TA_CENTER.
    const QTransform turn = font.TextTransform(0, 0);
    const QPointF shift = turn.map(QPointF(ox, oy));
    const int rx = x + int(std::lround(shift.x()));
    const int ry = y + int(std::lround(shift.y()));
    if (m_s.textAlign & TA_UPDATECP) {
        const QPointF end = turn.map(QPointF(width, 0));
        m_s.cur = POINT{x + int(std::lround(end.x())), y + int(std::lround(end.y()))};
    }

    if (m_bRecording)
        Record("TextOut", {x, y}, text);
    const QTransform textT = font.TextTransform(rx, ry);
    const QRectF cell(0, 0, width, font.CellHeight());

    if (m_bInPath) {
        // Replaces the rule set by BeginPath: with odd-even filling, overlapping parts of an
        // outline would cancel into holes.
        m_path.setFillRule(Qt::WindingFill);
        font.AddToPath(&m_path, rx, ry, glyphs, nGlyphs, width);
        return TRUE;
    }
    AddBounds(textT.mapRect(cell), false);
    // Ink can reach beyond the cell, as with slanted letters, so glyphs and decoration lines are
    // added one by one when exact bounds are wanted.
    if (m_bInkBounds) {
        for (size_t i = 0; i < nGlyphs; ++i)
            if (const QRectF ink = font.InkRect(glyphs[i]); !ink.isEmpty())
                AddBounds(textT.mapRect(ink), false);
        if (font.LogFont().lfUnderline || font.LogFont().lfStrikeOut)
            AddBounds(textT.mapRect(font.DecorationPath(width).boundingRect()), false);
    }
    if (!m_pPainter)
        return TRUE;

    const bool clipToRect = (nOptions & ETO_CLIPPED) && pRect;
    // Backgrounds and clips are in logical units; a run of plain characters keeps the glyph
    // transform of the one before.
    if (clipToRect || ((nOptions & ETO_OPAQUE) && pRect) || (m_s.bkMode == OPAQUE && !text.isEmpty()))
        RestoreTransform();
    // Saved before the composition mode and the clip change, so that the restore at the end undoes
    // both.
    if (clipToRect)
        m_pPainter->save();
    // Text and its background are copied whatever the raster operation, as on Windows.
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if ((nOptions & ETO_OPAQUE) && pRect)
        m_pPainter->fillRect(QRectF(QPointF(pRect->left, pRect->top), QPointF(pRect->right, pRect->bottom)).normalized(),
                             ToQColor(m_s.bkColor));
    if ((nOptions & ETO_CLIPPED) && pRect)
        m_pPainter->setClipRect(QRectF(QPointF(pRect->left, pRect->top), QPointF(pRect->right, pRect->bottom)).normalized(),
                                Qt::IntersectClip);
    // The cell is filled as a mapped path, not as a rectangle, so the background of turned text
    // turns with it.
    if (m_s.bkMode == OPAQUE && !text.isEmpty())
        m_pPainter->fillPath(textT.map([&] { QPainterPath p; p.addRect(cell); return p; }()), ToQColor(m_s.bkColor));
    // Clipped text must not stay in the glyph transform: the restore below would put the old
    // transform back while m_bTextTransform still claimed the other.
    const bool keep = BeginTextPainting(clipToRect);
    font.Draw(m_pPainter, Mapping() * m_base, rx, ry, glyphs, nGlyphs, width, ToQColor(m_s.textColor), keep);
    m_bTextTransform = keep;
    // Brings back the composition mode of the raster operation, replaced above. For R2_COPYPEN it
    // is source-over already.
    if (m_s.rop2 != R2_COPYPEN)
        ApplyState();
    if (clipToRect)
        m_pPainter->restore();
    return TRUE;
}

// Antialiasing as the font asks; TRUE when the painter may stay in the glyph transform (on a
// printer or in a PDF, until other drawing), else the logical mapping is put back first.
bool CDC::BeginTextPainting(bool bClipped)
{
    const bool antialiased = m_s.font.m_lf.lfQuality != NONANTIALIASED_QUALITY;
    // The hint is set only when it differs, so a run of text in one quality leaves the painter's
    // state alone.
    if (m_pPainter->testRenderHint(QPainter::TextAntialiasing) != antialiased)
        m_pPainter->setRenderHint(QPainter::TextAntialiasing, antialiased);
    const QPaintEngine* engine = m_pPainter->paintEngine();
    // Raster engines are excluded, and so are other raster operations, after which the state is
    // applied anew.
    const bool keep = engine && engine->type() != QPaintEngine::Raster && !bClipped && m_s.rop2 == R2_COPYPEN;
    if (!keep)
        RestoreTransform();
    return keep;
}

// ---- shaped characters ----

std::shared_ptr<const RealizedFont> CDC::SelectedFont() const
{
    // Called for its side effect: it fills m_font if nothing has asked for the font yet.
    Font();
    return m_font;
}

// Succeeds only when the bytes amount to one character drawn by one glyph; otherwise pOut is
// untouched and the caller has to draw the text another way.
bool CDC::PlaceChar(int x, int y, const char* psz, int nCount, PlacedChar* pOut) const
{
    // One or two bytes take the font's lookup by character code, which is handed DecodeCp932 as
    // its decoder; other lengths are decoded and laid out in full.
    if (psz && (nCount == 1 || nCount == 2)) {
        const CodeGlyph c = Font().CodeGlyphOf(psz, nCount, DecodeCp932);
        if (!c.placed || !pOut)
            return false;
        pOut->x = x;
        pOut->y = y;
        pOut->glyph = c.glyph;
        pOut->ch = c.first;
        return true;
    }
    const QString text = Decode(psz, nCount, nullptr, nullptr);
    const QList<uint> chars = text.toUcs4();
    if (chars.size() != 1 || !pOut)
        return false;
    const std::vector<TextGlyph> glyphs = Font().Layout(text);
    if (glyphs.size() != 1)
        return false;
    pOut->x = x;
    pOut->y = y;
    pOut->glyph = glyphs.front();
    pOut->ch = char32_t(chars.front());
    return true;
}

BOOL CDC::DrawPlacedChars(const RealizedFont& font, const PlacedChar* chars, int nCount)
{
    if (!chars || nCount <= 0)
        return TRUE;
    // TA_CENTER and TA_BASELINE as masks also catch right and bottom alignment. Any of these, an
    // opaque background or another raster operation needs the full steps of TextGlyphsOut for each
    // character.
    const bool plain = (m_s.textAlign & (TA_UPDATECP | TA_CENTER | TA_BASELINE)) == 0 && m_s.bkMode != OPAQUE &&
                       m_s.rop2 == R2_COPYPEN;
    if (!plain) {
        for (int i = 0; i < nCount; ++i) {
            const PlacedChar& c = chars[i];
            TextGlyphsOut(font, c.x, c.y, 0, nullptr, QString::fromUcs4(&c.ch, 1), &c.glyph, 1,
                          c.glyph.x + c.glyph.advance);
        }
        return TRUE;
    }
    // Each character as TextGlyphsOut would draw it on its own, the painter set up once.
    if (m_bRecording)
        for (int i = 0; i < nCount; ++i)
            Record("TextOut", {chars[i].x, chars[i].y}, QString::fromUcs4(&chars[i].ch, 1));
    if (m_bInPath) {
        m_path.setFillRule(Qt::WindingFill);
        font.AddPlacedToPath(&m_path, chars, size_t(nCount));
        return TRUE;
    }
    const QTransform world = Mapping() * m_base;
    for (int i = 0; i < nCount; ++i) {
        const PlacedChar& c = chars[i];
        const QRectF cell(0, 0, c.glyph.x + c.glyph.advance, font.CellHeight());
        // The rectangle is already mapped by world, so it goes to AddDeviceBounds; AddBounds, used
        // for single texts, is given logical units.
        AddDeviceBounds(world.mapRect(font.TextTransform(c.x, c.y).mapRect(cell)), false);
        if (m_bInkBounds) {
            const QTransform textT = font.TextTransform(c.x, c.y);
            if (const QRectF ink = font.InkRect(c.glyph); !ink.isEmpty())
                AddDeviceBounds(world.mapRect(textT.mapRect(ink)), false);
            if (font.LogFont().lfUnderline || font.LogFont().lfStrikeOut)
                AddDeviceBounds(world.mapRect(textT.mapRect(font.DecorationPath(c.glyph.x + c.glyph.advance).boundingRect())),
                                false);
        }
    }
    if (!m_pPainter)
        return TRUE;
    // This and BeginTextPainting must come before GlyphSpritesAt, which refuses a painter in
    // another composition mode and copies its antialiasing hint into the target.
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const bool keep = BeginTextPainting(false);
    GlyphSpriteTarget sprites;
    // Sprites need the pixels of an image on a scaled picture, under no clip or a rectangular one.
    // When GlyphSpritesAt refuses, the null pointer leaves the drawing to the font and painter
    // alone.
    const bool blend = !keep && GlyphSpritesAt(&sprites);
    font.DrawPlaced(m_pPainter, world, chars, size_t(nCount), ToQColor(m_s.textColor), keep, blend ? &sprites : nullptr);
    m_bTextTransform = keep;
    return TRUE;
}

SIZE CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

SIZE CDC::GetTextExtent(const char* psz, int nCount) const
{
    const RealizedFont& font = Font();
    SIZE size;
    size.cx = font.TextWidth(Decode(psz, nCount, nullptr, nullptr));
    // The height is that of the font's cell, whatever the text, so an empty string still has a
    // height.
    size.cy = font.CellHeight();
    return size;
}

// pAbc must have room for nLast - nFirst + 1 entries: codes 0x41 to 0x43 fill three, with 0x41 at
// index 0.
BOOL CDC::GetCharABCWidths(UINT nFirst, UINT nLast, ABC* pAbc) const
{
    if (!pAbc || nLast < nFirst)
        return FALSE;
    const RealizedFont& font = Font();
    for (UINT code = nFirst; code <= nLast; ++code) {
        ABC abc = font.CharABC(FirstChar(DecodeCharCode(code)));
        // A character that measures nothing is measured as "B", as the text layout expects.
        if (abc.abcA + int(abc.abcB) + abc.abcC == 0)
            abc = font.CharABC(U'B');
        pAbc[code - nFirst] = abc;
    }
    return TRUE;
}

BOOL CDC::GetCharWidth(UINT nFirst, UINT nLast, int* pWidths) const
{
    if (!pWidths || nLast < nFirst)
        return FALSE;
    const RealizedFont& font = Font();
    for (UINT code = nFirst; code <= nLast; ++code) {
        const int advance = font.CharAdvance(FirstChar(DecodeCharCode(code)));
        // A zero advance is replaced by that of "B", as in GetCharAdvance, so both give the same
        // width for a character.
        pWidths[code - nFirst] = advance != 0 ? advance : font.CharAdvance(U'B');
    }
    return TRUE;
}

int CDC::GetCharAdvance(const CString& strChar) const
{
    return GetCharAdvance(strChar.GetString(), strChar.GetLength());
}

int CDC::GetCharAdvance(const char* psz, int nCount) const
{
    const RealizedFont& font = Font();
    if (psz && (nCount == 1 || nCount == 2)) {
        const int advance = font.CodeGlyphOf(psz, nCount, DecodeCp932).advance;
        return advance != 0 ? advance : font.CharAdvance(U'B');
    }
    // Only the first character of a longer string counts; with no text the code point 0 is
    // measured, and "B" if that has no advance.
    const int advance = font.CharAdvance(psz && nCount > 0 ? FirstChar(DecodeCp932(psz, nCount)) : char32_t(0));
    return advance != 0 ? advance : font.CharAdvance(U'B');
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* pTm) const
{
    if (!pTm)
        return FALSE;
    Font().GetTextMetrics(pTm);
    return TRUE;
}

CString CDC::GetTextFace() const
{
    return CString(m_s.font.m_lf.lfFaceName);
}

// ---- paths ----

BOOL CDC::BeginPath()
{
    // Starting again discards an open or finished path. The fill rule is fixed here, so a later
    // change of m_s.polyFill does not reach this path.
    Record("BeginPath", {});
    m_path = QPainterPath();
    m_path.setFillRule(m_s.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    m_bInPath = true;
    m_bPathDone = false;
    return TRUE;
}

BOOL CDC::EndPath()
{
    Record("EndPath", {});
    // Without an open path this fails and leaves a path finished earlier ready for use.
    if (!m_bInPath)
        return FALSE;
    m_bInPath = false;
    m_bPathDone = true;
    return TRUE;
}

// Also the common way to use up a finished path: after it, a second fill or stroke fails until a
// new path is ended.
BOOL CDC::AbortPath()
{
    m_bInPath = false;
    m_bPathDone = false;
    m_path = QPainterPath();
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    if (!m_bInPath)
        return FALSE;
    m_path.closeSubpath();
    return TRUE;
}

BOOL CDC::FillPath()
{
    Record("FillPath", {});
    if (!m_bPathDone)
        return FALSE;
    // Copied first, because AbortPath empties m_path.
    const QPainterPath path = m_path;
    AbortPath();
    DrawShape(path, true, false, false);
    return TRUE;
}

BOOL CDC::StrokePath()
{
    Record("StrokePath", {});
    if (!m_bPathDone)
        return FALSE;
    const QPainterPath path = m_path;
    AbortPath();
    // The last false says that the path is not a shape of pixel coordinates, so StrokeThin leaves
    // out its half-pixel shift and its filling of whole pixels.
    DrawShape(path, false, true, false);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    Record("StrokeAndFillPath", {});
    if (!m_bPathDone)
        return FALSE;
    // Fill and outline share one copy, since the first use discards the path; DrawShape fills
    // before it strokes.
    const QPainterPath path = m_path;
    AbortPath();
    DrawShape(path, true, true, false);
    return TRUE;
}

BOOL CDC::SelectClipPath(int nMode)
{
    Record("SelectClipPath", {nMode});
    if (!m_bPathDone)
        return FALSE;
    CRgn rgn;
    // SelectClipRgn expects device coordinates, while the path was collected in logical units, so
    // the mapping in force now places it.
    rgn.m_path = Mapping().map(m_path);
    AbortPath();
    // An unknown mode returns FALSE and leaves the clip as it was, but the path is gone by then.
    return SelectClipRgn(&rgn, nMode) != ERROR;
}
