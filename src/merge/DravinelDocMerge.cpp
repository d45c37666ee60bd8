// The document's merge data: reading the merge data file, clearing, the merge frames of the
// layout, and the input pane's commands that choose, load and release the merge file.
#include "document/DravinelDoc.h"

#include "document/FolderPaths.h"
#include "document/StoredPath.h"
#include "merge/MergeDataFile.h"
#include "platform/core/FileDialogs.h"
#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"

#include <QDir>

namespace {

// Merge kind of a text frame's merge code (digit 1); a negative code counts as none.
int MergeKind(int nCode)
{
    // Negative codes are caught before GetDigits takes the digit, so callers can compare the kind
    // with 0 without checking the sign themselves.
    return nCode < 0 ? 0 : GetDigits(1, 1, nCode);
}

BOOL IsMergeImage(int nImageCode)
{
    return nImageCode >= 0 && GetDigits(2, 2, nImageCode) == 1;
}

CString StartOff(const CString& s, char ch)
{
    return !s.IsEmpty() && s[0] == ch ? s.Mid(1) : s;
}

// "<" and four digits: the stored form of a path some folder levels above the document's.
BOOL HasLevelsPrefix(const CString& s)
{
    // The length test comes first because the loop reads s[1] to s[4]. "<0001data.zxt" passes,
    // while "<01data.zxt" fails at the "d".
    if (s.GetLength() < 5 || s[0] != '<')
        return FALSE;
    for (int i = 1; i < 5; ++i)
        if (s[i] < '0' || s[i] > '9')
            return FALSE;
    return TRUE;
}

// Brings two spellings of a folder to one form before they are compared, so a trailing "/" makes
// no difference. Only the text is tidied; links are not resolved.
CString CleanFolder(const CString& strFolder)
{
    return FromQString(QDir::cleanPath(ToQString(strFolder)));
}

} // namespace

// ---- Reading ----

int CDravinelDoc::ReadMergeFile(BOOL bQuiet)
{
    // Result: 0 loaded, 1 no file set, 2 file missing, 3 file cannot be opened or is not a regular
    // one, 5 content refused. LoadMergeFile goes back to the previous file on 3 and 5 only, so the
    // codes must keep their meaning.
    CDravinelViewState& view = *GetView();
    IDocumentHost& host = *GetHost();
    if (m_strMergeFile.IsEmpty())
        return 1;
    const CString path =
        DecodeStoredPath(1, TRUE, view.m_strDocFolder, StartOff(m_strMergeFile, '?'), CString());

    // The file is read into a local first, so that every refusal below can return before a member
    // is changed.
    MergeDataFile::Content content;
    const int status = MergeDataFile::Read(path, &content);
    // Every failure leaves the merge data, item count and selection as they were.
    switch (status) {
    case MergeDataFile::Ok:
        break;
    case MergeDataFile::Missing:
        // With merge source 2 or input mode 11 a missing file raises no message, but the caller
        // still gets 2.
        if (view.m_nMergeSource != 2 && host.GetInputMode() != 11)
            AfxMessageBox(J("差込印刷に設定されている次のファイルがありません。\nファイル名か"
                            "保存先のファルダ名を確認して下さい。\n\n") + path);
        return 2;
    case MergeDataFile::Unreadable:
        AfxMessageBox(J("ファイルを開くことができません。"));
        return 3;
    case MergeDataFile::NotRegular:
        AfxMessageBox(regularfile::NotRegularMessage(path));
        return 3;
    case MergeDataFile::Empty:
        AfxMessageBox(J("差し込むデータがありません。"));
        return 5;
    case MergeDataFile::Unencodable:
        AfxMessageBox(J("この差込ファイルには、コードページ932（Shift_JIS）で表せない文字があるので\n"
                        "読み込みませんでした。\n次の文字を直してから、もう一度読み込んで下さい。\n\n")
                      + content.strUnencodable + "\n" + path);
        return 5;
    case MergeDataFile::TooManyItems:
        // A failed read leaves the content untouched, so its count is not at hand here.
        MergeDataFile::AcceptItemCount(MergeDataFile::kMaxItems + 1);
        return 5;
    default:
        AfxMessageBox(J("差込ファイルが不正です"));
        return 5;
    }

    const int count = content.nItems;
    // A file that gives no item count takes the highest item number used by the merge frames, at
    // least 1: frames for items 2 and 5 give 5.
    const int items = count > 0 ? count : FindMergeFrame(-1, -1, 1);
    if (content.cells.GetSize() == 0) {
        AfxMessageBox(J("このファイルはデータがありません。"));
        return 5;
    }
    // The cells must fill at least one record: 3 cells with 5 items are refused.
    if (content.cells.GetSize() < items) {
        AfxMessageBox(J("差込ファイルが不正です"));
        return 5;
    }

    // Must come before the assignments below, since it empties the cells and resets the item count
    // and flags. TRUE keeps the merge source and the dirty flag.
    ClearMergeData(TRUE);
    m_saMergeCells = std::move(content.cells);
    view.m_nMergeItems = items;
    // 1 when the count came from the file, 0 when it was derived from the frames.
    m_bMergeCountFixed = count > 0 ? 1 : 0;
    view.m_bFirstRecordNames = content.bFirstRecordNames ? 1 : 0;
    view.m_bMergeLoaded = 1;

    // bQuiet silences only this notice about the missing item count; the failure messages above
    // appear regardless. Input mode 11 has the host apply a count of "1" instead of showing the
    // notice.
    if (count == 0) {
        if (host.GetInputMode() == 11)
            host.ApplyMergeItemCount("1");
        else if (!bQuiet)
            AfxMessageBox(J("このファイルで指定の差込ファイルは\nルポカ形式ではないので\n"
                            "差込項目数の情報がありません。\n\n差込枠の必要最小値で設定したので\n"
                            "「差込設定画面」で正しい項目数を指定してください。"));
    }
    // One selection mark per record of the item count just settled.
    view.SetRecordSelection("0");
    view.FitRecordSelection();
    return 0;
}

