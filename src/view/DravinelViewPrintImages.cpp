// Before a print job starts: the images the run would draw that cannot be drawn on paper (a file
// that is missing, cut short or damaged, of no format the program reads, or too large to
// decode), named in one question with the merge records that show them, so that a frame never
// comes out blank unsaid.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/ImageLoader.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Images named in the question at most; the rest are counted.
constexpr int kNamedImages = 10;
// Runs of records named for one image at most; the rest are counted.
constexpr int kNamedRuns = 6;

// An image file the run draws: the name the question gives it, and the merge records whose
// cards show it (none for a frame's own image).
struct RunImage {
    CString name;
    CString path;
    std::vector<int> records;
};

// "レコード 2～4, 7" for the records in any order; runs past kNamedRuns are counted.
CString RecordList(std::vector<int> records)
{
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    CString out = J("レコード ");
    int runs = 0, rest = 0;
    for (size_t i = 0; i < records.size();) {
        size_t j = i;
        while (j + 1 < records.size() && records[j + 1] == records[j] + 1)
            ++j;
        if (runs == kNamedRuns) {
            rest += int(j - i + 1);
        } else {
            CString run;
            if (j == i)
                run.Format("%d", records[i]);
            else
                run.Format((CString("%d") + J("～") + "%d").GetString(), records[i], records[j]);
            out += (runs > 0 ? CString(", ") : CString()) + run;
            ++runs;
        }
        i = j + 1;
    }
    if (rest > 0) {
        CString more;
        more.Format(J(" ほか %d 件").GetString(), rest);
        out += more;
    }
    return out;
}

CString FaultReason(ImageFault fault, const CString& strPath)
{
    switch (fault) {
    case ImageFault::Missing:
        return QFileInfo::exists(ToQString(strPath)) ? J("画像ファイルではありません") : J("ファイルがありません");
    case ImageFault::TooLarge:
        return CDravinelView::TooLargeImageReason(strPath);
    default:
        return J("画像ファイルが壊れているか、読み込めない形式です");
    }
}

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

    // Every image file the run's frames draw: each frame's own, and the file a merge image's
    // cell names for every record, there or not; each file once, by the name the open message
    // gives it, with the records that show it.
    std::vector<RunImage> images;
    QHash<QString, size_t> seen;
    auto add = [&](const CString& strName, const CString& strPath, int nRecord) {
        if (strPath.IsEmpty())
            return;
        const QString key = ToQString(strPath);
        auto it = seen.constFind(key);
        if (it == seen.constEnd()) {
            it = seen.insert(key, images.size());
            images.push_back(RunImage{strName, strPath, {}});
        }
        if (nRecord > 0)
            images[it.value()].records.push_back(nRecord);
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
            add(GetDigits(1, 1, doc->m_iImageCode) == 1 ? doc->m_strImagePath : path, path, 0);
            continue;
        }
        for (const int record : records) {
            m_nMergeRecord = record;
            const CString cell = GetMergeFrameImageName(i);
            add(cell, cell, record);
        }
        m_nMergeRecord = keptRecord;
    }
    if (doc->m_iCurFrame >= 0 && doc->m_iCurFrame < doc->m_paFrames.GetSize())
        doc->LoadFrameToBuffer(doc->m_iCurFrame);

    CString lines;
    int named = 0, more = 0;
    for (const RunImage& image : images) {
        const ImageFault fault = CheckPrintableImage(ToQString(image.path));
        if (fault == ImageFault::None)
            continue;
        if (named == kNamedImages) {
            ++more;
            continue;
        }
        lines += "\n" + image.name + J("（") + FaultReason(fault, image.path) + J("）");
        if (!image.records.empty())
            lines += J("　") + RecordList(image.records);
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
