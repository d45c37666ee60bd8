// The window host's answers about the clipboard (its file list, its text, emptying it after a
// copy), the input pane's image insertion and font-list highlight, and the property pages'
// arrow-shape controls and swatches.
#include "app/WindowHost.h"

#include "app/MainFrame.h"
#include "pages/Page3.h"
#include "pages/Sheet.h"
#include "panel/InputView.h"
#include "platform/gui/QtServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

BOOL WindowHost::ClipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? TRUE : FALSE;
}

BOOL WindowHost::GetClipboardFiles(CStringArray* pFiles)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls())
        return FALSE;
    CStringArray files;
    bool any = false;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        any = true;
        CString path;
        // A name the documents cannot hold has been refused with a message: the list is
        // handed back empty, so that nothing more is said or pasted.
        if (!ToModelPath(url.toLocalFile(), &path)) {
            files.RemoveAll();
            break;
        }
        files.Add(path);
    }
    if (!any)
        return FALSE;
    if (pFiles)
        pFiles->Copy(files);
    return TRUE;
}

void WindowHost::EmptyClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void WindowHost::BeginImageInsert(int nMode)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->BeginImageInsert(nMode != 0);
}

void WindowHost::HighlightFontName(int nIndex)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->HighlightFontName(nIndex);
}

void WindowHost::RefreshActivePage(int nCode)
{
    if (CMainFrame* f = Frame())
        f->m_pInputView->RefreshActivePage(nCode);
}

void WindowHost::SetArrowShapeControl(int nScrollId, int nPos, int nTextId, CString strText)
{
    CMainFrame* f = Frame();
    if (f && f->m_pInputView->m_pSheet)
        f->m_pInputView->m_pSheet->Page3()->ShowArrowShape(nScrollId, nPos, nTextId, strText);
}
