// The host of a document that stands alone, with no windows around it: a document read or
// written by a tool, a probe document beside the program's own, a fuzz target. There is nothing
// to repaint or refresh, so requests reach nothing, and questions get the answer of no window
// (no mode, no key held, an empty clipboard, a keypad that is cancelled). The program's own
// document always has the window host, which answers every call itself.
#pragma once

#include "document/DocumentHost.h"

class CDetachedHost final : public IDocumentHost {
public:
    void PressPaneButton(int nId) override;
    void StepGeometryByKey(int nKey) override;
    BOOL IsPendingMove() override;
    void FinishPendingMove(BOOL bForce) override;
    void SetFrameListItems(const CStringArray& items, int nExtent) override;
    int GetFormatSource() override;
    void ClickFocusButton() override;
    int GetCopyAttrs(int nWord) override;
    void SetCopyAttrs(int nWord, int nValue) override;
    BOOL IsAltKeyDown() override;
    void OffsetSelection(int nUndoCode, int dx, int dy) override;
    CString AskNumber(int nPlaces, CString strCaption, CString strInitial, int nMin, int nMax, BOOL bDecimal, BOOL* pbCancelled = nullptr) override;
    void GetGeometryText(RECT* pBounds, CString* pCaption, CString* pValueText, int* pMin, int* pMax, int nWhat, int nOption, BOOL bFlag) override;
    void GetArrowGeometryText(RECT* pOut, int nItem, int* pLow, int* pHigh, CString* pText, int nMode, BOOL bLayoutUnits, BOOL bKeepRange) override;
    int GetActivePageIndex() override;
    void SetArrowShapeControl(int nScrollId, int nPos, int nTextId, CString strText) override;
    BOOL IsShiftKeyDown() override;
    void SetMergeSourceLabel(const CString& strText) override;
    void ResetMergeListPages() override;
    void DrawListPanel() override;
    void RefreshDisplays() override;
    int ApplyMergeItemCount(const CString& strInitial) override;
    BOOL IsCommandBlocked(int nClass) override;
    BOOL IsCtrlKeyDown() override;
    void CloseMergeSetup() override;
    void OpenMergeSetup() override;
    void SetWindowTitle(const CString& strTitle) override;
    void AddToRecentFileList(const CString& strPath) override;
    void CloseMainWindow() override;
    int ResetToNewDocument(BOOL bPromptSave) override;
    void ReadPrinterResolution() override;
    void ReportUnreadableImages() override;
    void UpdateWindow() override;
    POINT GetCursorClientPos() override;
    void MaximizeFrame(BOOL bKeepRange, BOOL bBeyond) override;
    BOOL ClipboardHasBitmap() override;
    BOOL ClipboardHasText() override;
    BOOL GetClipboardFiles(CStringArray* pFiles) override;
    void EmptyClipboard() override;
    void PasteClipboardBitmap() override;
    void InsertImageFrame(const CString& strPath) override;
    void BeginImageInsert(int nMode) override;
    void RestoreNormalLayout(int nPage, BOOL bGuide) override;
    void ApplyModeLayout() override;
    BOOL ShowNoticeOnce(int nNotice) override;
    void ResetPageFontList() override;
    void AddPageFont(const CString& strFace) override;
    BOOL ShowHistoryList(CString* pSelected) override;
    BOOL SetFrameListItem(int nRow, const CString& strText) override;
    BOOL InsertFrameListItem(int nRow, const CString& strText) override;
    BOOL DeleteFrameListItem(int nRow) override;
    void InvalidateRect(const RECT& rc, BOOL bErase) override;
    void Invalidate(BOOL bErase) override;
    void UpdateAngleDisplay() override;
    void ShowRotationHandle(BOOL bShow) override;
    void UpdateSelectionOutline(int nOld, int nNew, int l, int t, int r, int b) override;
    void DrawRubberBand() override;
    void RefreshPropertyPage() override;
    void ClearPropertyPages() override;
    void RestorePanelFocus() override;
    POINT CalcFrameHandles() override;
    void ApplyPrinterOrientation() override;
    void RefitView() override;
    void UpdateOverlapTotal() override;
    int GetInputMode() override;
    BOOL IsFontListShown() override;
    CString GetPlaceSequence() override;
    CString GetButtonCaption(int nId) override;
    int GetFontHighlight() override;
    void SetInputMode(int nMode) override;
    void ClearFrameListBox() override;
    void UpdateControlStates() override;
    void RefreshActivePage(int nCode) override;
    void NavigateMergeData(int nCmd) override;
    void HighlightFontName(int nIndex) override;
    void CheckOrientationButtons(int nOrientation) override;
    void SelectZoomIndex(int nIndex) override;
    void SetUndoCount(const CString& strCount) override;
    void SetButtonCaption(int nId, const CString& strText) override;
    void CancelFrameCreation() override;
    void CancelCopyTarget() override;
    void CloseFontList() override;
    void ShowSheetPage(int nPage) override;
    void SetPendingMove(BOOL bPending) override;
    void EndCreationMode(int nMode) override;
    void ClosePlacementMode() override;
    void LayoutPaneControls() override;
    void DisarmFormatSource() override;
    int GetPanelRows() override;
    void AdvancePanelPage() override;
    void SelectFrameListRow(int nRow) override;
    void SwapPaperOrientation(int nOrientation) override;
    CString GetShownFontName() override;
};
