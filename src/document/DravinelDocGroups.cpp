// Frame groups of the card sides and the stacking order: group sizes and queries, the input
// pane's frame list, deletion, and the moves within a group.
#include "document/DravinelDoc.h"

#include "document/ShiftJisText.h"
#include "platform/core/Crt.h"
#include "platform/core/InvalidArgument.h"
#include "platform/core/Prompt.h"

#include <algorithm>
#include <vector>

namespace {

// Digits of m_iGroupCounts that hold groups 3-8.
struct DigitRange {
    int from;
    int to;
};
const DigitRange kGroupDigits[6] = {{1, 1}, {2, 3}, {4, 4}, {5, 6}, {7, 7}, {8, 9}};

DigitRange DigitsOf(int nGroup)
{
    return kGroupDigits[nGroup - 3];
}

// Largest size the digits of a group can hold: 9 for a background group, 99 for the others.
int GroupCapacity(int nGroup)
{
    return nGroup % 2 ? 9 : 99;
}

// Side 1-4 whose groups a list or a query derives from the side digit (0 and others: 1).
int EditedSide(int iSheetOptions)
{
    const int s = GetDigits(2, 2, iSheetOptions);
    return s >= 1 && s <= 4 ? s : 1;
}

void CheckIndex(const CPtrArray& frames, int nIndex)
{
    if (nIndex < 0 || nIndex >= frames.GetSize())
        throw InvalidArgument("frame index outside the frame list");
}

CString GroupFullMessage(int nGroup)
{
    return nGroup % 2 ? J("この面の背景枠の数が上限に達しているので、これ以上追加できません。")
                      : J("この面の枠の数が上限に達しているので、これ以上追加できません。");
}

CString FileNameOf(const CString& strPath)
{
    const int slash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return slash >= 0 ? strPath.Mid(slash + 1) : strPath;
}

} // namespace

// ---- Group sizes and queries ----

int CDravinelDoc::QueryFrameGroups(int nFirst, int nLast) const
{
    if (nFirst == -1)
        return GetDigits(2, 2, m_pView->m_iSheetOptions);

    // Sizes of groups 1-8; group 2 takes what the others leave (never below 0).
    int g[9] = {0};
    g[1] = std::max(0, m_pView->m_nBackFrames);
    int others = g[1];
    for (int k = 3; k <= 8; ++k) {
        const DigitRange d = DigitsOf(k);
        g[k] = GetDigits(d.from, d.to, m_pView->m_iGroupCounts);
        others += g[k];
    }
    g[2] = std::max(0, m_paFrames.GetSize() - others);

    if (nFirst == 0) {
        if (nLast < 0)
            return 0;
        int end = 0;
        for (int k = 1; k <= 8; ++k) {
            end += g[k];
            if (nLast < end)
                return k;
        }
        return 0;
    }
    if (nFirst < 1 || nFirst > 8)
        return 0;
    if (nLast == 0) {
        int first = 0;
        for (int k = 1; k < nFirst; ++k)
            first += g[k];
        return first;
    }
    if (nLast < nFirst || nLast > 8)
        return 0;
    int sum = 0;
    for (int k = nFirst; k <= nLast; ++k)
        sum += g[k];
    return sum;
}

int CDravinelDoc::AdjustGroupCount(int nGroup, int nDelta)
{
    int& counts = m_pView->m_iGroupCounts;
    if (nGroup < 3 || nGroup > 8)
        return counts;
    const DigitRange d = DigitsOf(nGroup);
    const int size = GetDigits(d.from, d.to, counts) + nDelta;
    // A size outside its digits would spill into the next group and move frames between sides.
    if (size > GroupCapacity(nGroup)) {
        AfxMessageBox(GroupFullMessage(nGroup), MB_OK | MB_ICONEXCLAMATION);
        return counts;
    }
    if (size < 0)
        return counts;
    counts = SetDigits(counts, size, d.to, d.from);
    return counts;
}

