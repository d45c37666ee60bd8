#include "platform/gui/GlyphSprites.h"

#include "platform/core/ApplicationScoped.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pictures larger than this many device pixels each are left to the painter.
constexpr double kMaxSpritePixels = 320.0 * 320.0;
// Kept pictures of a thread, in bytes; past it they are all dropped and made again as met.
constexpr size_t kBudget = size_t(24) << 20;

struct SpriteKey {
    QRawFont raw;
    quint32 glyph = 0;
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;   // the glyph's turn and scale in device pixels
    int phase = 0;                               // quarter pixels right of its pixel (0-4)
    QRgb color = 0;
    bool antialiased = true;

    bool operator==(const SpriteKey& o) const
    {
        return glyph == o.glyph && phase == o.phase && color == o.color && antialiased == o.antialiased &&
               m11 == o.m11 && m12 == o.m12 && m21 == o.m21 && m22 == o.m22 && raw == o.raw;
    }
};

struct SpriteKeyHash {
    size_t operator()(const SpriteKey& k) const
    {
        size_t h = qHash(k.raw);
        auto mix = [&h](quint64 v) { h = (h ^ size_t(v)) * size_t(0x9E3779B185EBCA87ull); h ^= h >> 29; };
        for (double d : {k.m11, k.m12, k.m21, k.m22}) {
            d += 0.0;   // -0 and 0 are equal: one hash
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            mix(bits);
        }
        mix(quint64(k.glyph) << 32 | quint64(k.color));
        mix(quint64(k.phase) << 1 | quint64(k.antialiased));
        return h;
    }
};

struct Sprite {
    QImage pixels;    // premultiplied, cut to its ink; null for a glyph with no ink
    QPoint offset;    // its top-left from the glyph's pixel
    // Each row's inked pixels, from a multiple of four to a multiple of four (the picture's width
    // is one, the pixels past its ink are transparent): whole steps of the blending.
    std::vector<std::pair<int, int>> spans;
    bool drawable = true;
};

struct Scratch {
    QImage image;
    std::unique_ptr<QPainter> painter;
};

struct SpriteStore {
    std::unordered_map<SpriteKey, Sprite, SpriteKeyHash> sprites;
    size_t bytes = 0;
    Scratch scratch;
};

// The pictures of the thread; the main thread's go with the application (its fonts and painter
// must not outlive it, nor be left to the exit's destruction of the thread's objects).
SpriteStore& Store()
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        static ApplicationScoped<SpriteStore> main;
        return *main;
    }
    thread_local SpriteStore store;
    return store;
}

