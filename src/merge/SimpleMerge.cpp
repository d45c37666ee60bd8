// Simple merge: records cut from the own text of one text frame, by characters or by lines; the
// same cutting serves the click placement of the text-entry dialog.
#include "merge/SimpleMerge.h"

#include "document/DravinelDoc.h"
#include "document/ShiftJisText.h"
#include "platform/core/Mbcs.h"
#include "platform/core/Prompt.h"

#include <climits>

namespace {

// Counted in bytes as GetLength gives them, so 150 allows 75 double-byte characters.
constexpr int kMaxLineBytes = 150;
constexpr int kMaxOneLineRecords = 100;
// The largest value for the three-digit fields of the merge code, digits 2 to 4 and 6 to 8.
constexpr int kMaxDigits = 999;

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// pieces * 1000, saturating.
int TooMany(int nPieces)
{
    // The division is done before the multiplication, so the test itself cannot overflow. 101
    // pieces give 101000.
    return nPieces > INT_MAX / 1000 ? INT_MAX : nPieces * 1000;
}

// The line number counts from 1, which leaves 0 free to mean that no line is too long.
int FirstLongLine(const CStringArray& lines)
{
    for (int i = 0; i < lines.GetSize(); ++i)
        if (lines[i].GetLength() > kMaxLineBytes)
            return i + 1;
    return 0;
}

} // namespace

// ---- Split settings ----

BOOL SimpleMergeCode::IsSplitByWidth(int nCode)
{
    const int mode = GetDigits(5, 5, nCode);
    return mode == 2 || mode == 3;
}

// Modes 3 and 8 are the linked forms of 2 (by width) and 7 (by lines). SplitByLines and
// SplitByChars switch between the pairs so that the link survives.
BOOL SimpleMergeCode::IsLinked(int nCode)
{
    const int mode = GetDigits(5, 5, nCode);
    return mode == 3 || mode == 8;
}

int SimpleMergeCode::Chosen(int nCode, int nTextLines)
{
    int code = SetDigits(nCode < 0 ? 0 : nCode, 9, 1, 1);
    // Defaults are filled in only when no split mode is set yet: width 2, one line per record, and
    // cutting by width for a one-line text or by lines for others. A frame that was set before
    // gets its old split back.
    if (GetDigits(5, 5, code) < 2) {
        code = SetDigits(code, 2, 4, 2);
        code = SetDigits(code, 1, 8, 6);
        code = SetDigits(code, nTextLines == 1 ? 2 : 7, 5, 5);
    }
    return code;
}

int SimpleMergeCode::SplitByLines(int nCode)
{
    int code = nCode;
    const int mode = GetDigits(5, 5, code);
    if (mode != 7 && mode != 8)
        code = SetDigits(code, mode == 3 ? 8 : 7, 5, 5);
    // Zero lines per record would be no usable split, so it becomes 1. The width in digits 2 to 4
    // is left alone and is there again after SplitByChars.
    if (GetDigits(6, 8, code) == 0)
        code = SetDigits(code, 1, 8, 6);
    return code;
}

int SimpleMergeCode::SplitByChars(int nCode)
{
    const int mode = GetDigits(5, 5, nCode);
    if (mode == 2 || mode == 3)
        return nCode;
    return SetDigits(nCode, mode == 8 ? 3 : 2, 5, 5);
}

// Changes the number only, not the mode. Clamping to 1 to 999 keeps the value within its three
// digits.
int SimpleMergeCode::WithSplitValue(int nCode, BOOL bLines, int nValue)
{
    const int value = Clamp(nValue, 1, kMaxDigits);
    return bLines ? SetDigits(nCode, value, 8, 6) : SetDigits(nCode, value, 4, 2);
}

int SimpleMergeCode::MinLinesPerRecord(int nCode, int nCells)
{
    // The lines per record that bring the same text down to 100 records, rounded up: 250 cells of
    // 5 lines are 1250 lines, giving 13. The product is formed in 64 bits, and the result is held
    // within 1 to 999.
    const long long product = (long long)GetDigits(6, 8, nCode) * (nCells < 0 ? 0 : nCells);
    const long long least = (product + 99) / 100;
    return least < 1 ? 1 : int(least > kMaxDigits ? kMaxDigits : least);
}

// ---- Cutting ----

int CDravinelDoc::SplitTextByWidth(int nTarget, CString strText, int nWidth)
{
    // Target 1 fills the merge records, 2 the pieces for click placement; any other number changes
    // nothing.
    CStringArray* target = nTarget == 1 ? &m_saMergeCells : nTarget == 2 ? &m_saPlacePieces : nullptr;
    if (!target)
        return 0;
    target->RemoveAll();
    const int width = nWidth < 1 ? 1 : nWidth;
    // Line breaks are taken out first, so a piece can run on from one line into the next.
    strText.Replace("\r\n", "");

    const char* s = strText.GetString();
    const size_t n = size_t(strText.GetLength());
    std::string piece;
    for (size_t pos = 0; pos < n;) {
        const int len = mbcs::CharLength(s, n, pos);
        // Widths are bytes, but a double-byte character is never cut. With width 3, two
        // double-byte characters and an "a" give one piece of 2 bytes and one of 3.
        if (int(piece.size()) + len > width && !piece.empty()) {
            // The character does not fit: it starts the next piece.
            target->Add(CString(piece));
            piece.clear();
        }
        piece.append(s + pos, size_t(len));
        pos += size_t(len);
        // A double-byte character alone in a piece of width 1 is kept whole.
        if (int(piece.size()) >= width) {
            target->Add(CString(piece));
            piece.clear();
        }
    }
    // The rest shorter than the width is the last piece. An empty text adds nothing, so the target
    // stays empty.
    if (!piece.empty())
        target->Add(CString(piece));
    return 0;
}

