/*
 * Keeps a list of document paths in a small text file, holding none of it in memory between calls.
 * UpdateHistoryFile does the work: it reads and parses the whole file, changes the entries in a
 * local array, formats them and replaces the file. The public UpdateFileHistory and the view
 * state's AddToFileHistory both end there, the latter with a lead text for messages after a save.
 * Opening from the list adds the path after a successful open and offers its removal after a
 * failed one.
 */
#include "document/FileHistory.h"

#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "document/PackedDigits.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"


namespace {

CString HistoryPath()
{
    return GetFolderPath(4) + "luporieki.lrf";
}

// 1 no file, 2 a file that cannot be read, 0 read.
int ReadHistory(const CString& path, CStringArray* pList)
{
    // Emptied first, so results 1 and 2 come with no entries.
    pList->RemoveAll();
    QByteArray data;
    switch (regularfile::ReadAll(ToQString(path), &data)) {
    case regularfile::Opened::Ok:
        *pList = ParseFileHistory(data);
        return 0;
    case regularfile::Opened::Missing:
        return 1;
    default:
        return 2;
    }
}

void RemoveEntries(CStringArray* pList, const CString& path)
{
    // Backwards, because RemoveAt moves the later entries down and a forward loop would skip the
    // one after a hit.
    for (int i = pList->GetSize() - 1; i >= 0; --i)
        if ((*pList)[i] == path)
            pList->RemoveAt(i);
}

} // namespace

CStringArray ParseFileHistory(const QByteArray& data)
{
    CStringArray list;
    // A file ending in CR LF yields one empty piece after the last LF, which the emptiness test
    // drops.
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            list.Add(CString(line.constData(), int(line.size())));
    }
    return list;
}

QByteArray FormatFileHistory(const CStringArray& entries)
{
    QByteArray data;
    for (const CString& entry : entries) {
        data.append(entry.GetString(), entry.GetLength());
        data.append("\r\n", 2);
    }
    return data;
}

void ChangeFileHistory(int nMode, const CString& strPath, int nLength, CStringArray* pEntries)
{
    if (nMode == 2) {
        // Removing first turns a repeated path into a move: with A, B, C and a length of 3, adding
        // C gives C, A, B, and then adding D gives D, C, A.
        RemoveEntries(pEntries, strPath);
        pEntries->InsertAt(0, strPath);
        if (pEntries->GetSize() > nLength)
            pEntries->SetSize(nLength < 0 ? 0 : nLength);
    } else if (nMode == 3) {
        RemoveEntries(pEntries, strPath);
    } else if (nMode == 4) {
        pEntries->RemoveAll();
    }
}

int FileHistoryLength(int iOptions2)
{
    return GetDigits(1, 3, iOptions2);
}

namespace {

// UpdateFileHistory; strLead goes before a message about the history file, to say what did
// succeed before it (a document saved).
int UpdateHistoryFile(int nMode, const CString& strPath, CStringArray* pList, const CString& strLead)
{
    const CString path = HistoryPath();
    CStringArray entries;
    const int nRead = ReadHistory(path, &entries);
    // Reading shows no message: an unreadable file returns 1 just like an absent one, with an
    // empty list.
    if (nMode == 1) {
        if (pList) {
            pList->RemoveAll();
            pList->Append(entries);
        }
        return nRead != 0 ? 1 : 0;
    }
    if (nMode < 1 || nMode > 4)
        return 0;
    // One path a line: a path holding a line break would come back as other paths. The
    // document itself opens and saves; it is just not kept in the history.
    if ((nMode == 2 || nMode == 3) && (strPath.Find('\r') >= 0 || strPath.Find('\n') >= 0))
        return 0;
    // The entries are empty here although the file may hold some, so writing would lose them.
    // Clearing needs no old content and goes on.
    if (nRead == 2 && nMode != 4) {
        AfxMessageBox(strLead + J("ファイル履歴を更新できませんでした。\n"));
        return 2;
    }

    if (nMode == 2 && nRead == 1) {
        // The first entry of a new history file: its folder may have to be made.
        entries.RemoveAll();
        entries.Add(strPath);
        // A failure here does not stop the method; the write below is still tried and reports its
        // own result.
        const CString folder = GetFolderPath(4);
        if (!IsDirectory(folder) && CreateFolderPath(folder) != 0)
            AfxMessageBox(J("履歴保存用ファイルのフォルダを作成できませんでした。。\nメニュー「パス設定」「設定ファイル」で\n有効なフォルダを指定してください。"));
    } else {
        if (nRead == 1)
            entries.RemoveAll();
        // The length is read afresh from the profile; only an addition uses it.
        const int nLength = nMode == 2 ? FileHistoryLength(profile::GetInt("op_2", 11111050)) : 0;
        ChangeFileHistory(nMode, strPath, nLength, &entries);
    }

    AtomicFileWriter out(ToQString(path), AtomicFileWriter::Links::Replace);
    const QByteArray bytes = FormatFileHistory(entries);
    if (!out.Open() || !out.Write(bytes) || !out.Commit()) {
        AfxMessageBox(strLead + (out.GetFailure() == AtomicFileWriter::Failure::DiskFull
                                     ? AtomicFileWriter::DiskFullMessage(J("ファイル履歴「luporieki.lrf」"))
                                     : J("ファイル履歴を更新できませんでした。\n")));
        return 2;
    }
    return 0;
}

} // namespace

int UpdateFileHistory(int nMode, CString strPath, CStringArray* pList)
{
    return UpdateHistoryFile(nMode, strPath, pList, CString());
}

BOOL ConfirmClearFileHistory()
{
    if (AfxMessageBox(J("ファイル履歴の一覧を全て削除しますか。"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    UpdateFileHistory(4, CString(), nullptr);
    return TRUE;
}

void CDravinelViewState::AddToFileHistory(const char* pszPath, BOOL bSaved)
{
    if (GetDigits(4, 4, m_iOptions2) == 1)
        m_pDocument->GetHost()->AddToRecentFileList(pszPath);
    // After a save, a history that cannot be written must not read as a failed save.
    UpdateHistoryFile(2, pszPath, nullptr, bSaved ? J("文書は保存しました。\n") : CString());
}

void CDravinelViewState::OnFileHistoryList()
{
    IDocumentHost& host = *m_pDocument->GetHost();
    if (host.IsCommandBlocked(11))
        return;
    CString path;
    if (!host.ShowHistoryList(&path) || path.IsEmpty())
        return;
    // Asked once a path is chosen, so leaving the list raises no question; a nonzero result means
    // stop.
    if (QuerySaveChanges(FALSE))
        return;
    if (OpenDocument(path) == 0) {
        AddToFileHistory(path);
        return;
    }
    if (AfxMessageBox(J("指定のフォルダには該当するファイルがないか\n開けないファイルを指定しています。\n履歴から削除しますか"),
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        UpdateFileHistory(3, path, nullptr);
}
