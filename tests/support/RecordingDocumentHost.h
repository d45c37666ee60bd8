// A window host for tests: every call the document makes to the windows reports itself through
// Note() with its arguments, and every question gets the answer of an idle window (no mode, no
// key held, an empty clipboard, a keypad that is cancelled). Test hosts derive from it, record
// the notes and answer the questions they need.
#pragma once

#include "document/DocumentHost.h"

class RecordingDocumentHost : public IDocumentHost {
public:
    // Every call below reports itself here with its arguments; a test host records them.
    virtual void Note(const CString& call) {}

    // ---- Page view ----

    // ---- Input pane ----
    // Key handling: the pane's buttons 1011 (create, cancels a pick), 1010 (copy, cancels a copy
    // destination) and 1002 (text editing) as the page's keys press them; the keyboard nudge
    // (1 left, 2 up, 3 right, 4 down); the pending keyboard or spin move and its completion.
    void PressPaneButton(int nId) override
    {
        CString s;
        s.Format("PressPaneButton(%d)", nId);
        Note(s);
    }
    void StepGeometryByKey(int nKey) override
    {
        CString s;
        s.Format("StepGeometryByKey(%d)", nKey);
        Note(s);
    }
    BOOL IsPendingMove() override { return FALSE; }
    void FinishPendingMove(BOOL bForce) override { Note(bForce ? "FinishPendingMove(1)" : "FinishPendingMove(0)"); }

    // ---- Property pages ----

    // ---- Groups, frame creation and attribute setters ----
    // Input pane: the frame list box (control 1066) takes these entries, top-most first, and
    // its horizontal extent.
    void SetFrameListItems(const CStringArray& items, int nExtent) override
    {
        CString s("SetFrameListItems(");
        for (int i = 0; i < items.GetSize(); ++i)
            s += (i ? "|" : "") + items.GetAt(i);
        CString e;
        e.Format(";%d)", nExtent);
        Note(s + e);
    }
    // Input pane: the format-source word (CInputView::m_iFormatSource).
    int GetFormatSource() override { return 0; }

    // ---- Geometry, placement and format copy ----
    // Input pane: gives the keyboard focus back to the page (its focus button is clicked).
    void ClickFocusButton() override { Note("ClickFocusButton()"); }
    // Input pane: the attribute rows chosen for format copy, CInputView::m_iCopyAttrs1 (nWord 1)
    // and CInputView::m_iCopyAttrs2 (nWord 2).
    int GetCopyAttrs(int nWord) override { return 0; }
    void SetCopyAttrs(int nWord, int nValue) override
    {
        CString s;
        s.Format("SetCopyAttrs(%d,%d)", nWord, nValue);
        Note(s);
    }
    // Page view: the Alt key's state (format copy takes a new source).
    BOOL IsAltKeyDown() override { return FALSE; }
    // Page view: moves every multi-selected frame (CDravinelView::OffsetSelection).
    void OffsetSelection(int nUndoCode, int dx, int dy) override
    {
        CString s;
        s.Format("OffsetSelection(%d,%d,%d)", nUndoCode, dx, dy);
        Note(s);
    }
    // Numeric keypad: the typed value as text, or the initial text when cancelled (and then
    // *pbCancelled, when given, is TRUE).
    CString AskNumber(int nPlaces, CString strCaption, CString strInitial, int nMin, int nMax,
                      BOOL bDecimal, BOOL* pbCancelled = nullptr) override
    {
        Note("AskNumber(" + strCaption + "," + strInitial + ")");
        if (pbCancelled)
            *pbCancelled = TRUE;
        return strInitial;
    }
    // Property pages: the present value text (0.1 mm, one decimal) and the keypad limits of a
    // placement field (CPage1::GetGeometryText, CPage3::GetArrowGeometryText): left as they
    // were (limits 0 and 5000, the text unchanged).
    void GetGeometryText(RECT* pBounds, CString* pCaption, CString* pValueText, int* pMin,
                         int* pMax, int nWhat, int nOption, BOOL bFlag) override
    {
    }
    void GetArrowGeometryText(RECT* pOut, int nItem, int* pLow, int* pHigh, CString* pText,
                              int nMode, BOOL bLayoutUnits, BOOL bKeepRange) override
    {
    }
    // Property sheet: the active page (0-2), and the arrow-shape controls of page 2 (a scroll
    // bar takes nPos, a static text strText).
    int GetActivePageIndex() override { return 0; }
    void SetArrowShapeControl(int nScrollId, int nPos, int nTextId, CString strText) override
    {
        CString s;
        s.Format("SetArrowShapeControl(%d,%d,%d,", nScrollId, nPos, nTextId);
        Note(s + strText + ")");
    }