// An image of at least size, transparent nowhere in particular, with its painter working.
Scratch& ScratchFor(QSize size)
{
    Scratch& scratch = Store().scratch;
    if (scratch.image.width() < size.width() || scratch.image.height() < size.height()) {
        scratch.painter.reset();
        scratch.image = QImage(std::max(size.width(), std::max(256, scratch.image.width())),
                               std::max(size.height(), std::max(256, scratch.image.height())),
                               QImage::Format_ARGB32_Premultiplied);
        scratch.painter = std::make_unique<QPainter>(&scratch.image);
        scratch.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    return scratch;
}

// What the painter draws of the glyph with its origin phase quarters right of a pixel's corner.
Sprite MakeSprite(const SpriteKey& key)
{
    Sprite sprite;
    const QTransform linear(key.m11, key.m12, key.m21, key.m22, 0, 0);
    const QRectF ink = linear.mapRect(key.raw.boundingRect(key.glyph));
    if (ink.isEmpty())
        return sprite;
    if (ink.width() * ink.height() > kMaxSpritePixels) {
        sprite.drawable = false;
        return sprite;
    }
    // Room for the smoothing and hinting beyond the outline's box (a glyph squeezed flat can
    // reach several pixels past it), and for the phase; ink on the room's edge may have been cut,
    // and such a glyph is left to the painter.
    const QRect box = ink.toAlignedRect().adjusted(-8, -8, 9, 8);
    if (box.width() > 1024 || box.height() > 1024) {
        sprite.drawable = false;
        return sprite;
    }
    // Drawn into the top left of an image kept for it, its painter kept working; cleared with
    // four columns more, which the cut in steps of four may take.
    Scratch& scratch = ScratchFor(box.size() + QSize(4, 0));
    for (int y = 0; y < box.height(); ++y)
        std::memset(const_cast<uchar*>(scratch.image.constScanLine(y)), 0, size_t(box.width() + 4) * 4);
    QPainter& painter = *scratch.painter;
    painter.setRenderHint(QPainter::TextAntialiasing, key.antialiased);
    painter.setPen(QColor::fromRgb(key.color));
    painter.setTransform(linear * QTransform::fromTranslate(key.phase / 4.0 - box.left(), -box.top()));
    QGlyphRun run;
    run.setRawFont(key.raw);
    run.setGlyphIndexes({key.glyph});
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(QPointF(0, 0), run);
    const QImage& image = scratch.image;
    const QSize drawn = box.size();
    // Cut to the rows and columns with ink; each row remembers where its ink starts and ends.
    int top = drawn.height(), bottom = -1, left = drawn.width(), right = -1;
    std::vector<std::pair<int, int>> spans(size_t(drawn.height()), {0, 0});
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int first = 0, end = drawn.width();
        while (first < end && row[first] == 0)
            ++first;
        while (end > first && row[end - 1] == 0)
            --end;
        if (first == end)
            continue;
        spans[size_t(y)] = {first, end};
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, end - 1);
    }
    if (bottom < 0)
        return sprite;
    if (top == 0 || bottom == drawn.height() - 1 || left == 0 || right == drawn.width() - 1) {
        sprite.drawable = false;
        return sprite;
    }
    const int width = (right - left + 4) / 4 * 4;
    const QRect inked(left, top, width, bottom - top + 1);
    sprite.pixels = image.copy(inked);
    sprite.offset = box.topLeft() + inked.topLeft();
    for (int y = top; y <= bottom; ++y) {
        const auto [first, end] = spans[size_t(y)];
        if (first < end)
            sprite.spans.emplace_back((first - left) / 4 * 4, std::min(width, (end - left + 3) / 4 * 4));
        else
            sprite.spans.emplace_back(0, 0);
    }
    return sprite;
}

#if defined(__SSE2__)
// Four pixels of d times (255 - alpha of s) / 255 plus s, rounded as the painter rounds.
inline __m128i OverSse2(__m128i s, __m128i d)
{
    const __m128i colorMask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i one = _mm_set1_epi16(0xff);
    __m128i alpha = _mm_srli_epi32(s, 24);
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    alpha = _mm_sub_epi16(one, alpha);
    __m128i ag = _mm_srli_epi16(d, 8);
    __m128i rb = _mm_and_si128(d, colorMask);
    ag = _mm_mullo_epi16(ag, alpha);
    rb = _mm_mullo_epi16(rb, alpha);
    rb = _mm_add_epi16(rb, _mm_srli_epi16(rb, 8));
    rb = _mm_add_epi16(rb, half);
    ag = _mm_add_epi16(ag, _mm_srli_epi16(ag, 8));
    ag = _mm_add_epi16(ag, half);
    rb = _mm_srli_epi16(rb, 8);
    ag = _mm_andnot_si128(colorMask, ag);
    return _mm_add_epi8(s, _mm_or_si128(ag, rb));
}
#endif

// x's four bytes times a / 255, rounded as the painter rounds.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
    t &= 0x00ff00ff00ff00ffull;
    return quint32(t) | quint32(t >> 24);
}

} // namespace

namespace glyphsprites {

void BlendRow(quint32* dst, const quint32* src, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), OverSse2(s, d));
    }
#endif
    for (; i < count; ++i) {
        const quint32 s = src[i];
        if (s >= 0xff000000u)
            dst[i] = s;
        else if (s != 0)
            dst[i] = s + ByteMul(dst[i], 255 - (s >> 24));
    }
}

