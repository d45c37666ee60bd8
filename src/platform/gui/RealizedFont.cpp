#include "platform/gui/RealizedFont.h"

#include "platform/core/ApplicationScoped.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/FontSubstitution.h"
#include "platform/gui/GlyphSprites.h"
#include "platform/gui/VerticalText.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Device pixels per window pixel of what the painter draws on.
double DeviceRatio(const QPainter* painter)
{
    const QPaintDevice* device = painter->device();
    return device && device->devicePixelRatio() > 0 ? device->devicePixelRatio() : 1.0;
}

constexpr double kReferenceSize = 1000.0;

// The face at a reference size; its metrics scale linearly.
QRawFont BaseFont(const QString& family, int weight, bool italic)
{
    static QMutex mutex;
    static ApplicationScoped<QHash<QString, QRawFont>> faces;
    QHash<QString, QRawFont>& cache = *faces;
    const QString key = family + QLatin1Char('|') + QString::number(weight) + (italic ? QLatin1String("|i") : QLatin1String("|n"));
    QMutexLocker lock(&mutex);
    static int generation = 0;
    if (generation != FontSubstitutionGeneration()) {
        cache.clear();
        generation = FontSubstitutionGeneration();
    }
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    QFont font(family);
    font.setPixelSize(int(kReferenceSize));
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferMatch));
    QRawFont raw = QRawFont::fromFont(font);
    cache.insert(key, raw);
    return raw;
}

QRawFont SizedFont(const QString& family, int weight, bool italic, double pixelSize)
{
    static QMutex mutex;
    static ApplicationScoped<QHash<QString, QRawFont>> faces;
    QHash<QString, QRawFont>& cache = *faces;
    const qint64 q = qint64(std::llround(pixelSize * 64));
    const QString key = family + QLatin1Char('|') + QString::number(weight) + (italic ? QLatin1Char('i') : QLatin1Char('n'))
        + QString::number(q) + QLatin1Char('|') + QString::number(FontSubstitutionGeneration());
    {
        QMutexLocker lock(&mutex);
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it.value();
    }
    QRawFont raw = BaseFont(family, weight, italic);
    if (raw.isValid())
        raw.setPixelSize(double(q) / 64.0);
    QMutexLocker lock(&mutex);
    if (cache.size() > 512)
        cache.clear();
    cache.insert(key, raw);
    return raw;
}

// The ideographic em box of a face (its typographic ascender and descender), per em; false
// when the face does not state a sane one.
bool EmBoxMetrics(const QRawFont& font, double* pAscent, double* pDescent)
{
    const QByteArray os2 = font.fontTable("OS/2");
    const QByteArray head = font.fontTable("head");
    if (os2.size() < 74 || head.size() < 20)
        return false;
    const auto* o = reinterpret_cast<const uchar*>(os2.constData());
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    const int upem = qFromBigEndian<quint16>(h + 18);
    const int ascender = qFromBigEndian<qint16>(o + 68);
    const int descender = qFromBigEndian<qint16>(o + 70);
    if (upem <= 0 || ascender <= 0 || descender > 0 || ascender - descender < upem / 2)
        return false;
    *pAscent = double(ascender) / upem;
    *pDescent = double(-descender) / upem;
    return true;
}

int WeightOf(const LOGFONT& lf)
{
    int w = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    return w < 100 ? 100 : (w > 900 ? 900 : w);
}

// What a realized font depends on, as bytes: the sizes, turn and weight, the italic, underline
// and strikeout flags, the face name and the installed faces.
std::string KeyOf(const LOGFONT& lf)
{
    const LONG values[] = {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfWeight, LONG(FontSubstitutionGeneration())};
    std::string key(reinterpret_cast<const char*>(values), sizeof values);
    key += char(lf.lfItalic ? 1 : 0);
    key += char(lf.lfUnderline ? 1 : 0);
    key += char(lf.lfStrikeOut ? 1 : 0);
    key.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    return key;
}

} // namespace

std::shared_ptr<const RealizedFont> RealizedFont::Realize(const LOGFONT& lf)
{
    static QMutex mutex;
    static ApplicationScoped<std::unordered_map<std::string, std::shared_ptr<const RealizedFont>>> fonts;
    auto& cache = *fonts;
    std::string key = KeyOf(lf);
    {
        QMutexLocker lock(&mutex);
        auto it = cache.find(key);
        if (it != cache.end())
            return it->second;
    }
    auto font = std::make_shared<const RealizedFont>(lf);
    QMutexLocker lock(&mutex);
    if (cache.size() > 1024)
        cache.clear();
    cache.emplace(std::move(key), font);
    return font;
}

