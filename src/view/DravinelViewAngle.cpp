// The page view's angle display: the whole-page repaint after a change, with the angle dial
// brought to the selected frame's angle.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "links/AngleDial.h"

void CDravinelView::UpdateAngleDisplay()
{
    InvalidatePicture();
    if (m_pAngleDial)
        m_pAngleDial->DrawAngleDial(SelectedDisplayAngle());
}

int CDravinelView::SelectedDisplayAngle() const
{
    const CDravinelDoc* doc = GetDocument();
    if (!doc || doc->m_iCurFrame < 0)
        return 0;
    switch (doc->m_iCurKind) {
    case 1: return -CDravinelDoc::FontField(doc->m_strFontSpec, 2);
    case 2: return -(doc->m_iAngle % 3600);
    case 3: return (3600 - doc->m_iAngle) % 3600;
    default: return 0;
    }
}
