// What the document asks of the windows around it: repaints, refreshes of the property page and
// the input pane. The page view and the input pane implement these; by default each call only
// reports itself through Note(), which a test host records.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;

    // Every default implementation below calls Note with the call and its arguments.
    virtual void Note(const CString& call) {}

    // ---- Page view ----

    // ---- Input pane ----

    // ---- Property pages ----

    // ---- Mail merge ----
    // Input pane: the data-source label (control 1009), the merge list pages, the list panel,
    // the counters of the selected frame.
    virtual void SetMergeSourceLabel(const CString& strText) { Note("SetMergeSourceLabel(" + strText + ")"); }
    virtual void ResetMergeListPages() { Note("ResetMergeListPages()"); }
    virtual void DrawListPanel() { Note("DrawListPanel()"); }
    virtual void RefreshDisplays() { Note("RefreshDisplays()"); }
    // Input pane: the item-count entry of the merge setup screen; returns the count set.
    virtual int ApplyMergeItemCount(const CString& strInitial)
    {
        Note("ApplyMergeItemCount(" + strInitial + ")");
        return 0;
    }
    // Page view: the command guard (TRUE = refused) and the Ctrl key's state.
    virtual BOOL IsCommandBlocked(int nClass)
    {
        CString s;
        s.Format("IsCommandBlocked(%d)", nClass);
        Note(s);
        return FALSE;
    }
    virtual BOOL IsCtrlKeyDown() { return FALSE; }

    // ---- Frame stores, undo and redo ----
    // Page view: repaints and marks.
    virtual void InvalidateRect(const RECT& rc, BOOL bErase)
    {
        CString s;
        s.Format("InvalidateRect(%d,%d,%d,%d,%d)", int(rc.left), int(rc.top), int(rc.right),
                 int(rc.bottom), int(bErase));
        Note(s);
    }
    virtual void Invalidate(BOOL bErase) { Note(bErase ? "Invalidate(1)" : "Invalidate(0)"); }
    virtual void UpdateAngleDisplay() { Note("UpdateAngleDisplay()"); }
    virtual void ShowRotationHandle(BOOL bShow) { Note(bShow ? "ShowRotationHandle(1)" : "ShowRotationHandle(0)"); }
    virtual void UpdateSelectionOutline(int nFrom, int nTo)
    {
        CString s;
        s.Format("UpdateSelectionOutline(%d,%d)", nFrom, nTo);
        Note(s);
    }
    virtual void DrawRubberBand() { Note("DrawRubberBand()"); }
    virtual void RefreshPropertyPage() { Note("RefreshPropertyPage()"); }
    virtual void RestorePanelFocus() { Note("RestorePanelFocus()"); }
    // Handle corners and pivot of the selected frame, in client pixels; returns the pivot.
    virtual POINT CalcFrameHandles() { Note("CalcFrameHandles()"); return POINT{0, 0}; }
    virtual void ApplyPrinterOrientation() { Note("ApplyPrinterOrientation()"); }
    virtual void RefitView() { Note("RefitView()"); }
    virtual void UpdateOverlapTotal() { Note("UpdateOverlapTotal()"); }
    // Page view: work files of this window (deletes the listed work images, empties the list).
    virtual int DeleteUnusedWorkImages(CStringArray* pNames)
    {
        CString s("DeleteUnusedWorkImages(");
        for (int i = 0; pNames && i < pNames->GetSize(); ++i)
            s += (i ? "," : "") + pNames->GetAt(i);
        Note(s + ")");
        if (pNames)
            pNames->RemoveAll();
        return 0;
    }
    virtual BOOL CleanupWorkFiles() { Note("CleanupWorkFiles()"); return FALSE; }
    // Input pane: state the document reads.
    virtual int GetInputMode() { return 0; }                      // CInputView::m_iMode
    virtual BOOL IsFontListShown() { return FALSE; }              // CInputView::m_bFontList
    virtual CString GetPlaceSequence() { return CString(); }      // CInputView::m_strPlaceSeq
    virtual CString GetButtonCaption(int nId) { return CString(); }
    virtual int GetFontHighlight() { return -1; }
    // Input pane: changes.
    virtual void SetInputMode(int nMode)
    {
        CString s;
        s.Format("SetInputMode(%d)", nMode);
        Note(s);
    }
    virtual void ClearFrameListBox() { Note("ClearFrameListBox()"); }
    virtual void UpdateControlStates() { Note("UpdateControlStates()"); }
    virtual void RefreshActivePage(int nCode)
    {
        CString s;
        s.Format("RefreshActivePage(%d)", nCode);
        Note(s);
    }
    virtual void NavigateMergeData(int nCmd)
    {
        CString s;
        s.Format("NavigateMergeData(%d)", nCmd);
        Note(s);
    }
    virtual void HighlightFontName(int nIndex)
    {
        CString s;
        s.Format("HighlightFontName(%d)", nIndex);
        Note(s);
    }
    virtual void LoadMergeFile(const CString& strLabel) { Note("LoadMergeFile(" + strLabel + ")"); }
    virtual void CheckOrientationButtons(int nOrientation)
    {
        CString s;
        s.Format("CheckOrientationButtons(%d)", nOrientation);
        Note(s);
    }
    virtual void SelectZoomIndex(int nIndex)
    {
        CString s;
        s.Format("SelectZoomIndex(%d)", nIndex);
        Note(s);
    }
    // CInputView::m_strUndoCount, then a repaint of the pane.
    virtual void SetUndoCount(const CString& strCount) { Note("SetUndoCount(" + strCount + ")"); }
    // CInputView::m_bPendingMove: the pane repaints the deferred area when a drag ends.
    virtual void SetPendingMove(BOOL bPending) { Note(bPending ? "SetPendingMove(1)" : "SetPendingMove(0)"); }
};