RealizedFont::RealizedFont(const LOGFONT& lf) : m_lf(lf)
{
    m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
    const CString face(m_lf.lfFaceName);
    m_bVertical = IsVerticalFace(face);
    const QStringList families = SubstituteFace(face);
    m_family = families.isEmpty() ? QString() : families.first();
    const QString fallback = JapaneseFallbackFamily(ToQString(face));
    const int weight = WeightOf(m_lf);
    const bool italic = m_lf.lfItalic != 0;

    const QRawFont base = BaseFont(m_family, weight, italic);
    double ascentRatio = 0, descentRatio = 0;   // per em, when the face's own line metrics are replaced
    if (base.isValid() && IsWindowsFace(ToQString(face)))
        EmBoxMetrics(base, &ascentRatio, &descentRatio);
    const double cellRef = ascentRatio + descentRatio > 0 ? (ascentRatio + descentRatio) * kReferenceSize
                         : base.isValid() ? base.ascent() + base.descent() : kReferenceSize;
    const double emRatio = cellRef > 0 ? kReferenceSize / cellRef : 1.0;
    if (m_lf.lfHeight > 0)
        m_dPixelSize = m_lf.lfHeight * emRatio;
    else if (m_lf.lfHeight < 0)
        m_dPixelSize = -double(m_lf.lfHeight);
    else
        m_dPixelSize = 16.0 * emRatio;

    m_raw[0] = SizedFont(m_family, weight, italic, m_dPixelSize);
    m_raw[1] = fallback.isEmpty() || fallback == m_family ? m_raw[0] : SizedFont(fallback, weight, italic, m_dPixelSize);

    // A Japanese face reports the half-width cell as its average width, as the Windows faces do.
    const bool japanese = QFontDatabase::writingSystems(m_family).contains(QFontDatabase::Japanese);
    const double naturalAverage = japanese ? m_dPixelSize / 2 : (m_raw[0].isValid() ? m_raw[0].averageCharWidth() : m_dPixelSize / 2);
    m_dScaleX = (m_lf.lfWidth > 0 && naturalAverage > 0) ? m_lf.lfWidth / naturalAverage : 1.0;
    m_dEscapement = m_lf.lfEscapement / 10.0;
    if (m_raw[0].isValid()) {
        m_bSyntheticBold = weight >= 600 && m_raw[0].weight() < 600;
        m_bSyntheticItalic = italic && m_raw[0].style() == QFont::StyleNormal;
    }

    double ascent = m_raw[0].isValid() ? m_raw[0].ascent() : m_dPixelSize * 0.88;
    double descent = m_raw[0].isValid() ? m_raw[0].descent() : m_dPixelSize * 0.12;
    if (ascentRatio + descentRatio > 0) {
        ascent = ascentRatio * m_dPixelSize;
        descent = descentRatio * m_dPixelSize;
    }
    m_tm.tmAscent = LONG(std::lround(ascent));
    m_tm.tmHeight = LONG(std::lround(ascent + descent));
    m_tm.tmDescent = m_tm.tmHeight - m_tm.tmAscent;
    m_tm.tmInternalLeading = std::max<LONG>(0, m_tm.tmHeight - LONG(std::lround(m_dPixelSize)));
    m_tm.tmExternalLeading = m_raw[0].isValid() ? LONG(std::lround(m_raw[0].leading())) : 0;
    m_tm.tmAveCharWidth = m_lf.lfWidth > 0 ? m_lf.lfWidth : LONG(std::lround(naturalAverage));
    m_tm.tmMaxCharWidth = LONG(std::lround((m_raw[0].isValid() ? m_raw[0].maxCharWidth() : m_dPixelSize) * m_dScaleX));
    m_tm.tmWeight = weight;
    m_tm.tmItalic = m_lf.lfItalic;
    m_tm.tmUnderlined = m_lf.lfUnderline;
    m_tm.tmStruckOut = m_lf.lfStrikeOut;
    m_tm.tmCharSet = m_lf.lfCharSet;
}

