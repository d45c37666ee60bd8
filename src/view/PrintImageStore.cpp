/*
 * Keeps decoded images in a list ordered by latest use, so that one page, or several in a row, can
 * draw a file without decoding it again. Get looks for a usable decoding, scales down a larger one
 * or loads the file, and puts the result in front. EndPage then walks from the front and drops
 * what was not used or takes too much memory. Pointers from Get belong to the store and must not
 * be used after EndPage or Clear.
 */
#include "view/PrintImageStore.h"

#include "platform/core/TextCodec.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace {

// The file's modification time and size as one number; 0 when it is no regular file.
qint64 StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return (qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec) ^ (qint64(st.st_size) << 20);
}

bool Within(const QSize& size, const QSize& bound)
{
    // Both sides must fit: 1000 x 500 lies within 2000 x 1000, but 1000 x 1500 does not.
    return size.width() <= bound.width() && size.height() <= bound.height();
}

} // namespace

qint64 PrintImageStore::Item::Bytes() const
{
    // Vector images count as nothing, so the byte limits of EndPage never remove them.
    return image.IsVector() ? 0 : image.ToBitmap().sizeInBytes();
}

qint64 PrintImageStore::HeldBytes() const
{
    qint64 total = 0;
    for (const Item& item : m_items)
        total += item.Bytes();
    return total;
}

const CImage* PrintImageStore::Get(const CString& strPath, const QSize& maxPixels)
{
    const QString path = ToQString(strPath);
    const qint64 stamp = StampOf(path);
    if (stamp == 0)
        return nullptr;
    // The same decoding, or a larger one of the same file to scale down from.
    auto source = m_items.end();
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        if (it->stamp != stamp) {
            // Only decodings of this path with an old stamp go; a pointer handed out for one of
            // them ends here.
            it = m_items.erase(it);
            continue;
        }
        // A failure is remembered for the file whatever size is asked, so a broken image is tried
        // once per stamp while its entry is held.
        if (it->asked == maxPixels || it->failed) {
            it->used = true;
            // Splicing relinks the node without copying the image, so pointers to it stay valid.
            m_items.splice(m_items.begin(), m_items, it);
            return m_items.front().failed ? nullptr : &m_items.front().image;
        }
        // An invalid asked size means the image was decoded in full, so it can serve any valid
        // smaller request. A request for the full size never starts from a reduced image.
        if (source == m_items.end() && !it->image.IsVector() && maxPixels.isValid() &&
            (!it->asked.isValid() || Within(maxPixels, it->asked)))
            source = it;
        ++it;
    }

    Item item;
    item.path = path;
    item.stamp = stamp;
    item.asked = maxPixels;
    if (source != m_items.end()) {
        source->used = true;
        item.image = source->image.Reduced(maxPixels);
    } else if (item.image.LoadScaled(path, maxPixels) != S_OK || item.image.IsNull()) {
        item.image.Destroy();
        item.failed = true;
    }
    m_items.push_front(std::move(item));
    return m_items.front().failed ? nullptr : &m_items.front().image;
}

// Leaves the used mark and the order alone: measuring an image does not keep it for the next page.
bool PrintImageStore::PixelSize(const CString& strPath, int* pWidth, int* pHeight) const
{
    const QString path = ToQString(strPath);
    // A card sheet draws the same file on every card: its header is read once.
    const qint64 stamp = StampOf(path);
    for (const Item& item : m_items) {
        if (item.path == path && item.stamp == stamp && !item.failed) {
            if (item.image.IsVector())
                return false;
            *pWidth = item.image.GetWidth();
            *pHeight = item.image.GetHeight();
            return true;
        }
    }
    return PeekImageSize(path, pWidth, pHeight);
}

void PrintImageStore::EndPage()
{
    // The page's small images stay, the least recently used going first when they take too much.
    qint64 kept = 0;
    for (auto it = m_items.begin(); it != m_items.end();) {
        const qint64 bytes = it->Bytes();
        // Recently used images claim the budget first. With 30 MiB kept, a 3 MiB image is dropped,
        // yet a 1 MiB one after it still fits.
        if (!it->used || bytes > kKeptImageBytes || kept + bytes > kKeptBytes) {
            it = m_items.erase(it);
            continue;
        }
        kept += bytes;
        // Must be drawn again on the next page to survive that page's end.
        it->used = false;
        ++it;
    }
}

void PrintImageStore::Clear()
{
    m_items.clear();
}