bool Blend(const GlyphSpriteTarget& target, const QRawFont& raw, quint32 glyph, const QTransform& full, QRgb color)
{
    if (!target.image || target.inside.isEmpty() || !raw.isValid())
        return false;
    const QTransform device = full * QTransform::fromScale(target.ratio, target.ratio);
    // Upright and quarter-turned glyphs (horizontal and vertical lines); the painter places
    // glyphs of other turns by rules of their own.
    if (device.type() > QTransform::TxShear || !((device.m12() == 0 && device.m21() == 0) || (device.m11() == 0 && device.m22() == 0)))
        return false;
    const double ox = device.dx(), oy = device.dy();
    if (!std::isfinite(ox) || !std::isfinite(oy) || std::fabs(ox) > 1e6 || std::fabs(oy) > 1e6)
        return false;
    // Placed as the painter places a glyph: its position in 64ths of a pixel (cut towards
    // zero), a pixel across and a quarter of one (a 64th up, so a fourth quarter is the next
    // pixel), and down to the nearest pixel.
    // A place on the very edge of one of those steps (a place of whole 64ths, as a page's
    // coordinates often give) goes the one way or the other by the painter's own rounding of
    // the transform: such a glyph is always the painter's.
    auto onEdge = [](double v64, int edges) {
        const double whole = std::round(v64);
        if (std::fabs(v64 - whole) > 1e-6)
            return false;
        const int step = int(((long long)whole % 64 + 64) % 64);
        return edges == 0 ? step == 32 : (step == 15 || step == 31 || step == 47);
    };
    if (onEdge(ox * 64, 1) || onEdge(oy * 64, 0))
        return false;
    const long long qx = (long long)(ox * 64), qy = (long long)(oy * 64);
    const long long px = qx >= 0 ? qx / 64 : -((-qx + 63) / 64);
    const long long frac = qx - px * 64;
    const int ix = int(px);
    const int iy = int(qy + 32 >= 0 ? (qy + 32) / 64 : -((-(qy + 32) + 63) / 64));
    SpriteKey key;
    key.glyph = glyph;
    key.m11 = device.m11();
    key.m12 = device.m12();
    key.m21 = device.m21();
    key.m22 = device.m22();
    key.phase = frac ? int((frac + 1) * 4 / 64) : 0;
    key.color = color | 0xff000000u;
    key.antialiased = target.antialiased;
    key.raw = raw;
    SpriteStore& store = Store();
    auto it = store.sprites.find(key);
    if (it == store.sprites.end()) {
        Sprite made = MakeSprite(key);
        const size_t bytes = size_t(made.pixels.sizeInBytes()) + sizeof(SpriteKey) + sizeof(Sprite) + 32;
        if (store.bytes + bytes > kBudget) {
            store.sprites.clear();
            store.bytes = 0;
        }
        store.bytes += bytes;
        it = store.sprites.emplace(std::move(key), std::move(made)).first;
    }
    const Sprite& sprite = it->second;
    if (!sprite.drawable)
        return false;
    if (sprite.pixels.isNull())
        return true;
    const QRect at(QPoint(ix, iy) + sprite.offset, sprite.pixels.size());
    if (!target.inside.contains(at))
        return false;
    // The painter draws into these very bits; reading them through constBits keeps the image
    // from detaching under it.
    const QImage& image = *target.image;
    auto* to = const_cast<uchar*>(image.constBits()) + qsizetype(at.top()) * image.bytesPerLine() + at.left() * 4;
    const uchar* from = sprite.pixels.constBits();
#if defined(__SSE2__)
    // The picture's rows lie far apart: asking for all of them first lets their reads overlap.
    {
        const uchar* ahead = to;
        for (const auto& [first, end] : sprite.spans) {
            if (end > first) {
                _mm_prefetch(reinterpret_cast<const char*>(ahead + first * 4), _MM_HINT_T0);
                _mm_prefetch(reinterpret_cast<const char*>(ahead + end * 4 - 4), _MM_HINT_T0);
            }
            ahead += image.bytesPerLine();
        }
    }
#endif
    for (const auto& [first, end] : sprite.spans) {
        if (end > first)
            BlendRow(reinterpret_cast<quint32*>(to) + first, reinterpret_cast<const quint32*>(from) + first, end - first);
        to += image.bytesPerLine();
        from += sprite.pixels.bytesPerLine();
    }
    return true;
}

void Clear()
{
    SpriteStore& store = Store();
    store.sprites.clear();
    store.bytes = 0;
}

size_t KeptPictures()
{
    size_t n = 0;
    for (const auto& entry : Store().sprites)
        n += entry.second.pixels.isNull() ? 0 : 1;
    return n;
}

} // namespace glyphsprites
