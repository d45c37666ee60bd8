// The registration file "lupofuti.lff": one borderless registration record per line, read whole
// for every query and rewritten whole (to a temporary file renamed over the old one).
#include "paper/CutFreeRecord.h"

#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextCodec.h"

#include <QByteArray>

#include <initializer_list>

namespace {

QString NativePath(const CString& path) { return ToQString(path); }

// Every line of the file; a final line end adds no empty line. FALSE when it cannot be read or
// is no regular file (a pipe at the name would never give its end).
bool ReadLines(CStringArray* pLines)
{
    QByteArray all;
    if (regularfile::ReadAll(NativePath(CutFreeFilePath()), &all) != regularfile::Opened::Ok)
        return false;
    pLines->RemoveAll();
    int start = 0;
    while (start < all.size()) {
        int end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        int len = end - start;
        if (len > 0 && all[start + len - 1] == '\r')
            --len;
        pLines->Add(CString(all.constData() + start, len));
        start = end + 1;
    }
    return true;
}

int PaperOf(const CString& line) { return crt::atoi(line.Mid(1, 2)); }

CString NamesOf(const CString& line, std::initializer_list<int> items)
{
    CString s;
    bool first = true;
    for (int item : items) {
        if (!first)
            s += "\t";
        s += CutFreeItemOf(item, line);
        first = false;
    }
    return s;
}

// Records of pLines on paper nPaper (0 any) and, when strPrinter is given, of that printer.
void CollectPaperRecords(const CStringArray& lines, int nPaper, const CString& strPrinter,
                         CStringArray* pResult)
{
    for (const CString& line : lines) {
        if (!IsCutFreeRecordValid(line))
            continue;
        if (nPaper != 0 && PaperOf(line) != nPaper)
            continue;
        if (!strPrinter.IsEmpty() && CutFreeItemOf(20, line) != strPrinter)
            continue;
        pResult->Add(line);
    }
}

// Mode 3: the record strKey becomes the preferred one of its paper, or ordinary again when it
// was preferred; the other records of its paper lose the mark. FALSE when strKey is no record
// of the file.
bool TogglePreferred(CStringArray* pLines, const CString& strKey)
{
    if (!IsCutFreeRecordValid(strKey))
        return false;
    int keyLine = -1;
    for (int i = 0; i < pLines->GetSize() && keyLine < 0; ++i)
        if (pLines->GetAt(i) == strKey)
            keyLine = i;
    if (keyLine < 0)
        return false;
    const int paper = PaperOf(strKey);
    const char mark = strKey[4] == '5' ? '3' : '5';
    for (int i = 0; i < pLines->GetSize(); ++i) {
        CString& line = pLines->ElementAt(i);
        if (!IsCutFreeRecordValid(line) || PaperOf(line) != paper)
            continue;
        if (i == keyLine)
            line.SetAt(4, mark);
        else if (line[4] == '5')
            line.SetAt(4, '3');
    }
    return true;
}

} // namespace

CString CutFreeFilePath()
{
    return GetFolderPath(2) + "lupofuti.lff";
}

BOOL WriteCutFreeFile(CStringArray* pLines, CString strNew, CString strOld)
{
    if (strNew.Find('\r') >= 0 || strNew.Find('\n') >= 0) {
        AfxMessageBox(J("登録内容に改行が含まれているため保存できません。"), MB_OK);
        return TRUE;
    }
    CStringArray lines;
    if (pLines)
        lines.Copy(*pLines);
    // Lines that are not records are never offered, so callers cannot hand them back: keep
    // them from the file as it is.
    CStringArray old;
    if (ReadLines(&old)) {
        for (const CString& line : old) {
            if (IsCutFreeRecordValid(line))
                continue;
            bool listed = false;
            for (const CString& l : lines)
                listed = listed || l == line;
            if (!listed)
                lines.Add(line);
        }
    }

    AtomicFileWriter file(NativePath(CutFreeFilePath()), AtomicFileWriter::Links::Replace);
    bool ok = file.Open();
    bool replaced = false;
    auto put = [&](const CString& s) {
        ok = ok && file.Write(s) && file.Write("\r\n", 2);
    };
    for (const CString& line : lines) {
        if (!strNew.IsEmpty() && !strOld.IsEmpty() && line == strOld) {
            put(strNew);
            replaced = true;
        } else {
            put(line);
        }
    }
    if (!strNew.IsEmpty() && !replaced)
        put(strNew);
    if (!ok || !file.Commit()) {
        file.Cancel();
        AfxMessageBox(file.GetFailure() == AtomicFileWriter::Failure::DiskFull
                          ? AtomicFileWriter::DiskFullMessage(J("カット不要印刷の登録ファイル「lupofuti.lff」"))
                          : J("ファイルが開けませんでした。\n"),
                      MB_OK);
        return TRUE;
    }
    return FALSE;
}

int CDravinelDoc::QueryCutFreeFile(int nMode, int nPaperIndex, CString strPrinter,
                                   CString strName, CString strKey, CStringArray* pResult)
{
    CStringArray lines;
    if (!ReadLines(&lines))
        return -1;
    CStringArray result;
    switch (nMode) {
    case 1:
        CollectPaperRecords(lines, nPaperIndex, strPrinter, &result);
        break;
    case 2: {
        CStringArray kept;
        for (const CString& line : lines)
            if (line != strKey || !IsCutFreeRecordValid(line))
                kept.Add(line);
        // Offer what the file holds: the old lines when it could not be rewritten.
        if (kept.GetSize() == lines.GetSize() || !WriteCutFreeFile(&kept, "", ""))
            lines.Copy(kept);
        CollectPaperRecords(lines, nPaperIndex, strPrinter, &result);
        break;
    }
    case 3: {
        CStringArray changed;
        changed.Copy(lines);
        if (TogglePreferred(&changed, strKey) && !WriteCutFreeFile(&changed, "", ""))
            lines.Copy(changed);
        CollectPaperRecords(lines, nPaperIndex, strPrinter, &result);
        break;
    }
    case 4: case 5: case 6: case 7: case 8: case 9:
        for (const CString& line : lines) {
            if (!IsCutFreeRecordValid(line))
                continue;
            if (nMode == 5) {
                if (line == strKey)
                    result.Add(line);
                continue;
            }
            if (nPaperIndex == 0 || PaperOf(line) != nPaperIndex)
                continue;
            bool match = false;
            switch (nMode) {
            case 4:
                match = CutFreeItemOf(20, line) == strPrinter && CutFreeItemOf(22, line) == strKey
                        && CutFreeItemOf(21, line) == strName;
                break;
            case 6: match = CutFreeItemOf(20, line) == strKey; break;
            case 7: match = NamesOf(line, {20, 23}) == strKey; break;
            case 8: match = NamesOf(line, {20, 23, 21}) == strKey; break;
            case 9: match = NamesOf(line, {20, 21, 22, 23}) == strKey; break;
            }
            if (match)
                result.Add(line);
        }
        break;
    default:
        break;
    }
    if (pResult)
        pResult->Copy(result);
    return result.GetSize();
}
