// The paper setup command of the page view.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "paper/dialogs/Kakudo.h"
#include "paper/dialogs/Saizu.h"
#include "platform/core/Prompt.h"
#include "resources/CommandIds.h"

// Runs the paper and size dialogs, each built on the view's dialog context. CSaizu serves four of
// the commands, and m_nMode, set before DoModal, selects its use. Page setup, split lines and drop
// size also stop when IsCommandBlocked(11) is nonzero.
void CDravinelView::OnFilePageSetup()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || IsCommandBlocked(11))
        return;
    BOOL printerSetup = FALSE;
    BOOL registration = FALSE;
    {
        // The inner block destroys the dialog before the follow-up commands run, so its two
        // requests are copied out first.
        CKakudo dlg(MakeDialogContext(), window());
        dlg.DoModal();
        printerSetup = dlg.m_bPrinterSetupAfter;
        registration = dlg.m_bRegistrationAfter;
    }
    doc->GetHost()->CheckOrientationButtons(doc->m_iOrientation);
    if (printerSetup && m_fnPrinterSetup)
        m_fnPrinterSetup();
    if (registration)
        DispatchCommand(ID_CUTFREE_REGISTER_NEW);   // a full registration
}

void CDravinelView::OnViewSplitLines()
{
    if (!GetDocument() || IsCommandBlocked(11))
        return;
    CSaizu dlg(MakeDialogContext(), window());
    dlg.m_nMode = 1;
    dlg.m_iSplitCode = m_iSplitLines;
    dlg.DoModal();
}

void CDravinelView::OnImageDropSize()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || IsCommandBlocked(11))
        return;
    // Digit 5 of m_iMouseState tells that the rotation handle is showing; it is hidden before the
    // dialog opens.
    if (GetDigits(5, 5, m_iMouseState) == 1)
        ShowRotationHandle(FALSE);
    const int selected = doc->m_iCurFrame;
    CSaizu dlg(MakeDialogContext(), window());
    dlg.m_nMode = 2;
    if (dlg.DoModal() != IDOK) {
        doc->m_iCurFrame = selected;   // the selection as it was
        InvalidatePicture();
    }
}

// Returns FALSE without touching the outputs unless the dialog ends with OK. Either pointer may be
// null when that size is not wanted.
BOOL CDravinelView::AskBlackboardSize(int* pWidth, int* pHeight)
{
    if (!GetDocument())
        return FALSE;
    CSaizu dlg(MakeDialogContext(), window());
    dlg.m_nMode = 41;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (pWidth)
        *pWidth = dlg.m_iHorz;
    if (pHeight)
        *pHeight = dlg.m_iVert;
    return TRUE;
}

void CDravinelView::OnUnderlinePosition()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || doc->m_iCurFrame < 0)
        return;
    CSaizu dlg(MakeDialogContext(), window());
    dlg.m_nMode = 21;
    dlg.DoModal();
}