    // ---- Paper and layout range ----
    // Page view: the Shift key's state (a split-line block pick with Shift held is no range).
    BOOL IsShiftKeyDown() override { return FALSE; }

    // ---- Mail merge ----
    // Input pane: the data-source label (control 1009), the merge list pages, the list panel,
    // the counters of the selected frame.
    void SetMergeSourceLabel(const CString& strText) override { Note("SetMergeSourceLabel(" + strText + ")"); }
    void ResetMergeListPages() override { Note("ResetMergeListPages()"); }
    void DrawListPanel() override { Note("DrawListPanel()"); }
    void RefreshDisplays() override { Note("RefreshDisplays()"); }
    // Input pane: the item-count entry of the merge setup screen; returns the count set.
    int ApplyMergeItemCount(const CString& strInitial) override
    {
        Note("ApplyMergeItemCount(" + strInitial + ")");
        return 0;
    }
    // Page view: the command guard (TRUE = refused) and the Ctrl key's state.
    BOOL IsCommandBlocked(int nClass) override
    {
        CString s;
        s.Format("IsCommandBlocked(%d)", nClass);
        Note(s);
        return FALSE;
    }
    BOOL IsCtrlKeyDown() override { return FALSE; }
    // Input pane: leaves the merge setup screen (its close action).
    void CloseMergeSetup() override { Note("CloseMergeSetup()"); }
    // Input pane: opens the merge setup screen (refused as its button is).
    void OpenMergeSetup() override { Note("OpenMergeSetup()"); }

    // ---- Document file, folders, work images, copy file, file commands, history ----
    // Main window and application: caption, the framework's recent-file list, closing.
    void SetWindowTitle(const CString& strTitle) override { Note("SetWindowTitle(" + strTitle + ")"); }
    void AddToRecentFileList(const CString& strPath) override { Note("AddToRecentFileList(" + strPath + ")"); }
    void CloseMainWindow() override { Note("CloseMainWindow()"); }
    // Page view: the new-document reset (it asks the save-changes question with bPromptSave),
    // the printer resolution, the immediate repaint, the pointer in client pixels.
    int ResetToNewDocument(BOOL bPromptSave) override
    {
        Note(bPromptSave ? "ResetToNewDocument(1)" : "ResetToNewDocument(0)");
        return 0;
    }
    void ReadPrinterResolution() override { Note("ReadPrinterResolution()"); }
    // Page view, after a document opened: the one message naming the images it cannot show.
    void ReportUnreadableImages() override { Note("ReportUnreadableImages()"); }
    void UpdateWindow() override { Note("UpdateWindow()"); }
    POINT GetCursorClientPos() override { return POINT{0, 0}; }
    void MaximizeFrame(BOOL bKeepRange, BOOL bBeyond) override { Note("MaximizeFrame()"); }
    // Page view: image frames from the clipboard and from dropped or pasted files.
    BOOL ClipboardHasBitmap() override { return FALSE; }
    BOOL ClipboardHasText() override { return FALSE; }
    // The file list on the clipboard; FALSE when it holds none.
    BOOL GetClipboardFiles(CStringArray* pFiles) override { return FALSE; }
    void EmptyClipboard() override { Note("EmptyClipboard()"); }
    void PasteClipboardBitmap() override { Note("PasteClipboardBitmap()"); }
    void InsertImageFrame(const CString& strPath) override { Note("InsertImageFrame(" + strPath + ")"); }
    // Input pane: image insertion (name mode), its layouts and one-time notices.
    void BeginImageInsert(int nMode) override
    {
        CString s;
        s.Format("BeginImageInsert(%d)", nMode);
        Note(s);
    }
    void RestoreNormalLayout(int nPage, BOOL bGuide) override { Note("RestoreNormalLayout()"); }
    void ApplyModeLayout() override { Note("ApplyModeLayout()"); }
    // The one-time notice nNotice (1011-1017) unless it is switched off; TRUE when it was shown
    // and closed with anything but OK (a question answered いいえ).
    BOOL ShowNoticeOnce(int nNotice) override
    {
        CString s;
        s.Format("ShowNoticeOnce(%d)", nNotice);
        Note(s);
        return FALSE;
    }
    // Text-basics page: its list of the document's faces.
    void ResetPageFontList() override { Note("ResetPageFontList()"); }
    void AddPageFont(const CString& strFace) override { Note("AddPageFont(" + strFace + ")"); }
    // The file history list (CRireki): TRUE with the chosen path, FALSE when closed without one.
    BOOL ShowHistoryList(CString* pSelected) override { Note("ShowHistoryList()"); return FALSE; }

