// Vertical writing: which characters stand upright in a column, and the vertical glyph forms
// ('vert'/'vrt2') a font provides for them, looked up with HarfBuzz.
#pragma once

#include <QChar>
#include <QRawFont>

#include <memory>

// Half-width characters (ASCII and half-width katakana, the single bytes of code page 932) lie
// turned 90 degrees clockwise in a vertical line; every other character stands upright.
bool IsHalfWidthChar(char32_t ch);

// The vertical-form substitutions of one font face.
class VerticalForms {
public:
    explicit VerticalForms(const QRawFont& font);
    ~VerticalForms();
    VerticalForms(const VerticalForms&) = delete;
    VerticalForms& operator=(const VerticalForms&) = delete;

    // The glyph of ch in vertical writing: its 'vert'/'vrt2' form, or its horizontal glyph when
    // the face has none; 0 when the face lacks the character.
    quint32 VerticalGlyph(char32_t ch) const;

    // The shared forms of a face (cached per family and style).
    static std::shared_ptr<const VerticalForms> ForFont(const QRawFont& font);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
