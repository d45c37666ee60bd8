// What the input pane asks of the merge setup screen (mode 11) that the merge part of the
// program brings: opening it, marking merge frames, the item count, the merge options and the
// simple merge settings. The defaults do nothing, so the pane works before it is installed.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CInputView;

class IMergeSetupScreen {
public:
    virtual ~IMergeSetupScreen() = default;

    // ---- Opening ----
    // Enters mode 11 unless refused (back layer, command guard, no text or image frame).
    virtual void OpenMergeSetup(CInputView* pPane) {}
    // Button 差込設定: selects the first merge frame of the side being edited, then opens.
    virtual void OnBnClickedMergeSetup(CInputView* pPane) {}

    // ---- Merge frames and items ----
    // Check box 差込枠にする (1022): the selected frame becomes a merge frame or an ordinary one.
    virtual void OnBnClickedMergeFrame(CInputView* pPane) {}
    // Edit 差込項目数 (1012) took the focus: the item count through the keypad.
    virtual void OnEnSetfocusItemCount(CInputView* pPane) {}
    // The item-count keypad seeded with strInitial; returns the count set.
    virtual int ApplyMergeItemCount(CInputView* pPane, const CString& strInitial) { return 0; }
    virtual void OnBnClickedFirstRecordNames(CInputView* pPane) {}
    virtual void OnBnClickedShowItemList(CInputView* pPane) {}
    // Check box 1024: 自動改行の再設定 of a text merge frame, 差込枠内で最大表示 of an image.
    virtual void OnBnClickedResetAutoBreak(CInputView* pPane) {}
    // Lists 1065 (position) and 1067 (size mode) of a merge image frame.
    virtual void OnCbnSelchangeMergeImagePos(CInputView* pPane) {}
    virtual void OnCbnSelchangeMergeImageSize(CInputView* pPane) {}

    // ---- Simple merge ----
    // Button 1031: 簡易差込へ / 通常差込へ.
    virtual void OnBnClickedSimpleMergeToggle(CInputView* pPane) {}
    virtual void OnBnClickedSplitByLines(CInputView* pPane) {}
    virtual void OnBnClickedSplitByChars(CInputView* pPane) {}
    // The read-outs 分割文字数 (1032) and 分割行数 (1037) took the focus: their keypads.
    virtual void OnEnSetfocusSplitCount(CInputView* pPane) {}
    virtual void OnEnSetfocusSplitRows(CInputView* pPane) {}
    // A split count from the keypad (nUndoOffset 0) or a spin step (50).
    virtual int ApplySplitValue(CInputView* pPane, BYTE bLines, int nValue, int nUndoOffset) { return 0; }
    // Check box 1045: 一行文字数を連動 / 一行文字数指定.
    virtual void OnBnClickedLinkLineLength(CInputView* pPane) {}
};
