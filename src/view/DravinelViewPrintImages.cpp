// Before a print job starts: the images the run would draw that cannot be drawn on paper (a file
// cut short or damaged, of no format the program reads, or too large to decode), named in one
// question, so that a frame never comes out blank unsaid.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/ImageLoader.h"

#include <QSet>

#include <utility>
#include <vector>

namespace {

// Images named in the question at most; the rest are counted.
constexpr int kNamedImages = 10;

} // namespace

BOOL CDravinelView::ConfirmPrintImages()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return TRUE;

    // The records the run prints, from its first one as the print loop steps through them.
    std::vector<int> records;
    const int keptRecord = m_nMergeRecord;
    if (m_bMergeLoaded && !m_bPrintPending && doc->m_saMergeCells.GetSize() > 0 && m_nMergeRecord >= 1) {
        records.push_back(m_nMergeRecord);
        const int most = GetMergeRecordCount() + 1;
        for (int n = 0; n < most && StepMergeRecord() == 0; ++n)
            records.push_back(m_nMergeRecord);
        m_nMergeRecord = keptRecord;
    }

    // Every image file the run's frames draw: each frame's own, and a merge image's for every
    // record; each file once, by the name the open message gives it.
    std::vector<std::pair<CString, CString>> images;   // name, path
    QSet<QString> seen;
    auto add = [&](const CString& strName, const CString& strPath) {
        if (!strPath.IsEmpty() && !seen.contains(ToQString(strPath))) {
            seen.insert(ToQString(strPath));
            images.emplace_back(strName, strPath);
        }
    };
    for (int i = 0; i < doc->m_paFrames.GetSize(); ++i) {
        if (doc->GetFrameKind(i) != 2)
            continue;
        doc->LoadFrameToBuffer(i);
        if (doc->m_bNoPrint)
            continue;
        bool merge = false;
        const CString path = ImageFramePath(i, FALSE, 1, 1, &merge);
        if (!merge) {
            add(GetDigits(1, 1, doc->m_iImageCode) == 1 ? doc->m_strImagePath : path, path);
            continue;
        }
        for (const int record : records) {
            m_nMergeRecord = record;
            const CString cell = GetMergeFrameImage(i, FALSE, 1, 1);
            add(cell, cell);
        }
        m_nMergeRecord = keptRecord;
    }
    if (doc->m_iCurFrame >= 0 && doc->m_iCurFrame < doc->m_paFrames.GetSize())
        doc->LoadFrameToBuffer(doc->m_iCurFrame);

    CString lines;
    int named = 0, more = 0;
    for (const auto& [name, path] : images) {
        const ImageFault fault = CheckPrintableImage(ToQString(path));
        if (fault == ImageFault::None || fault == ImageFault::Missing)
            continue;
        if (named == kNamedImages) {
            ++more;
            continue;
        }
        const CString reason = fault == ImageFault::TooLarge ? TooLargeImageReason(path)
                                                             : J("画像ファイルが壊れているか、読み込めない形式です");
        lines += "\n" + name + J("（") + reason + J("）");
        ++named;
    }
    if (named == 0)
        return TRUE;
    if (more > 0) {
        CString rest;
        rest.Format(J("\nほか %d 個の画像").GetString(), more);
        lines += rest;
    }
    return AfxMessageBox(J("次の画像は読み込めないため、印刷されません。\n") + lines +
                             J("\n\nこれらの画像を除いて印刷しますか？\n「いいえ」を選ぶと印刷を中止します。"),
                         MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}
