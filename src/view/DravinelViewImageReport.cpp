// The message that names the images the page's frames cannot show: after a document opened, and
// at once after any drawing that meets one not told yet.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/DeviceContext.h"
#include "platform/gui/ImageLoader.h"
#include "view/ViewImageCache.h"

#include <QScrollBar>

void CDravinelView::ReportUnreadableImages()
{
    if (!GetDocument())
        return;
    ViewImageCache& cache = ViewImageCache::Instance();
    cache.SetLimit(ViewImageCache::ProfileLimit());
    // The opened document's images are told anew: the page is drawn as the window shows it,
    // so that those named are the ones its frames cannot show at this zoom.
    cache.ForgetTold();
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage page(PictureSizeAt(viewport()->size(), ratio), QImage::Format_RGB32);
    page.setDevicePixelRatio(ratio);
    {
        CDC dc(&page);
        dc.SetViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        OnDraw(&dc);
    }
    TellUnshownImages();
}

void CDravinelView::TellUnshownImages()
{
    ViewImageCache& cache = ViewImageCache::Instance();
    CString lines;
    for (const ViewImageCache::Refusal& refused : cache.TakeUntold()) {
        // A work image by the name the document gives it, any other by its path.
        const CString& path = refused.path;
        const int prefix = m_strWorkPrefix.GetLength();
        const CString name = prefix > 0 && path.Left(prefix) == m_strWorkPrefix ? path.Mid(prefix) : path;
        CString reason;
        if (refused.status == ViewImageCache::OverLimit)
            reason.Format(J("画像のメモリの合計が上限の %d MB を超えます").GetString(), int(cache.Limit() >> 20));
        else if (refused.status == ViewImageCache::TooLarge)
            reason = TooLargeImageReason(path);
        else
            reason = J("画像ファイルが壊れているか、読み込めない形式です");
        lines += "\n" + name + J("（") + reason + J("）");
    }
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
