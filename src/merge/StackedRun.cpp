// The records of a print run as stacked cutting lays them on the cards: the run is the print
// range, or the selected records in it, counted from the run's first record and without the
// item-name row; each card position takes the run's record that the stack order gives it.
#include "document/DravinelViewState.h"
#include "document/PackedDigits.h"
#include "merge/StackCutOrder.h"

#include <algorithm>

namespace {

// The records low .. high that the run covers, printed downwards when it starts at high.
struct RunRange {
    int low = 1, high = 0;
    bool down = false;
};

RunRange RangeOf(const CDravinelViewState& view)
{
    // Outside a prepared run the current record stands for the first one.
    const int first = view.m_nRunFirstRecord > 0 ? view.m_nRunFirstRecord : view.m_nMergeRecord;
    const int last = view.m_nMergeLastRecord;
    RunRange run;
    run.down = last < first;
    run.low = std::max(std::min(first, last), view.m_bFirstRecordNames ? 2 : 1);
    run.high = std::max(first, last);
    return run;
}

} // namespace

int CDravinelViewState::StackedRunRecords()
{
    const RunRange run = RangeOf(*this);
    if (run.high < run.low)
        return 0;
    if (!IsRecordSelected(0) || CountSelectedRecords() < 1)
        return run.high - run.low + 1;
    GetSelectedRecord(1);   // builds the ordered list of selected records
    const auto& selected = m_anSelectedRecords;
    return int(std::upper_bound(selected.begin(), selected.end(), run.high) -
               std::lower_bound(selected.begin(), selected.end(), run.low));
}

int CDravinelViewState::StackedCardRecord(int nPos, int nCols, int nRows)
{
    const int total = StackedRunRecords();
    const long long perSheet = std::max((long long)nCols * nRows, 1LL);
    // Past the run's sheets the stack order would start over with records already printed.
    if (total < 1 || nPos < 1 || nPos > (total + perSheet - 1) / perSheet * perSheet)
        return 0;
    const int r = MapStackCutOrder(GetDigits(4, 4, m_iSheetOptions), nPos, nCols, nRows, total);
    if (r < 1)
        return 0;
    const RunRange run = RangeOf(*this);
    if (!IsRecordSelected(0) || CountSelectedRecords() < 1)
        return run.down ? run.high - r + 1 : run.low + r - 1;
    const auto& selected = m_anSelectedRecords;   // built by StackedRunRecords
    const auto from = std::lower_bound(selected.begin(), selected.end(), run.low);
    const auto to = std::upper_bound(selected.begin(), selected.end(), run.high);
    return run.down ? *(to - r) : *(from + (r - 1));
}
