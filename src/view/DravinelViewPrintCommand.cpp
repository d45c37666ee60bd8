// The page view's print command: the print dialog (the text-entry dialog in its print mode)
// chooses printer, paper and the run; OK starts the print loop, Cancel prints nothing.
#include "view/DravinelView.h"

#include "panel/InputDlg.h"
#include "platform/core/Prompt.h"

BOOL CDravinelView::RunPrintDialog()
{
    CInputDlg dlg(GetDocument(), this, nullptr, window());
    dlg.m_iMode = 10;
    return dlg.DoModal() == IDOK;
}

void CDravinelView::OnFilePrint()
{
    if (!GetDocument() || IsCommandBlocked(401))
        return;
    const int kept = m_nMergeRecord;
    if (RunPrintDialog())
        PrintDocument();
    m_nMergeRecord = kept;
}
