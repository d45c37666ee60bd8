// The update handlers of the menu commands while the input pane has the focus: they disable,
// check or re-caption items (those of paste, paper setup, poster and registration items:
// InputViewPoster.cpp). A command handed to the page view by id is enabled only while the
// page view has a handler for it, so that an item never runs into nothing.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "platform/core/TextCodec.h"
#include "resources/CommandIds.h"
#include "view/DravinelView.h"

// Decides whether an arranging command may be offered. The frame count is tested first and
// overrules the rest; then a code whose tens digit is 1 accepts a multi-selection; otherwise the
// answer depends on the selected frame. With code 11, one frame minimum and a multi-selection the
// result is TRUE; with code 0 the same multi-selection is ignored and bSelected decides.
BOOL CanArrange(int nCode, int nMinFrames, BOOL bNeedSelection, int nFrames, BOOL bSelected, BOOL bMulti)
{
    if (nFrames < nMinFrames)
        return FALSE;
    // Only the tens digit counts: 11, 12 and 13 all give 1, while 0 gives 0. The units digit tells
    // the symmetries apart and has no effect here.
    if ((nCode / 10) % 10 == 1 && bMulti)
        return TRUE;
    if (bNeedSelection)
        return bSelected;
    // A command that needs no selection is refused while there is one, so it is offered only when
    // neither a frame nor a multi-selection is active.
    return !bSelected && !bMulti;
}

namespace {

using Update = void (CInputView::*)(CCmdUI*);

// Ties a menu id to the method that sets the item's state. Many ids may share one method, because
// the CCmdUI passed in carries the id of the item being updated.
struct UpdateEntry {
    UINT id;
    Update fn;
};

// Holds rules for the pane's own commands and for forwarded ones. A rule for an id in kForwarded
// has to end in EnableHandedOn; a plain Enable would offer the item without asking whether the
// page view handles it.
const UpdateEntry kUpdates[] = {
    {ID_EDIT_COPY, &CInputView::OnUpdateEditCopyDelete},
    {ID_EDIT_DELETE, &CInputView::OnUpdateEditCopyDelete},
    {32834, &CInputView::OnUpdateMoveFrame},
    {32835, &CInputView::OnUpdateMoveFrame},
    {32836, &CInputView::OnUpdateMoveFrame},
    {32837, &CInputView::OnUpdateMoveFrame},
    {32838, &CInputView::OnUpdateMoveFrame},
    {32839, &CInputView::OnUpdateMoveFrame},
    {32841, &CInputView::OnUpdateMoveFrame},
    {32833, &CInputView::OnUpdateSizeFrame},
    {32842, &CInputView::OnUpdateSizeFrame},
    {32843, &CInputView::OnUpdateSizeFrame},
    {32844, &CInputView::OnUpdateSizeFrame},
    {32845, &CInputView::OnUpdateSizeFrame},
    {32846, &CInputView::OnUpdateSizeFrame},
    {32847, &CInputView::OnUpdateSizeBothMax},
    {33114, &CInputView::OnUpdateSizeImageOverflow},
    {32936, &CInputView::OnUpdateAlignCommand},
    {32937, &CInputView::OnUpdateAlignCommand},
    {32938, &CInputView::OnUpdateAlignCommand},
    {32939, &CInputView::OnUpdateAlignCommand},
    {32940, &CInputView::OnUpdateAlignCommand},
    {32941, &CInputView::OnUpdateAlignCommand},
    {32942, &CInputView::OnUpdateAlignCommand},
    {32943, &CInputView::OnUpdateAlignCommand},
    {32944, &CInputView::OnUpdateAlignCommand},
    {33016, &CInputView::OnUpdateAlignCommand},
    {32945, &CInputView::OnUpdateAlignCommand},
    {32946, &CInputView::OnUpdateAlignCommand},
    {32947, &CInputView::OnUpdateAlignCommand},
    {32948, &CInputView::OnUpdateAlignCommand},
    {32949, &CInputView::OnUpdateAlignCommand},
    {32950, &CInputView::OnUpdateAlignCommand},
    {33019, &CInputView::OnUpdateAlignCommand},
    {33020, &CInputView::OnUpdateAlignCommand},
    {33042, &CInputView::OnUpdateAlignImageRatio},
    {32951, &CInputView::OnUpdateChangeByAmount},
    {32952, &CInputView::OnUpdateChangeByAmount},
    {32953, &CInputView::OnUpdateChangeByAmount},
    {32954, &CInputView::OnUpdateChangeByAmount},
    {32955, &CInputView::OnUpdateChangeByAmount},
    {ID_SCALE_BY_RATIO, &CInputView::OnUpdateScaleByRatio},
    {32983, &CInputView::OnUpdateSymLeftRight},
    {33104, &CInputView::OnUpdateSymLeftRight},
    {33094, &CInputView::OnUpdateSymLeftRight},
    {33097, &CInputView::OnUpdateSymLeftRight},
    {32984, &CInputView::OnUpdateSymTopBottom},
    {33105, &CInputView::OnUpdateSymTopBottom},
    {33095, &CInputView::OnUpdateSymTopBottom},
    {33099, &CInputView::OnUpdateSymTopBottom},
    {32985, &CInputView::OnUpdateSymCenter},
    {33106, &CInputView::OnUpdateSymCenter},
    {33096, &CInputView::OnUpdateSymCenter},
    {33100, &CInputView::OnUpdateSymCenter},
    {32986, &CInputView::OnUpdateCopyArrange},
    {32987, &CInputView::OnUpdateCopyArrange},
    {32988, &CInputView::OnUpdateCopyArrange},
    {32989, &CInputView::OnUpdateCopyArrange},
    {33084, &CInputView::OnUpdateRotateSelection180},
    {33110, &CInputView::OnUpdateRotateAllFrames},
    {33112, &CInputView::OnUpdateRotateAllFrames},
    {33111, &CInputView::OnUpdateRotateAllFrames},
    {33027, &CInputView::OnUpdateEditMultiSelect},
    {33133, &CInputView::OnUpdateEditFormatCopy},
    {33011, &CInputView::OnUpdateSeamText},
    {33012, &CInputView::OnUpdateSeamText},
    {33062, &CInputView::OnUpdateFrameSetBackground},
    {33059, &CInputView::OnUpdateBlackboardNormal},
    {33060, &CInputView::OnUpdateBlackboardOn},
    {33061, &CInputView::OnUpdateBlackboardTempOff},
    {33014, &CInputView::OnUpdateTempLayoutFrame},
    {33122, &CInputView::OnUpdateTempRangeFromFrame},
    {33119, &CInputView::OnUpdateTempRangeSplitBlock},
    {33121, &CInputView::OnUpdateTempRangeClear},
};

} // namespace