// Drops the loaded data but leaves m_strMergeFile alone; a caller that wants the file forgotten
// empties the name itself, as ReleaseMergeFile does.
void CDravinelDoc::ClearMergeData(BOOL bKeepSource)
{
    CDravinelViewState& view = *GetView();
    m_bMergeCountFixed = 0;
    // Without data the item count falls back to what the layout's frames need, never below 1.
    view.m_nMergeItems = FindMergeFrame(-1, -1, 1);
    m_saMergeCells.RemoveAll();
    view.m_bMergeLoaded = 0;
    view.m_bFirstRecordNames = 0;
    view.SetRecordSelection("0");
    GetHost()->ResetMergeListPages();
    view.m_nMergeRecord = 1;
    if (!bKeepSource) {
        view.m_nMergeSource = 0;
        m_bMergeDirty = 0;
    }
}

// ---- Merge frames ----

int CDravinelDoc::FindMergeFrame(int nStart, int nItem, BYTE nMin)
{
    // Two uses share this method. A negative nStart with nItem -1 asks for the highest item
    // number, at least nMin. Any other call asks for the index of the first merge frame from
    // nStart on that carries nItem (any item when nItem is -1), or -1 when there is none.
    int highest = 0;
    const int first = nStart < 0 ? 0 : nStart;
    if (nStart >= m_paFrames.GetSize())
        return -1;
    for (int i = first; i < m_paFrames.GetSize(); ++i) {
        const CHBase* base = static_cast<const CHBase*>(m_paFrames[i]);
        int item = -1;
        if (const CHText* text = dynamic_cast<const CHText*>(base)) {
            // Only text of kind 1 supplies an item number here; the other kinds leave item at -1
            // and are passed over.
            if (MergeKind(text->m_iMergeCode) == 1)
                item = GetDigits(2, 4, text->m_iMergeCode);
        } else if (const CHImage* image = dynamic_cast<const CHImage*>(base)) {
            if (IsMergeImage(image->m_iImageCode))
                item = GetDigits(5, 7, image->m_iImageCode);
        }
        if (item < 0)
            continue;
        if (nStart < 0 && nItem == -1) {
            // The loop must run to the end in this mode: items 3, 7 and 2 give 7.
            if (item > highest)
                highest = item;
        } else if (nItem == -1 || item == nItem) {
            return i;
        }
    }
    if (nStart < 0 && nItem == -1)
        return highest > nMin ? highest : nMin;
    return -1;
}

