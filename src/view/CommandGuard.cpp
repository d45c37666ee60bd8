/*
 * Tests the pane's state in a fixed order, and the first state that matches settles both the
 * answer and the message. A button caption reading キャンセル is what marks a creation or copy in
 * progress. In mode 5 the pending word is turned into a command name for the message; without a
 * name, the frame creation text is used.
 */
#include "view/CommandGuard.h"

#include "document/PackedDigits.h"
#include "platform/core/TextCodec.h"

CString PickCommandName(int iPendingOp)
{
    const int code = GetDigits(5, 9, iPendingOp);
    if (code == 0)
        return CString();
    // Whole codes are compared before single digits: 3456 has a non-zero digit 7 and would
    // otherwise be named 今の枠に並べる.
    if (code == 3456)
        return J("文字飾り・書式コピー（置換）");
    if (code == 5)
        return J("指定倍率に拡大・縮小");
    if (GetDigits(8, 8, iPendingOp) == 5)
        return J("指定量だけ変更");
    // 中心点を揃える (250) chains like the line-up picks but is one of the align commands.
    if (GetDigits(7, 7, iPendingOp) != 0 && code != 250)
        return J("今の枠に並べる");
    return J("今の枠に揃える");
}

BOOL CheckCommandGuard(const GuardState& state, int nCode, CString* pMessage)
{
    pMessage->Empty();
    const CString cancel = J("キャンセル");
    const bool shows = nCode >= 10;
    // Refuses in every case, but writes the text only for classes of 10 and more, so a silent test
    // still learns that it is blocked.
    auto refuse = [&](const char* text) {
        if (shows)
            *pMessage = J(text);
        return TRUE;
    };
    if (state.strCreateCaption == cancel) {
        if (state.iMode == 4)
            return refuse("コピー範囲の指定中なので実行できません。\nEscキーを押すと範囲の指定を中断します。");
        // A pick names the command the user is in, not a frame being made.
        const CString pick = state.iMode == 5 ? PickCommandName(state.iPendingOp) : CString();
        if (!pick.IsEmpty()) {
            if (shows)
                *pMessage = J("「") + pick + J("」の枠の指定中なので実行できません。\nEscキーを押すと「") + pick +
                            J("」を中断します。");
            return TRUE;
        }
        return refuse("枠の作成中なので実行できません。\nEscキーを押すと枠の作成を中断します。");
    }
    if (state.strCopyCaption == cancel)
        return refuse("コピー先の指定中なので実行できません。\nEscキーを押すとコピーを中断します。");
    if (state.bFontList)
        return refuse("「閉じる」ボタンを押して\nフォント一覧画面を閉じてから行って下さい。");
    if (state.iMode == 11) {
        // Merge mode lets its own classes through; only 401 also needs merge cells.
        if (nCode >= 400 && nCode <= 499) {
            if (nCode == 401 && state.nMergeCells == 0)
                return refuse("差込データがないので、差込印刷はできません。\n通常の印刷は差込設定画面を閉じてから行って下さい。");
            return FALSE;
        }
        if (shows)
            return refuse("「閉じる」ボタンを押して\n差込設定モードを閉じてから行って下さい。");
        // Unlike in the states above, a silent test passes here.
        return FALSE;
    }
    // Click placement refuses every command without a word.
    if (state.iMode == 1201 || state.iMode == 1202)
        return TRUE;
    return FALSE;
}
