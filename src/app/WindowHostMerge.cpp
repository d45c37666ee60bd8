// The window host's mail merge answers: the input pane's list panel, its navigation, its list
// pages and its displays after the model changed the merge data, and opening, leaving and the
// item count of the merge setup screen.
#include "app/WindowHost.h"

#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "panel/MergePaneScreens.h"
#include "panel/InputView.h"

void WindowHost::NavigateMergeData(int nCmd)
{
    CMainFrame* f = Frame();
    if (f && f->m_pMergeScreens)
        f->m_pMergeScreens->NavigateMergeData(f->m_pInputView, nCmd);
}

void WindowHost::DrawListPanel()
{
    CMainFrame* f = Frame();
    if (f && f->m_pMergeScreens)
        f->m_pMergeScreens->RefreshListPanel(f->m_pInputView);
}

void WindowHost::ResetMergeListPages()
{
    CMainFrame* f = Frame();
    if (!f)
        return;
    CInputView& pane = *f->m_pInputView;
    pane.m_iMergePage = 0;
    // The pieces of a click placement keep their page.
    if (pane.m_iMode < 1200 || pane.m_iMode > 1299)
        pane.m_iPanelPage = 0;
}

void WindowHost::RefreshDisplays()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->RefreshDisplays(m_pApp->m_doc.m_iCurFrame);
}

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