    // ---- Frame stores, undo and redo ----
    // Input pane: replaces the text of row nRow of the frame list box (row 0 the top-most
    // frame). FALSE when not done here: the document then refills the whole list.
    BOOL SetFrameListItem(int nRow, const CString& strText) override
    {
        CString s;
        s.Format("SetFrameListItem(%d;%s)", nRow, strText.GetString());
        Note(s);
        return FALSE;
    }
    // Input pane: inserts a row before row nRow (nRow may be the row count) or deletes row
    // nRow of the frame list box; FALSE when not done here (the document then refills it).
    BOOL InsertFrameListItem(int nRow, const CString& strText) override
    {
        CString s;
        s.Format("InsertFrameListItem(%d;%s)", nRow, strText.GetString());
        Note(s);
        return FALSE;
    }
    BOOL DeleteFrameListItem(int nRow) override
    {
        CString s;
        s.Format("DeleteFrameListItem(%d)", nRow);
        Note(s);
        return FALSE;
    }
    // Page view: repaints and marks.
    void InvalidateRect(const RECT& rc, BOOL bErase) override
    {
        CString s;
        s.Format("InvalidateRect(%d,%d,%d,%d,%d)", int(rc.left), int(rc.top), int(rc.right),
                 int(rc.bottom), int(bErase));
        Note(s);
    }
    void Invalidate(BOOL bErase) override { Note(bErase ? "Invalidate(1)" : "Invalidate(0)"); }
    void UpdateAngleDisplay() override { Note("UpdateAngleDisplay()"); }
    void ShowRotationHandle(BOOL bShow) override { Note(bShow ? "ShowRotationHandle(1)" : "ShowRotationHandle(0)"); }
    // Erases the marks of frame nOld and draws those of nNew (-1: none) at the given rectangle.
    void UpdateSelectionOutline(int nOld, int nNew, int l, int t, int r, int b) override
    {
        CString s;
        s.Format("UpdateSelectionOutline(%d,%d,%d,%d,%d,%d)", nOld, nNew, l, t, r, b);
        Note(s);
    }
    void DrawRubberBand() override { Note("DrawRubberBand()"); }
    void RefreshPropertyPage() override { Note("RefreshPropertyPage()"); }
    // The property pages back to their blank state: another document took the place of the old.
    void ClearPropertyPages() override {}
    void RestorePanelFocus() override { Note("RestorePanelFocus()"); }
    // Handle corners and pivot of the selected frame, in client pixels; returns the pivot.
    POINT CalcFrameHandles() override { Note("CalcFrameHandles()"); return POINT{0, 0}; }
    void ApplyPrinterOrientation() override { Note("ApplyPrinterOrientation()"); }
    void RefitView() override { Note("RefitView()"); }
    void UpdateOverlapTotal() override { Note("UpdateOverlapTotal()"); }
    // Input pane: state the document reads.
    int GetInputMode() override { return 0; }                      // CInputView::m_iMode
    BOOL IsFontListShown() override { return FALSE; }              // CInputView::m_bFontList
    CString GetPlaceSequence() override { return CString(); }      // CInputView::m_strPlaceSeq
    // Caption of a pane button (1011 create, 1010 copy read "キャンセル" while one waits).
    CString GetButtonCaption(int nId) override { return CString(); }
    // Index of the face highlighted in the font list, -1 none.
    int GetFontHighlight() override { return -1; }
    // Input pane: changes.
    void SetInputMode(int nMode) override
    {
        CString s;
        s.Format("SetInputMode(%d)", nMode);
        Note(s);
    }
    // Empties the frame list box (control 1066).
    void ClearFrameListBox() override { Note("ClearFrameListBox()"); }
    void UpdateControlStates() override { Note("UpdateControlStates()"); }
    void RefreshActivePage(int nCode) override
    {
        CString s;
        s.Format("RefreshActivePage(%d)", nCode);
        Note(s);
    }
    void NavigateMergeData(int nCmd) override
    {
        CString s;
        s.Format("NavigateMergeData(%d)", nCmd);
        Note(s);
    }
    // Toggles the exclusive-or highlight of a font name (-1: the document's current face).
    void HighlightFontName(int nIndex) override
    {
        CString s;
        s.Format("HighlightFontName(%d)", nIndex);
        Note(s);
    }
    void CheckOrientationButtons(int nOrientation) override
    {
        CString s;
        s.Format("CheckOrientationButtons(%d)", nOrientation);
        Note(s);
    }
    void SelectZoomIndex(int nIndex) override
    {
        CString s;
        s.Format("SelectZoomIndex(%d)", nIndex);
        Note(s);
    }
    // CInputView::m_strUndoCount, then a repaint of the pane.
    void SetUndoCount(const CString& strCount) override { Note("SetUndoCount(" + strCount + ")"); }
    // ---- Mouse editing on the page ----
    // Input pane: a button's caption; the end of a pick or frame creation (button 1011 back to
    // "枠作成", mode 0); the end of a copy target; closing the font list; the property sheet's
    // active page.
    void SetButtonCaption(int nId, const CString& strText) override { Note("SetButtonCaption(" + strText + ")"); }
    void CancelFrameCreation() override { Note("CancelFrameCreation()"); }
    void CancelCopyTarget() override { Note("CancelCopyTarget()"); }
    void CloseFontList() override { Note("CloseFontList()"); }
    void ShowSheetPage(int nPage) override
    {
        CString s;
        s.Format("ShowSheetPage(%d)", nPage);
        Note(s);
    }

