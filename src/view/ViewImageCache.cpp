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

// The file's modification time and size as one number; 0 when it is no regular file. One stat
// call: a drawing meets the same image on every card, and a modification time in local time
// would read the time zone each time.
qint64 StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return (qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec) ^ (qint64(st.st_size) << 20);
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

const CImage* ViewImageCache::Refuse(const QString& path, Status why, Status* pStatus)
{
    if (pStatus)
        *pStatus = why;
    if (why != Missing && m_told.insert(path).second)
        m_untold.push_back(Refusal{FromQString(path), why});
    return nullptr;
}

std::vector<ViewImageCache::Refusal> ViewImageCache::TakeUntold()
{
    std::vector<Refusal> out;
    out.swap(m_untold);
    return out;
}

void ViewImageCache::ForgetTold()
{
    m_told.clear();
    m_untold.clear();
}

const CImage* ViewImageCache::Get(const CString& strPath, const QSize& pixels, Status* pStatus)
{
    return Get(strPath, [&](int, int) { return pixels; }, pStatus);
}

const CImage* ViewImageCache::Get(const CString& strPath, const std::function<QSize(int, int)>& pixelsFor,
                                  Status* pStatus)
{
    const QString path = ToQString(strPath);
    const qint64 stamp = StampOf(path);
    const bool exists = stamp != 0;
    // The file's pixel size: from an image of it held (a card sheet shows it on every card),
    // else from its header; unknown for a metafile and a header that states none.
    int w = 0, h = 0;
    qint64 decoded = -1;
    bool known = false;
    for (const Item& item : m_items) {
        if (item.path == path && item.stamp == stamp && !item.failed && !item.image.IsVector()) {
            w = item.image.GetWidth();
            h = item.image.GetHeight();
            known = true;
            break;
        }
    }
    if (!known && exists)
        known = PeekImageSize(path, &w, &h, &decoded);
    const QSize want = known ? Within(pixelsFor(w, h), w, h) : QSize();   // invalid: all of them
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        if (!exists || it->stamp != stamp) {
            Drop(it++);   // gone or changed
            continue;
        }
        if (it->failed || it->image.IsVector() || it->pixels == want) {
            m_items.splice(m_items.begin(), m_items, it);
            Item& item = m_items.front();
            item.use = m_nUse;
            if (item.failed)
                return Refuse(path, Unreadable, pStatus);
            MarkShown(path, pStatus);
            return &item.image;
        }
        // Held for another size: an image is drawn from pixels decoded for its own size alone,
        // so that the same page always draws the same. Other sizes of earlier drawings go.
        if (it->use != m_nUse)
            Drop(it++);
        else
            ++it;
    }
    if (!exists)
        return Refuse(path, Missing, pStatus);

    // The size the header states decides before any pixel is decoded.
    if (known && decoded < 0 && !PeekImageSize(path, &w, &h, &decoded))
        decoded = PixelBytes(w, h);
    if (known) {
        // The decoder refuses a bitmap beyond the limit in the format it decodes to (a 16-bit
        // PNG twice the bytes of an 8-bit one): that is the reason, not damage.
        if (decoded > (qint64(kImageAllocationLimitMb) << 20))
            return Refuse(path, TooLarge, pStatus);
        const qint64 need = want.isValid() ? PixelBytes(want.width(), want.height()) : qMax(PixelBytes(w, h), decoded);
        if (!MakeRoom(need))
            return Refuse(path, OverLimit, pStatus);
    }
    Item item;
    item.path = path;
    item.stamp = stamp;
    item.pixels = want;
    item.use = m_nUse;
    const HRESULT hr = want.isValid() ? item.image.LoadScaled(path, want) : item.image.Load(path);
    if (hr != S_OK || item.image.IsNull()) {
        item.image.Destroy();
        item.failed = true;
    } else if (!item.image.IsVector()) {
        // A JPEG decodes at its decoder's own scale, up to twice the pixels along each side:
        // only those shown are held.
        if (want.isValid())
            item.image = item.image.Reduced(want);
        // What the pixels really take (a 16-bit PNG twice the estimate), or the size a header
        // did not state.
        const QSize held = item.image.BitmapSize();
        item.bytes = qMax(PixelBytes(held.width(), held.height()), qint64(item.image.ToBitmap().sizeInBytes()));
        if (!MakeRoom(item.bytes))
            return Refuse(path, OverLimit, pStatus);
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
    if (m_items.front().failed)
        return Refuse(path, Unreadable, pStatus);
    MarkShown(path, pStatus);
    return &m_items.front().image;
}

void ViewImageCache::MarkShown(const QString& path, Status* pStatus)
{
    if (pStatus)
        *pStatus = Shown;
    // Shown again: a later refusal is told again.
    m_told.erase(path);
}

QSize ViewImageCache::Within(const QSize& pixels, int nWidth, int nHeight)
{
    if (!pixels.isValid())
        return QSize();
    const QSize within(qBound(1, pixels.width(), nWidth), qBound(1, pixels.height(), nHeight));
    return within == QSize(nWidth, nHeight) ? QSize() : within;
}
