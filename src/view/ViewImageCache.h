// ViewImageCache: the decoded images the page drawing uses, by path and the pixels the page shows
// them at, kept while their file is unchanged, with the decoded pixels held (4 bytes a pixel at
// least) kept within a limit; and which images that cannot be shown the user was told of.
#pragma once

#include "platform/core/CString.h"
#include "platform/gui/ImageLoader.h"

#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>
#include <list>
#include <set>
#include <vector>

class ViewImageCache {
public:
    // Why Get gave no image: no file there (drawn as nothing), a file that cannot be decoded, an
    // image that would take the held pixels past the limit, or one whose bitmap alone is larger
    // than one image may be (kImageAllocationLimitMb).
    enum Status { Shown = 0, Missing, Unreadable, OverLimit, TooLarge };

    // ---- Limit ----
    // A new limit forgets every image, so that those held are again within it.
    void SetLimit(qint64 nBytes);
    qint64 Limit() const { return m_nLimit; }
    qint64 HeldBytes() const { return m_nHeld; }
    // The profile's "GazouMemoriSeigen" (MB, default 1536) in bytes.
    static qint64 ProfileLimit();

    // ---- Use ----
    // A drawing begins. Images that earlier drawings used give way, least recently used first,
    // when an image of this one needs their room; the images of this drawing keep theirs.
    void BeginUse() { ++m_nUse; }
    // The image of strPath with the pixels the page shows it at, never more than the file's own
    // (an invalid size: all of them), or nullptr with the reason in *pStatus (when given). It is
    // decoded for that size alone (shown at another, it is decoded again), so that a page
    // always draws the same pixels; a drawing that shows it at two sizes holds both.
    const CImage* Get(const CString& strPath, const QSize& pixels, Status* pStatus = nullptr);
    const CImage* Get(const CString& strPath, Status* pStatus = nullptr) { return Get(strPath, QSize(), pStatus); }
    // The same with the pixels shown worked out from the file's pixel size (not called for a
    // metafile, nor for a header that states none: all of it is decoded then).
    const CImage* Get(const CString& strPath, const std::function<QSize(int, int)>& pixelsFor, Status* pStatus);
    // Forgets every image.
    void Clear();

    // ---- Images the user is told of ----
    // An image a drawing could not show (other than a missing file) is told once: these are
    // the ones not told yet, in the order the drawings met them, handed over once.
    struct Refusal {
        CString path;
        Status status;
    };
    bool HasUntold() const { return !m_untold.empty(); }
    std::vector<Refusal> TakeUntold();
    // Every image may be told again (a document is opened).
    void ForgetTold();

    // The one cache of the page view's drawing.
    static ViewImageCache& Instance();

private:
    struct Item {
        QString path;
        qint64 stamp = 0;
        QSize pixels;        // the pixels decoded for (invalid: all of the file's)
        qint64 bytes = 0;    // pixels held
        unsigned use = 0;    // the drawing that used it last
        bool failed = false; // the file could not be decoded
        CImage image;
    };
    // Drops images of earlier drawings until nBytes more fit; false when they cannot.
    bool MakeRoom(qint64 nBytes);
    void Drop(std::list<Item>::iterator it);
    const CImage* Refuse(const QString& path, Status why, Status* pStatus);
    void MarkShown(const QString& path, Status* pStatus);
    // The pixels asked for within the file's own: invalid for all of them.
    static QSize Within(const QSize& pixels, int nWidth, int nHeight);

    static constexpr size_t kMaxOldItems = 48;   // images of earlier drawings kept at most
    std::list<Item> m_items;                     // most recently used first
    std::vector<Refusal> m_untold;
    std::set<QString> m_told;
    qint64 m_nLimit = qint64(1536) << 20;
    qint64 m_nHeld = 0;
    unsigned m_nUse = 1;
};
