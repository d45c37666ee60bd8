// The page view's merge records: their count, the record selection string, stepping from record
// to record during a print run, and the enabling of the merge menu commands.
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"

// Rounds up, so a last record with too few cells still counts: 7 cells at 3 items give (7 + 2) / 3
// = 3 records. The check for zero items also guards the division.
int CDravinelViewState::GetMergeRecordCount() const
{
    if (m_nMergeItems <= 0 || !m_pDocument)
        return 0;
    const int cells = m_pDocument->m_saMergeCells.GetSize();
    return (cells + m_nMergeItems - 1) / m_nMergeItems;
}

// Position 0 of the string is no record but the switch that StepMergeRecord reads. Records count
// from 1, so a record number is its own index.
BOOL CDravinelViewState::IsRecordSelected(int nRecord) const
{
    if (nRecord < 0 || nRecord >= m_strRecordSelection.GetLength())
        return FALSE;
    return m_strRecordSelection[nRecord] == '1';
}

void CDravinelViewState::SelectRecord(BOOL bOn, int nRecord)
{
    // Numbers outside the string are ignored, not appended; FitRecordSelection is what brings the
    // string to the record count.
    if (nRecord < 0 || nRecord >= m_strRecordSelection.GetLength())
        return;
    const char mark = bOn ? '1' : '0';
    // Leaving here when nothing changes keeps m_nSelectedRecords right, since the step below adds
    // or subtracts one without looking at the old mark.
    if (m_strRecordSelection[nRecord] == mark)
        return;
    if (nRecord > 0) {
        m_nSelectedRecords += bOn ? 1 : -1;
        m_anSelectedRecords.clear();
    }
    m_strRecordSelection.SetAt(nRecord, mark);
}

int CDravinelViewState::CountSelectedRecords() const
{
    return m_nSelectedRecords;
}

// Every wholesale change goes through here, so string, count and list stay in step. An empty
// string becomes "0", which keeps position 0 present; "0110" gives a count of 2.
void CDravinelViewState::SetRecordSelection(const CString& strSelection)
{
    m_strRecordSelection = strSelection.IsEmpty() ? CString("0") : strSelection;
    int count = 0;
    for (int i = 1; i < m_strRecordSelection.GetLength(); ++i)
        count += m_strRecordSelection[i] == '1' ? 1 : 0;
    m_nSelectedRecords = count;
    m_anSelectedRecords.clear();
}

void CDravinelViewState::SelectAllRecords(BOOL bOn)
{
    // Only the record marks are replaced; the switch at position 0 keeps its state.
    CString s = m_strRecordSelection.Left(1);
    if (s.IsEmpty())
        s = "0";
    const int records = GetMergeRecordCount();
    s += CString(std::string(size_t(records < 0 ? 0 : records), bOn ? '1' : '0'));
    SetRecordSelection(s);
}

int CDravinelViewState::GetSelectedRecord(int r)
{
    // The list is built on first use after a change, which is why the setters clear it. For
    // "10101" it holds 2 and 4, so r = 2 gives record 4 and r = 3 gives 0.
    if (m_anSelectedRecords.empty() && m_nSelectedRecords > 0) {
        m_anSelectedRecords.reserve(size_t(m_nSelectedRecords));
        for (int p = 1; p < m_strRecordSelection.GetLength(); ++p)
            if (m_strRecordSelection[p] == '1')
                m_anSelectedRecords.push_back(p);
    }
    if (r < 1 || r > int(m_anSelectedRecords.size()))
        return 0;
    return m_anSelectedRecords[size_t(r - 1)];
}

// Cuts or pads the marks to one per record plus position 0. "0111" becomes "011" for 2 records and
// "011100" for 5, so added records start unselected.
void CDravinelViewState::FitRecordSelection()
{
    const int length = 1 + GetMergeRecordCount();
    CString fitted = m_strRecordSelection.Left(length);
    if (fitted.IsEmpty())
        fitted = "0";
    while (fitted.GetLength() < length)
        fitted += '0';
    SetRecordSelection(fitted);
}

// Returns 0 after moving to another record and 1 when the run is over. The run may go up or down,
// depending on which side of the last record the current one lies.
int CDravinelViewState::StepMergeRecord()
{
    const int last = m_nMergeLastRecord;
    int& current = m_nMergeRecord;
    if (IsRecordSelected(0)) {
        if (current == last)
            return 1;
        // The next selected record towards the last one; when none is left the run ends here,
        // so a sheet is never filled with unselected or missing records.
        const int step = current < last ? 1 : -1;
        // `current` changes only on a hit. With records 2 and 5 selected and last = 6, the steps
        // from 2 are 5, then the end with `current` still at 5.
        for (int r = current + step; step > 0 ? r <= last : r >= last; r += step) {
            if (IsRecordSelected(r)) {
                current = r;
                return 0;
            }
        }
        return 1;
    }
    if (current < last) {
        ++current;
        return 0;
    }
    if (current == last)
        return 1;
    --current;
    const CDravinelDoc* doc = m_pDocument;
    if (current == 0 && doc && doc->m_iCurKind == 1 && doc->m_iMergeCode > 0
        && GetDigits(1, 1, doc->m_iMergeCode) == 9)
        current = 1;
    return 0;
}

BOOL CDravinelViewState::CanMergeCommand(int nCode)
{
    const CDravinelDoc* doc = m_pDocument;
    if (!doc)
        return FALSE;
    const BOOL setupOpen = doc->GetHost()->GetInputMode() == 11;
    // The same test for digit 1 = 9 as in StepMergeRecord: the current frame is a text frame that
    // carries the simple merge.
    const BOOL simpleFrame = doc->m_iCurFrame >= 0 && doc->m_iCurKind == 1
                             && doc->m_iMergeCode > 0 && GetDigits(1, 1, doc->m_iMergeCode) == 9;
    switch (nCode) {
    case 1:
        return setupOpen;
    case 4:
        return CountSelectedRecords() == 0;
    case 5:
        return !setupOpen;
    case 21:
        return simpleFrame;
    case 22:
    case 23:
        return doc->m_strMergeFile.IsEmpty();
    case 24:
        return doc->m_saMergeCells.GetSize() == 0 || simpleFrame;
    default:
        return FALSE;
    }
}
