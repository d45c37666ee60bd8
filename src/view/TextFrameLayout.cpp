/*
 * Builds text drawing steps, forms byte keys from their inputs and caches finished layouts and
 * pictures by frame index. A caller looks up a layout with Find and, on a miss, passes a new one
 * to Store; a picture can be added only beside a stored layout. All entries share one byte total,
 * which each store, replacement and drop must keep exact, since eviction relies on it. Results are
 * shared pointers, so a layout in use outlives its eviction.
 */
#include "view/TextFrameLayout.h"

#include <algorithm>

void TextFrameLayout::AddChar(const PlacedChar& c, COLORREF color)
{
    if (!ops.empty()) {
        Op& last = ops.back();
        // The run must also end where chars ends: with first 4 and count 3 it is extended only
        // while chars holds 7 entries.
        if (last.step == Step::Chars && last.color == color && last.first + last.count == int(chars.size())) {
            chars.push_back(c);
            ++last.count;
            return;
        }
    }
    Op op;
    op.step = Step::Chars;
    op.color = color;
    op.first = int(chars.size());
    op.count = 1;
    ops.push_back(op);
    chars.push_back(c);
}

TextFrameLayout TextFrameLayout::MovedBy(int dx, int dy) const
{
    // Works on a full copy, so the layout held by the cache is never changed.
    TextFrameLayout moved = *this;
    if (dx == 0 && dy == 0)
        return moved;
    for (Op& op : moved.ops) {
        for (POINT& p : op.pts)
            p = POINT{p.x + dx, p.y + dy};
        op.line = RECT{op.line.left + dx, op.line.top + dy, op.line.right + dx, op.line.bottom + dy};
    }
    for (PlacedChar& c : moved.chars) {
        c.x += dx;
        c.y += dy;
    }
    // The frame rectangle gives the whole-line decorations their length only: it stays.
    return moved;
}

size_t TextFrameLayout::Bytes() const
{
    // Capacity is counted rather than size, because that is the memory the vectors really hold.
    size_t n = sizeof(*this) + ops.capacity() * sizeof(Op) + chars.capacity() * sizeof(PlacedChar);
    for (const CString& s : raw)
        n += sizeof(CString) + size_t(s.GetLength());
    return n;
}

// ---- key ----

