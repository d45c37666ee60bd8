#include "document/DetachedHost.h"

void CDetachedHost::PressPaneButton(int) {}
void CDetachedHost::StepGeometryByKey(int) {}
BOOL CDetachedHost::IsPendingMove() { return FALSE; }
void CDetachedHost::FinishPendingMove(BOOL) {}
void CDetachedHost::SetFrameListItems(const CStringArray&, int) {}
int CDetachedHost::GetFormatSource() { return 0; }
void CDetachedHost::ClickFocusButton() {}
int CDetachedHost::GetCopyAttrs(int) { return 0; }
void CDetachedHost::SetCopyAttrs(int, int) {}
BOOL CDetachedHost::IsAltKeyDown() { return FALSE; }
void CDetachedHost::OffsetSelection(int, int, int) {}
CString CDetachedHost::AskNumber(int, CString, CString strInitial, int, int, BOOL, BOOL* pbCancelled)
{
    if (pbCancelled)
        *pbCancelled = TRUE;
    return strInitial;
}
void CDetachedHost::GetGeometryText(RECT*, CString*, CString*, int*, int*, int, int, BOOL) {}
void CDetachedHost::GetArrowGeometryText(RECT*, int, int*, int*, CString*, int, BOOL, BOOL) {}
int CDetachedHost::GetActivePageIndex() { return 0; }
void CDetachedHost::SetArrowShapeControl(int, int, int, CString) {}
BOOL CDetachedHost::IsShiftKeyDown() { return FALSE; }
void CDetachedHost::SetMergeSourceLabel(const CString&) {}
void CDetachedHost::ResetMergeListPages() {}
void CDetachedHost::DrawListPanel() {}
void CDetachedHost::RefreshDisplays() {}
int CDetachedHost::ApplyMergeItemCount(const CString&) { return 0; }
BOOL CDetachedHost::IsCommandBlocked(int) { return FALSE; }
BOOL CDetachedHost::IsCtrlKeyDown() { return FALSE; }
void CDetachedHost::CloseMergeSetup() {}
void CDetachedHost::OpenMergeSetup() {}
void CDetachedHost::SetWindowTitle(const CString&) {}
void CDetachedHost::AddToRecentFileList(const CString&) {}
void CDetachedHost::CloseMainWindow() {}
int CDetachedHost::ResetToNewDocument(BOOL) { return 0; }
void CDetachedHost::ReadPrinterResolution() {}
void CDetachedHost::ReportUnreadableImages() {}
void CDetachedHost::UpdateWindow() {}
POINT CDetachedHost::GetCursorClientPos() { return POINT{0, 0}; }
void CDetachedHost::MaximizeFrame(BOOL, BOOL) {}
BOOL CDetachedHost::ClipboardHasBitmap() { return FALSE; }
BOOL CDetachedHost::ClipboardHasText() { return FALSE; }
BOOL CDetachedHost::GetClipboardFiles(CStringArray*) { return FALSE; }
void CDetachedHost::EmptyClipboard() {}
void CDetachedHost::PasteClipboardBitmap() {}
void CDetachedHost::InsertImageFrame(const CString&) {}
void CDetachedHost::BeginImageInsert(int) {}
void CDetachedHost::RestoreNormalLayout(int, BOOL) {}
void CDetachedHost::ApplyModeLayout() {}
BOOL CDetachedHost::ShowNoticeOnce(int) { return FALSE; }
void CDetachedHost::ResetPageFontList() {}
void CDetachedHost::AddPageFont(const CString&) {}
BOOL CDetachedHost::ShowHistoryList(CString*) { return FALSE; }
BOOL CDetachedHost::SetFrameListItem(int, const CString&) { return FALSE; }
BOOL CDetachedHost::InsertFrameListItem(int, const CString&) { return FALSE; }
BOOL CDetachedHost::DeleteFrameListItem(int) { return FALSE; }
void CDetachedHost::InvalidateRect(const RECT&, BOOL) {}
void CDetachedHost::Invalidate(BOOL) {}
void CDetachedHost::UpdateAngleDisplay() {}
void CDetachedHost::ShowRotationHandle(BOOL) {}
void CDetachedHost::UpdateSelectionOutline(int, int, int, int, int, int) {}
void CDetachedHost::DrawRubberBand() {}
void CDetachedHost::RefreshPropertyPage() {}
void CDetachedHost::ClearPropertyPages() {}
void CDetachedHost::RestorePanelFocus() {}
POINT CDetachedHost::CalcFrameHandles() { return POINT{0, 0}; }
void CDetachedHost::ApplyPrinterOrientation() {}
void CDetachedHost::RefitView() {}
void CDetachedHost::UpdateOverlapTotal() {}
int CDetachedHost::GetInputMode() { return 0; }
BOOL CDetachedHost::IsFontListShown() { return FALSE; }
CString CDetachedHost::GetPlaceSequence() { return CString(); }
CString CDetachedHost::GetButtonCaption(int) { return CString(); }
int CDetachedHost::GetFontHighlight() { return -1; }
void CDetachedHost::SetInputMode(int) {}
void CDetachedHost::ClearFrameListBox() {}
void CDetachedHost::UpdateControlStates() {}
void CDetachedHost::RefreshActivePage(int) {}
void CDetachedHost::NavigateMergeData(int) {}
void CDetachedHost::HighlightFontName(int) {}
void CDetachedHost::CheckOrientationButtons(int) {}
void CDetachedHost::SelectZoomIndex(int) {}
void CDetachedHost::SetUndoCount(const CString&) {}
void CDetachedHost::SetButtonCaption(int, const CString&) {}
void CDetachedHost::CancelFrameCreation() {}
void CDetachedHost::CancelCopyTarget() {}
void CDetachedHost::CloseFontList() {}
void CDetachedHost::ShowSheetPage(int) {}
void CDetachedHost::SetPendingMove(BOOL) {}
void CDetachedHost::EndCreationMode(int) {}
void CDetachedHost::ClosePlacementMode() {}
void CDetachedHost::LayoutPaneControls() {}
void CDetachedHost::DisarmFormatSource() {}
int CDetachedHost::GetPanelRows() { return 0; }
void CDetachedHost::AdvancePanelPage() {}
void CDetachedHost::SelectFrameListRow(int) {}
void CDetachedHost::SwapPaperOrientation(int) {}
CString CDetachedHost::GetShownFontName() { return CString(); }
