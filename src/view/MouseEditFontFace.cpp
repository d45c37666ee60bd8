// Ctrl with the font list open: a press on a text frame gives that frame the face the list
// shows, as one undo step that holds the old face.
#include "view/MouseEditMachine.h"

#include "document/DravinelDoc.h"
#include "platform/gui/VirtualKeys.h"

BOOL CMouseEditMachine::TakeShownFontFace(CString* pFace) const
{
    if (!m_pSurface->IsKeyDown(VK_CONTROL))
        return FALSE;
    *pFace = m_pDoc->GetHost()->GetShownFontName();
    return pFace->IsEmpty() ? FALSE : TRUE;
}

void CMouseEditMachine::ApplyTakenFontFace(const CString& strFace)
{
    CDravinelDoc& doc = *m_pDoc;
    const int cur = CurFrame();
    if (cur < 0 || doc.GetFrameKind(cur) != 1 || doc.m_strFontName == strFace)
        return;
    const CString old = doc.m_strFontName;
    doc.m_strFontName = strFace;
    doc.PushPropertyUndo(2, old);
    doc.GetHost()->RefreshPropertyPage();
}
