// What merge frames show: the cell of the current record (or of a stacked card's record), the
// line ranges of a simple merge record, the item-error mark and the merge image file.
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/ShiftJisText.h"
#include "document/StoredPath.h"
#include "merge/MergeDataFile.h"

namespace {

int MergeKind(int nCode)
{
    return nCode < 0 ? 0 : GetDigits(1, 1, nCode);
}

BOOL HasImageExtension(const CString& strPath)
{
    CString lower = strPath;
    lower.MakeLower();
    for (const char* ext : {".jpg", ".png", ".bmp", ".gif", ".emf", ".tif", ".jpeg", ".tiff"}) {
        const int n = int(std::char_traits<char>::length(ext));
        if (lower.GetLength() >= n && lower.Right(n) == ext)
            return TRUE;
    }
    return FALSE;
}

// Lines nFirst .. nLast (from 1) of a text, joined with CRLF; lines past the end are absent.
CString LineRange(const CString& strText, int nFirst, int nLast)
{
    CStringArray lines;
    SplitString(&lines, strText, "\r\n");
    CString out;
    if (nFirst < 1)
        nFirst = 1;
    for (int i = nFirst; i <= nLast && i <= lines.GetSize(); ++i) {
        if (i > nFirst)
            out += "\r\n";
        out += lines[i - 1];
    }
    return out;
}

} // namespace

// The text or image path for a frame of merge kind nMergeKind (text) or image code nImageCode
// (image, nKind 2). Kinds 8 and 9 take the record's own cell: their item digits hold split
// settings, not an item.
// bExisting: an image file is given only when it is there (else the file the cell names).
static CString MergeTextFor(CDravinelViewState& view, int nKind, int nMergeKind, int nImageCode,
                            BYTE bPrinting, const CString& strOwn, int nItem, int nCols,
                            int nRows, bool bExisting = true)
{
    const CDravinelDoc* doc = view.GetDocument();
    if (bPrinting && view.m_bPrintPending)
        return strOwn;
    const int items = view.m_nMergeItems;
    if (!doc || items < 1)
        return strOwn;

    CString prefix;
    long long within = nItem - 1;
    if (nKind == 2) {
        within = GetDigits(5, 7, nImageCode) - 1;
        if (!doc->m_strMergeImageFolder.IsEmpty())
            prefix = DecodeStoredPath(2, TRUE, view.m_strDocFolder, CString(),
                                      doc->m_strMergeImageFolder);
    } else if (nMergeKind == 8 || nMergeKind == 9) {
        within = 0;
    }

    long long index = (long long)(view.m_nMergeRecord - 1) * items + within;
    const int stack = GetDigits(4, 4, view.m_iSheetOptions);
    if (bPrinting && (stack == 1 || stack == 2)) {
        // The card's record counts within the run: its range or its selected records.
        const int record = view.StackedCardRecord(view.m_iCardOrder, nCols, nRows);
        if (record > 0)
            index = (long long)(record - 1) * items + within;
    }

    if (index < 0)
        return strOwn;
    if (index >= doc->m_saMergeCells.GetSize())
        return CString();
    const CString& cell = doc->m_saMergeCells[int(index)];
    if (nKind != 2)
        return cell;
    const CString path = prefix + cell;
    // Only an existing regular image file is ever opened: never a folder, device or FIFO.
    if (cell.IsEmpty() || !HasImageExtension(path) || (bExisting && !MergeDataFile::IsRegularFile(path)))
        return CString();
    return path;
}

CString* CDravinelViewState::GetMergeText(CString* pOut, int nKind, BYTE bPrinting,
                                          CString strOwn, int nItem, int nCols, int nRows)
{
    const CDravinelDoc* doc = GetDocument();
    const int mergeKind = doc && nKind == 1 ? MergeKind(doc->m_iMergeCode) : 0;
    const int imageCode = doc ? doc->m_iImageCode : 0;
    const CString text =
        MergeTextFor(*this, nKind, mergeKind, imageCode, bPrinting, strOwn, nItem, nCols, nRows);
    if (pOut)
        *pOut = text;
    return pOut;
}

CString CDravinelViewState::GetMergeFrameText(int nFrame, BYTE bPrinting, int nCols, int nRows)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || nFrame < 0 || nFrame >= doc->m_paFrames.GetSize())
        return CString();
    const CHText* frame = dynamic_cast<const CHText*>(static_cast<CHBase*>(doc->m_paFrames[nFrame]));
    if (!frame)
        return CString();
    const CString& own = frame->m_strText;
    const int code = frame->m_iMergeCode;
    const int kind = MergeKind(code);
    if (kind != 1 && kind != 8 && kind != 9)
        return own;
    if (bPrinting && m_bPrintPending)
        return own;
    const BOOL shown = m_bMergeLoaded && m_nMergeRecord > 0;

    if (kind == 1) {
        const int item = GetDigits(2, 4, code);
        if (item > m_nMergeItems)
            return J("▲項目が不正▲");
        if (!shown || item <= 0)
            return own;
        return MergeTextFor(*this, 1, 1, 0, bPrinting, own, item, nCols, nRows);
    }

    if (!shown)
        return own;
    const CString cell =
        MergeTextFor(*this, 1, kind, 0, bPrinting, own, GetDigits(2, 4, code), nCols, nRows);
    if (kind == 8) {
        const int first = GetDigits(2, 4, code);
        return LineRange(cell, first, first + GetDigits(6, 8, code) - 1);
    }
    // The simple merge frame shows the lines before the first line any continuation frame takes.
    if (doc->QueryKindMergeFrames(TRUE, FALSE) == 0)
        return cell;
    int upTo = doc->QueryKindMergeFrames(FALSE, TRUE);
    if (upTo < 1)
        upTo = 1;
    return LineRange(cell, 1, upTo);
}

CString CDravinelViewState::GetMergeFrameImage(int nFrame, BYTE bPrinting, int nCols, int nRows)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || nFrame < 0 || nFrame >= doc->m_paFrames.GetSize())
        return CString();
    const CHImage* frame =
        dynamic_cast<const CHImage*>(static_cast<CHBase*>(doc->m_paFrames[nFrame]));
    if (!frame)
        return CString();
    const CString& own = frame->m_strImagePath;
    if (frame->m_iImageCode < 0 || GetDigits(2, 2, frame->m_iImageCode) != 1)
        return own;
    if ((bPrinting && m_bPrintPending) || !m_bMergeLoaded || m_nMergeRecord <= 0)
        return own;
    return MergeTextFor(*this, 2, 0, frame->m_iImageCode, bPrinting, own, 0, nCols, nRows);
}

CString CDravinelViewState::GetMergeFrameImageName(int nFrame)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || nFrame < 0 || nFrame >= doc->m_paFrames.GetSize())
        return CString();
    const CHImage* frame =
        dynamic_cast<const CHImage*>(static_cast<CHBase*>(doc->m_paFrames[nFrame]));
    if (!frame || frame->m_iImageCode < 0 || GetDigits(2, 2, frame->m_iImageCode) != 1 ||
        !m_bMergeLoaded || m_nMergeRecord <= 0)
        return CString();
    return MergeTextFor(*this, 2, 0, frame->m_iImageCode, FALSE, frame->m_strImagePath, 0, 1, 1, false);
}