RealizedFont::Glyph RealizedFont::Lookup(char32_t ch) const
{
    // Control characters and characters no face holds have no glyph and measure 0.
    if (ch < 0x20 || ch == 0x7F)
        return {0, 0, 0.0};
    QMutexLocker lock(&m_mutex);
    const auto known = m_glyphs.constFind(ch);
    if (known != m_glyphs.constEnd())
        return known.value();
    Glyph found{0, 0, 0.0};
    for (int f = 0; f < 2; ++f) {
        const QRawFont& raw = m_raw[f];
        if (!raw.isValid() || !raw.supportsCharacter(uint(ch)))
            continue;
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&ch, 1));
        if (glyphs.isEmpty() || glyphs.first() == 0)
            continue;
        const QList<QPointF> adv = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
        found = {f, glyphs.first(), adv.isEmpty() ? 0.0 : adv.first().x()};
        break;
    }
    m_glyphs.insert(ch, found);
    return found;
}

const VerticalForms* RealizedFont::Forms(int nFont) const
{
    QMutexLocker lock(&m_mutex);
    auto& slot = m_forms[nFont ? 1 : 0];
    if (!slot)
        slot = VerticalForms::ForFont(m_raw[nFont ? 1 : 0]);
    return slot.get();
}

int RealizedFont::CharAdvance(char32_t ch) const
{
    return int(std::lround(Lookup(ch).advance * m_dScaleX));
}

ABC RealizedFont::CharABC(char32_t ch) const
{
    const Glyph g = Lookup(ch);
    const int advance = int(std::lround(g.advance * m_dScaleX));
    ABC abc;
    const QRectF box = m_raw[g.nFont].isValid() ? m_raw[g.nFont].boundingRect(g.glyph) : QRectF();
    if (box.isEmpty()) {
        abc.abcA = 0;
        abc.abcB = 0;
        abc.abcC = advance;
        return abc;
    }
    abc.abcA = int(std::lround(box.left() * m_dScaleX));
    abc.abcB = UINT(std::max(0L, std::lround(box.width() * m_dScaleX)));
    abc.abcC = advance - abc.abcA - int(abc.abcB);
    return abc;
}

std::vector<TextGlyph> RealizedFont::Layout(const QString& text, const int* pDx) const
{
    std::vector<TextGlyph> out;
    const QList<uint> chars = text.toUcs4();
    out.reserve(size_t(chars.size()));
    int x = 0;
    int index = 0;
    for (uint ch : chars) {
        const Glyph g = Lookup(char32_t(ch));
        TextGlyph tg;
        tg.nFont = g.nFont;
        tg.glyph = g.glyph;
        tg.x = x;
        tg.advance = int(std::lround(g.advance * m_dScaleX));
        if (m_bVertical && !IsHalfWidthChar(char32_t(ch)) && m_raw[g.nFont].isValid()) {
            tg.upright = true;
            const quint32 v = Forms(g.nFont)->VerticalGlyph(char32_t(ch));
            if (v)
                tg.glyph = v;
        }
        out.push_back(tg);
        x += pDx ? pDx[index] : tg.advance;
        ++index;
    }
    return out;
}

CodeGlyph RealizedFont::CodeGlyphOf(const char* p, int nLen, QString (*decode)(const char*, int)) const
{
    const quint32 key = nLen == 2 ? 0x20000u | (quint32(uchar(p[0])) << 8) | uchar(p[1]) : 0x10000u | uchar(p[0]);
    {
        QMutexLocker lock(&m_mutex);
        const auto known = m_codes.constFind(key);
        if (known != m_codes.constEnd())
            return known.value();
    }
    // Measured outside the lock: the lookups below take it themselves.
    CodeGlyph found;
    const QString text = decode(p, nLen);
    const QList<uint> chars = text.toUcs4();
    found.nChars = int(chars.size());
    found.first = chars.isEmpty() ? char32_t(0) : char32_t(chars.first());
    found.advance = CharAdvance(found.first);
    if (found.nChars == 1) {
        const std::vector<TextGlyph> glyphs = Layout(text);
        if (glyphs.size() == 1) {
            found.placed = true;
            found.glyph = glyphs.front();
        }
    }
    QMutexLocker lock(&m_mutex);
    m_codes.insert(key, found);
    return found;
}

int RealizedFont::TextWidth(const QString& text) const
{
    int width = 0;
    for (uint ch : text.toUcs4())
        width += CharAdvance(char32_t(ch));
    return width;
}

