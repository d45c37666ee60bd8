// The page view's merge file commands: the temporary merge file name, saving the merge data
// and the open dialog for a merge data file.
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/FolderPaths.h"
#include "document/StoredPath.h"
#include "document/WorkProcessRecord.h"
#include "merge/MergeDataFile.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/Prompt.h"
#include "platform/core/System.h"

#include <QDateTime>

namespace {

// The cut is at the last dot, so "a.b.zxt" gives "a.b". A name without a dot (ReverseFind gives
// -1) or with its only dot in front, such as ".zxt", comes back whole, so the result is empty only
// for an empty name.
CString WithoutExtension(const CString& strName)
{
    const int dot = strName.ReverseFind('.');
    return dot > 0 ? strName.Left(dot) : strName;
}

} // namespace

void CDravinelViewState::MakeTempMergeFileName(CString* pOut, BYTE bFolder, BYTE bStamp,
                                               BYTE bExt) const
{
    if (!pOut)
        return;
    const CString folder = bFolder ? GetFolderPath(3) : CString();
    *pOut = MergeDataFile::TempFileName(folder, sys::ProcessUniqueId(),
                                        QDateTime::currentDateTime(), bFolder, bStamp, bExt);
}

// Returns 0 only after the file was written and the document points to it. Every other way out
// gives 1, a cancelled dialog included, and leaves m_strMergeFile, the dirty flag and the old
// temporary file as they were.
int CDravinelViewState::SaveMergeFile(BYTE bTemp, BYTE bClearDirty)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return 1;
    IDocumentHost& host = *doc->GetHost();
    if (host.IsCommandBlocked(402))
        return 1;
    if (m_strDocFolder.IsEmpty())
        m_strDocFolder = GetFolderPath(1);

    CString temp;
    MakeTempMergeFileName(&temp, TRUE, TRUE, TRUE);
    // Both values describe the file in use up to now, so they have to be taken before
    // m_strMergeFile gets the new target further down.
    const BOOL bWasTemp = doc->IsTempMergeFile();
    const CString oldTemp =
        bWasTemp ? DecodeStoredPath(1, TRUE, m_strDocFolder, doc->m_strMergeFile, CString())
                 : CString();

    CString target;
    if (bTemp) {
        target = temp;
    } else {
        CString folder = m_strDocFolder;
        CString name;
        if (!doc->m_strMergeFile.IsEmpty() && !bWasTemp) {
            CString stored = doc->m_strMergeFile;
            // A leading '?' of the stored name is dropped before decoding, so it never becomes
            // part of the path offered in the dialog.
            if (!stored.IsEmpty() && stored[0] == '?')
                stored = stored.Mid(1);
            const CString path = DecodeStoredPath(1, TRUE, m_strDocFolder, stored, CString());
            const CString dir = SplitPathPart(path, FALSE);
            // The earlier folder and name are proposed only while that folder still exists.
            // Otherwise the dialog starts in the document's folder with no name filled in.
            if (!dir.IsEmpty() && IsDirectory(dir)) {
                folder = dir;
                name = SplitPathPart(path, TRUE);
                name.Remove('>');
            }
        } else if (bWasTemp && m_strDocName.IsEmpty()) {
            // Pasted data of an untitled document: its folder is no place the user chose.
            folder = GetFolderPath(1);
        }
        target = AskSaveFileName(folder, "zxt",
                                 J("データファイル(*.zxt)| *.zxt|全てのファイル(*.*)| *.*||"),
                                 name, true);
        if (target.IsEmpty())
            return 1;
    }

    if (!MergeDataFile::AcceptItemCount(m_nMergeItems))
        return 1;
    // The old file stays whole and the setting unchanged unless the new file is complete.
    BOOL bDiskFull = FALSE;
    CString reason;
    // The name is noted before the first byte is written, so the note already stands if the
    // program ends in the middle of the write.
    if (bTemp)
        NoteWorkFile(WorkFolderPath(), target);
    if (!MergeDataFile::Write(target, m_bFirstRecordNames, m_nMergeItems, doc->m_saMergeCells,
                              &bDiskFull, bTemp, &reason)) {
        AfxMessageBox(bDiskFull ? AtomicFileWriter::DiskFullMessage()
                                : AtomicFileWriter::WriteFailedMessage(J("差込データファイル「") + target + J("」"),
                                                                       reason));
        return 1;
    }
    doc->m_strMergeFile = target;
    // The old temporary file goes only now that the new one is complete and set. The stamp counts
    // whole seconds, so two temporary saves within one second can share a name; the comparison
    // keeps the file just written from being removed.
    if (!oldTemp.IsEmpty() && oldTemp != target)
        RemoveWorkFile(GetFolderPath(3), SplitPathPart(oldTemp, TRUE));
    // m_nMergeSource is reset here too, so a caller that still needs its earlier value must copy
    // it before the call.
    if (bClearDirty) {
        doc->m_bMergeDirty = 0;
        m_nMergeSource = 0;
    }
    doc->GetMergeSourceText(nullptr, TRUE, 0, FALSE, CString());
    return 0;
}

