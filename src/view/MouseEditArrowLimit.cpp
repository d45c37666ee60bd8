// The rectangle a selected arrow box is dragged within while frames may leave the layout range:
// the head position limits that the frame operation page gives for the arrow, measured against
// the whole page.
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"

BOOL CMouseEditMachine::ArrowLimitRect(RECT* pOut) const
{
    CDravinelDoc& doc = *m_pDoc;
    const int cur = CurFrame();
    if (GetDigits(2, 2, m_pView->m_iOptions1) != 1 || cur < 0 || doc.GetFrameKind(cur) != 3)
        return FALSE;
    IDocumentHost& host = *doc.GetHost();
    RECT box{};
    int left = 0, right = 0, top = 0, bottom = 0;
    // Item 2 (head x) gives the left and right, item 3 (head y) the top and bottom, in layout
    // units; without the page the limits stay empty and the page's own rule applies.
    host.GetArrowGeometryText(&box, 2, &left, &right, nullptr, 0, TRUE, FALSE);
    host.GetArrowGeometryText(&box, 3, &top, &bottom, nullptr, 0, TRUE, FALSE);
    if (left >= right || top >= bottom)
        return FALSE;
    *pOut = RECT{left, top, right, bottom};
    return TRUE;
}
