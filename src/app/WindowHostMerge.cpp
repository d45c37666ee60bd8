// The window host's part of the merge setup screen: opening and leaving it and its item count,
// asked for by the merge model and the page view's commands.
#include "app/WindowHost.h"

#include "app/MainFrame.h"
#include "panel/InputView.h"

void WindowHost::OpenMergeSetup()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->OpenMergeSetup();
}

void WindowHost::CloseMergeSetup()
{
    CMainFrame* f = Frame();
    if (f && f->m_pInputView->m_iMode == 11)
        f->m_pInputView->OnBnClickedDelete();
}

int WindowHost::ApplyMergeItemCount(const CString& strInitial)
{
    CMainFrame* f = Frame();
    return f ? f->m_pInputView->ApplyMergeItemCount(strInitial) : 0;
}
