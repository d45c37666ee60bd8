// Undo and redo: the newest step of one history is checked, applied part by part, and the
// inverse parts become a step of the other history.
#include "document/DravinelDoc.h"

#include "document/NumericHelpers.h"
#include "document/UndoRecord.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"

#include <algorithm>
#include <vector>

namespace {

const char kMarker[] = "NotRenketu";

CString SecondText(BOOL bRedo)
{
    return bRedo ? J("\r\n「やり直す」操作を続ける場合は\r\n「閉じる」を押して通常の画面に戻って下さい。")
                 : J("\r\n「元に戻る」操作を続ける場合は\r\n「閉じる」を押して通常の画面に戻って下さい。");
}

int GroupDigit(const CString& part)
{
    return crt::atoi(part.Mid(8, 1));
}

// A side store as a check sees it: the real frames below, the ones the step pushed on top.
class SimulatedStore {
public:
    explicit SimulatedStore(const CPtrArray& store) : m_store(store) {}
    bool IsEmpty() const { return m_pushed.empty() && m_popped >= m_store.GetSize(); }
    void Push(int nKind) { m_pushed.push_back(nKind); }
    int Pop()
    {
        if (!m_pushed.empty()) {
            const int k = m_pushed.back();
            m_pushed.pop_back();
            return k;
        }
        ++m_popped;
        return FrameKindOf(static_cast<CHBase*>(m_store[m_store.GetSize() - m_popped]));
    }

private:
    const CPtrArray& m_store;
    int m_popped = 0;
    std::vector<int> m_pushed;
};

} // namespace

