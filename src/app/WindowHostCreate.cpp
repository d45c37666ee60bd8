// The window host's answers at the end of a frame creation and of the click placement: the
// input pane's mode, its list page of the pieces, the format source and the frame list; and
// the clipboard images and image files a paste or a drop inserts.
#include "app/WindowHost.h"

#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "panel/InputView.h"
#include "view/DravinelView.h"

#include <QListWidget>

void WindowHost::EndCreationMode(int nMode)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->EndCreationMode(nMode);
}

void WindowHost::ClosePlacementMode()
{
    CMainFrame* f = Frame();
    if (!f)
        return;
    // As the pane's close button in the placement screen: the mode ends and the placement
    // sequence is emptied, so Undo works again.
    CInputView& pane = *f->m_pInputView;
    pane.EndCreationMode(1201);
    pane.m_strPlaceSeq = CString();
    pane.RestoreNormalLayout(-1, FALSE);
    pane.ApplyModeLayout();
    pane.FocusSinkClick();
}

void WindowHost::LayoutPaneControls()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->LayoutControls();
}

void WindowHost::DisarmFormatSource()
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->m_iFormatSource = SetDigits(f->m_pInputView->m_iFormatSource, 0, 1, 1);
}

int WindowHost::GetPanelRows()
{
    CMainFrame* f = Frame();
    return f ? f->m_pInputView->m_nPanelRows : 0;
}

void WindowHost::AdvancePanelPage()
{
    if (CMainFrame* f = Frame())
        ++f->m_pInputView->m_iPanelPage;
}

void WindowHost::SelectFrameListRow(int nRow)
{
    CMainFrame* f = Frame();
    auto* list = f ? qobject_cast<QListWidget*>(f->m_pInputView->Control(1066)) : nullptr;
    if (!list || nRow < 0 || nRow >= list->count())
        return;
    const QSignalBlocker block(list);
    list->setCurrentRow(nRow);
}

void WindowHost::SwapPaperOrientation(int nOrientation)
{
    CMainFrame* f = Frame();
    if (!f)
        return;
    ::SwapPaperOrientation(nOrientation, *f->m_pPageView->GetDocument(), *f->m_pPageView);
    CheckOrientationButtons(f->m_pPageView->GetDocument()->m_iOrientation);
}

BOOL WindowHost::ClipboardHasBitmap()
{
    CMainFrame* f = Frame();
    return f ? f->m_pPageView->ClipboardHasBitmap() : FALSE;
}

void WindowHost::PasteClipboardBitmap()
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->PasteClipboardBitmap();
}

void WindowHost::InsertImageFrame(const CString& strPath)
{
    if (CMainFrame* f = Frame())
        f->m_pPageView->InsertImageFrame(strPath);
}