// Cancelling the question gives 0, like a normal end; 1 means that there was no document or that
// saving the document first failed.
int CDravinelViewState::SaveMergeFileAs()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return 1;
    IDocumentHost& host = *doc->GetHost();
    // Saving the document first must not make it refer to the temporary file.
    const CString kept = doc->m_strMergeFile;
    // The name is emptied only for the time of the question and the first document save. Each way
    // out below this line has to put `kept` back, or the document loses its merge file.
    doc->m_strMergeFile.Empty();
    // Copied now because SaveMergeFile, called below with bClearDirty, sets m_nMergeSource to 0.
    const int source = m_nMergeSource;
    BOOL bSavedFirst = FALSE;
    // The question comes only for an untitled document with unsaved merge data; otherwise the
    // merge file dialog follows directly.
    if (m_strDocName.IsEmpty() && doc->m_bMergeDirty) {
        const int answer = AfxMessageBox(J("文書が保存されていません。\n先に文書の保存をお薦めします。"
                                           "\n\n先に文書を保存しますか？"),
                                         MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            doc->m_strMergeFile = kept;
            return 0;
        }
        if (host.GetInputMode() == 11)
            host.CloseMergeSetup();
        if (answer == IDYES) {
            if (!SaveDocument(FALSE)) {
                AfxMessageBox(J("文書ファイルの保存ができませんでした。\n処理が中断されました。"));
                doc->m_strMergeFile = kept;
                return 1;
            }
            bSavedFirst = TRUE;
            AfxMessageBox(J("文書を保存しました。\n\n次に出てくる画面で差込ファイルを保存してください。"));
        }
    }
    doc->m_strMergeFile = kept;
    SaveMergeFile(FALSE, TRUE);
    // The first save ran while m_strMergeFile was empty. The second one lets the document be saved
    // with the name that SaveMergeFile has set since.
    if (source == 1 && bSavedFirst && !SaveDocument(FALSE))
        AfxMessageBox(J("文書ファイルの保存が中断されました。"));
    return 0;
}

// Stores the chosen path and gives its name without folder and extension; the cells are not read
// here. The title stays empty when the dialog is cancelled, the command is blocked or there is no
// document.
CString CDravinelViewState::BrowseMergeFile(CString* pOut, CString strFolder)
{
    CString title;
    CDravinelDoc* doc = GetDocument();
    if (doc && !doc->GetHost()->IsCommandBlocked(402)) {
        const CString path = AskOpenFileName(
            strFolder.IsEmpty() ? m_strDocFolder : strFolder, "txt",
            J("データファイル(*.zxt, *.txt)| *.zxt; *.txt|全てのファイル(*.*)| *.*||"));
        if (!path.IsEmpty()) {
            doc->m_strMergeFile = path;
            title = WithoutExtension(SplitPathPart(path, TRUE));
        }
    }
    if (pOut)
        *pOut = title;
    return title;
}
