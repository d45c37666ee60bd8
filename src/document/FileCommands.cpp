// The file commands of the page view: new, open, save, save as, exit, the save-changes
// question and the reset of the editing state after a new document, an open or a save.
#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/StoredPath.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/Prompt.h"

namespace {

const char* const kDocumentFilter = "データファイル(*.zlw)| *.zlw|全てのファイル(*.*)| *.*||";

} // namespace

void CDravinelViewState::AskSaveAsPath(CString* pOut)
{
    if (m_strDocFolder.IsEmpty())
        m_strDocFolder = GetFolderPath(1);
    const CString path = AskSaveFileName(m_strDocFolder, "zlw", J(kDocumentFilter), m_strDocName, true);
    if (pOut)
        *pOut = path;
}

void CDravinelViewState::OnFileNew()
{
    m_pDocument->GetHost()->ResetToNewDocument(TRUE);
}

void CDravinelViewState::OnFileOpen()
{
    CDravinelDoc& doc = *m_pDocument;
    if (doc.GetHost()->IsCommandBlocked(11))
        return;
    if (QuerySaveChanges(FALSE))
        return;
    // The dialog starts in the document's folder; the sample documents are offered beside it.
    CStringArray places;
    const CString samples = SampleFolderPath();
    if (!samples.IsEmpty())
        places.Add(samples);
    const CString path = AskOpenFileName(m_strDocFolder, "zlw", J(kDocumentFilter), places);
    if (path.IsEmpty())
        return;
    if (OpenDocument(path) != 0)
        doc.ClearHistory(FALSE);
    else
        AddToFileHistory(path);
    m_saSelection.RemoveAll();
}

void CDravinelViewState::OnFileSave()
{
    CDravinelDoc& doc = *m_pDocument;
    if (doc.m_saUndo.IsEmpty() && !doc.m_saRedo.IsEmpty()) {
        if (AfxMessageBox(J("変更箇所は戻されていますが、保存しますか"),
                          MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
    }
    SaveDocument(FALSE);
}

void CDravinelViewState::OnFileSaveAs()
{
    SaveDocument(TRUE);
}

void CDravinelViewState::OnAppExit()
{
    // The main window's close asks about unsaved changes, once; asking here as well put the
    // question twice and took the first answer even when the second was Cancel.
    m_pDocument->GetHost()->CloseMainWindow();
}

BOOL CDravinelViewState::QuerySaveChanges(BOOL bAlways)
{
    CDravinelDoc& doc = *m_pDocument;
    const CString mergeFile = doc.m_strMergeFile;
    if (!doc.m_saUndo.IsEmpty()) {
        const CString question = m_strDocName.IsEmpty() ? J("新規文書への変更を保存しますか？")
                                                         : J("編集中の文書への変更を保存しますか？");
        const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return TRUE;
        if (answer == IDYES) {
            // The document must not refer to this window's temporary merge file; that one
            // comes back afterwards, stored against the folder the document now has. Any other
            // merge file the save itself has stored against that folder already.
            const CString folderBefore = m_strDocFolder;
            const BOOL bEmptied = doc.IsTempMergeFile();
            if (bEmptied)
                doc.m_strMergeFile.Empty();
            BOOL bCancelled = FALSE;
            const BOOL bSaved = SaveDocument(FALSE, &bCancelled);
            if (bEmptied)
                doc.m_strMergeFile = bSaved && !mergeFile.IsEmpty()
                                         ? EncodeStoredPath(1, folderBefore, mergeFile, CString(), *this)
                                         : mergeFile;
            if (!bSaved) {
                // A cancelled save dialog stops the caller as well, but nothing failed.
                if (!bCancelled)
                    AfxMessageBox(J("ファイルの保存に失敗しました"));
                m_strCutFreeJob.Empty();
                return TRUE;
            }
        }
    } else if (!doc.m_saRedo.IsEmpty() && bAlways) {
        AfxMessageBox(J("変更箇所はないので、このまま終了します。\n（変更箇所は元に戻されています）"));
    }

    return QueryMergeDataSave();
}

BOOL CDravinelViewState::QueryMergeDataSave()
{
    CDravinelDoc& doc = *m_pDocument;
    if (doc.m_bMergeDirty) {
        const CString head = m_nMergeSource == 1 ? J("差し込みデータが新規に作成されています。")
                                                 : J("差し込みデータが変更されています。");
        const int answer = AfxMessageBox(head + J("\n\n差し込みデータを保存しますか？"),
                                         MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return TRUE;
        if (answer == IDYES) {
            if (SaveMergeFile(FALSE, TRUE) == 1) {
                AfxMessageBox(J("差込ファイルの保存が中止されたので\n\n処理を中断しました。"));
                return TRUE;
            }
            doc.m_bMergeDirty = 0;
            if (AfxMessageBox(J("差込ファイルを保存しました。\n\n次回この文書を開いたときに、保存した差込ファイルを使用しますか。"),
                              MB_YESNO | MB_ICONQUESTION) == IDYES)
                SaveDocument(FALSE);
        }
    }
    return FALSE;
}

void CDravinelViewState::ResetEditState()
{
    CDravinelDoc& doc = *m_pDocument;
    IDocumentHost& host = *doc.GetHost();
    m_iPreviewIndex = 0;
    doc.m_saUndo.RemoveAll();
    doc.m_saRedo.RemoveAll();
    doc.m_iCurFrame = -1;
    if (!m_saSelection.IsEmpty() || m_rcSelection.right != m_rcSelection.left)
        host.DrawRubberBand();
    m_saSelection.RemoveAll();
    m_rcSelection = RECT{};
    m_iMouseState = 0;
    host.ClearPropertyPages();
    host.RefreshPropertyPage();
    host.Invalidate(TRUE);
    host.UpdateWindow();
    host.SetWindowTitle(m_strDocName.IsEmpty() ? J("無題") : m_strDocName);
}
