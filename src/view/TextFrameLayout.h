// A text frame laid out for drawing (its font, and its decorations and shaped characters as
// drawing steps in order), the key of everything the layout depends on, and the page view's
// store of layouts between repaints, so that a repaint of unchanged frames shapes nothing.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/RealizedFont.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One frame's drawing, in logical units of the device it was laid out for.
struct TextFrameLayout {
    enum class Step : unsigned char {
        RunPolygon,       // DrawDecorationPolygon(type, direction, pts, line)
        BackBand,         // DrawTextBackBand(direction, line, frame, value)
        LineDecoration,   // DrawLineDecoration(type, direction, line, frame, value)
        Chars,            // chars[first .. first + count) in colour
        OutlineChar,      // chars[first] in colour, outlined
        RawChar,          // raw[first] at pts[0] with TextOut (a character that is not one glyph);
                          // outlined when value is 1
    };
    struct Op {
        Step step = Step::Chars;
        int type = 0;        // decoration: 0 background, 1 underline, 2 strikeout, 3 box
        int direction = 0;   // 1 horizontal, 2 vertical
        POINT pts[4]{};
        RECT line{};
        int value = 0;       // margin or distance of a decoration
        COLORREF color = 0;
        int first = 0;
        int count = 0;
    };

    bool transparent = false;   // the text stage set the background mode (the text has characters)
    bool drawsText = false;     // the frame font is selected and the steps drawn
    LOGFONT font{};             // the frame font
    std::shared_ptr<const RealizedFont> realized;   // what the characters were shaped with
    RECT frame{};               // the frame rectangle of whole-line decorations
    std::vector<Op> ops;
    std::vector<PlacedChar> chars;
    std::vector<CString> raw;
    // Lines and characters wholly outside cull were left out (culled is then true).
    RECT cull{};
    bool culled = false;

    // Appends a run of one colour, joining it to the run before when nothing lies between.
    void AddChar(const PlacedChar& c, COLORREF color);
    void AddOp(const Op& op) { ops.push_back(op); }
    // The same drawing moved by (dx, dy): a frame laid out once for every card of a sheet.
    TextFrameLayout MovedBy(int dx, int dy) const;
    size_t Bytes() const;
};

// What drawing a layout with very many glyphs (or any layout on a scaled picture) made of the
// screen picture, kept between repaints: the pixels it met (all the clip covers, or on a scaled
// picture all the layout can touch, known by their one colour or their hash) and those it changed. Drawn again under the same key onto
// the same pixels, the layout makes the same ones, so they are put back instead.
struct TextFramePicture {
    static constexpr size_t kMinGlyphs = 5000;   // a layout with more placed glyphs is kept as a picture
    std::string key;            // the device mapping and clip it was drawn under
    QRect area;                 // device pixels the drawing could touch
    QImage under;               // what they were before it (null: known by underHash or, when
    quint64 underHash = 0;      // they were all of one colour, by underRgb)
    bool underUniform = false;
    QRgb underRgb = 0;
    QPoint drawnAt;
    QImage drawn;               // the part it changed, after it; null when nothing changed
    COLORREF textColor = 0;     // the context's text colour and background mode after the drawing
    int bkMode = 0;
    size_t Bytes() const
    {
        return sizeof(*this) + key.capacity() + size_t(under.sizeInBytes()) + size_t(drawn.sizeInBytes());
    }
};

// The inputs of one layout as bytes; two layouts with equal keys are the same.
class TextLayoutKey {
public:
    // Room for a text frame's key, so that building it allocates once.
    TextLayoutKey() { m_bytes.reserve(640); }
    TextLayoutKey& Add(long long v);
    TextLayoutKey& Add(double v);
    TextLayoutKey& Add(const CString& s);
    TextLayoutKey& Add(const RECT& rc);
    const std::string& Bytes() const { return m_bytes; }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Layouts per frame index, each under its key; bounded in bytes (least recently used first out).
class TextLayoutCache {
public:
    explicit TextLayoutCache(size_t nBudget = size_t(48) << 20) : m_nBudget(nBudget) {}

    // The layout of frame nFrame under key, when it holds everything the clip box rcClip shows.
    std::shared_ptr<const TextFrameLayout> Find(int nFrame, const std::string& key, const RECT& rcClip);
    // Keeps a layout (one larger than a quarter of the budget is not kept).
    void Store(int nFrame, std::string key, std::shared_ptr<const TextFrameLayout> layout);
    // The frames of the document: a changed frame set (another document) drops every layout,
    // frames from nCount on are gone.
    void Sync(int nFrameSet, int nCount);
    void Clear();
    // The picture of frame nFrame's layout (found under the same key), when drawn under pictureKey.
    std::shared_ptr<const TextFramePicture> FindPicture(int nFrame, const std::string& pictureKey) const;
    // Keeps a picture beside the layout of frame nFrame, counted in the budget (one larger than a
    // quarter of the budget is not kept; other frames go first, least recently used). Without
    // bEvict it is kept only while it fits in half the budget beside everything kept already.
    void StorePicture(int nFrame, std::shared_ptr<const TextFramePicture> picture, bool bEvict = true);
    bool HasPicture(int nFrame) const;
    // Whether a picture of that many bytes would be kept without bEvict.
    bool HasRoomForPicture(size_t bytes) const { return m_nBytes + bytes <= m_nBudget / 2; }

    size_t Bytes() const { return m_nBytes; }
    int Count() const;
    // The layout kept for frame nFrame, whatever its key.
    std::shared_ptr<const TextFrameLayout> At(int nFrame) const;

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const TextFrameLayout> layout;
        std::shared_ptr<const TextFramePicture> picture;
        size_t bytes = 0;   // the layout's, its key's and the picture's
        unsigned long long used = 0;
    };
    void Drop(Entry& e);
    void MakeRoom(size_t bytes, const Entry* keep);

    size_t m_nBudget;
    size_t m_nBytes = 0;
    unsigned long long m_nClock = 0;
    int m_nFrameSet = -1;
    std::vector<Entry> m_entries;   // by frame index
};