// One worker serves both directions; the differences are the histories, the stores that kinds
// 2 and 3 take frames from and the messages.
void CDravinelDoc::RunHistoryStep(BOOL bRedo)
{
    ++m_nChangeCount;
    ++m_nRevision;
    CStringArray& from = bRedo ? m_saRedo : m_saUndo;
    CStringArray& to = bRedo ? m_saUndo : m_saRedo;

    if (!bRedo) {
        // During a click placement the sequence names the undo depth it started from.
        const CString seq = m_pHost->GetPlaceSequence();
        if (!seq.IsEmpty() && crt::atoi(seq.Mid(10, 4)) >= m_saUndo.GetSize())
            return;
    }
    if (GetDigits(1, 5, m_pView->m_iMouseState) != 0)
        m_pHost->ShowRotationHandle(FALSE);
    const int mode = m_pHost->GetInputMode();
    if (mode == 1201 || mode == 1202 || m_pHost->GetButtonCaption(1011) == J("キャンセル")
        || m_pHost->GetButtonCaption(1010) == J("キャンセル"))
        return;
    if (from.IsEmpty())
        return;

    const CString step = from[from.GetUpperBound()];
    CStringArray parts;
    SplitUndoStep(step, &parts);

    // Screen limits: the font list undoes only font faces, the merge setup screen only merge
    // and line-break changes.
    const int lead = crt::atoi(parts[0].Mid(8, 2));
    if (m_pHost->IsFontListShown() && lead != 2) {
        AfxMessageBox(J("これより先はフォント変更以外の操作です。") + SecondText(bRedo), MB_OK);
        return;
    }
    if (mode == 11 && lead != 15 && lead != 17) {
        AfxMessageBox(J("これより先は簡易差込画面以外での操作です。") + SecondText(bRedo), MB_OK);
        return;
    }

    // A step that does not fit the stores (or a record too short for its code) is dropped
    // before anything is applied, so it can neither half-apply nor block the steps below it.
    if (!CheckUndoStep(parts, bRedo)) {
        from.RemoveAt(from.GetUpperBound());
        AfxMessageBox(bRedo ? J("この操作はやり直せないため、やり直しの記録から外しました。")
                            : J("この操作は元に戻せないため、元に戻す記録から外しました。"),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    RECT rcOld{};
    RECT rcNew{};
    const BOOL bOneProperty = parts.GetSize() == 1 && parts[0].Left(1) == "1";
    CString built;
    int applied = 0;
    BOOL bListChanged = FALSE;   // a part other than a frame property was applied
    BOOL bFramesMoved = FALSE;   // frames were inserted, removed or moved in the list
    std::vector<int> listRows;   // frames whose row of the frame list a property part changed
    // The one frame a step inserted or removed, when that is all it did to the list's rows.
    int listParts = 0;           // parts other than properties
    int movedIndex = -1;
    BOOL bMovedRemoved = FALSE;
    int listFirst, listBackEnd, listLast;
    GetFrameListRange(&listFirst, &listBackEnd, &listLast);
    try {
        for (int k = 0; k < parts.GetSize(); ++k) {
            const CString& part = parts[k];
            CString inverse;
            if (part == kMarker || part.IsEmpty())
                continue;
            const char kind = part[0];
            const int index = crt::atoi(part.Mid(3, 5));
            if (kind != '1') {
                bListChanged = TRUE;
                ++listParts;
            }
            if (kind == '2' || kind == '3' || kind == '4')
                bFramesMoved = TRUE;
            if (kind == '0') {
                inverse = ApplyDocumentUndo(part);
            } else if (kind == '1') {
                if (k == 0) {
                    rcOld = GetUndoRepaintBounds(index);
                    if (index != m_iCurFrame && m_iCurFrame >= 0)
                        m_pHost->UpdateSelectionOutline(m_iCurFrame, -1, 0, 0, 0, 0);
                }
                inverse = ApplyPropertyUndo(part, index);
                m_iCurFrame = index;
                StoreBufferToFrame(index);
                // The frame list shows texts and arrow angles, read from the stored frame; an
                // arrow's angle is restored by the image rotation code as well.
                const int base = BasePropertyCode(crt::atoi(part.Mid(8, 2)) * 100
                                                  + crt::atoi(part.Mid(10, 2)));
                if (base == 100 || base == 3013 || base == 4001)
                    listRows.push_back(index);
                SetTempLayoutRange(false, false, false, true, m_pView->m_iTempRange);
                if (bOneProperty)
                    rcNew = GetUndoRepaintBounds(index);
            } else if (kind == '2' || kind == '3') {
                const int group = GroupDigit(part);
                // Undo of an insertion and redo of a deletion take the frame off the page.
                const BOOL bRemove = (kind == '2') != (bRedo != FALSE);
                CPtrArray& store = kind == '2' ? m_paRedoFrames : m_paDeleted;
                if (bRemove) {
                    if (kind == '3' && group == 1)
                        --m_pView->m_nBackFrames;
                    else if (group > 2)
                        AdjustGroupCount(group, -1);
                    void* frame = m_paFrames[index];
                    m_paFrames.RemoveAt(index);
                    store.Add(frame);
                    m_iCurFrame = -1;
                } else {
                    if (kind == '3' && group == 1)
                        ++m_pView->m_nBackFrames;
                    else if (group > 2)
                        AdjustGroupCount(group, +1);
                    void* frame = store[store.GetUpperBound()];
                    m_paFrames.InsertAt(index, frame);
                    store.RemoveAt(store.GetUpperBound());
                    ++m_nChangeCount;
                    m_iCurFrame = index;
                    LoadFrameToBuffer(index);
                }
                const void* moved = bRemove ? store[store.GetUpperBound()] : m_paFrames[index];
                inverse.Format("%1d%2d%05d", kind - '0', FrameKindOf(static_cast<const CHBase*>(moved)),
                               index);
                inverse += part.Mid(8, 1);
                movedIndex = index;
                bMovedRemoved = bRemove;
            } else if (kind == '4') {
                const int before = index;
                const int after = crt::atoi(part.Mid(8, 5));
                void* frame = m_paFrames[after];
                m_paFrames.RemoveAt(after);
                m_paFrames.InsertAt(before, frame);
                m_iCurFrame = before;
                LoadFrameToBuffer(before);
                inverse.Format("%1d%2d%05d%05d", 4, 0, after, before);
            } else if (kind == '5') {
                const int number = crt::atoi(part.Mid(1, 5));
                int flag;
                if (part.Mid(6, 1) == "1") {
                    --m_pView->m_nBackFrames;
                    flag = 2;
                } else {
                    ++m_pView->m_nBackFrames;
                    flag = 1;
                }
                inverse.Format("%1d%05d%1d", 5, number, flag);
            }
            // The other history's step lists the inverses newest first.
            built = applied++ ? inverse + "\t" + built : inverse;
        }
    } catch (const InvalidArgument&) {
        // The step was checked, so this is a fault of a service it called. What was applied
        // stays reversible; the rest of the step is given up rather than blocking the history.
        from.RemoveAt(from.GetUpperBound());
        if (applied)
            to.Add(built);
        FillFrameListBox();
        m_pHost->UpdateAngleDisplay();
        m_pHost->RefreshPropertyPage();
        AfxMessageBox(bRedo ? J("この操作はやり直せないため、やり直しの記録から外しました。")
                            : J("この操作は元に戻せないため、元に戻す記録から外しました。"),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    // The list box shows texts, file names, arrow angles and the background mark: every kind
    // of part but a property may change any row, a text or angle part only its frame's row.
    if (bListChanged) {
        if (listParts == 1 && movedIndex >= 0 && listRows.empty())
            UpdateFrameListAfterMove(movedIndex, bMovedRemoved, listFirst, listBackEnd, listLast);
        else
            FillFrameListBox();
    } else {
        std::sort(listRows.begin(), listRows.end());
        listRows.erase(std::unique(listRows.begin(), listRows.end()), listRows.end());
        for (int index : listRows)
            UpdateFrameListRow(index);
    }
    to.Add(built);
    from.RemoveAt(from.GetUpperBound());
    m_bStepCoalesced = 0;

    // Repaint: a single property change only around the frame, anything else the whole page.
    if (bOneProperty) {
        const int k = m_iScale > 2000 || m_iScale <= 0 ? 16 : MulDivRound(16, 1000, m_iScale);
        RECT rc = UnionRect(rcOld, rcNew);
        rc.left -= k;
        rc.top -= k;
        rc.right += k;
        rc.bottom += k;
        m_pHost->InvalidateRect(rc, TRUE);
    } else {
        m_pHost->UpdateAngleDisplay();
    }

    if (mode == 11)
        m_pHost->NavigateMergeData(0);
    CDravinelViewState& view = *m_pView;
    if (!view.m_rcSelection.IsRectEmpty()) {
        m_pHost->DrawRubberBand();
        view.m_rcSelection = RECT{};
        m_iCurFrame = -1;
        m_pHost->SetInputMode(0);
    }
    // A multi-selection also goes when the step may have moved frames in the list: its
    // indexes would name other frames now, or none.
    if (!view.m_saSelection.IsEmpty()
        && (view.m_iHandle != 0 || view.m_iHitFrame >= 0 || bFramesMoved)) {
        view.m_saSelection.RemoveAll();
        // The band is drawn exclusive-or: erase it only while it is still there.
        if (!view.m_rcSelection.IsRectEmpty())
            m_pHost->DrawRubberBand();
        view.m_rcSelection = RECT{};
        m_pHost->RefreshPropertyPage();
    }
    m_pHost->RefreshPropertyPage();
    m_pHost->SetPendingMove(FALSE);
    m_pHost->RefreshActivePage(1);
}

void CDravinelDoc::UpdateFrameListAfterMove(int nIndex, BOOL bRemoved, int nFirst, int nBackEnd,
                                            int nLast)
{
    // One row goes or comes while every other frame keeps its text and its background mark:
    // the rows above it keep their places, the ones below it move by one.
    int first, backEnd, last;
    GetFrameListRange(&first, &backEnd, &last);
    if (bRemoved) {
        if (first == nFirst && last == nLast - 1 && nIndex >= nFirst && nIndex <= nLast
            && backEnd == nBackEnd - (nIndex < nBackEnd ? 1 : 0)
            && m_pHost->DeleteFrameListItem(nLast - nIndex))
            return;
    } else {
        if (first == nFirst && last == nLast + 1 && nIndex >= first && nIndex <= last
            && backEnd == nBackEnd + (nIndex < backEnd ? 1 : 0)
            && m_pHost->InsertFrameListItem(last - nIndex, FrameListItemText(nIndex, backEnd)))
            return;
    }
    FillFrameListBox();
}

void CDravinelDoc::Undo()
{
    RunHistoryStep(FALSE);
}

void CDravinelDoc::Redo()
{
    RunHistoryStep(TRUE);
}

RECT CDravinelDoc::GetUndoRepaintBounds(int nIndex) const
{
    RECT rc{};
    GetFrameBounds(&rc, TRUE, nIndex, nullptr, nullptr, nullptr, nullptr,
                   m_pView->m_ptScrollOrg.x, m_pView->m_ptScrollOrg.y);
    return rc;
}

BOOL CDravinelDoc::CheckUndoStep(const CStringArray& parts, BOOL bRedo) const
{
    // Simulates the frame list and the two side stores through the step. The kinds of the
    // frames are followed only when a property part comes after a part that changes the list;
    // otherwise counting is enough.
    BOOL bNeedKinds = FALSE;
    BOOL bListChanged = FALSE;
    for (const CString& part : parts) {
        const char kind = part.IsEmpty() ? 0 : part[0];
        if (kind == '2' || kind == '3' || kind == '4')
            bListChanged = TRUE;
        else if (kind == '1' && bListChanged)
            bNeedKinds = TRUE;
    }
    std::vector<int> kinds;
    int count = m_paFrames.GetSize();
    BOOL bSimulated = FALSE;
    auto simulate = [&]() {
        if (bSimulated || !bNeedKinds)
            return;
        bSimulated = TRUE;
        kinds.reserve(size_t(count) + 1);
        for (int i = 0; i < count; ++i)
            kinds.push_back(GetFrameKind(i));
    };
    auto frames = [&]() { return count; };
    auto kindAt = [&](int i) { return bSimulated ? kinds[size_t(i)] : GetFrameKind(i); };
    SimulatedStore redoStore(m_paRedoFrames);
    SimulatedStore deletedStore(m_paDeleted);
    // The background frames of side 1 lead the list; their count may never go below 0.
    int back = m_pView->m_nBackFrames;
    // Sizes of the card-side groups 3-8 as their packed digits hold them (capacity 9 or 99).
    int sides[9] = {};
    const int counts = m_pView->m_iGroupCounts;
    const int from[9] = {0, 0, 0, 1, 2, 4, 5, 7, 8};
    const int to[9] = {0, 0, 0, 1, 3, 4, 6, 7, 9};
    for (int g = 3; g <= 8; ++g)
        sides[g] = GetDigits(from[g], to[g], counts);
    auto othersOfSide1 = [&]() {
        int n = frames() - back;
        for (int g = 3; g <= 8; ++g)
            n -= sides[g];
        return n;
    };

    for (const CString& part : parts) {
        // The marker and an empty part (what an undone marker step leaves) apply as nothing.
        if (part == kMarker || part.IsEmpty())
            continue;
        const char kind = part[0];
        if (kind == '0') {
            if (!CheckDocumentUndoPart(part))
                return FALSE;
            continue;
        }
        if (kind == '5') {
            if (part.GetLength() < 7)
                return FALSE;
            back += part[6] == '1' ? -1 : 1;
            if (back < 0 || othersOfSide1() < 0)
                return FALSE;
            continue;
        }
        if (kind < '1' || kind > '4' || part.GetLength() < 8 || !IsUndoIndex(part.Mid(3, 5)))
            return FALSE;
        const int index = crt::atoi(part.Mid(3, 5));
        if (kind == '1') {
            if (index >= frames())
                return FALSE;
            // A part recorded for a frame of another kind would restore the wrong member.
            const int recorded = crt::atoi(part.Mid(1, 2));
            const int actual = kindAt(index);
            if (recorded >= 1 && recorded <= 3 && actual >= 1 && recorded != actual)
                return FALSE;
            if (!CheckPropertyUndoPart(part))
                return FALSE;
        } else if (kind == '2' || kind == '3') {
            if (part.GetLength() < 9 || part[8] < '0' || part[8] > '9')
                return FALSE;
            const BOOL bRemove = (kind == '2') != (bRedo != FALSE);
            SimulatedStore& store = kind == '2' ? redoStore : deletedStore;
            const BOOL bBackground = kind == '3' && part[8] == '1';
            if (bBackground && (bRemove ? index >= back : index > back))
                return FALSE;
            if (bBackground)
                back += bRemove ? -1 : 1;
            // The group the part names must have the frame to give, or room to take it.
            const int group = part[8] - '0';
            if (group >= 3 && group <= 8) {
                sides[group] += bRemove ? -1 : 1;
                if (sides[group] < 0 || sides[group] > (group % 2 ? 9 : 99))
                    return FALSE;
            } else if (!bBackground && bRemove && othersOfSide1() < 1) {
                return FALSE;
            }
            if (bRemove) {
                if (index >= frames())
                    return FALSE;
                simulate();
                store.Push(bSimulated ? kinds[size_t(index)] : 0);
                if (bSimulated)
                    kinds.erase(kinds.begin() + index);
                --count;
            } else {
                if (store.IsEmpty() || index > frames())
                    return FALSE;
                simulate();
                const int k = store.Pop();
                if (bSimulated)
                    kinds.insert(kinds.begin() + index, k);
                ++count;
            }
            if (back > frames() || othersOfSide1() < 0)
                return FALSE;
        } else {
            if (part.GetLength() < 13 || !IsUndoIndex(part.Mid(8, 5)))
                return FALSE;
            const int after = crt::atoi(part.Mid(8, 5));
            if (index >= frames() || after >= frames())
                return FALSE;
            simulate();
            if (bSimulated) {
                const int k = kinds[size_t(after)];
                kinds.erase(kinds.begin() + after);
                kinds.insert(kinds.begin() + index, k);
            }
        }
    }
    return TRUE;
}
