#include "view/PagePictureKey.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"

#include <functional>
#include <string_view>

namespace {

long long HashOf(const CString& s)
{
    return (long long)std::hash<std::string_view>{}(std::string_view(s.GetString(), size_t(s.GetLength())));
}

} // namespace

PagePictureKey PagePictureKeyOf(const CDravinelDoc& doc, const CDravinelViewState& view, int nInputMode)
{
    PagePictureKey key;
    std::vector<long long>& k = key.values;
    // The frames: every change of them, undo, redo, open and new count the revision; the
    // selected frame is drawn from the edit buffer.
    k.insert(k.end(), {doc.m_nRevision, doc.m_nFrameSet, doc.m_paFrames.GetSize(), doc.m_iCurFrame, doc.m_iScale});
    // The page: paper, print scale (the seams follow it), layout range and its guides.
    k.insert(k.end(), {doc.m_iPaperCode, doc.m_iPaperWidth, doc.m_iPaperLength, doc.m_iOrientation,
                       doc.m_iPrintScale, doc.m_iScalePreset, doc.m_iLayoutTop, doc.m_iLayoutBottom,
                       doc.m_iLayoutLeft, doc.m_iLayoutRight, doc.m_iRangeTop, doc.m_iRangeBottom,
                       doc.m_iRangeLeft, doc.m_iRangeRight, doc.m_iOverlapCode, doc.m_iOverlapTotal,
                       doc.m_bHideGuides, HashOf(doc.m_strPrintSetting)});
    // The card sheet, its sides and groups, the range, split lines, marks and display modes.
    k.insert(k.end(), {view.m_iScreenDpi, view.m_nCardCols, view.m_nCardRows, view.m_iCardWidth,
                       view.m_iCardLength, view.m_iCardLeft, view.m_iCardTop, view.m_iCardRight,
                       view.m_iCardBottom, view.m_iSheetOptions, view.m_nBackFrames,
                       view.m_iGroupCounts, view.m_iLayoutFlags, view.m_iTempRange,
                       view.m_iPreviewIndex, view.m_iSplitLines, view.m_iCropMarkCode,
                       (long long)view.m_crCropMark, view.m_iBlackboard, nInputMode});
    // The record shown: its number, the source toggle and the cells of that record.
    k.insert(k.end(), {view.m_bMergeLoaded, view.m_bFirstRecordNames, view.m_nMergeRecord,
                       view.m_nMergeItems, doc.m_bShowMergeSource, doc.m_saMergeCells.GetSize(),
                       HashOf(doc.m_strMergeImageFolder), HashOf(view.m_strDocFolder)});
    const long long items = view.m_nMergeItems;
    const long long first = (long long)(view.m_nMergeRecord - 1) * items;
    for (long long i = first; items > 0 && view.m_nMergeRecord > 0 && i < first + items; ++i)
        k.push_back(i >= 0 && i < doc.m_saMergeCells.GetSize() ? HashOf(doc.m_saMergeCells[int(i)]) : -1);
    return key;
}
