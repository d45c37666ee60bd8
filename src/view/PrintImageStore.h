// PrintImageStore: the images a print run draws, each decoded at the size it is printed (the
// device pixels of its frame at the printer's resolution, never more than the file's own), held
// for the page that draws them. The screen's memory limit plays no part: a page's images are
// decoded one at a time and let go when the page is done. Each print run owns one and hands it
// to the drawing of its pages.
#pragma once

#include "platform/core/CString.h"
#include "platform/gui/ImageLoader.h"

#include <QSize>
#include <QString>

#include <list>

class PrintImageStore {
public:
    PrintImageStore() = default;
    PrintImageStore(const PrintImageStore&) = delete;
    PrintImageStore& operator=(const PrintImageStore&) = delete;

    // ---- Use ----
    // The image of strPath with at most maxPixels decoded (an invalid size: all of them);
    // nullptr when it cannot be decoded. The same file asked for again on the page at the same
    // size or a smaller one is not decoded again.
    const CImage* Get(const CString& strPath, const QSize& maxPixels);
    // The file's pixel size: from an image of it held, else from its header (PeekImageSize);
    // false for a metafile and a header that states none.
    bool PixelSize(const CString& strPath, int* pWidth, int* pHeight) const;
    // A page is done: its images are let go, but for small ones (a logo on every page), which
    // stay while they take little, so that a PDF stores them once.
    void EndPage();
    // The run is over: every image goes.
    void Clear();

    // ---- Queries ----
    qint64 HeldBytes() const;
    int HeldImages() const { return int(m_items.size()); }

    // Small images kept from page to page: each at most kKeptImageBytes, together at most
    // kKeptBytes.
    static constexpr qint64 kKeptImageBytes = qint64(4) << 20;
    static constexpr qint64 kKeptBytes = qint64(32) << 20;

private:
    struct Item {
        QString path;
        qint64 stamp = 0;
        QSize asked;          // the size it was decoded for
        bool failed = false;
        bool used = true;     // drawn on the page in progress
        CImage image;
        qint64 Bytes() const;
    };
    std::list<Item> m_items;   // most recently used first
};
