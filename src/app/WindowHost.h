// The document's window host: what the model asks of the windows (caption, recent files,
// repaints, the input pane's state, the services), answered by the main frame, the page view
// and the input pane.
#pragma once

#include "document/DocumentHost.h"

class CDravinelApp;
class CMainFrame;

class WindowHost : public IDocumentHost {
public:
    explicit WindowHost(CDravinelApp* pApp) : m_pApp(pApp) {}

    // Main window and application.
    void SetWindowTitle(const CString& strTitle) override;
    void AddToRecentFileList(const CString& strPath) override;
    void CloseMainWindow() override;
    BOOL ShowHistoryList(CString* pSelected) override;
    CString AskNumber(int nPlaces, CString strCaption, CString strInitial, int nMin, int nMax,
                      BOOL bDecimal, BOOL* pbCancelled = nullptr) override;

    // Page view.
    void Invalidate(BOOL bErase) override;
    void InvalidateRect(const RECT& rc, BOOL bErase) override;
    void UpdateAngleDisplay() override;
    void UpdateWindow() override;
    void RefitView() override;
    BOOL IsCommandBlocked(int nClass) override;
    int ResetToNewDocument(BOOL bPromptSave) override;
    void ReadPrinterResolution() override;
    void ReportUnreadableImages() override;
    void UpdateOverlapTotal() override;
    void ApplyPrinterOrientation() override;
    POINT GetCursorClientPos() override;
    BOOL IsShiftKeyDown() override;
    BOOL IsCtrlKeyDown() override;
    BOOL IsAltKeyDown() override;

    // Input pane.
    int GetInputMode() override;
    void SetInputMode(int nMode) override;
    BOOL IsFontListShown() override;
    CString GetShownFontName() override;
    CString GetPlaceSequence() override;
    CString GetButtonCaption(int nId) override;
    int GetFormatSource() override;
    int GetCopyAttrs(int nWord) override;
    void SetCopyAttrs(int nWord, int nValue) override;
    void ClickFocusButton() override;
    void RestoreNormalLayout(int nPage, BOOL bGuide) override;
    void ApplyModeLayout() override;
    void UpdateControlStates() override;
    void CheckOrientationButtons(int nOrientation) override;
    void SelectZoomIndex(int nIndex) override;
    void SetUndoCount(const CString& strCount) override;
    void SetMergeSourceLabel(const CString& strText) override;
    void SetPendingMove(BOOL bPending) override;
    void SetFrameListItems(const CStringArray& items, int nExtent) override;
    BOOL SetFrameListItem(int nRow, const CString& strText) override;
    BOOL InsertFrameListItem(int nRow, const CString& strText) override;
    BOOL DeleteFrameListItem(int nRow) override;
    void ClearFrameListBox() override;
    int GetFontHighlight() override;
    BOOL ShowNoticeOnce(int nNotice) override;

    // Keys, the pending move and the property page refresh.
    void PressPaneButton(int nId) override;
    void StepGeometryByKey(int nKey) override;
    BOOL IsPendingMove() override;
    void FinishPendingMove(BOOL bForce) override;
    void RefreshPropertyPage() override;
    void ClearPropertyPages() override;
    void RestorePanelFocus() override;
    // Mouse editing: the page view's marks and selection, the input pane's pick modes.
    void UpdateSelectionOutline(int nOld, int nNew, int l, int t, int r, int b) override;
    void DrawRubberBand() override;
    void ShowRotationHandle(BOOL bShow) override;
    POINT CalcFrameHandles() override;
    void OffsetSelection(int nUndoCode, int dx, int dy) override;
    void SetButtonCaption(int nId, const CString& strText) override;
    void CancelFrameCreation() override;
    void CancelCopyTarget() override;
    void CloseFontList() override;
    void ShowSheetPage(int nPage) override;
    // An image dropped with Alt+Ctrl: the page view's maximising with overflow.
    void MaximizeFrame(BOOL bKeepRange, BOOL bBeyond) override;
    // The end of a frame creation and of the click placement (WindowHostCreate.cpp).
    void EndCreationMode(int nMode) override;
    void ClosePlacementMode() override;
    void LayoutPaneControls() override;
    void DisarmFormatSource() override;
    int GetPanelRows() override;
    void AdvancePanelPage() override;
    void SelectFrameListRow(int nRow) override;
    void SwapPaperOrientation(int nOrientation) override;
    // Clipboard images and image files (WindowHostCreate.cpp).
    BOOL ClipboardHasBitmap() override;
    void PasteClipboardBitmap() override;
    void InsertImageFrame(const CString& strPath) override;
    // The clipboard's file list and text, emptied after a copy; the input pane's image
    // insertion and font-list highlight; the property pages' arrow-shape controls and
    // swatches (WindowHostClipboard.cpp).
    BOOL ClipboardHasText() override;
    BOOL GetClipboardFiles(CStringArray* pFiles) override;
    void EmptyClipboard() override;
    void BeginImageInsert(int nMode) override;
    void HighlightFontName(int nIndex) override;
    void RefreshActivePage(int nCode) override;
    void SetArrowShapeControl(int nScrollId, int nPos, int nTextId, CString strText) override;

    // Mail merge: the input pane's list panel, navigation and displays (WindowHostMerge.cpp).
    void NavigateMergeData(int nCmd) override;
    void DrawListPanel() override;
    void ResetMergeListPages() override;
    void RefreshDisplays() override;
    // The merge setup screen of the input pane (WindowHostMerge.cpp).
    void OpenMergeSetup() override;
    void CloseMergeSetup() override;
    int ApplyMergeItemCount(const CString& strInitial) override;

    // Property pages.
    int GetActivePageIndex() override;
    void ResetPageFontList() override;
    void AddPageFont(const CString& strFace) override;
    void GetGeometryText(RECT* pBounds, CString* pCaption, CString* pValueText, int* pMin,
                         int* pMax, int nWhat, int nOption, BOOL bFlag) override;
    void GetArrowGeometryText(RECT* pOut, int nItem, int* pLow, int* pHigh, CString* pText,
                              int nMode, BOOL bLayoutUnits, BOOL bKeepRange) override;

private:
    CMainFrame* Frame() const;
    CDravinelApp* m_pApp;
};