// Called at the end of RegisterMenuCommands, after the plain HasCommand handlers of the forwarded
// ids are in place.
void CInputView::RegisterMenuUpdates()
{
    for (const UpdateEntry& e : kUpdates)
        OnUpdate(e.id, [this, fn = e.fn](CCmdUI* ui) { (this->*fn)(ui); });
    // The cut command and 黒板作成 stay enabled; their handlers check for themselves.
    OnUpdate(ID_EDIT_CUT, [](CCmdUI* ui) { ui->Enable(TRUE); });
    OnUpdate(33135, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

namespace {

// An item whose command the pane hands to the page view by id: enabled by the rule only while
// the page view has a handler for it.
void EnableHandedOn(CCmdUI* pCmdUI, const CDravinelView& view, BOOL bRule)
{
    // The rule comes first, so the page view is not asked when the rule already fails. Using the
    // item's own id lets one rule serve a whole group, such as 32936 to 32944.
    pCmdUI->Enable(bRule && view.HasCommand(pCmdUI->m_nID));
}

} // namespace

void CInputView::OnUpdateEditCopyDelete(CCmdUI* pCmdUI) { m_pView->OnUpdateEditCopyDelete(pCmdUI); }

// Mirrors the order in MoveTo: a multi-selection is handled before any test of the single frame,
// so here too it enables the item without looking at the lock.
void CInputView::OnUpdateMoveFrame(CCmdUI* pCmdUI)
{
    if (!m_pView->m_saSelection.IsEmpty()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    // For a single frame three things must hold: it is selected, the document's lock flag is off,
    // and the command guard does not object.
    pCmdUI->Enable(HasValidSelection() && !m_pDoc->m_bLocked && !m_pView->IsCommandBlocked(0));
}

void CInputView::OnUpdateSizeFrame(CCmdUI* pCmdUI) { m_pView->OnUpdateSizeFrame(pCmdUI); }

// Width asks with axis 3 and height with axis 4 in ResizeSelectedFrame; this command changes both,
// so it asks with 0.
void CInputView::OnUpdateSizeBothMax(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_pView->IsPlacementBlocked(0)); }

void CInputView::OnUpdateSizeImageOverflow(CCmdUI* pCmdUI)
{
    // Kind 2 is an image frame. The selection is tested first, so the current kind counts only
    // while a frame is selected.
    pCmdUI->Enable(HasValidSelection() && m_pDoc->m_iCurKind == 2);
}

void CInputView::OnUpdateAlignCommand(CCmdUI* pCmdUI)
{
    // Code 0 has no tens digit of 1, so a multi-selection alone does not enable these items. With
    // two frames and one selected the rule gives TRUE; with a single frame it gives FALSE because
    // the minimum is 2.
    EnableHandedOn(pCmdUI, *m_pView,
                   CanArrange(0, 2, TRUE, m_pDoc->m_paFrames.GetSize(), HasValidSelection(),
                              !m_pView->m_saSelection.IsEmpty()));
}

void CInputView::OnUpdateAlignImageRatio(CCmdUI* pCmdUI)
{
    // The selection test has to stand before GetFrameKind, since m_iCurFrame is used as a frame
    // index only once a frame is known to be selected.
    const BOOL on = m_pDoc->m_paFrames.GetSize() >= 2 && HasValidSelection()
                    && m_pDoc->GetFrameKind(m_pDoc->m_iCurFrame) == 2;
    EnableHandedOn(pCmdUI, *m_pView, on);
}

void CInputView::OnUpdateChangeByAmount(CCmdUI* pCmdUI)
{
    // Passing FALSE for the needed selection reverses the rule: one frame on the page and nothing
    // selected gives TRUE, and selecting that frame turns the items off.
    EnableHandedOn(pCmdUI, *m_pView,
                   CanArrange(0, 1, FALSE, m_pDoc->m_paFrames.GetSize(), HasValidSelection(),
                              !m_pView->m_saSelection.IsEmpty()));
}

void CInputView::OnUpdateScaleByRatio(CCmdUI* pCmdUI)
{
    // The same condition as for the by-amount commands, but written out with a plain Enable,
    // because this id is not among those handed to the page view by number.
    pCmdUI->Enable(m_pDoc->m_paFrames.GetSize() > 0 && !HasValidSelection() && m_pView->m_saSelection.IsEmpty());
}

namespace {

// Common rule of the symmetry and copy-and-arrange items: at least one frame, and a selected one.
// The code decides whether a multi-selection will do instead: 11 to 13 allow it, 0 does not.
void UpdateSymmetry(CCmdUI* pCmdUI, const CDravinelView& view, const CDravinelDoc& doc, BOOL bSelected, int nCode)
{
    EnableHandedOn(pCmdUI, view,
                   CanArrange(nCode, 1, TRUE, doc.m_paFrames.GetSize(), bSelected, !view.m_saSelection.IsEmpty()));
}

} // namespace

void CInputView::OnUpdateSymLeftRight(CCmdUI* pCmdUI) { UpdateSymmetry(pCmdUI, *m_pView, *m_pDoc, HasValidSelection(), 11); }
void CInputView::OnUpdateSymTopBottom(CCmdUI* pCmdUI) { UpdateSymmetry(pCmdUI, *m_pView, *m_pDoc, HasValidSelection(), 12); }
void CInputView::OnUpdateSymCenter(CCmdUI* pCmdUI) { UpdateSymmetry(pCmdUI, *m_pView, *m_pDoc, HasValidSelection(), 13); }
void CInputView::OnUpdateCopyArrange(CCmdUI* pCmdUI) { UpdateSymmetry(pCmdUI, *m_pView, *m_pDoc, HasValidSelection(), 0); }

void CInputView::OnUpdateRotateSelection180(CCmdUI* pCmdUI)
{
    // Counts the multi-selection itself, not the frames on the page, so a single selected frame is
    // not enough.
    EnableHandedOn(pCmdUI, *m_pView, m_pView->m_saSelection.GetSize() >= 2);
}

void CInputView::OnUpdateRotateAllFrames(CCmdUI* pCmdUI)
{
    // Turning the whole page is offered only while nothing is picked out, neither one frame nor
    // several.
    EnableHandedOn(pCmdUI, *m_pView, !HasValidSelection() && m_pView->m_saSelection.IsEmpty());
}

void CInputView::OnUpdateEditMultiSelect(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pDoc->m_paFrames.GetSize() >= 2); }

void CInputView::OnUpdateEditFormatCopy(CCmdUI* pCmdUI)
{
    EnableHandedOn(pCmdUI, *m_pView, m_pDoc->m_paFrames.GetSize() >= 2 && HasValidSelection());
}

void CInputView::OnUpdateSeamText(CCmdUI* pCmdUI) { m_pView->OnUpdateSeamText(pCmdUI); }
void CInputView::OnUpdateFrameSetBackground(CCmdUI* pCmdUI) { m_pView->OnUpdateFrameSetBackground(pCmdUI); }
void CInputView::OnUpdateBlackboardNormal(CCmdUI* pCmdUI) { m_pView->OnUpdateBlackboardNormal(pCmdUI); }
void CInputView::OnUpdateBlackboardOn(CCmdUI* pCmdUI) { m_pView->OnUpdateBlackboardOn(pCmdUI); }
void CInputView::OnUpdateBlackboardTempOff(CCmdUI* pCmdUI) { m_pView->OnUpdateBlackboardTempOff(pCmdUI); }

void CInputView::OnUpdateTempLayoutFrame(CCmdUI* pCmdUI)
{
    CString caption;
    // Must run before SetText, because it fills the caption suffix as well as telling whether a
    // range is offered.
    const BOOL offered = m_pView->GetTempRangeCaption(caption);
    // The caption is built anew from the fixed text each time, so the suffix does not pile up over
    // repeated updates.
    pCmdUI->SetText(J("一時レイアウト範囲") + caption);
    pCmdUI->Enable(offered || HasValidSelection());
}

void CInputView::OnUpdateTempRangeFromFrame(CCmdUI* pCmdUI)
{
    CString caption;
    // The caption is needed only as an argument; this item keeps its own text and uses just the
    // return value.
    pCmdUI->Enable(m_pView->GetTempRangeCaption(caption) || HasValidSelection());
}

void CInputView::OnUpdateTempRangeSplitBlock(CCmdUI* pCmdUI) { m_pView->OnUpdateTempRangeSplitBlock(pCmdUI); }
void CInputView::OnUpdateTempRangeClear(CCmdUI* pCmdUI) { m_pView->OnUpdateTempRangeClear(pCmdUI); }