TextLayoutKey& TextLayoutKey::Add(long long v)
{
    m_bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

// Compared by bits, not by value: 0.0 and -0.0 give different keys.
TextLayoutKey& TextLayoutKey::Add(double v)
{
    m_bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
}

// The texts "ab", "c" and "a", "bc" hold the same letters, but their lengths 2, 1 and 1, 2 keep
// the keys apart.
TextLayoutKey& TextLayoutKey::Add(const CString& s)
{
    // Length first, so that neighbouring texts cannot run into each other.
    Add((long long)s.GetLength());
    m_bytes.append(s.GetString(), size_t(s.GetLength()));
    return *this;
}

TextLayoutKey& TextLayoutKey::Add(const RECT& rc)
{
    // The casts choose the long long overload; an int would be ambiguous between it and double.
    return Add((long long)rc.left).Add((long long)rc.top).Add((long long)rc.right).Add((long long)rc.bottom);
}

// ---- cache ----

namespace {

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

std::shared_ptr<const TextFrameLayout> TextLayoutCache::Find(int nFrame, const std::string& key, const RECT& rcClip)
{
    if (nFrame < 0 || nFrame >= int(m_entries.size()))
        return nullptr;
    Entry& e = m_entries[size_t(nFrame)];
    if (!e.layout || e.key != key)
        return nullptr;
    // A culled layout lacks what lay outside its cull box, so a clip reaching beyond that box
    // counts as a miss even under an equal key.
    if (e.layout->culled && !Contains(e.layout->cull, rcClip))
        return nullptr;
    e.used = ++m_nClock;
    return e.layout;
}

void TextLayoutCache::Store(int nFrame, std::string key, std::shared_ptr<const TextFrameLayout> layout)
{
    if (nFrame < 0 || !layout)
        return;
    if (nFrame >= int(m_entries.size()))
        m_entries.resize(size_t(nFrame) + 1);
    Entry& e = m_entries[size_t(nFrame)];
    // The old layout and its picture go first, even if the new layout then proves too large to
    // keep.
    Drop(e);
    const size_t bytes = layout->Bytes() + key.capacity();
    if (bytes > m_nBudget / 4)
        return;
    // The entry reference stays valid here, since eviction empties entries but never resizes the
    // vector.
    MakeRoom(bytes, &e);
    e.key = std::move(key);
    e.layout = std::move(layout);
    e.bytes = bytes;
    e.used = ++m_nClock;
    m_nBytes += bytes;
}

// Room for bytes more: the least recently used layouts (but keep's) go first.
void TextLayoutCache::MakeRoom(size_t bytes, const Entry* keep)
{
    // With a 48 MiB budget, 44 held and 6 wanted, layouts go until at most 42 remain. Each round
    // scans all entries for the lowest clock value.
    while (m_nBytes + bytes > m_nBudget) {
        Entry* oldest = nullptr;
        for (Entry& other : m_entries)
            if (other.layout && &other != keep && (!oldest || other.used < oldest->used))
                oldest = &other;
        if (!oldest)
            break;
        Drop(*oldest);
    }
}

std::shared_ptr<const TextFramePicture> TextLayoutCache::FindPicture(int nFrame, const std::string& pictureKey) const
{
    if (nFrame < 0 || nFrame >= int(m_entries.size()))
        return nullptr;
    // Does not renew the entry's age; only Find and Store do.
    const Entry& e = m_entries[size_t(nFrame)];
    return e.layout && e.picture && e.picture->key == pictureKey ? e.picture : nullptr;
}

bool TextLayoutCache::HasPicture(int nFrame) const
{
    return nFrame >= 0 && nFrame < int(m_entries.size()) && m_entries[size_t(nFrame)].picture;
}

void TextLayoutCache::StorePicture(int nFrame, std::shared_ptr<const TextFramePicture> picture, bool bEvict)
{
    if (nFrame < 0 || nFrame >= int(m_entries.size()) || !picture)
        return;
    Entry& e = m_entries[size_t(nFrame)];
    if (!e.layout)
        return;
    // The old picture's bytes leave both totals before the limits are tested, so it does not count
    // against its successor. It is gone even if the new one is refused.
    if (e.picture) {
        const size_t old = e.picture->Bytes();
        e.bytes -= old;
        m_nBytes -= old;
        e.picture.reset();
    }
    const size_t bytes = picture->Bytes();
    if (bytes > m_nBudget / 4)
        return;
    // Under the default 48 MiB budget the limit here is 24: with 20 held, a 5 MiB picture is
    // refused.
    if (!bEvict && m_nBytes + bytes > m_nBudget / 2)
        return;
    MakeRoom(bytes, &e);
    if (m_nBytes + bytes > m_nBudget)
        return;
    e.picture = std::move(picture);
    e.bytes += bytes;
    m_nBytes += bytes;
}

void TextLayoutCache::Sync(int nFrameSet, int nCount)
{
    if (nFrameSet != m_nFrameSet) {
        Clear();
        m_nFrameSet = nFrameSet;
    }
    if (nCount < int(m_entries.size())) {
        // Dropped one by one before the resize, so that their bytes leave the total.
        for (size_t i = size_t(std::max(nCount, 0)); i < m_entries.size(); ++i)
            Drop(m_entries[i]);
        m_entries.resize(size_t(std::max(nCount, 0)));
    }
}

void TextLayoutCache::Clear()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_nBytes = 0;
}

int TextLayoutCache::Count() const
{
    // Entries without a layout are only gaps between frame indexes or evicted frames.
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return bool(e.layout); }));
}

std::shared_ptr<const TextFrameLayout> TextLayoutCache::At(int nFrame) const
{
    return nFrame >= 0 && nFrame < int(m_entries.size()) ? m_entries[size_t(nFrame)].layout : nullptr;
}

// The single place where one entry is emptied: layout, picture and key go together, so a picture
// never remains without its layout.
void TextLayoutCache::Drop(Entry& e)
{
    if (!e.layout)
        return;
    m_nBytes -= e.bytes;
    e.layout.reset();
    e.picture.reset();
    // Swapping with an empty string releases the key's buffer, which clear() would normally keep.
    std::string().swap(e.key);
    e.bytes = 0;
}
