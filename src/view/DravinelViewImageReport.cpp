// The message after a document opened that names the images its frames cannot show.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/ImageLoader.h"
#include "view/ViewImageCache.h"

void CDravinelView::ReportUnreadableImages()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    ViewImageCache& cache = ViewImageCache::Instance();
    cache.SetLimit(ViewImageCache::ProfileLimit());
    // The frames' images in the order the page draws them, as one drawing: those that fit here
    // are those the screen shows.
    cache.BeginUse();
    CStringArray named;
    CString lines;
    for (int i = 0; i < doc->m_paFrames.GetSize(); ++i) {
        if (doc->GetFrameKind(i) != 2)
            continue;
        doc->LoadFrameToBuffer(i);
        bool merge = false;
        const CString path = ImageFramePath(i, FALSE, 1, 1, &merge);
        if (path.IsEmpty())
            continue;
        ViewImageCache::Status status = ViewImageCache::Shown;
        if (cache.Get(path, &status) || status == ViewImageCache::Missing)
            continue;
        BOOL bNamed = FALSE;
        for (const CString& done : named)
            bNamed = bNamed || done == path;
        if (bNamed)
            continue;
        named.Add(path);
        // A work image by the name the document gives it, any other by its path.
        const CString name = !merge && GetDigits(1, 1, doc->m_iImageCode) == 1 ? doc->m_strImagePath : path;
        CString reason;
        if (status == ViewImageCache::OverLimit)
            reason.Format(J("画像のメモリの合計が上限の %d MB を超えます").GetString(), int(cache.Limit() >> 20));
        else if (status == ViewImageCache::TooLarge)
            reason = TooLargeImageReason(path);
        else
            reason = J("画像ファイルが壊れているか、読み込めない形式です");
        lines += "\n" + name + J("（") + reason + J("）");
    }
    if (doc->m_iCurFrame >= 0 && doc->m_iCurFrame < doc->m_paFrames.GetSize())
        doc->LoadFrameToBuffer(doc->m_iCurFrame);
    if (!lines.IsEmpty())
        AfxMessageBox(J("次の画像は表示できません。\n画面では、その枠に×印を表示します。\n") + lines,
                      MB_OK | MB_ICONEXCLAMATION);
}

CString CDravinelView::TooLargeImageReason(const CString& strPath)
{
    int w = 0, h = 0;
    qint64 bytes = 0;
    PeekImageSize(ToQString(strPath), &w, &h, &bytes);
    CString reason;
    reason.Format(J("画像を展開すると %lld MB になり、1枚の画像の上限の %d MB を超えます").GetString(),
                  (long long)((bytes + (1 << 19)) >> 20), kImageAllocationLimitMb);
    return reason;
}