QTransform RealizedFont::TextTransform(int x, int y) const
{
    QTransform t;
    t.translate(x, y);
    if (m_dEscapement != 0)
        t.rotate(-m_dEscapement);
    return t;
}

QTransform RealizedFont::GlyphTransform(const TextGlyph& g) const
{
    QTransform t;
    if (!g.upright) {
        t.translate(g.x, m_tm.tmAscent);
        t.scale(m_dScaleX, 1);
        if (m_bSyntheticItalic)
            t.shear(-0.2, 0);
        return t;
    }
    // An upright character of a vertical line: the glyph turns a quarter counterclockwise about
    // the middle of its cell, so that it stands once the line runs downwards.
    const QRawFont& raw = m_raw[g.nFont];
    const double rawAdvance = m_dScaleX > 0 ? g.advance / m_dScaleX : g.advance;
    const double ascent = raw.isValid() ? raw.ascent() : m_tm.tmAscent;
    const double descent = raw.isValid() ? raw.descent() : m_tm.tmDescent;
    t.translate(g.x + g.advance / 2.0, m_tm.tmHeight / 2.0);
    t.scale(m_dScaleX, 1);
    t.rotate(-90);
    t.translate(-rawAdvance / 2.0, (ascent - descent) / 2.0);
    if (m_bSyntheticItalic)
        t.shear(-0.2, 0);
    return t;
}

void RealizedFont::Draw(QPainter* painter, const QTransform& world, int x, int y, const TextGlyph* glyphs,
                        size_t nCount, int nWidth, QColor color, bool bKeepTransform) const
{
    const QTransform before = painter->transform();
    painter->setPen(color);
    DrawGlyphs(painter, world, TextTransform(x, y), glyphs, nCount, nWidth, color, bKeepTransform);
    if (!bKeepTransform)
        painter->setTransform(before);
}

void RealizedFont::DrawPlaced(QPainter* painter, const QTransform& world, const PlacedChar* chars, size_t nCount,
                              QColor color, bool bKeepTransform, const GlyphSpriteTarget* sprites) const
{
    const QTransform before = painter->transform();
    painter->setPen(color);
    if (sprites && !bKeepTransform && !m_bSyntheticBold) {
        DrawPlacedSprites(painter, world, chars, nCount, color, *sprites);
        painter->setTransform(before);
        return;
    }
    const QPaintEngine* engine = painter->paintEngine();
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    // A vector engine (a PDF, a printer) takes a run of glyphs as one text object, whatever
    // the transform; the raster engine only the glyphs it caches, and not in a kept transform.
    const bool batch = engine && (raster ? !bKeepTransform : true) && !m_bSyntheticBold && !m_lf.lfUnderline &&
                       !m_lf.lfStrikeOut;
    for (size_t i = 0; i < nCount;) {
        const size_t n = batch ? DrawPlacedRun(painter, world, chars + i, nCount - i, raster) : 0;
        if (n > 0) {
            i += n;
            continue;
        }
        DrawGlyphs(painter, world, TextTransform(chars[i].x, chars[i].y), &chars[i].glyph, 1,
                   chars[i].glyph.x + chars[i].glyph.advance, color, bKeepTransform);
        ++i;
    }
    if (!bKeepTransform)
        painter->setTransform(before);
}

// Each glyph from its picture where it has one and lies inside the clip, else through the
// painter; the underline and strikeout bars of each character as its own text draws them.
void RealizedFont::DrawPlacedSprites(QPainter* painter, const QTransform& world, const PlacedChar* chars,
                                     size_t nCount, QColor color, const GlyphSpriteTarget& sprites) const
{
    const QRgb rgb = color.rgb();
    for (size_t i = 0; i < nCount; ++i) {
        const PlacedChar& c = chars[i];
        const TextGlyph& g = c.glyph;
        const QTransform textT = TextTransform(c.x, c.y);
        const bool blended = g.glyph && m_raw[g.nFont].isValid() &&
                             glyphsprites::Blend(sprites, m_raw[g.nFont], g.glyph, GlyphTransform(g) * textT * world, rgb);
        // A blended glyph leaves the painter its bars alone.
        DrawGlyphs(painter, world, textT, &g, blended ? 0 : 1, g.x + g.advance, color, false);
    }
}

