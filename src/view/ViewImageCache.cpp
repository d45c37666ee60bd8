#include "view/ViewImageCache.h"

#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"

#include <QFile>

#include <sys/stat.h>

namespace {

constexpr int kDefaultLimitMb = 1536;

qint64 PixelBytes(qint64 nWidth, qint64 nHeight)
{
    return nWidth * nHeight * 4;
}

} // namespace

qint64 ViewImageCache::ProfileLimit()
{
    return qint64(profile::GetInt("GazouMemoriSeigen", kDefaultLimitMb)) << 20;
}

ViewImageCache& ViewImageCache::Instance()
{
    static ViewImageCache cache;
    return cache;
}

void ViewImageCache::SetLimit(qint64 nBytes)
{
    if (nBytes == m_nLimit)
        return;
    Clear();
    m_nLimit = nBytes;
}

void ViewImageCache::Clear()
{
    m_items.clear();
    m_nHeld = 0;
}

void ViewImageCache::Drop(std::list<Item>::iterator it)
{
    m_nHeld -= it->bytes;
    m_items.erase(it);
}

bool ViewImageCache::MakeRoom(qint64 nBytes)
{
    // Nothing is given up for an image that would not fit even then.
    qint64 present = 0;
    for (const Item& item : m_items)
        present += item.use == m_nUse ? item.bytes : 0;
    if (present + nBytes > m_nLimit)
        return false;
    for (auto it = m_items.end(); m_nHeld + nBytes > m_nLimit && it != m_items.begin();) {
        --it;
        if (it->use != m_nUse && it->bytes > 0)
            Drop(it++);
    }
    return m_nHeld + nBytes <= m_nLimit;
}

const CImage* ViewImageCache::Get(const CString& strPath, Status* pStatus)
{
    Status dummy = Shown;
    Status& status = pStatus ? *pStatus : dummy;
    const QString path = ToQString(strPath);
    // One stat call: a print run draws the same image on every card of every page, and a
    // modification time in local time would read the time zone each time.
    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
    const qint64 stamp = exists ? (qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec) ^ (qint64(st.st_size) << 20) : 0;
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->path != path)
            continue;
        if (!exists || it->stamp != stamp) {
            Drop(it);
            break;
        }
        m_items.splice(m_items.begin(), m_items, it);
        Item& item = m_items.front();
        item.use = m_nUse;
        status = item.failed ? Unreadable : Shown;
        return item.failed ? nullptr : &item.image;
    }
    if (!exists) {
        status = Missing;
        return nullptr;
    }

    // The size the header states decides before any pixel is decoded.
    int w = 0, h = 0;
    qint64 decoded = 0;
    if (PeekImageSize(path, &w, &h, &decoded)) {
        // The decoder refuses a bitmap beyond the limit in the format it decodes to (a 16-bit
        // PNG twice the bytes of an 8-bit one): that is the reason, not damage.
        if (decoded > (qint64(kImageAllocationLimitMb) << 20)) {
            status = TooLarge;
            return nullptr;
        }
        const qint64 need = qMax(PixelBytes(w, h), decoded);
        if (!MakeRoom(need)) {
            status = OverLimit;
            return nullptr;
        }
    }
    Item item;
    item.path = path;
    item.stamp = stamp;
    item.use = m_nUse;
    if (item.image.Load(path) != S_OK || item.image.IsNull()) {
        item.image.Destroy();
        item.failed = true;
    } else if (!item.image.IsVector()) {
        // What the pixels really take (a 16-bit PNG twice the estimate), or the size a header
        // did not state.
        item.bytes = qMax(PixelBytes(item.image.GetWidth(), item.image.GetHeight()),
                          qint64(item.image.ToBitmap().sizeInBytes()));
        if (!MakeRoom(item.bytes)) {
            status = OverLimit;
            return nullptr;
        }
    }
    m_nHeld += item.bytes;
    m_items.push_front(std::move(item));
    // Images of earlier drawings are kept only so many; this drawing's stay.
    size_t old = 0;
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->use != m_nUse && ++old > kMaxOldItems)
            Drop(it++);
        else
            ++it;
    }
    status = m_items.front().failed ? Unreadable : Shown;
    return m_items.front().failed ? nullptr : &m_items.front().image;
}
