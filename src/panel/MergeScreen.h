// CMergeSetupScreen: the merge setup screen of the input pane (mode 11): opening it, marking
// text and image frames as merge frames with their items, the item count, the merge options
// and, in its simple sub-mode, the split settings of the simple merge frame.
#pragma once

#include "panel/MergeSetupScreen.h"

class CDravinelDoc;
class CDravinelView;

class CMergeSetupScreen : public IMergeSetupScreen {
public:
    CMergeSetupScreen(CDravinelDoc* pDoc, CDravinelView* pView) : m_pDoc(pDoc), m_pView(pView) {}

    // ---- Opening (MergeScreen.cpp) ----
    void OpenMergeSetup(CInputView* pPane) override;
    void OnBnClickedMergeSetup(CInputView* pPane) override;

    // ---- Merge frames, items and options (MergeScreen.cpp) ----
    void OnBnClickedMergeFrame(CInputView* pPane) override;
    void OnEnSetfocusItemCount(CInputView* pPane) override;
    int ApplyMergeItemCount(CInputView* pPane, const CString& strInitial) override;
    void OnBnClickedFirstRecordNames(CInputView* pPane) override;
    void OnBnClickedShowItemList(CInputView* pPane) override;
    void OnBnClickedResetAutoBreak(CInputView* pPane) override;
    void OnCbnSelchangeMergeImagePos(CInputView* pPane) override;
    void OnCbnSelchangeMergeImageSize(CInputView* pPane) override;

    // ---- Simple merge (MergeScreenSimple.cpp) ----
    void OnBnClickedSimpleMergeToggle(CInputView* pPane) override;
    void OnBnClickedSplitByLines(CInputView* pPane) override;
    void OnBnClickedSplitByChars(CInputView* pPane) override;
    void OnEnSetfocusSplitCount(CInputView* pPane) override;
    void OnEnSetfocusSplitRows(CInputView* pPane) override;
    int ApplySplitValue(CInputView* pPane, BYTE bLines, int nValue, int nUndoOffset) override;
    void OnBnClickedLinkLineLength(CInputView* pPane) override;

    // The item of a new merge frame, asked with the keypad (1 .. items + 1, at most 100);
    // -1 when the keypad was cancelled.
    int AskMergeItem();

private:
    // The edit buffer holds the simple merge frame (it is selected when another frame was);
    // FALSE when there is none.
    BOOL SelectSimpleMergeFrame(CInputView* pPane);
    // After a change of the simple merge frame's split: its records again, the list and the page.
    void RebuildSimpleRecords(CInputView* pPane);
    // The panel, the control states and the page after a change of the merge frames.
    void RefreshAfterChange(CInputView* pPane);
    // Entry k of list nList (1065 position, 1067 size mode) into digit nDigit of the selected
    // merge image's code, one undo step; FALSE when nothing changed.
    BOOL SetImageOption(CInputView* pPane, int nList, int nDigit);
    // The merge code of the buffer with its undo step (nUndo 1703, 1705, 1753 ...).
    void SetMergeCode(int nCode, int nUndo);

    CDravinelDoc* m_pDoc;
    CDravinelView* m_pView;
};