// Glyphs of one kind (the same face, all upright or all lying) share the turn and scale of
// their transform: one run under that transform, each glyph at the place its own transform
// gives, draws what a glyph at a time draws. On pixels only glyphs the raster engine draws from
// its glyph cache are taken (it places those at their device positions); a vector engine
// writes the run as one text object. Returns how many of the characters it drew (0: draw the
// first on its own).
size_t RealizedFont::DrawPlacedRun(QPainter* painter, const QTransform& world, const PlacedChar* chars,
                                   size_t nCount, bool bRaster) const
{
    const TextGlyph& first = chars[0].glyph;
    const QRawFont& raw = m_raw[first.nFont];
    if (!first.glyph || !raw.isValid())
        return 0;
    // Glyphs of one kind differ in their transforms by a translation only.
    const QTransform full0 = GlyphTransform(first) * TextTransform(chars[0].x, chars[0].y) * world;
    const QTransform linear(full0.m11(), full0.m12(), full0.m21(), full0.m22(), 0, 0);
    constexpr double kCachedGlyphLimit = 64.0 * 64.0;
    if (!linear.isInvertible())
        return 0;
    // The cache takes glyphs by their size in device pixels: a scaled picture's ratio counts.
    const double ratio = DeviceRatio(painter);
    if (bRaster && (linear.type() > QTransform::TxRotate ||
                    raw.pixelSize() * raw.pixelSize() * std::fabs(linear.determinant()) * ratio * ratio >=
                        kCachedGlyphLimit))
        return 0;
    const QTransform back = linear.inverted();
    const QTransform turn = TextTransform(0, 0);
    size_t n = 0;
    while (n < nCount && chars[n].glyph.glyph && chars[n].glyph.nFont == first.nFont &&
           chars[n].glyph.upright == first.upright)
        ++n;
    if (n < 2)
        return 0;
    QVector<quint32> indexes;
    QVector<QPointF> positions;
    indexes.reserve(qsizetype(n));
    positions.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i) {
        const TextGlyph& g = chars[i].glyph;
        // A lying glyph's transform only scales and slants about its origin on the baseline.
        const QPointF glyphOrigin = g.upright ? GlyphTransform(g).map(QPointF(0, 0)) : QPointF(g.x, m_tm.tmAscent);
        const QPointF origin = turn.map(glyphOrigin) + QPointF(chars[i].x, chars[i].y);
        indexes.push_back(g.glyph);
        positions.push_back(back.map(world.map(origin)));
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter->setTransform(linear);
    painter->drawGlyphRun(QPointF(0, 0), run);
    return n;
}

// The glyphs of one text at its transform; the painter's pen is the colour already and its
// transform is left as the last glyph set it.
void RealizedFont::DrawGlyphs(QPainter* painter, const QTransform& world, const QTransform& textT,
                              const TextGlyph* glyphs, size_t nCount, int nWidth, QColor color,
                              bool bKeepTransform) const
{
    auto setTransform = [painter](const QTransform& t) {
        if (painter->transform() != t)
            painter->setTransform(t);
    };
    const QPaintEngine* engine = painter->paintEngine();
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    // The bold is a share of the em, in the glyph's own units: a glyph squeezed or widened by
    // the average width thickens by the same share of what is seen of it.
    const double boldWidth = std::max(0.5, m_dPixelSize / 24.0);
    const double boldStep = boldWidth * m_dScaleX;   // along the line, in the text frame
    QGlyphRun run;
    run.setPositions({QPointF(0, 0)});
    for (size_t i = 0; i < nCount; ++i) {
        const TextGlyph& g = glyphs[i];
        if (!g.glyph || !m_raw[g.nFont].isValid())
            continue;
        if (m_bSyntheticBold && !raster) {
            // On a printer or in a PDF the outline is thickened under the glyph's own transform:
            // one shape per glyph.
            const QPainterPath outline = m_raw[g.nFont].pathForGlyph(g.glyph);
            painter->setTransform(GlyphTransform(g) * textT * world);
            painter->fillPath(outline, color);
            QPen thick(color, boldWidth);
            thick.setJoinStyle(Qt::RoundJoin);
            painter->strokePath(outline, thick);
            continue;
        }
        run.setRawFont(m_raw[g.nFont]);
        run.setGlyphIndexes({g.glyph});
        if (m_bSyntheticBold) {
            // On pixels the glyph is struck again along the line, a device pixel at a time, as
            // simulated bold does; the glyph cache keeps this cheap.
            const QTransform device = textT * world;
            const double alongLine = std::hypot(device.m11(), device.m12()) * DeviceRatio(painter);
            const int strikes = std::max(1, int(std::ceil(boldStep * alongLine)));
            for (int k = 0; k <= strikes; ++k) {
                painter->setTransform(GlyphTransform(g) * QTransform::fromTranslate(k * boldStep / strikes, 0) * device);
                painter->drawGlyphRun(QPointF(0, 0), run);
            }
            continue;
        }
        if (bKeepTransform) {
            // The glyph's turn, scale and slant in the transform, its place in the run: the
            // glyph lands where the full transform puts it.
            const QTransform full = GlyphTransform(g) * textT;
            const QTransform linear(full.m11(), full.m12(), full.m21(), full.m22(), 0, 0);
            setTransform(linear * world);
            painter->drawGlyphRun(linear.inverted().map(full.map(QPointF(0, 0))), run);
            continue;
        }
        painter->setTransform(GlyphTransform(g) * textT * world);
        painter->drawGlyphRun(QPointF(0, 0), run);
    }
    if (m_lf.lfUnderline || m_lf.lfStrikeOut) {
        painter->setTransform(textT * world);
        painter->fillPath(DecorationPath(nWidth), color);
    }
}

