/*
 * Finds the glyph of a character in vertical writing by shaping that single character top to
 * bottom with HarfBuzz, and remembers the answer per character. ForFont shares one such object
 * among all users of a face. HarfBuzz calls back into ReferenceTable for the font tables, so the
 * QRawFont held in Impl has to outlive the HarfBuzz face.
 */
#include "platform/gui/VerticalText.h"

#include "platform/core/ApplicationScoped.h"

#include <QHash>
#include <QMutex>

#include <hb-ot.h>
#include <hb.h>

bool IsHalfWidthChar(char32_t ch)
{
    return ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F);
}

namespace {

// HarfBuzz reads the font's tables through Qt, so the same face that Qt draws is shaped.
hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* user)
{
    // HarfBuzz passes tag 0 to ask for the whole font file, which a table-wise source cannot give.
    if (tag == 0)
        return hb_blob_get_empty();
    const auto* font = static_cast<const QRawFont*>(user);
    // The tag holds its four letters with the first in the high byte: 0x47535542 becomes "GSUB".
    char name[5] = {char((tag >> 24) & 0xFF), char((tag >> 16) & 0xFF), char((tag >> 8) & 0xFF),
                    char(tag & 0xFF), 0};
    // The bytes live on the heap because the blob only points at them; its destroy callback
    // deletes the array.
    auto* data = new QByteArray(font->fontTable(name));
    if (data->isEmpty()) {
        delete data;
        return hb_blob_get_empty();
    }
    return hb_blob_create(data->constData(), unsigned(data->size()), HB_MEMORY_MODE_READONLY, data,
                          [](void* p) { delete static_cast<QByteArray*>(p); });
}

} // namespace

struct VerticalForms::Impl {
    QRawFont font;
    hb_face_t* face = nullptr;
    hb_font_t* hbFont = nullptr;
    mutable QMutex mutex;
    mutable QHash<char32_t, quint32> cache;
};

VerticalForms::VerticalForms(const QRawFont& font) : d(std::make_unique<Impl>())
{
    d->font = font;
    // The callback gets the address of the copy in Impl, not of the constructor's argument, which
    // may be gone when a table is read.
    d->face = hb_face_create_for_tables(ReferenceTable, &d->font, nullptr);
    d->hbFont = hb_font_create(d->face);
}

VerticalForms::~VerticalForms()
{
    hb_font_destroy(d->hbFont);
    hb_face_destroy(d->face);
}

quint32 VerticalForms::VerticalGlyph(char32_t ch) const
{
    // Held through the shaping as well, so the cache and the HarfBuzz buffer work of one face run
    // for one thread at a time.
    QMutexLocker lock(&d->mutex);
    const auto found = d->cache.constFind(ch);
    if (found != d->cache.constEnd())
        return found.value();

    hb_buffer_t* buf = hb_buffer_create();
    const uint32_t cp = uint32_t(ch);
    hb_buffer_add_utf32(buf, &cp, 1, 0, 1);
    hb_buffer_set_direction(buf, HB_DIRECTION_TTB);
    // Punctuation and marks belong to no script of their own; in vertical Japanese they are
    // looked up with the ideographs, where the faces keep their vertical forms.
    hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), cp);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
        script = HB_SCRIPT_HAN;
    hb_buffer_set_script(buf, script);
    hb_buffer_set_language(buf, hb_language_from_string("ja", -1));
    hb_feature_t features[2];
    hb_feature_from_string("vert", -1, &features[0]);
    hb_feature_from_string("vrt2", -1, &features[1]);
    hb_shape(d->hbFont, buf, features, 2);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    // After shaping, codepoint holds a glyph index and no longer the character. A 0 is cached too,
    // so a lacking character is shaped only once.
    const quint32 glyph = count >= 1 ? info[0].codepoint : 0;
    hb_buffer_destroy(buf);
    d->cache.insert(ch, glyph);
    return glyph;
}

std::shared_ptr<const VerticalForms> VerticalForms::ForFont(const QRawFont& font)
{
    static QMutex mutex;
    static ApplicationScoped<QHash<QString, std::shared_ptr<const VerticalForms>>> kept;
    QHash<QString, std::shared_ptr<const VerticalForms>>& faces = *kept;
    // The size is not part of the key: glyph indexes do not depend on it, so all sizes of a face
    // share one entry.
    const QString key = font.familyName() + QLatin1Char('/') + font.styleName()
        + QString::number(int(font.weight())) + QString::number(int(font.style()));
    QMutexLocker lock(&mutex);
    auto& slot = faces[key];
    if (!slot)
        slot = std::make_shared<const VerticalForms>(font);
    return slot;
}
