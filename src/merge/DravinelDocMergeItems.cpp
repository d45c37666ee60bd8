// Which frames use a merge item, as the item list of the merge setup screen shows it.
#include "document/DravinelDoc.h"

#include "document/DravinelViewState.h"
#include "document/PackedDigits.h"
#include "platform/core/TextCodec.h"

CString* CDravinelDoc::FormatMergeItemFrames(CString* pOut, int nItem)
{
    CString list;
    // On a two-sided card the frames of side 2 follow groups 1-4 and count from their own first.
    int sideTwo = m_paFrames.GetSize();
    if (GetDigits(1, 1, GetView()->m_iSheetOptions) > 1)
        sideTwo = QueryFrameGroups(1, 4);
    for (int i = FindMergeFrame(0, nItem, 0); i >= 0; i = FindMergeFrame(i + 1, nItem, 0)) {
        const bool back = i >= sideTwo;
        CString number;
        number.Format("%d", back ? i - sideTwo + 1 : i + 1);
        if (list.IsEmpty())
            list = J(back ? "裏" : "表") + number;
        else
            list += CString(", ") + (back ? J("裏") : CString()) + number;
    }
    if (pOut)
        *pOut = list;
    return pOut;
}