void RealizedFont::AddToPath(QPainterPath* path, int x, int y, const TextGlyph* glyphs, size_t nCount,
                            int nWidth) const
{
    const QTransform textT = TextTransform(x, y);
    for (size_t i = 0; i < nCount; ++i) {
        const TextGlyph& g = glyphs[i];
        if (!g.glyph || !m_raw[g.nFont].isValid())
            continue;
        const QPainterPath outline = Outline(g);
        if (!outline.isEmpty())   // a space: adding it would start an empty figure
            path->addPath(textT.map(outline));
    }
    if (m_lf.lfUnderline || m_lf.lfStrikeOut)
        path->addPath(textT.map(DecorationPath(nWidth)));
}

void RealizedFont::AddPlacedToPath(QPainterPath* path, const PlacedChar* chars, size_t nCount) const
{
    for (size_t i = 0; i < nCount; ++i)
        AddToPath(path, chars[i].x, chars[i].y, &chars[i].glyph, 1, chars[i].glyph.x + chars[i].glyph.advance);
}

// The outline of a glyph in the text frame, thickened for a bold the face does not have.
QRectF RealizedFont::InkRect(const TextGlyph& g) const
{
    if (!g.glyph || !m_raw[g.nFont].isValid())
        return QRectF();
    QRectF box = GlyphTransform(g).mapRect(m_raw[g.nFont].boundingRect(g.glyph));
    if (m_bSyntheticBold) {
        const double bold = std::max(1.0, m_dPixelSize / 24.0);
        const double along = bold * m_dScaleX;   // the strikes follow the glyph's scale along the line
        box.adjust(-along, -bold, 2 * along, bold);
    }
    return box;
}

QPainterPath RealizedFont::Outline(const TextGlyph& g) const
{
    QPainterPath outline = m_raw[g.nFont].pathForGlyph(g.glyph);
    if (m_bSyntheticBold) {
        // Thickened in the glyph's own units, as it is drawn, before it is squeezed or turned.
        outline.setFillRule(Qt::WindingFill);
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(1.0, m_dPixelSize / 24.0));
        stroker.setJoinStyle(Qt::RoundJoin);
        outline = outline.united(stroker.createStroke(outline));
    }
    return GlyphTransform(g).map(outline);
}

QPainterPath RealizedFont::DecorationPath(int nWidth) const
{
    QPainterPath bars;
    const QRawFont& raw = m_raw[0];
    const double thickness = std::max(1.0, raw.isValid() ? raw.lineThickness() : m_dPixelSize / 20);
    if (m_lf.lfUnderline) {
        const double pos = raw.isValid() ? raw.underlinePosition() : m_tm.tmDescent / 2.0;
        bars.addRect(QRectF(0, m_tm.tmAscent + pos, nWidth, thickness));
    }
    if (m_lf.lfStrikeOut) {
        const double xh = raw.isValid() && raw.xHeight() > 0 ? raw.xHeight() : m_tm.tmAscent / 2.0;
        bars.addRect(QRectF(0, m_tm.tmAscent - xh / 2 - thickness / 2, nWidth, thickness));
    }
    return bars;
}
