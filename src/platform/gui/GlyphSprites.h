// Glyphs on a scaled window picture, blended straight into its pixels from pictures of their
// own at their device size. Qt blends its cached glyphs one pixel at a time and draws glyphs of
// 64 device pixels and more from their outlines; at a ratio of 2 a page has four times the
// pixels, and this is where its drawing went. Each picture is what the painter itself draws of
// the glyph at that transform, colour and quarter-pixel place, on a transparent image; blending
// it "source over" computes what the painter's glyph blending computes.
#pragma once

#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QTransform>

// Where glyphs may go straight into the pixels: the picture (RGB32 or premultiplied ARGB32),
// its device pixels per window pixel, and the device pixels surely inside the clip.
struct GlyphSpriteTarget {
    QImage* image = nullptr;
    QRect inside;
    double ratio = 1.0;
    bool antialiased = true;
};

namespace glyphsprites {

// Glyph `glyph` of `raw` in `color`, its outline mapped to window pixels by `full`, blended into
// the target as the painter would draw it. False when it cannot be (a glyph reaching out of
// target.inside, a turn or size the pictures do not take): the caller draws it.
bool Blend(const GlyphSpriteTarget& target, const QRawFont& raw, quint32 glyph, const QTransform& full, QRgb color);

// `count` premultiplied pixels `src` over `dst`, as the painter's "source over" computes them.
void BlendRow(quint32* dst, const quint32* src, int count);

// Drops every kept picture; how many are kept.
void Clear();
size_t KeptPictures();

} // namespace glyphsprites
