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
    // Key handling: the pane's buttons 1011 (create, cancels a pick), 1010 (copy, cancels a copy
    // destination) and 1002 (text editing) as the page's keys press them; the keyboard nudge
    // (1 left, 2 up, 3 right, 4 down); the pending keyboard or spin move and its completion.
    virtual void PressPaneButton(int nId)
    {
        CString s;
        s.Format("PressPaneButton(%d)", nId);
        Note(s);
    }
    virtual void StepGeometryByKey(int nKey)
    {
        CString s;
        s.Format("StepGeometryByKey(%d)", nKey);
        Note(s);
    }
    virtual BOOL IsPendingMove() { return FALSE; }
    virtual void FinishPendingMove(BOOL bForce) { Note(bForce ? "FinishPendingMove(1)" : "FinishPendingMove(0)"); }

    // ---- Property pages ----

    // ---- Groups, frame creation and attribute setters ----
    // Input pane: the frame list box (control 1066) takes these entries, top-most first, and
    // its horizontal extent.
    virtual void SetFrameListItems(const CStringArray& items, int nExtent)
    {
        CString s("SetFrameListItems(");
        for (int i = 0; i < items.GetSize(); ++i)
            s += (i ? "|" : "") + items.GetAt(i);
        CString e;
        e.Format(";%d)", nExtent);
        Note(s + e);
    }
    // Input pane: the format-source word (CInputView::m_iFormatSource).
    virtual int GetFormatSource() { return 0; }

    // ---- Geometry, placement and format copy ----
    // Input pane: gives the keyboard focus back to the page (its focus button is clicked).
    virtual void ClickFocusButton() { Note("ClickFocusButton()"); }
    // Input pane: the attribute rows chosen for format copy, CInputView::m_iCopyAttrs1 (nWord 1)
    // and CInputView::m_iCopyAttrs2 (nWord 2).
    virtual int GetCopyAttrs(int nWord) { return 0; }
    virtual void SetCopyAttrs(int nWord, int nValue)
    {
        CString s;
        s.Format("SetCopyAttrs(%d,%d)", nWord, nValue);
        Note(s);
    }
    // Input pane: the frame list box, refilled after a change that its entries show.
    virtual void FillFrameListBox() { Note("FillFrameListBox()"); }
    // Page view: the Alt key's state (format copy takes a new source).
    virtual BOOL IsAltKeyDown() { return FALSE; }
    // Page view: moves every multi-selected frame (CDravinelView::OffsetSelection).
    virtual void OffsetSelection(int nUndoCode, int dx, int dy)
    {
        CString s;
        s.Format("OffsetSelection(%d,%d,%d)", nUndoCode, dx, dy);
        Note(s);
    }
    // Numeric keypad: the typed value as text, or the initial text when cancelled (and then
    // *pbCancelled, when given, is TRUE).
    virtual CString AskNumber(int nPlaces, CString strCaption, CString strInitial, int nMin,
                              int nMax, BOOL bDecimal, BOOL* pbCancelled = nullptr)
    {
        Note("AskNumber(" + strCaption + "," + strInitial + ")");
        if (pbCancelled)
            *pbCancelled = TRUE;
        return strInitial;
    }
    // Property pages: the present value text (0.1 mm, one decimal) and the keypad limits of a
    // placement field (CPage1::GetGeometryText, CPage3::GetArrowGeometryText). The defaults
    // leave the limits at 0 and 5000 and the text as it was.
    virtual void GetGeometryText(RECT* pBounds, CString* pCaption, CString* pValueText,
                                 int* pMin, int* pMax, int nWhat, int nOption, BOOL bFlag)
    {
    }
    virtual void GetArrowGeometryText(RECT* pOut, int nItem, int* pLow, int* pHigh,
                                      CString* pText, int nMode, BOOL bLayoutUnits,
                                      BOOL bKeepRange)
    {
    }
    // Property sheet: the active page (0-2), and the arrow-shape controls of page 2 (a scroll
    // bar takes nPos, a static text strText).
    virtual int GetActivePageIndex() { return 0; }
    virtual void SetArrowShapeControl(int nScrollId, int nPos, int nTextId, CString strText)
    {
        CString s;
        s.Format("SetArrowShapeControl(%d,%d,%d,", nScrollId, nPos, nTextId);
        Note(s + strText + ")");
    }

    // ---- Paper and layout range ----
    // Page view: the Shift key's state (a split-line block pick with Shift held is no range).
    virtual BOOL IsShiftKeyDown() { return FALSE; }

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
    // Input pane: leaves the merge setup screen (its close action).
    virtual void CloseMergeSetup() { Note("CloseMergeSetup()"); }
    // Input pane: opens the merge setup screen (refused as its button is).
    virtual void OpenMergeSetup() { Note("OpenMergeSetup()"); }

    // ---- Document file, folders, work images, copy file, file commands, history ----
    // Main window and application: caption, the framework's recent-file list, closing.
    virtual void SetWindowTitle(const CString& strTitle) { Note("SetWindowTitle(" + strTitle + ")"); }
    virtual void AddToRecentFileList(const CString& strPath) { Note("AddToRecentFileList(" + strPath + ")"); }
    virtual void CloseMainWindow() { Note("CloseMainWindow()"); }
    // Page view: the new-document reset (it asks the save-changes question with bPromptSave),
    // the printer resolution, the immediate repaint, the pointer in client pixels.
    virtual int ResetToNewDocument(BOOL bPromptSave)
    {
        Note(bPromptSave ? "ResetToNewDocument(1)" : "ResetToNewDocument(0)");
        return 0;
    }
    virtual void ReadPrinterResolution() { Note("ReadPrinterResolution()"); }
    // Page view, after a document opened: the one message naming the images it cannot show.
    virtual void ReportUnreadableImages() { Note("ReportUnreadableImages()"); }
    virtual void UpdateWindow() { Note("UpdateWindow()"); }
    virtual POINT GetCursorClientPos() { return POINT{0, 0}; }
    virtual void MaximizeFrame(BOOL bKeepRange, BOOL bBeyond) { Note("MaximizeFrame()"); }
    // Page view: image frames from the clipboard and from dropped or pasted files.
    virtual BOOL ClipboardHasBitmap() { return FALSE; }
    virtual BOOL ClipboardHasText() { return FALSE; }
    // The file list on the clipboard; FALSE when it holds none.
    virtual BOOL GetClipboardFiles(CStringArray* pFiles) { return FALSE; }
    virtual void EmptyClipboard() { Note("EmptyClipboard()"); }
    virtual void PasteClipboardBitmap() { Note("PasteClipboardBitmap()"); }
    virtual void InsertImageFrame(const CString& strPath) { Note("InsertImageFrame(" + strPath + ")"); }
    // Input pane: image insertion (name mode), its layouts and one-time notices.
    virtual void BeginImageInsert(int nMode)
    {
        CString s;
        s.Format("BeginImageInsert(%d)", nMode);
        Note(s);
    }
    virtual void RestoreNormalLayout(int nPage, BOOL bGuide) { Note("RestoreNormalLayout()"); }
    virtual void ApplyModeLayout() { Note("ApplyModeLayout()"); }
    // The one-time notice nNotice (1011-1017) unless it is switched off; TRUE when it was shown
    // and closed with anything but OK (a question answered いいえ).
    virtual BOOL ShowNoticeOnce(int nNotice)
    {
        CString s;
        s.Format("ShowNoticeOnce(%d)", nNotice);
        Note(s);
        return FALSE;
    }
    // Text-basics page: its list of the document's faces.
    virtual void ResetPageFontList() { Note("ResetPageFontList()"); }
    virtual void AddPageFont(const CString& strFace) { Note("AddPageFont(" + strFace + ")"); }
    // The file history list (CRireki): TRUE with the chosen path, FALSE when closed without one.
    virtual BOOL ShowHistoryList(CString* pSelected) { Note("ShowHistoryList()"); return FALSE; }

    // ---- Frame stores, undo and redo ----
    // Input pane: replaces the text of row nRow of the frame list box (row 0 the top-most
    // frame). FALSE when not done here: the document then refills the whole list.
    virtual BOOL SetFrameListItem(int nRow, const CString& strText)
    {
        CString s;
        s.Format("SetFrameListItem(%d;%s)", nRow, strText.GetString());
        Note(s);
        return FALSE;
    }
    // Input pane: inserts a row before row nRow (nRow may be the row count) or deletes row
    // nRow of the frame list box; FALSE when not done here (the document then refills it).
    virtual BOOL InsertFrameListItem(int nRow, const CString& strText)
    {
        CString s;
        s.Format("InsertFrameListItem(%d;%s)", nRow, strText.GetString());
        Note(s);
        return FALSE;
    }
    virtual BOOL DeleteFrameListItem(int nRow)
    {
        CString s;
        s.Format("DeleteFrameListItem(%d)", nRow);
        Note(s);
        return FALSE;
    }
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
    // Erases the marks of frame nOld and draws those of nNew (-1: none) at the given rectangle.
    virtual void UpdateSelectionOutline(int nOld, int nNew, int l, int t, int r, int b)
    {
        CString s;
        s.Format("UpdateSelectionOutline(%d,%d,%d,%d,%d,%d)", nOld, nNew, l, t, r, b);
        Note(s);
    }
    virtual void DrawRubberBand() { Note("DrawRubberBand()"); }
    virtual void RefreshPropertyPage() { Note("RefreshPropertyPage()"); }
    // The property pages back to their blank state: another document took the place of the old.
    virtual void ClearPropertyPages() {}
    virtual void RestorePanelFocus() { Note("RestorePanelFocus()"); }
    // Handle corners and pivot of the selected frame, in client pixels; returns the pivot.
    virtual POINT CalcFrameHandles() { Note("CalcFrameHandles()"); return POINT{0, 0}; }
    virtual void ApplyPrinterOrientation() { Note("ApplyPrinterOrientation()"); }
    virtual void RefitView() { Note("RefitView()"); }
    virtual void UpdateOverlapTotal() { Note("UpdateOverlapTotal()"); }
    // Input pane: state the document reads.
    virtual int GetInputMode() { return 0; }                      // CInputView::m_iMode
    virtual BOOL IsFontListShown() { return FALSE; }              // CInputView::m_bFontList
    virtual CString GetPlaceSequence() { return CString(); }      // CInputView::m_strPlaceSeq
    // Caption of a pane button (1011 create, 1010 copy read "キャンセル" while one waits).
    virtual CString GetButtonCaption(int nId) { return CString(); }
    // Index of the face highlighted in the font list, -1 none.
    virtual int GetFontHighlight() { return -1; }
    // Input pane: changes.
    virtual void SetInputMode(int nMode)
    {
        CString s;
        s.Format("SetInputMode(%d)", nMode);
        Note(s);
    }
    // Empties the frame list box (control 1066).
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
    // Toggles the exclusive-or highlight of a font name (-1: the document's current face).
    virtual void HighlightFontName(int nIndex)
    {
        CString s;
        s.Format("HighlightFontName(%d)", nIndex);
        Note(s);
    }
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
    // ---- Mouse editing on the page ----
    // Input pane: a button's caption; the end of a pick or frame creation (button 1011 back to
    // "枠作成", mode 0); the end of a copy target; closing the font list; the property sheet's
    // active page.
    virtual void SetButtonCaption(int nId, const CString& strText) { Note("SetButtonCaption(" + strText + ")"); }
    virtual void CancelFrameCreation() { Note("CancelFrameCreation()"); }
    virtual void CancelCopyTarget() { Note("CancelCopyTarget()"); }
    virtual void CloseFontList() { Note("CloseFontList()"); }
    virtual void ShowSheetPage(int nPage)
    {
        CString s;
        s.Format("ShowSheetPage(%d)", nPage);
        Note(s);
    }

    // CInputView::m_bPendingMove: the pane repaints the deferred area when a drag ends.
    virtual void SetPendingMove(BOOL bPending) { Note(bPending ? "SetPendingMove(1)" : "SetPendingMove(0)"); }

    // ---- Input pane: the end of a frame creation and of the click placement ----
    // Ends the creation (CInputView::EndCreationMode with the mode), the pane's placement
    // screen closed (its close action), its controls laid out again.
    virtual void EndCreationMode(int nMode)
    {
        CString s;
        s.Format("EndCreationMode(%d)", nMode);
        Note(s);
    }
    virtual void ClosePlacementMode() { Note("ClosePlacementMode()"); }
    virtual void LayoutPaneControls() { Note("LayoutPaneControls()"); }
    // The format source is used up: digit 1 of CInputView::m_iFormatSource back to 0.
    virtual void DisarmFormatSource() { Note("DisarmFormatSource()"); }
    // The pane's list of the placement pieces: rows per page, next page.
    virtual int GetPanelRows() { return 0; }
    virtual void AdvancePanelPage() { Note("AdvancePanelPage()"); }
    // The frame list box (1066, row 0 the top-most frame) selects row nRow.
    virtual void SelectFrameListRow(int nRow)
    {
        CString s;
        s.Format("SelectFrameListRow(%d)", nRow);
        Note(s);
    }
    // Input pane: the paper turned as its radios 1005 (縦置き, 1) and 1006 (横置き, 2) do.
    virtual void SwapPaperOrientation(int nOrientation)
    {
        CString s;
        s.Format("SwapPaperOrientation(%d)", nOrientation);
        Note(s);
    }

    // ---- Input pane: the font list's face for the page ----
    // The face the font list shows (control 1009), which a Ctrl press on a text frame takes.
    virtual CString GetShownFontName() { return CString(); }
};
