// The arrow box's placement limits as the page, the numeric placement and the page view's drags
// ask for them: the buffer arrow's measures handed to the arrow geometry, the range chosen by
// the view option, and the result in 0.1 mm unless view units are asked for.
#include "pages/Page3.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/PackedDigits.h"
#include "pages/ArrowGeometry.h"
#include "paper/Placement.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/NumericField.h"

#include <QScrollBar>
#include <QSignalBlocker>

void CPage3::GetArrowGeometryText(RECT* pBox, int nWhat, int* pMin, int* pMax, CString* pLabel,
                                  int nMode, BOOL bViewUnits, BOOL bForceRange)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const char* label = nWhat == 2 ? "左から先頭" : nWhat == 3 ? "上から先頭" : nWhat == 11 ? "矢印の長さ" : "矢印の幅";
    if (pLabel)
        *pLabel = J(label);
    if (!doc)
        return;
    const bool free = m_ctx.pView && GetDigits(2, 2, m_ctx.pView->m_iOptions1) == 1 && !bForceRange;
    arrowgeometry::Range r;
    const BYTE kept = doc->m_bNoLayoutRange;
    if (free)
        doc->m_bNoLayoutRange = 1;
    doc->GetLayoutRect(&r.right, &r.bottom, &r.left, &r.top);
    doc->m_bNoLayoutRange = kept;
    arrowgeometry::Arrow a;
    a.head = doc->m_ptAnchor;
    a.length = doc->m_iArrowLength;
    a.width = doc->m_iArrowWidth;
    a.shaftPct = doc->m_iShaftRatio;
    a.angle = doc->m_iAngle;
    a.headAngle = doc->m_iHeadAngle;
    a.barbAngle = doc->m_iBarbAngle;
    if (doc->m_iCurFrame >= 0)
        doc->GetArrowCorners(doc->m_iCurFrame, a.body, TRUE, TRUE, 0, FALSE);
    const arrowgeometry::Limits lim = arrowgeometry::Compute(a, r, nWhat, free, bViewUnits != FALSE, nMode);
    if (pBox)
        *pBox = lim.box;
    const int dpi = m_ctx.pView ? m_ctx.pView->m_iScreenDpi : 96;
    if (pMin)
        *pMin = bViewUnits ? lim.min : placement::Mm10(lim.min, dpi);
    if (pMax)
        *pMax = bViewUnits ? lim.max : placement::Mm10(lim.max, dpi);
}

void CPage3::ShowArrowShape(int nScrollId, int nPos, int nTextId, const CString& strText)
{
    if (auto* bar = m_builder.Get<QScrollBar>(nScrollId)) {
        const QSignalBlocker block(bar);
        bar->setValue(nPos);
    }
    if (NumericField* field = Field(nTextId))
        field->SetReadoutText(strText);
}
