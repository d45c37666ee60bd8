// The paper setup command of the page view.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "paper/dialogs/Kakudo.h"

void CDravinelView::OnFilePageSetup()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || IsCommandBlocked(11))
        return;
    BOOL printerSetup = FALSE;
    {
        CKakudo dlg(this, window());
        dlg.DoModal();
        printerSetup = dlg.m_bPrinterSetupAfter;
    }
    doc->GetHost()->CheckOrientationButtons(doc->m_iOrientation);
    if (printerSetup && m_fnPrinterSetup)
        m_fnPrinterSetup();
}