    // CInputView::m_bPendingMove: the pane repaints the deferred area when a drag ends.
    void SetPendingMove(BOOL bPending) override { Note(bPending ? "SetPendingMove(1)" : "SetPendingMove(0)"); }

    // ---- Input pane: the end of a frame creation and of the click placement ----
    // Ends the creation (CInputView::EndCreationMode with the mode), the pane's placement
    // screen closed (its close action), its controls laid out again.
    void EndCreationMode(int nMode) override
    {
        CString s;
        s.Format("EndCreationMode(%d)", nMode);
        Note(s);
    }
    void ClosePlacementMode() override { Note("ClosePlacementMode()"); }
    void LayoutPaneControls() override { Note("LayoutPaneControls()"); }
    // The format source is used up: digit 1 of CInputView::m_iFormatSource back to 0.
    void DisarmFormatSource() override { Note("DisarmFormatSource()"); }
    // The pane's list of the placement pieces: rows per page, next page.
    int GetPanelRows() override { return 0; }
    void AdvancePanelPage() override { Note("AdvancePanelPage()"); }
    // The frame list box (1066, row 0 the top-most frame) selects row nRow.
    void SelectFrameListRow(int nRow) override
    {
        CString s;
        s.Format("SelectFrameListRow(%d)", nRow);
        Note(s);
    }
    // Input pane: the paper turned as its radios 1005 (縦置き, 1) and 1006 (横置き, 2) do.
    void SwapPaperOrientation(int nOrientation) override
    {
        CString s;
        s.Format("SwapPaperOrientation(%d)", nOrientation);
        Note(s);
    }

    // ---- Input pane: the font list's face for the page ----
    // The face the font list shows (control 1009), which a Ctrl press on a text frame takes.
    CString GetShownFontName() override { return CString(); }
};
