// Glyphs blended from their own pictures on a scaled picture are the pixels the painter draws of
// them: every face, size (above Qt's 64-pixel glyph cache too), turn, colour and smoothing, at
// fractional places, over pixels of many colours, with a clip through the text.
#include "platform/gui/DeviceContext.h"
#include "platform/gui/GlyphSprites.h"
#include "platform/gui/RealizedFont.h"

#include "platform/core/Mbcs.h"
#include "platform/core/TextCodec.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr BYTE kNonAntialiased = 3;   // NONANTIALIASED_QUALITY

QImage Background(int w, int h, double r)
{
    QImage image(int(std::ceil(w * r)), int(std::ceil(h * r)), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    image.setDevicePixelRatio(r);
    return image;
}

std::string FirstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) + " vs " +
                       std::to_string(b.pixel(x, y));
    return "none";
}

struct FontCase {
    const char* face;
    int height;
    int escapement;   // tenths of a degree
    bool plain;       // NONANTIALIASED_QUALITY
    bool underline;
    bool blended;     // whether its glyphs are blended from pictures (the painter draws other turns)
    int width = 0;    // lfWidth: a narrow vertical face squeezes its glyphs flat
};

struct Drawn {
    QImage sprites, painter;
    size_t kept = 0;
};

// The text drawn through the context (which blends from pictures) and through the painter.
Drawn DrawBoth(double ratio, const FontCase& fc, COLORREF color, const RECT* clip)
{
    Drawn out;
    out.sprites = Background(220, 130, ratio);
    out.painter = out.sprites.copy();
    LOGFONT lf;
    lf.lfHeight = fc.height;
    lf.lfWidth = fc.width;
    lf.lfEscapement = lf.lfOrientation = fc.escapement;
    lf.lfUnderline = fc.underline;
    lf.lfQuality = fc.plain ? kNonAntialiased : 0;
    SetFaceName(&lf, J(fc.face));
    std::vector<PlacedChar> chars;
    QTransform world;
    std::shared_ptr<const RealizedFont> font;
    glyphsprites::Clear();
    // Drawn once aside first, so that the second drawing takes every picture from the store.
    auto draw = [&](QImage* on) {
        chars.clear();
        CDC dc(on);
        // Logical units of 0.713 window pixel put the characters at fractions of a pixel.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(713, 713);
        CFont cf;
        cf.CreateFontIndirect(&lf);
        dc.SelectObject(&cf);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(color);
        if (clip)
            dc.IntersectClipRect(clip->left, clip->top, clip->right, clip->bottom);
        const CString text = J("永あAg字縦ｶ");
        int x = 13;
        for (int i = 0; i < text.GetLength();) {
            const int n = mbcs::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
            PlacedChar c;
            if (dc.PlaceChar(x, 21 + i * 3, text.GetString() + i, n, &c))
                chars.push_back(c);
            x += c.glyph.advance + 3;
            i += n;
        }
        // A row of narrow characters, each a unit further on: their places fall on every 64th
        // of a pixel, on both sides of the painter's quarters.
        for (int k = 0; k < 40; ++k) {
            PlacedChar c;
            if (dc.PlaceChar(10 + k * 37 + k * k % 11, 130 + k % 3, "i", 1, &c))
                chars.push_back(c);
        }
        world = dc.DeviceMapping();
        font = dc.SelectedFont();
        dc.DrawPlacedChars(*font, chars.data(), int(chars.size()));
    };
    QImage aside = out.sprites.copy();
    draw(&aside);
    draw(&out.sprites);
    out.kept = glyphsprites::KeptPictures();
    QPainter painter(&out.painter);
    painter.setRenderHint(QPainter::TextAntialiasing, !fc.plain);
    if (clip) {
        QPainterPath box;
        box.addRect(world.mapRect(QRectF(QPointF(clip->left, clip->top), QPointF(clip->right, clip->bottom))));
        painter.setClipPath(box);
    }
    // Each glyph as its own text: the painter at the glyph's whole transform. (A run of glyphs
    // under one transform may settle a glyph standing exactly half a pixel down the other way.)
    for (const PlacedChar& c : chars)
        font->Draw(&painter, world, c.x, c.y, &c.glyph, 1, c.glyph.x + c.glyph.advance,
                   QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    return out;
}

TEST(GlyphSprites, BlendedGlyphsAreThePaintersOwnPixels)
{
    const FontCase fonts[] = {
        {"ＭＳ 明朝", 16, 0, false, false, true},
        {"ＭＳ ゴシック", 30, 0, false, false, true},    // 60 window pixels: past the glyph cache at ratio 2
        {"@ＭＳ 明朝", 22, 2700, false, false, true},   // vertical
        {"ＭＳ Ｐゴシック", 20, 300, false, false, false}, // turned 30 degrees
        {"ＭＳ 明朝", 18, 0, true, false, true},         // no smoothing
        {"ＭＳ ゴシック", 18, 0, false, true, true},     // underlined: bars between the glyphs
        {"@ＭＳ 明朝", 40, 2700, false, false, true, 3}, // squeezed flat: ink past the outline's box
    };
    for (double ratio : {1.5, 2.0})
        for (const FontCase& fc : fonts)
            for (COLORREF color : {RGB(0, 0, 0), RGB(200, 30, 60)}) {
                const Drawn d = DrawBoth(ratio, fc, color, nullptr);
                SCOPED_TRACE(std::string(fc.face) + " " + std::to_string(fc.height) + " at " + std::to_string(ratio));
                EXPECT_EQ(d.kept > 0, fc.blended) << "glyphs blended from pictures";
                EXPECT_EQ(d.sprites, d.painter) << FirstDifference(d.sprites, d.painter);
            }
}

TEST(GlyphSprites, GlyphsOnTheClipsEdgeAreCutAsThePainterCutsThem)
{
    const FontCase fc{"ＭＳ 明朝", 24, 0, false, false, true};
    // Logical units: the clip cuts through the second and the fourth character.
    for (const RECT& clip : {RECT{60, 10, 230, 60}, RECT{0, 35, 300, 170}})
        for (double ratio : {1.5, 2.0}) {
            const Drawn d = DrawBoth(ratio, fc, RGB(10, 90, 10), &clip);
            EXPECT_EQ(d.sprites, d.painter) << ratio << " " << FirstDifference(d.sprites, d.painter);
        }
}

TEST(GlyphSprites, OnlyAScaledPictureTakesGlyphsFromPictures)
{
    // At ratio 1 the painter draws every glyph (the pictures drawn there stay as they were).
    for (double ratio : {1.0, 2.0}) {
        glyphsprites::Clear();
        QImage image = Background(60, 40, ratio);
        CDC dc(&image);
        LOGFONT lf;
        lf.lfHeight = 20;
        SetFaceName(&lf, J("ＭＳ 明朝"));
        CFont cf;
        cf.CreateFontIndirect(&lf);
        dc.SelectObject(&cf);
        dc.SetBkMode(TRANSPARENT);
        PlacedChar c;
        ASSERT_TRUE(dc.PlaceChar(10, 10, J("永").GetString(), 2, &c));
        dc.DrawPlacedChars(*dc.SelectedFont(), &c, 1);
        EXPECT_EQ(glyphsprites::KeptPictures(), ratio == 1.0 ? 0u : 1u) << ratio;
    }
}

TEST(GlyphSprites, BlendRowIsSourceOver)
{
    // Every alpha over every kind of pixel, in rows long and short (the four-pixel steps and the
    // rest), against the rounding of the painter's "source over".
    std::vector<quint32> src, dst;
    for (int a = 0; a < 256; ++a)
        for (int c : {0, 1, 77, 128, 254, 255}) {
            const int v = c * a / 255;   // premultiplied: no channel above alpha
            src.push_back(quint32(a) << 24 | quint32(v) << 16 | quint32(a - v) << 8 | quint32(v / 2));
            dst.push_back(0xff000000u | quint32((a * 31 + c) & 0xff) << 16 | quint32(c) << 8 | quint32(255 - c));
        }
    for (int count : {int(src.size()), 3, 5}) {
        std::vector<quint32> mine(dst.begin(), dst.begin() + count);
        glyphsprites::BlendRow(mine.data(), src.data(), count);
        QImage expected(count, 1, QImage::Format_RGB32), top(count, 1, QImage::Format_ARGB32_Premultiplied);
        std::memcpy(expected.bits(), dst.data(), size_t(count) * 4);
        std::memcpy(top.bits(), src.data(), size_t(count) * 4);
        {
            QPainter p(&expected);
            p.drawImage(0, 0, top);
        }
        const auto* want = reinterpret_cast<const quint32*>(expected.constBits());
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(mine[size_t(i)], want[i]) << "pixel " << i << " of " << count;
    }
}

} // namespace