int CDravinelDoc::CountMergeFrames(int nKind)
{
    int count = 0;
    for (void* p : m_paFrames) {
        const CHBase* base = static_cast<const CHBase*>(p);
        if (const CHText* text = dynamic_cast<const CHText*>(base)) {
            const int kind = MergeKind(text->m_iMergeCode);
            // nKind 0 counts text frames of every kind above 0, -1 counts no text frame, and
            // another value counts just that kind.
            if (nKind == 0 ? kind > 0 : (nKind != -1 && kind == nKind))
                ++count;
        } else if (const CHImage* image = dynamic_cast<const CHImage*>(base)) {
            // Merge images are added for every nKind except 9, so -1 gives the images alone.
            if (nKind != 9 && IsMergeImage(image->m_iImageCode))
                ++count;
        }
    }
    return count;
}

// One pass gathers three answers and the flags pick one: bCount gives the number of kind 8 text
// frames and wins over bMin, bMin gives their smallest skip, and neither gives the index of the
// last kind 9 frame. The last two are -1 when no such frame exists.
int CDravinelDoc::QueryKindMergeFrames(BYTE bCount, BYTE bMin)
{
    int count = 0;
    int smallest = -1;
    int last = -1;
    for (int i = 0; i < m_paFrames.GetSize(); ++i) {
        const CHText* text = dynamic_cast<const CHText*>(static_cast<const CHBase*>(m_paFrames[i]));
        if (!text)
            continue;
        const int kind = MergeKind(text->m_iMergeCode);
        if (kind == 9)
            last = i;
        if (kind == 8) {
            ++count;
            const int skip = GetDigits(2, 4, text->m_iMergeCode) - 1;
            // The skip is the stored number less one, so 3 gives 2. A stored 0 would give -1 and
            // is held at 0, which keeps -1 free to mean that no frame was found.
            if (smallest < 0 || skip < smallest)
                smallest = skip < 0 ? 0 : skip;
        }
    }
    if (bCount)
        return count;
    if (bMin)
        return smallest;
    return last;
}

// Judged by the document's current-frame fields, not by the entry in m_paFrames. Without a current
// frame, or with a kind other than 1 or 2, the answer is FALSE.
BOOL CDravinelDoc::IsCurrentMergeFrame()
{
    if (m_iCurFrame < 0)
        return FALSE;
    if (m_iCurKind == 1)
        return MergeKind(m_iMergeCode) > 0;
    if (m_iCurKind == 2)
        return IsMergeImage(m_iImageCode);
    return FALSE;
}

BOOL CDravinelDoc::IsTempMergeFile()
{
    // Only a file of this window's name inside this process's work folder counts, so that
    // removing the temporary file can never reach a user's file of the same name elsewhere.
    if (m_strMergeFile.IsEmpty())
        return FALSE;
    const CString path = DecodeStoredPath(1, TRUE, GetView()->m_strDocFolder,
                                          StartOff(m_strMergeFile, '?'), CString());
    CString name = SplitPathPart(path, TRUE);
    name.Remove('>');
    if (!MergeDataFile::HasTempStamp(name))
        return FALSE;
    CString own;
    GetView()->MakeTempMergeFileName(&own, FALSE, FALSE, FALSE);
    // With the stamp and extension cut off, the rest must equal this window's own temporary name
    // exactly; a common beginning is not enough.
    if (name.Left(name.GetLength() - MergeDataFile::kStampAndExtLength) != own)
        return FALSE;
    return CleanFolder(SplitPathPart(path, FALSE)) == CleanFolder(GetFolderPath(3));
}

// ---- Input pane commands ----