int CDravinelDoc::RemoveFromGroup(int nIndex)
{
    // Counted whatever the side option says: a frame of groups 3-8 leaving the list without
    // its count would pull the first frame of the next group into its place.
    const int group = QueryFrameGroups(0, nIndex);
    if (group >= 3 && group <= 8)
        AdjustGroupCount(group, -1);
    return 0;
}

int CDravinelDoc::GetGroupEndIndex() const
{
    int group = 0;
    if (m_iCurFrame >= 0)
        group = QueryFrameGroups(0, m_iCurFrame);
    if (group == 0)
        group = 2 * EditedSide(m_pView->m_iSheetOptions);
    return QueryFrameGroups(group, 0) + QueryFrameGroups(group, group) - 1;
}

BOOL CDravinelDoc::CheckSideGroupRoom()
{
    if (GetDigits(1, 1, m_pView->m_iSheetOptions) == 0)
        return TRUE;
    const int side = GetDigits(2, 2, m_pView->m_iSheetOptions);
    if (side < 2 || side > 4)
        return TRUE;
    const int group = 2 * side;
    if (QueryFrameGroups(group, group) < GroupCapacity(group))
        return TRUE;
    AfxMessageBox(GroupFullMessage(group), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

int CDravinelDoc::MoveNewFrameToSide()
{
    if (GetDigits(1, 1, m_pView->m_iSheetOptions) == 0 || m_paFrames.IsEmpty())
        return 0;
    const int from = m_paFrames.GetUpperBound();
    const int side = GetDigits(2, 2, m_pView->m_iSheetOptions);
    int target = from;
    if (side <= 1) {
        target = QueryFrameGroups(1, 2) - 1;
    } else if (side <= 4) {
        const int group = 2 * side;
        if (QueryFrameGroups(group, group) >= GroupCapacity(group)) {
            // The side is full: take the frame and its insertion step back.
            AfxMessageBox(GroupFullMessage(group), MB_OK | MB_ICONEXCLAMATION);
            if (!m_saUndo.IsEmpty()) {
                const CString& last = m_saUndo[m_saUndo.GetUpperBound()];
                if (last.GetLength() == 9 && last[0] == '2'
                    && crt::atoi(last.Mid(3, 5)) == from)
                    m_saUndo.RemoveAt(m_saUndo.GetUpperBound());
            }
            delete static_cast<CHBase*>(m_paFrames[from]);
            ++m_nRevision;
            m_paFrames.RemoveAt(from);
            m_iCurFrame = -1;
            m_pHost->Invalidate(TRUE);
            FillFrameListBox();
            return 1;
        }
        AdjustGroupCount(group, +1);
        target = QueryFrameGroups(group, 0) + QueryFrameGroups(group, group) - 1;
    }

    void* frame = m_paFrames[from];
    ++m_nRevision;
    m_paFrames.RemoveAt(from);
    m_paFrames.InsertAt(target, frame);
    CString part;
    part.Format("%1d%2d%05d%05d", 4, 0, from, target);
    m_iCurFrame = target;
    LoadFrameToBuffer(target);
    CommitChange(TRUE, FALSE, TRUE, part);
    JoinLastUndoSteps(FALSE);
    FillFrameListBox();
    return 0;
}

// ---- The input pane's frame list ----

void CDravinelDoc::GetFrameListRange(int* pFirst, int* pBackEnd, int* pLast) const
{
    const int side = EditedSide(m_pView->m_iSheetOptions);
    *pFirst = QueryFrameGroups(2 * side - 1, 0);
    *pBackEnd = *pFirst + QueryFrameGroups(2 * side - 1, 2 * side - 1);
    *pLast = std::min(*pFirst + QueryFrameGroups(2 * side - 1, 2 * side),
                      m_paFrames.GetSize()) - 1;
}

int CDravinelDoc::FillFrameListBox()
{
    // A command that adds many frames refills the list once, at its end.
    if (m_bHoldFrameList)
        return 0;
    int first, backEnd, last;
    GetFrameListRange(&first, &backEnd, &last);
    CStringArray items;
    for (int i = last; i >= first; --i)
        items.Add(FrameListItemText(i, backEnd));
    m_pHost->SetFrameListItems(items, 200);
    return 0;
}

CString CDravinelDoc::FrameListItemText(int nIndex, int nBackEnd) const
{
    const CHBase* frame = static_cast<CHBase*>(m_paFrames[nIndex]);
    CString text;
    if (auto* t = dynamic_cast<const CHText*>(frame)) {
        text = MbcsMid(t->m_strText, 1, 10);
    } else if (auto* img = dynamic_cast<const CHImage*>(frame)) {
        text = FileNameOf(img->m_strImagePath);
    } else if (auto* a = dynamic_cast<const CHArrowBox*>(frame)) {
        // The angle the user reads: clockwise, whole degrees and tenths.
        const int turned = 3600 - (a->m_iAngle % 3600 + 3600) % 3600;
        text.Format("%s%d.%d", J("矢印_").GetString(), (turned / 10) % 360, turned % 10);
    }
    if (nIndex < nBackEnd)
        text = J("【背景】") + text;
    return text;
}

void CDravinelDoc::UpdateFrameListRow(int nIndex)
{
    // The same rows as a refill: the edited side's frames, top-most first.
    int first, backEnd, last;
    GetFrameListRange(&first, &backEnd, &last);
    if (nIndex < first || nIndex > last)
        return;
    if (!m_pHost->SetFrameListItem(last - nIndex, FrameListItemText(nIndex, backEnd)))
        FillFrameListBox();
}

// ---- Deletion ----

void CDravinelDoc::DeleteFrames(int nIndex)
{
    CDravinelViewState& view = *m_pView;
    if (m_pHost->IsCommandBlocked(11))
        return;

    // Deleted from the highest index down, so that the ones still to go keep their places.
    std::vector<int> targets;
    if (nIndex == -1) {
        for (int i = 0; i < view.m_saSelection.GetSize(); ++i)
            targets.push_back(crt::atoi(view.m_saSelection[i]));
        if (targets.empty())
            return;
    } else {
        targets.push_back(nIndex);
    }
    std::sort(targets.begin(), targets.end(), [](int a, int b) { return a > b; });
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    for (int t : targets)
        CheckIndex(m_paFrames, t);

    // The buffer no longer follows the frame list while it shrinks.
    m_iCurFrame = -1;
    for (size_t k = 0; k < targets.size(); ++k) {
        const int index = targets[k];
        CString group;
        if (index < view.m_nBackFrames) {
            --view.m_nBackFrames;
            group = "1";
        } else {
            group.Format("%d", QueryFrameGroups(0, index));
            RemoveFromGroup(index);
        }
        m_paDeleted.Add(m_paFrames[index]);
        m_iCurKind = GetFrameKind(index);
        PushFrameListUndo(3, group, index);

        const int range = view.m_iTempRange;
        if (range >= 1 && range <= 9999) {
            if (range - 1 == index)
                SetTempLayoutRange(true, true, true, false, 0);
            else if (range - 1 > index)
                ShiftTempRangeFrame(-1, TRUE);
        }
        ++m_nRevision;
        m_paFrames.RemoveAt(index);
        if (k > 0)
            JoinLastUndoSteps(FALSE);
    }

    if (nIndex == -1) {
        m_pHost->DrawRubberBand();
        view.m_saSelection.RemoveAll();
        view.m_rcSelection = RECT{};
    }
    // The whole page and the angle dial: the commit of a multi-selection stops before either.
    m_pHost->UpdateAngleDisplay();
    m_iCurFrame = -1;
    FillFrameListBox();
}

// ---- Stacking order ----

void CDravinelDoc::MoveFrameOrder(int nOp, int nIndex)
{
    CDravinelViewState& view = *m_pView;
    if (nOp == 6) {
        std::vector<int> sel;
        for (int i = 0; i < view.m_saSelection.GetSize(); ++i)
            sel.push_back(crt::atoi(view.m_saSelection[i]));
        if (sel.empty())
            return;
        std::sort(sel.begin(), sel.end());
        sel.erase(std::unique(sel.begin(), sel.end()), sel.end());
        for (int t : sel)
            CheckIndex(m_paFrames, t);
        const size_t k = sel.size();
        for (size_t i = 0; i < k / 2; ++i) {
            const int a = sel[i];
            const int b = sel[k - 1 - i];
            m_iCurFrame = a;
            LoadFrameToBuffer(a);
            MoveFrameInList(a, b);
            if (i > 0)
                JoinLastUndoSteps(FALSE);
            m_iCurFrame = b - 1;
            LoadFrameToBuffer(b - 1);
            MoveFrameInList(b - 1, a);
            JoinLastUndoSteps(FALSE);
        }
        m_iCurFrame = -1;
        m_pHost->DrawRubberBand();
        view.m_saSelection.RemoveAll();
        view.m_rcSelection = RECT{};
        m_pHost->RefreshPropertyPage();
        return;
    }
    if (nOp < 1 || nOp > 5)
        return;
    CheckIndex(m_paFrames, nIndex);

    const int group = QueryFrameGroups(0, nIndex);
    const int first = QueryFrameGroups(group, 0);
    const int size = QueryFrameGroups(group, group);
    const int last = first + size - 1;
    int target = nIndex;
    switch (nOp) {
    case 1:
        if (nIndex == last)
            return;
        target = last;
        break;
    case 2:
        if (nIndex == last)
            return;
        target = nIndex + 1;
        break;
    case 3:
        if (nIndex == first)
            return;
        target = nIndex - 1;
        break;
    case 4:
        if (nIndex == first)
            return;
        target = first;
        break;
    default: {
        // Numbers count from 1 over the side's background group and then its other group.
        const int b = group % 2 ? 0 : QueryFrameGroups(group - 1, group - 1);
        CString current;
        current.Format("%d", nIndex + b - first + 1);
        BOOL cancelled = FALSE;
        const CString answer =
            m_pHost->AskNumber(1, J("移動先"), current, b + 1, b + size, FALSE, &cancelled);
        if (cancelled)
            return;
        const int n = crt::atoi(answer);
        // A number outside the group would move the frame to another group or side.
        if (n >= b + 1 && n <= b + size)
            target = n + first - b - 1;
        break;
    }
    }
    if (target == nIndex) {
        AfxMessageBox(J("今の枠番号以外を指定してください。"), MB_OK);
        return;
    }
    MoveFrameInList(nIndex, target);
}

int CDravinelDoc::MoveFrameInList(int nFrom, int nTo)
{
    CheckIndex(m_paFrames, nFrom);
    CheckIndex(m_paFrames, nTo);
    void* frame = m_paFrames[nFrom];
    ++m_nRevision;
    m_paFrames.RemoveAt(nFrom);
    m_paFrames.InsertAt(nTo, frame);
    FillFrameListBox();

    CString move;
    move.Format("%1d%2d%05d%05d", 4, 0, nFrom, nTo);
    const int range = m_pView->m_iTempRange;
    const bool bFrameRange = range >= 1 && range <= 9999;
    const int t = range - 1;
    if (bFrameRange && t == nFrom) {
        m_iCurFrame = nTo;
        CommitChange(TRUE, FALSE, TRUE, move);
        if (nTo != t)
            ShiftTempRangeFrame(nTo - t, TRUE);
        return 0;
    }
    int shift = 0;
    if (bFrameRange && t < nFrom && nTo <= t)
        shift = +1;
    else if (bFrameRange && nFrom < t && nTo >= t)
        shift = -1;
    if (shift)
        ShiftTempRangeFrame(shift, FALSE);
    m_iCurFrame = nTo;
    CommitChange(TRUE, FALSE, TRUE, move);
    if (shift)
        JoinLastUndoSteps(TRUE);
    return 0;
}
