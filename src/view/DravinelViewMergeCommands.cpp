// The page view's 差込印刷 commands: merge data files, pasted tables, printing the selected
// records and showing the frames' own text, with their update handlers.
#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "merge/dialogs/LupoSasiDlg.h"
#include "platform/core/Prompt.h"
#include "print/dialogs/Settei.h"
#include "resources/CommandIds.h"
#include "view/DravinelView.h"

// Moves the 差込印刷 data between the merge file, pasted cells and the frames' own text. Pasted cells
// sit in the document's m_saMergeCells with m_bMergeDirty set, while the view's m_nMergeSource
// decides how they are given up. Changing or releasing the file goes through QueryMergeDataSave
// first, and a nonzero answer stops the command; clearing pasted data asks its own question.
// RegisterMergeCommands ties the command numbers to these handlers and to their enable rules.
void CDravinelView::OpenTablePasteDialog()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->m_bJoinNextUndo = 0;
    CLupoSasiDlg dlg(this, window());
    IDocumentHost* host = doc->GetHost();
    dlg.m_fnOpenMergeSetup = [host] { host->OpenMergeSetup(); };
    if (dlg.DoModal() == IDOK) {
        host->RefreshDisplays();
        host->DrawListPanel();
        viewport()->update();
    }
}

void CDravinelView::OnMergeClearPasted()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || !doc->m_bMergeDirty)
        return;
    const CString question = m_nMergeSource == 1
                                 ? J("差込印刷を解除して\n\n貼り付けたデータを破棄しますか？")
                                 : J("貼り付けたデータを破棄して\n\n元の差込ファイルに戻しますか？");
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Source 1 has no file to go back to, so the merge is released altogether. For another source
    // the pasted cells, the dirty flag and the source are cleared before ChooseMergeFile runs, so
    // it starts without pasted state.
    if (m_nMergeSource == 1) {
        doc->ReleaseMergeFile(FALSE);
    } else {
        doc->m_saMergeCells.RemoveAll();
        doc->m_bMergeDirty = 0;
        m_nMergeSource = 0;
        doc->ChooseMergeFile(TRUE);
    }
    m_nMergeSource = 0;
    doc->GetMergeSourceText(nullptr, TRUE, 0, FALSE, CString());
}

void CDravinelView::OnMergeChooseFile(BYTE bReload)
{
    CDravinelDoc* doc = GetDocument();
    // Pasted data not yet saved are given up only after the question.
    if (!doc || QueryMergeDataSave())
        return;
    doc->m_bMergeDirty = 0;
    m_nMergeSource = 0;
    doc->ChooseMergeFile(bReload);
    FitRecordSelection();
}

BOOL CDravinelView::OnMergeFileSettings()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return FALSE;
    IDocumentHost* host = doc->GetHost();
    // Ctrl or Shift skips the dialog and goes straight to choosing a file. FALSE is returned even
    // when a file was chosen, as OnMergeChooseFile fits the record selection itself.
    if (host->IsCtrlKeyDown() || host->IsShiftKeyDown()) {
        OnMergeChooseFile(FALSE);
        return FALSE;
    }
    SetteiContext context;
    context.pParent = window();
    context.rcPageView = QRect(mapToGlobal(QPoint(0, 0)), size());
    context.nDpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    context.pDoc = doc;
    context.pView = this;
    CSettei dlg(context);
    dlg.m_nMode = 2;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    FitRecordSelection();
    return TRUE;
}

void CDravinelView::OnMergePrint()
{
    DispatchCommand(ID_FILE_PRINT);
}

void CDravinelView::OnUpdateMergeShowSource(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pDoc->m_bShowMergeSource ? 1 : 0);
}

void CDravinelView::OnMergePrintSelected()
{
    if (CountSelectedRecords() == 0)
        return;
    // The TRUE and FALSE calls must stay paired around the dispatch: the print command runs in the
    // state between them, and a return added in between would leave that state on.
    SelectRecord(TRUE, 0);
    DispatchCommand(ID_FILE_PRINT);
    SelectRecord(FALSE, 0);
}

void CDravinelView::OnMergeShowSource()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->m_bShowMergeSource = doc->m_bShowMergeSource ? 0 : 1;
    // Record 0 goes with the source display. Switching back gives record 2 when
    // m_bFirstRecordNames is set and 1 otherwise, so the record shown before is not remembered.
    m_nMergeRecord = doc->m_bShowMergeSource ? 0 : (m_bFirstRecordNames ? 2 : 1);
    doc->GetHost()->RefreshDisplays();
    viewport()->update();
}

void CDravinelView::RegisterMergeCommands()
{
    OnCommand(32887, [this] { OnMergePrint(); });
    OnCommand(32888, [this] { OnMergePrintSelected(); });
    OnCommand(33124, [this] { OnMergeShowSource(); });
    // CanMergeCommand reads the other way round from its name: a nonzero result disables the item,
    // here and in the handlers below.
    OnUpdate(32888, [this](CCmdUI* ui) { ui->Enable(!CanMergeCommand(4)); });
    OnUpdate(33124, [this](CCmdUI* ui) { OnUpdateMergeShowSource(ui); });
    OnUpdate(32889, [this](CCmdUI* ui) { ui->Enable(!CanMergeCommand(21)); });
    OnCommand(33127, [this] { OpenTablePasteDialog(); });
    OnCommand(33129, [this] { OpenTablePasteDialog(); });
    OnCommand(33131, [this] { OnMergeClearPasted(); });
    OnCommand(32889, [this] { OnMergeFileSettings(); });
    OnCommand(32890, [this] { OnMergeChooseFile(TRUE); });
    OnCommand(32891, [this] {
        if (!QueryMergeDataSave())
            m_pDoc->ReleaseMergeFile(TRUE);
    });
    OnCommand(32892, [this] { SaveMergeFileAs(); });
    // 差込設定画面表示 and 差込設定画面を閉じる.
    OnCommand(32886, [this] { m_pDoc->GetHost()->OpenMergeSetup(); });
    OnCommand(32894, [this] { m_pDoc->GetHost()->CloseMergeSetup(); });
    OnUpdate(32886, [this](CCmdUI* ui) { ui->Enable(!CanMergeCommand(1)); });
    OnUpdate(32894, [this](CCmdUI* ui) { ui->Enable(!CanMergeCommand(5)); });
    // Shares its dialog with 33129 but is offered only while no merge cells exist; 33129 has no
    // such condition.
    OnUpdate(33127, [this](CCmdUI* ui) {
        ui->Enable(m_pDoc->m_saMergeCells.IsEmpty() && !CanMergeCommand(21));
    });
    OnUpdate(33129, [this](CCmdUI* ui) { ui->Enable(!CanMergeCommand(24)); });
    // Same condition as the guard in OnMergeClearPasted, so keep the two in step.
    OnUpdate(33131, [this](CCmdUI* ui) { ui->Enable(m_pDoc->m_bMergeDirty != 0); });
    OnUpdate(32890, [this](CCmdUI* ui) { ui->Enable(!CanMergeCommand(22)); });
    OnUpdate(32891, [this](CCmdUI* ui) { ui->Enable(!CanMergeCommand(23)); });
    OnUpdate(32892, [this](CCmdUI* ui) { ui->Enable(!CanMergeCommand(24)); });
}