void CDravinelDoc::ChooseMergeFile(BYTE bReload)
{
    IDocumentHost& host = *GetHost();
    CString name;
    // Copied before the browse dialog so that LoadMergeFile can put the old name back if the new
    // file is refused.
    const CString previous = m_strMergeFile;
    const BOOL bSameFile = bReload || host.IsCtrlKeyDown();
    if (bSameFile) {
        m_strMergeFile = StartOff(m_strMergeFile, '?');
        name = SplitPathPart(m_strMergeFile, TRUE);
    } else {
        CString folder;
        if (!m_strMergeFile.IsEmpty())
            folder = DecodeStoredPath(1, FALSE, GetView()->m_strDocFolder,
                                      StartOff(m_strMergeFile, '?'), CString());
        name = GetView()->BrowseMergeFile(nullptr, folder);
    }
    if (!name.IsEmpty() && name[0] == '>')
        name.Remove('>');
    // A stored form without a folder ("<0001data.zxt", a file some levels up) names the file
    // after its levels prefix, as the label shows it elsewhere.
    if (HasLevelsPrefix(name))
        name = name.Mid(5);
    // The name is only the label; the file read is the one in m_strMergeFile. An empty name loads
    // nothing. Rereading the same file passes no previous name, as there is none to return to.
    if (!name.IsEmpty())
        LoadMergeFile(name, bSameFile ? nullptr : &previous);
}

int CDravinelDoc::LoadMergeFile(CString strLabel, const CString* pPrevious)
{
    IDocumentHost& host = *GetHost();
    const int read = ReadMergeFile(FALSE);
    // A missing file (2) is not rolled back: its name stays set and its label is shown.
    if (pPrevious && (read == 3 || read == 5)) {
        // The refused file's data were not taken: its name goes too, and the page stays as it was.
        m_strMergeFile = *pPrevious;
        GetMergeSourceText(nullptr, TRUE, 0, FALSE, CString());
        host.RefreshDisplays();
        host.NavigateMergeData(0);
        host.DrawListPanel();
        host.Invalidate(TRUE);
        return read;
    }
    host.SetMergeSourceLabel(strLabel);
    // Records count from 1; the refused branch above leaves the current record number as it was.
    GetView()->m_nMergeRecord = 1;
    host.RefreshDisplays();
    host.NavigateMergeData(0);
    host.DrawListPanel();
    host.Invalidate(TRUE);
    return read;
}

void CDravinelDoc::ReleaseMergeFile(BYTE bAsk)
{
    if (bAsk && AfxMessageBox(J("差し込みファイルの設定を解除しますか。"),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CDravinelViewState& view = *GetView();
    IDocumentHost& host = *GetHost();
    // The name is emptied before the displays are refreshed, so they no longer find a merge file
    // set.
    m_strMergeFile.Empty();
    m_strMergeImageFolder.Empty();
    ClearMergeData(FALSE);
    view.m_nMergeItems = FindMergeFrame(-1, -1, 1);
    m_bMergeDirty = 0;
    view.m_nMergeSource = 0;
    host.SetMergeSourceLabel(CString());
    host.RefreshDisplays();
    view.m_bMergeLoaded = 0;
    host.DrawListPanel();
    host.Invalidate(TRUE);
}

// The first match decides: the given text, the notice for source 1 or 2, then the file's plain
// name. A temporary merge file of this process yields an empty text, so its generated name is not
// shown.
void CDravinelDoc::GetMergeSourceText(CString* pOut, BYTE bShow, int /*nUnused*/, BYTE bGiven,
                                      CString strGiven)
{
    CString text;
    if (bGiven) {
        text = strGiven;
    } else if (GetView()->m_nMergeSource == 1) {
        text = J("<新規貼付データを使用中>");
    } else if (GetView()->m_nMergeSource == 2) {
        text = J("<上書貼付データを使用中>");
    } else if (!IsTempMergeFile()) {
        text = SplitPathPart(StartOff(m_strMergeFile, '?'), TRUE);
        text.Remove('>');
        // "<0001data.zxt" is shown as "data.zxt".
        if (!text.IsEmpty() && text[0] == '<')
            text = text.Mid(5);
    }
    if (pOut)
        *pOut = text;
    if (bShow)
        GetHost()->SetMergeSourceLabel(text);
}
