// What the document asks of the windows around it: repaints, refreshes of the property page and
// the input pane. Every call is pure: the window host answers each one (the main frame, the page
// view, the input pane, the property pages, the clipboard), so a call it leaves out does not
// build.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;

    // ---- Page view ----

    // ---- Input pane ----
    // Key handling: the pane's buttons 1011 (create, cancels a pick), 1010 (copy, cancels a copy
    // destination) and 1002 (text editing) as the page's keys press them; the keyboard nudge
    // (1 left, 2 up, 3 right, 4 down); the pending keyboard or spin move and its completion.
    virtual void PressPaneButton(int nId) = 0;
    virtual void StepGeometryByKey(int nKey) = 0;
    virtual BOOL IsPendingMove() = 0;
    virtual void FinishPendingMove(BOOL bForce) = 0;

    // ---- Property pages ----

    // ---- Groups, frame creation and attribute setters ----
    // Input pane: the frame list box (control 1066) takes these entries, top-most first, and
    // its horizontal extent.
    virtual void SetFrameListItems(const CStringArray& items, int nExtent) = 0;
    // Input pane: the format-source word (CInputView::m_iFormatSource).
    virtual int GetFormatSource() = 0;

    // ---- Geometry, placement and format copy ----
    // Input pane: gives the keyboard focus back to the page (its focus button is clicked).
    virtual void ClickFocusButton() = 0;
    // Input pane: the attribute rows chosen for format copy, CInputView::m_iCopyAttrs1 (nWord 1)
    // and CInputView::m_iCopyAttrs2 (nWord 2).
    virtual int GetCopyAttrs(int nWord) = 0;
    virtual void SetCopyAttrs(int nWord, int nValue) = 0;
    // Page view: the Alt key's state (format copy takes a new source).
    virtual BOOL IsAltKeyDown() = 0;
    // Page view: moves every multi-selected frame (CDravinelView::OffsetSelection).
    virtual void OffsetSelection(int nUndoCode, int dx, int dy) = 0;
    // Numeric keypad: the typed value as text, or the initial text when cancelled (and then
    // *pbCancelled, when given, is TRUE).
    virtual CString AskNumber(int nPlaces, CString strCaption, CString strInitial, int nMin,
                              int nMax, BOOL bDecimal, BOOL* pbCancelled = nullptr) = 0;
    // Property pages: the present value text (0.1 mm, one decimal) and the keypad limits of a
    // placement field (CPage1::GetGeometryText, CPage3::GetArrowGeometryText).
    virtual void GetGeometryText(RECT* pBounds, CString* pCaption, CString* pValueText,
                                 int* pMin, int* pMax, int nWhat, int nOption, BOOL bFlag) = 0;
    virtual void GetArrowGeometryText(RECT* pOut, int nItem, int* pLow, int* pHigh,
                                      CString* pText, int nMode, BOOL bLayoutUnits,
                                      BOOL bKeepRange) = 0;
    // Property sheet: the active page (0-2), and the arrow-shape controls of page 2 (a scroll
    // bar takes nPos, a static text strText).
    virtual int GetActivePageIndex() = 0;
    virtual void SetArrowShapeControl(int nScrollId, int nPos, int nTextId, CString strText) = 0;

    // ---- Paper and layout range ----
    // Page view: the Shift key's state (a split-line block pick with Shift held is no range).
    virtual BOOL IsShiftKeyDown() = 0;

    // ---- Mail merge ----
    // Input pane: the data-source label (control 1009), the merge list pages, the list panel,
    // the counters of the selected frame.
    virtual void SetMergeSourceLabel(const CString& strText) = 0;
    virtual void ResetMergeListPages() = 0;
    virtual void DrawListPanel() = 0;
    virtual void RefreshDisplays() = 0;
    // Input pane: the item-count entry of the merge setup screen; returns the count set.
    virtual int ApplyMergeItemCount(const CString& strInitial) = 0;
    // Page view: the command guard (TRUE = refused) and the Ctrl key's state.
    virtual BOOL IsCommandBlocked(int nClass) = 0;
    virtual BOOL IsCtrlKeyDown() = 0;
    // Input pane: leaves the merge setup screen (its close action).
    virtual void CloseMergeSetup() = 0;
    // Input pane: opens the merge setup screen (refused as its button is).
    virtual void OpenMergeSetup() = 0;

    // ---- Document file, folders, work images, copy file, file commands, history ----
    // Main window and application: caption, the framework's recent-file list, closing.
    virtual void SetWindowTitle(const CString& strTitle) = 0;
    virtual void AddToRecentFileList(const CString& strPath) = 0;
    virtual void CloseMainWindow() = 0;
    // Page view: the new-document reset (it asks the save-changes question with bPromptSave),
    // the printer resolution, the immediate repaint, the pointer in client pixels.
    virtual int ResetToNewDocument(BOOL bPromptSave) = 0;
    virtual void ReadPrinterResolution() = 0;
    // Page view, after a document opened: the one message naming the images it cannot show.
    virtual void ReportUnreadableImages() = 0;
    virtual void UpdateWindow() = 0;
    virtual POINT GetCursorClientPos() = 0;
    virtual void MaximizeFrame(BOOL bKeepRange, BOOL bBeyond) = 0;
    // Page view: image frames from the clipboard and from dropped or pasted files.
    virtual BOOL ClipboardHasBitmap() = 0;
    virtual BOOL ClipboardHasText() = 0;
    // The file list on the clipboard; FALSE when it holds none.
    virtual BOOL GetClipboardFiles(CStringArray* pFiles) = 0;
    virtual void EmptyClipboard() = 0;
    virtual void PasteClipboardBitmap() = 0;
    virtual void InsertImageFrame(const CString& strPath) = 0;
    // Input pane: image insertion (name mode), its layouts and one-time notices.
    virtual void BeginImageInsert(int nMode) = 0;
    virtual void RestoreNormalLayout(int nPage, BOOL bGuide) = 0;
    virtual void ApplyModeLayout() = 0;
    // The one-time notice nNotice (1011-1017) unless it is switched off; TRUE when it was shown
    // and closed with anything but OK (a question answered いいえ).
    virtual BOOL ShowNoticeOnce(int nNotice) = 0;
    // Text-basics page: its list of the document's faces.
    virtual void ResetPageFontList() = 0;
    virtual void AddPageFont(const CString& strFace) = 0;
    // The file history list (CRireki): TRUE with the chosen path, FALSE when closed without one.
    virtual BOOL ShowHistoryList(CString* pSelected) = 0;

    // ---- Frame stores, undo and redo ----
    // Input pane: replaces the text of row nRow of the frame list box (row 0 the top-most
    // frame). FALSE when not done here: the document then refills the whole list.
    virtual BOOL SetFrameListItem(int nRow, const CString& strText) = 0;
    // Input pane: inserts a row before row nRow (nRow may be the row count) or deletes row
    // nRow of the frame list box; FALSE when not done here (the document then refills it).
    virtual BOOL InsertFrameListItem(int nRow, const CString& strText) = 0;
    virtual BOOL DeleteFrameListItem(int nRow) = 0;
    // Page view: repaints and marks.
    virtual void InvalidateRect(const RECT& rc, BOOL bErase) = 0;
    virtual void Invalidate(BOOL bErase) = 0;
    virtual void UpdateAngleDisplay() = 0;
    virtual void ShowRotationHandle(BOOL bShow) = 0;
    // Erases the marks of frame nOld and draws those of nNew (-1: none) at the given rectangle.
    virtual void UpdateSelectionOutline(int nOld, int nNew, int l, int t, int r, int b) = 0;
    virtual void DrawRubberBand() = 0;
    virtual void RefreshPropertyPage() = 0;
    // The property pages back to their blank state: another document took the place of the old.
    virtual void ClearPropertyPages() = 0;
    virtual void RestorePanelFocus() = 0;
    // Handle corners and pivot of the selected frame, in client pixels; returns the pivot.
    virtual POINT CalcFrameHandles() = 0;
    virtual void ApplyPrinterOrientation() = 0;
    virtual void RefitView() = 0;
    virtual void UpdateOverlapTotal() = 0;
    // Input pane: state the document reads.
    virtual int GetInputMode() = 0;                      // CInputView::m_iMode
    virtual BOOL IsFontListShown() = 0;              // CInputView::m_bFontList
    virtual CString GetPlaceSequence() = 0;      // CInputView::m_strPlaceSeq
    // Caption of a pane button (1011 create, 1010 copy read "キャンセル" while one waits).
    virtual CString GetButtonCaption(int nId) = 0;
    // Index of the face highlighted in the font list, -1 none.
    virtual int GetFontHighlight() = 0;
    // Input pane: changes.
    virtual void SetInputMode(int nMode) = 0;
    // Empties the frame list box (control 1066).
    virtual void ClearFrameListBox() = 0;
    virtual void UpdateControlStates() = 0;
    virtual void RefreshActivePage(int nCode) = 0;
    virtual void NavigateMergeData(int nCmd) = 0;
    // Toggles the exclusive-or highlight of a font name (-1: the document's current face).
    virtual void HighlightFontName(int nIndex) = 0;
    virtual void CheckOrientationButtons(int nOrientation) = 0;
    virtual void SelectZoomIndex(int nIndex) = 0;
    // CInputView::m_strUndoCount, then a repaint of the pane.
    virtual void SetUndoCount(const CString& strCount) = 0;
    // ---- Mouse editing on the page ----
    // Input pane: a button's caption; the end of a pick or frame creation (button 1011 back to
    // "枠作成", mode 0); the end of a copy target; closing the font list; the property sheet's
    // active page.
    virtual void SetButtonCaption(int nId, const CString& strText) = 0;
    virtual void CancelFrameCreation() = 0;
    virtual void CancelCopyTarget() = 0;
    virtual void CloseFontList() = 0;
    virtual void ShowSheetPage(int nPage) = 0;

    // CInputView::m_bPendingMove: the pane repaints the deferred area when a drag ends.
    virtual void SetPendingMove(BOOL bPending) = 0;

    // ---- Input pane: the end of a frame creation and of the click placement ----
    // Ends the creation (CInputView::EndCreationMode with the mode), the pane's placement
    // screen closed (its close action), its controls laid out again.
    virtual void EndCreationMode(int nMode) = 0;
    virtual void ClosePlacementMode() = 0;
    virtual void LayoutPaneControls() = 0;
    // The format source is used up: digit 1 of CInputView::m_iFormatSource back to 0.
    virtual void DisarmFormatSource() = 0;
    // The pane's list of the placement pieces: rows per page, next page.
    virtual int GetPanelRows() = 0;
    virtual void AdvancePanelPage() = 0;
    // The frame list box (1066, row 0 the top-most frame) selects row nRow.
    virtual void SelectFrameListRow(int nRow) = 0;
    // Input pane: the paper turned as its radios 1005 (縦置き, 1) and 1006 (横置き, 2) do.
    virtual void SwapPaperOrientation(int nOrientation) = 0;

    // ---- Input pane: the font list's face for the page ----
    // The face the font list shows (control 1009), which a Ctrl press on a text frame takes.
    virtual CString GetShownFontName() = 0;
};
