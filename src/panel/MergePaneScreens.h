// The input pane's merge and click-placement screens: the painted list panel, the record and
// page navigation (always clamped to the data) and the merge file settings button.
#pragma once

#include "merge/ListPanel.h"
#include "panel/PaneScreens.h"

class CDravinelDoc;
class CDravinelView;

class MergePaneScreens : public IPaneScreens {
public:
    MergePaneScreens(CDravinelDoc* pDoc, CDravinelView* pView) : m_pDoc(pDoc), m_pView(pView) {}

    // ---- IPaneScreens ----
    void NavigateMergeData(CInputView* pPane, int nCmd) override;
    // Paints the shown page only; it changes nothing.
    void DrawListPanel(CInputView* pPane, QPainter& painter) override;
    // 差込ファイル指定: the merge file settings dialog, or with Shift or Ctrl held the file itself.
    void ShowMergeSettings(CInputView* pPane) override;

    // ---- After the data or the item count changed ----
    // An item count the data cannot fill is set back to 1 (with its message), then the counter
    // and the panel follow.
    void RefreshListPanel(CInputView* pPane);

    // The pane's list state as the list panel reads it.
    listpanel::PaneState PaneStateOf(const CInputView& pane) const;

private:
    // Asks the keypad for a number in 1 … nMax; 0 when cancelled.
    int AskPosition(const char* caption, int nInitial, int nMax) const;
    // Command 5's keypad: the page while navigating by page, else the entry (the data number
    // after nNames name records); 0 when nothing was asked or it was cancelled.
    int AskEntry(bool bByPage, listpanel::Position p, int nCount, int nPerPage, int nNames) const;
    void CheckItemCount(CInputView* pPane);
    void HideRotationHandle();
    void ShowCounterAndPanel(CInputView* pPane);
    CDravinelDoc* m_pDoc;
    CDravinelView* m_pView;
};
