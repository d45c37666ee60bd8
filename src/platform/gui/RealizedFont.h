// A LOGFONT made concrete: installed faces at the pixel size its height asks for, the
// horizontal scale of its average width, its metrics in logical units, and the placement of
// each glyph (vertical faces included) for drawing and for paths.
#pragma once

#include "platform/gui/GdiObjects.h"

#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class QPainter;
class VerticalForms;
struct GlyphSpriteTarget;

struct TextGlyph {
    int nFont = 0;        // 0 the face, 1 the Japanese face for characters the face lacks
    quint32 glyph = 0;
    int x = 0;            // pen position along the baseline, logical units
    int advance = 0;      // logical units
    bool upright = false; // a full-width character of a vertical face
};

// A glyph placed on its own: the reference point of the text it was shaped from, and the
// character it draws (for recording contexts).
struct PlacedChar {
    int x = 0;
    int y = 0;
    TextGlyph glyph;
    char32_t ch = 0;
};

// A code page 932 character code (one or two bytes) at a font: what it decodes to, the
// advance of its first character and, when it is one character of one glyph, that glyph.
struct CodeGlyph {
    char32_t first = 0;   // the first character it decodes to; 0 for none
    int nChars = 0;       // the characters it decodes to
    int advance = 0;      // CharAdvance(first)
    bool placed = false;  // one character shaped to one glyph (Layout of the character)
    TextGlyph glyph;
};

class RealizedFont {
public:
    // Shared and cached per record.
    static std::shared_ptr<const RealizedFont> Realize(const LOGFONT& lf);

    // queries
    const LOGFONT& LogFont() const { return m_lf; }
    bool IsVertical() const { return m_bVertical; }
    double PixelSize() const { return m_dPixelSize; }
    double HorizontalScale() const { return m_dScaleX; }
    int Ascent() const { return m_tm.tmAscent; }
    int CellHeight() const { return m_tm.tmHeight; }
    void GetTextMetrics(TEXTMETRIC* pTm) const { *pTm = m_tm; }
    const QString& Family() const { return m_family; }
    const QRawFont& RawFont(int nFont) const { return m_raw[nFont ? 1 : 0]; }

    // Advances are whole logical units, as the glyphs are placed.
    int CharAdvance(char32_t ch) const;
    ABC CharABC(char32_t ch) const;
    // pDx, when given, holds the step after each character (ExtTextOut).
    std::vector<TextGlyph> Layout(const QString& text, const int* pDx = nullptr) const;
    int TextWidth(const QString& text) const;
    // The bytes p[0 .. nLen) (nLen 1 or 2) decoded by decode and measured at this font, once per
    // font and code: the text drawing measures and places each character it draws.
    CodeGlyph CodeGlyphOf(const char* p, int nLen, QString (*decode)(const char*, int)) const;

    // From the text's own frame (x along the baseline from the reference point, the top-left of
    // the cell; y down) to logical coordinates: the escapement turns it about (x, y).
    QTransform TextTransform(int x, int y) const;
    // From a glyph's outline (origin on its baseline) to the text frame.
    QTransform GlyphTransform(const TextGlyph& g) const;
    // Where a glyph's ink lies in the text frame (its outline's box, bold strikes included).
    QRectF InkRect(const TextGlyph& g) const;

    // drawing in logical coordinates; the painter keeps its pen, brush and transform
    // The glyphs of one text laid out by Layout, nWidth its width (for the underline and
    // strikeout of the font), with its reference point at (x, y).
    // bKeepTransform (printers and PDF): each glyph's place goes into its run, the painter keeps
    // one transform for every glyph of the same kind and is left in it afterwards.
    void Draw(QPainter* painter, const QTransform& world, int x, int y, const TextGlyph* glyphs, size_t nCount,
              int nWidth, QColor color, bool bKeepTransform = false) const;
    void AddToPath(QPainterPath* path, int x, int y, const TextGlyph* glyphs, size_t nCount, int nWidth) const;
    // Glyphs shaped before, each drawn (or added) exactly as its own text at its point is.
    // With sprites (a scaled window picture) the glyphs it takes are blended from their pictures.
    void DrawPlaced(QPainter* painter, const QTransform& world, const PlacedChar* chars, size_t nCount,
                    QColor color, bool bKeepTransform = false, const GlyphSpriteTarget* sprites = nullptr) const;
    void AddPlacedToPath(QPainterPath* path, const PlacedChar* chars, size_t nCount) const;
    // Underline and strikeout bars of a laid-out text, in the text frame.
    QPainterPath DecorationPath(int nWidth) const;

    explicit RealizedFont(const LOGFONT& lf);

private:
    struct Glyph { int nFont; quint32 glyph; double advance; };
    Glyph Lookup(char32_t ch) const;
    QPainterPath Outline(const TextGlyph& g) const;
    size_t DrawPlacedRun(QPainter* painter, const QTransform& world, const PlacedChar* chars, size_t nCount,
                         bool bRaster) const;
    void DrawGlyphs(QPainter* painter, const QTransform& world, const QTransform& textT, const TextGlyph* glyphs,
                    size_t nCount, int nWidth, QColor color, bool bKeepTransform) const;
    void DrawPlacedSprites(QPainter* painter, const QTransform& world, const PlacedChar* chars, size_t nCount,
                           QColor color, const GlyphSpriteTarget& sprites) const;
    const VerticalForms* Forms(int nFont) const;

    LOGFONT m_lf;
    QString m_family;
    QRawFont m_raw[2];
    bool m_bVertical = false;
    bool m_bSyntheticBold = false;     // the face has no bold: outlines are thickened
    bool m_bSyntheticItalic = false;   // the face has no italic: glyphs are slanted
    double m_dPixelSize = 0;
    double m_dScaleX = 1;
    double m_dEscapement = 0;   // degrees
    TEXTMETRIC m_tm;
    mutable QMutex m_mutex;
    mutable QHash<char32_t, Glyph> m_glyphs;   // looked-up characters
    mutable std::shared_ptr<const VerticalForms> m_forms[2];
    mutable QHash<quint32, CodeGlyph> m_codes;   // by length and bytes: only the codes drawn
};