int CDravinelDoc::SplitTextByLines(int nTarget, int nLines, CString strText)
{
    CStringArray* target = nTarget == 1 ? &m_saMergeCells : nTarget == 2 ? &m_saPlacePieces : nullptr;
    if (!target)
        return 0;
    target->RemoveAll();
    const int perPiece = nLines < 1 ? 1 : nLines;
    CStringArray lines;
    SplitString(&lines, strText, "\r\n");
    const int count = lines.GetSize();

    if (perPiece == 1) {
        // For placement an empty line becomes a full-width space, so its piece is not empty; merge
        // records keep the empty line.
        for (const CString& line : lines)
            target->Add(nTarget == 2 && line.IsEmpty() ? J("　") : line);
        // Records of one line have the fixed limit of 100, placement pieces that of m_nFrameLimit.
        // The target is already filled in either case; the result only reports the excess.
        if (nTarget == 1)
            return count <= kMaxOneLineRecords ? 0 : TooMany(count);
        if (count > m_nFrameLimit)
            return TooMany(count);
        return FirstLongLine(lines);
    }

    // Rounded up to match the loop below: 7 lines at 3 per piece make 3 pieces, the last with a
    // single line.
    const int pieces = (count + perPiece - 1) / perPiece;
    for (int first = 0; first < count; first += perPiece) {
        CString piece = lines[first];
        for (int i = first + 1; i < first + perPiece && i < count; ++i)
            piece += "\r\n" + lines[i];
        target->Add(piece);
    }
    if (pieces > m_nFrameLimit)
        return TooMany(pieces);
    return FirstLongLine(lines);
}

// ---- Records ----

int CDravinelDoc::BuildSimpleMergeData(int nFrame)
{
    CString text;
    int code = 0;
    // -1 stands for the text and merge code held in the document itself, as CheckSimpleMergeFrame
    // uses it right after changing the code; other values index m_paFrames.
    if (nFrame == -1) {
        text = m_strText;
        code = m_iMergeCode;
    } else {
        const CHText* frame =
            dynamic_cast<const CHText*>(static_cast<CHBase*>(m_paFrames.GetAt(nFrame)));
        if (!frame)
            return 0;
        text = frame->m_strText;
        code = frame->m_iMergeCode;
    }
    CDravinelViewState& view = *GetView();
    // Pasted data not yet saved are given up only after the question; Cancel keeps them.
    if (m_bMergeDirty && view.QueryMergeDataSave())
        return 1;
    // Marks of records that remain are kept across a rebuild of the same frame's records.
    const BOOL bSameData = m_strMergeFile.IsEmpty() && view.m_nMergeSource == 0;
    // A copy, taken before the old cells and merge file are given up, so the marks can be put back
    // after the cut.
    const CString selection = view.m_strRecordSelection;

    m_saMergeCells.RemoveAll();
    ReleaseMergeFile(FALSE);
    if (SimpleMergeCode::IsSplitByWidth(code))
        SplitTextByWidth(1, text, GetDigits(2, 4, code));
    else
        SplitTextByLines(1, GetDigits(6, 8, code), text);

    // Has to be set before FitRecordSelection, which counts the records from it. With one item
    // each cell is a record; marks "011" kept over a rebuild to 4 records become "01100".
    view.m_nMergeItems = 1;
    view.SetRecordSelection(bSameData ? selection : CString("0"));
    view.FitRecordSelection();
    view.m_nMergeRecord = 1;
    view.m_bMergeLoaded = 1;
    return 0;
}

// Works as a switch for the current text frame: a frame of kind 9 is turned off, any other becomes
// the simple merge frame. Ordinary merge frames in the document rule out both.
void CDravinelViewState::CheckSimpleMergeFrame()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || doc->m_iCurFrame < 0 || doc->m_iCurKind != 1)
        return;
    if (doc->CountMergeFrames(1) > 0) {
        AfxMessageBox(J("通常の差込枠との混在はできません"));
        return;
    }
    const int old = doc->m_iMergeCode;
    const BOOL bTurnOff = old > 0 && GetDigits(1, 1, old) == 9;
    int code = 0;
    if (bTurnOff) {
        // Only digit 1 is cleared. The split settings stay in the code, and Chosen finds them when
        // the frame is turned on again.
        code = SetDigits(old, 0, 1, 1);
    } else {
        const int other = doc->QueryKindMergeFrames(FALSE, FALSE);
        if (other >= 0 && other != doc->m_iCurFrame) {
            AfxMessageBox(J("簡易差込枠は１つしか設定できません"));
            return;
        }
        code = SimpleMergeCode::Chosen(old, CountLines(doc->m_strText));
        // The simple records replace the merge data: pasted data not yet saved only after the
        // question.
        if (doc->m_bMergeDirty && QueryMergeDataSave())
            return;
    }

    // Nothing was changed up to here, so each refusal or Cancel above leaves document and records
    // as they were.
    doc->ClearMergeData(FALSE);
    // Must come before BuildSimpleMergeData(-1), which reads the split settings from this field.
    // The undo entry gets the former code from `old`.
    doc->m_iMergeCode = code;
    CString oldText;
    oldText.Format("%d", old);
    doc->PushPropertyUndo(1705, oldText);
    if (bTurnOff) {
        doc->m_saMergeCells.RemoveAll();
        // Record 0 means that none is shown, and GetMergeFrameText then gives a frame's own text.
        m_nMergeRecord = 0;
    } else {
        doc->BuildSimpleMergeData(-1);
    }
}
