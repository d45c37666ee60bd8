// ViewImageCache: the decoded images the page drawing uses, by path, kept while their file is
// unchanged, with the decoded pixels held (width x height x 4 per bitmap) kept within a limit.
#pragma once

#include "platform/core/CString.h"
#include "platform/gui/ImageLoader.h"

#include <QString>

#include <cstddef>
#include <list>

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
    // The image of strPath, or nullptr with the reason in *pStatus (when given).
    const CImage* Get(const CString& strPath, Status* pStatus = nullptr);
    // Forgets every image.
    void Clear();

    // The one cache of the page view's drawing.
    static ViewImageCache& Instance();

private:
    struct Item {
        QString path;
        qint64 stamp = 0;
        qint64 bytes = 0;    // pixels held
        unsigned use = 0;    // the drawing that used it last
        bool failed = false; // the file could not be decoded
        CImage image;
    };
    // Drops images of earlier drawings until nBytes more fit; false when they cannot.
    bool MakeRoom(qint64 nBytes);
    void Drop(std::list<Item>::iterator it);

    static constexpr size_t kMaxOldItems = 48;   // images of earlier drawings kept at most
    std::list<Item> m_items;                     // most recently used first
    qint64 m_nLimit = qint64(1536) << 20;
    qint64 m_nHeld = 0;
    unsigned m_nUse = 1;
};
