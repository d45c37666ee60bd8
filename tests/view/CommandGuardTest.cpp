// The command guard's rule and the plain key rules of the page: mode filter, arrow nudge codes,
// the Tab walk and the point of a paste by key.
#include "view/CommandGuard.h"
#include "view/PageKeys.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// Runs tables of plain values through free functions and compares each result, with no window or
// page opened. The guard test copies each row into a GuardState, asks CheckCommandGuard for a
// verdict on one command class and checks both the verdict and the message. The page key tests do
// the same for FilterKeyForMode, ArrowNudgeCode, NextTabFrame, KeyPastePoint and
// FindHiddenSetting. The rows share no state, so they can be reordered or extended freely. The
// constants here are the full message texts the guard must produce, line break included.
const char kCreating[] = "枠の作成中なので実行できません。\nEscキーを押すと枠の作成を中断します。";
// In mode 5 the pending pick chooses between this text and the next four. 109999 and 2500001 both
// lead here, while a pending pick of 0 falls back to kCreating.
const char kAlignPick[] = "「今の枠に揃える」の枠の指定中なので実行できません。\nEscキーを押すと「今の枠に揃える」を中断します。";
const char kLineUpPick[] = "「今の枠に並べる」の枠の指定中なので実行できません。\nEscキーを押すと「今の枠に並べる」を中断します。";
const char kAmountPick[] = "「指定量だけ変更」の枠の指定中なので実行できません。\nEscキーを押すと「指定量だけ変更」を中断します。";
const char kRatioPick[] = "「指定倍率に拡大・縮小」の枠の指定中なので実行できません。\nEscキーを押すと「指定倍率に拡大・縮小」を中断します。";
const char kFormatCopyPick[] = "「文字飾り・書式コピー（置換）」の枠の指定中なので実行できません。\nEscキーを押すと「文字飾り・書式コピー（置換）」を中断します。";
// Expected in mode 4 while the creation button reads キャンセル. The copy destination text below
// belongs to the copy button reading キャンセル instead.
const char kCopyRange[] = "コピー範囲の指定中なので実行できません。\nEscキーを押すと範囲の指定を中断します。";
const char kCopyTarget[] = "コピー先の指定中なので実行できません。\nEscキーを押すとコピーを中断します。";
const char kFontList[] = "「閉じる」ボタンを押して\nフォント一覧画面を閉じてから行って下さい。";
const char kMergeScreen[] = "「閉じる」ボタンを押して\n差込設定モードを閉じてから行って下さい。";
// Expected for class 401 in mode 11 when there are no merge cells; with 3 cells the same command
// passes.
const char kNoMergeData[] = "差込データがないので、差込印刷はできません。\n通常の印刷は差込設定画面を閉じてから行って下さい。";

struct GuardCase {
    const char* name;
    const char* create;   // caption of button 1011
    const char* copy;     // caption of button 1010
    int fontList;
    int mode;
    int cells;
    // The command class asked about. In the rows below, 0 and 9 never bring a message, while 10
    // and above can.
    int code;
    // Kept apart from the message because a refusal may be silent, as in modes 1201 and 1202.
    bool blocked;
    const char* message;  // "" for none
    // Defaults to 0 so that rows outside mode 5 can leave it out.
    int pendingOp = 0;    // the page view's pending pick
};

// Several rows satisfy more than one condition to pin the order of the checks: with both buttons
// reading キャンセル and the font list open, the creation text must win. Class 0 is refused silently
// during creation but passes on the merge screen, where classes 10 and 11 are refused with a
// message.
TEST(CommandGuard, RefusesByThePanesStateInOrderAndTellsWhyFromClassTenOn)
{
    const GuardCase cases[] = {
        {"normal screen", "枠作成", "コピー", 0, 0, 0, 11, false, ""},
        {"frame creation", "キャンセル", "コピー", 0, 2, 0, 11, true, kCreating},
        {"align pick names its command", "キャンセル", "コピー", 0, 5, 0, 401, true, kAlignPick, 109999},
        {"中心点を揃える is an align pick", "キャンセル", "コピー", 0, 5, 0, 11, true, kAlignPick, 2500001},
        {"line-up pick", "キャンセル", "コピー", 0, 5, 0, 11, true, kLineUpPick, 4300003},
        {"amount pick", "キャンセル", "コピー", 0, 5, 0, 11, true, kAmountPick, 50039999},
        {"Shift+左端を揃える is an amount pick", "キャンセル", "コピー", 0, 5, 0, 11, true, kAmountPick, 50100001},
        {"ratio pick", "キャンセル", "コピー", 0, 5, 0, 11, true, kRatioPick, 59999},
        {"format copy pick", "キャンセル", "コピー", 0, 5, 0, 11, true, kFormatCopyPick, 34560001},
        {"pick, silent test", "キャンセル", "コピー", 0, 5, 0, 0, true, "", 109999},
        {"pick mode without a pending pick", "キャンセル", "コピー", 0, 5, 0, 11, true, kCreating},
        {"multi-selection range names creation", "キャンセル", "コピー", 0, 6, 0, 11, true, kCreating},
        {"block pick names creation", "キャンセル", "コピー", 0, 7, 0, 11, true, kCreating},
        {"copy range", "キャンセル", "コピー", 0, 4, 0, 11, true, kCopyRange},
        {"creation wins over the copy button", "キャンセル", "キャンセル", 1, 2, 0, 11, true, kCreating},
        {"silent test while creating", "キャンセル", "コピー", 0, 2, 0, 0, true, ""},
        {"copy destination", "枠作成", "キャンセル", 0, 3, 0, 11, true, kCopyTarget},
        {"font list", "枠作成", "コピー", 1, 0, 0, 403, true, kFontList},
        {"font list, class 9 is silent", "枠作成", "コピー", 1, 0, 0, 9, true, ""},
        {"merge screen: print without data", "枠作成", "コピー", 0, 11, 0, 401, true, kNoMergeData},
        {"merge screen: print with data", "枠作成", "コピー", 0, 11, 3, 401, false, ""},
        {"merge screen: preview", "枠作成", "コピー", 0, 11, 0, 403, false, ""},
        {"merge screen: merge file", "枠作成", "コピー", 0, 11, 0, 402, false, ""},
        {"merge screen: ordinary command", "枠作成", "コピー", 0, 11, 3, 11, true, kMergeScreen},
        {"merge screen: class 10", "枠作成", "コピー", 0, 11, 3, 10, true, kMergeScreen},
        {"merge screen: silent test passes", "枠作成", "コピー", 0, 11, 0, 0, false, ""},
        {"click placement 1201", "枠作成", "コピー", 0, 1201, 0, 11, true, ""},
        {"click placement 1202 even for print", "枠作成", "コピー", 0, 1202, 5, 401, true, ""},
        {"other placement modes pass", "枠作成", "コピー", 0, 1203, 0, 11, false, ""},
        {"start guide passes", "枠作成", "コピー", 0, 1, 0, 11, false, ""},
    };
    for (const GuardCase& c : cases) {
        GuardState s;
        s.strCreateCaption = J(c.create);
        s.strCopyCaption = J(c.copy);
        s.bFontList = BYTE(c.fontList);
        s.iMode = c.mode;
        s.nMergeCells = c.cells;
        s.iPendingOp = c.pendingOp;
        // Starts with text no row expects, so a guard that leaves the message untouched fails even
        // where the command passes or is refused silently.
        CString message = "stale";
        EXPECT_EQ(CheckCommandGuard(s, c.code, &message) != FALSE, c.blocked) << c.name;
        EXPECT_EQ(message, J(c.message)) << c.name;
    }
}

// Mode 0 lets keys through, and the other modes narrow them. The same key is tried with and
// without its modifier where that decides the result, such as Esc in mode 11.
TEST(PageKeys, ThePanesModeFiltersKeys)
{
    using A = ModeKeyAction;
    struct Case { int mode, vk; bool shift, ctrl; A want; };
    const Case cases[] = {
        {0, 'Z', false, true, A::GoOn},
        {0, VK_F1 + 6, true, false, A::GoOn},
        // The start guide: the Shift key, the hidden setting letters and F3, F4, F5, F11.
        {1, VK_SHIFT, true, false, A::GoOn},
        {1, 'F', true, false, A::GoOn},
        {1, 'M', true, false, A::GoOn},
        {1, 'R', true, false, A::GoOn},
        {1, 'W', true, false, A::GoOn},
        {1, VK_F1 + 2, false, false, A::GoOn},
        {1, VK_F1 + 10, false, false, A::GoOn},
        {1, 'K', true, false, A::Pass},
        {1, 'Z', false, true, A::Pass},
        {1, VK_DELETE, false, false, A::Pass},
        {1, VK_LEFT, false, false, A::Pass},
        {1, VK_F12, false, false, A::Pass},
        // Picks and screens: Tab, Shift and Esc only.
        {2, VK_ESCAPE, false, false, A::GoOn},
        {2, VK_TAB, false, false, A::GoOn},
        {2, VK_SHIFT, true, false, A::GoOn},
        {2, VK_DELETE, false, false, A::Pass},
        {3, VK_RIGHT, false, false, A::Pass},
        {1201, 'Z', false, true, A::Pass},
        {1201, VK_ESCAPE, false, false, A::GoOn},
        // Shift+F7 ends an arrangement pick; F7 alone is only passed.
        {5, VK_F1 + 6, true, false, A::EndArrangementPick},
        {5, VK_F1 + 6, false, false, A::Pass},
        {4, VK_F1 + 6, true, false, A::Pass},
        // The merge setup screen: Esc needs Ctrl.
        {11, VK_ESCAPE, false, false, A::MergeScreenRefusal},
        {11, VK_ESCAPE, false, true, A::GoOn},
        {11, VK_TAB, false, false, A::GoOn},
        {11, 'P', false, true, A::Pass},
    };
    // The enum is scoped, so both sides are cast to int to make a failure print readable numbers.
    for (const Case& c : cases)
        EXPECT_EQ(int(FilterKeyForMode(c.mode, c.vk, c.shift, c.ctrl)), int(c.want))
            << "mode " << c.mode << " key " << c.vk;
}

TEST(PageKeys, OnlyTheArrowsHaveNudgeCodes)
{
    // The codes follow the order of the virtual keys, 37 to 40, so each equals the key minus 36.
    // Zero is kept for keys that are not arrows.
    EXPECT_EQ(ArrowNudgeCode(VK_LEFT), 1);
    EXPECT_EQ(ArrowNudgeCode(VK_UP), 2);
    EXPECT_EQ(ArrowNudgeCode(VK_RIGHT), 3);
    EXPECT_EQ(ArrowNudgeCode(VK_DOWN), 4);
    // 'A' needs the cast because a braced list in a range-for must have one element type.
    for (int vk : {VK_SHIFT, VK_HOME, VK_INSERT, int('A'), VK_ESCAPE, VK_TAB})
        EXPECT_EQ(ArrowNudgeCode(vk), 0) << vk;
}

TEST(PageKeys, TabWalksWithinItsRangeAndStopsAtTheEnds)
{
    struct Case { int cur, first, end; bool back; int want; };
    // The end is exclusive: in 4..7 the last frame is 6, so a forward step from 6 stays there.
    // From 9 backwards, a step gives 8, which is limited to 6. An empty range such as 3..3 has no
    // frame to offer and gives -1.
    const Case cases[] = {
        {0, 0, 3, false, 1}, {1, 0, 3, false, 2}, {2, 0, 3, false, 2},
        {2, 0, 3, true, 1}, {0, 0, 3, true, 0},
        // One side of a card sheet: frames 4-6.
        {5, 4, 7, false, 6}, {6, 4, 7, false, 6}, {4, 4, 7, true, 4},
        // A selection outside the range comes into it rather than leaving the side.
        {1, 4, 7, false, 4}, {9, 4, 7, true, 6},
        {0, 3, 3, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextTabFrame(c.cur, c.first, c.end, c.back), c.want)
            << c.cur << " in " << c.first << ".." << c.end << (c.back ? " back" : "");
}

TEST(PageKeys, PastePointKeepsAMarginFromTheEdgeThePointerIsBeyond)
{
    // A4 at 96 dpi: 7937 x 11225 layout units; zoom 1000 is 794 x 1123 pixels; margin 50 px.
    const RECT client{0, 0, 600, 500};
    struct Case { int x, y, scale; int wantX, wantY; bool command; };
    // Pixels are layout units times 100 divided by the scale, so 7937 at 2000 gives 397. There the
    // limit is the smaller of window 600 and page 397, and x becomes 397 - 25 = 372. At scale 1000
    // the window is the smaller, giving 600 - 50 = 550. A point is moved only when strictly past
    // the limit, yet x = 600 already counts as outside the window and sets the command flag.
    const Case cases[] = {
        {100, 120, 1000, 100, 120, false},        // inside: at the pointer
        {-30, 120, 1000, 50, 120, true},          // left of the window
        {100, -5, 1000, 100, 50, true},           // above it
        {650, 520, 1000, 550, 450, true},         // beyond the window, which ends before the page
        {700, 100, 2000, 372, 100, true},         // at 50 %: the page (397 px) ends first; margin 25
        {599, 499, 1000, 599, 499, false},        // the last pixel inside
        {600, 100, 1000, 600, 100, true},         // the right edge is outside, but not beyond the page limit
    };
    for (const Case& c : cases) {
        BOOL command = FALSE;
        const POINT p = KeyPastePoint(POINT{c.x, c.y}, client, 7937, 11225, c.scale, &command);
        EXPECT_EQ(p.x, c.wantX) << c.x << "," << c.y << " at " << c.scale;
        EXPECT_EQ(p.y, c.wantY) << c.x << "," << c.y << " at " << c.scale;
        EXPECT_EQ(command != FALSE, c.command) << c.x << "," << c.y;
    }
}

TEST(PageKeys, HiddenSettingsTable)
{
    struct Case { int vk; int min, max; const char* key; const char* caption; };
    // M, R and W share a caption, so the profile key is what tells their settings apart. These
    // four letters are also the ones the mode 1 filter lets through with Shift.
    const Case cases[] = {
        {'F', 0, 100, "op_2", "履歴一覧上限"},
        {'M', 1500, 5000, "moji_jougen", "枠の制限"},
        {'R', 16, 25, "renketu", "枠の制限"},
        {'W', 100, 200, "seigen", "枠の制限"},
    };
    for (const Case& c : cases) {
        const HiddenSetting* s = FindHiddenSetting(c.vk);
        // A fatal check, since the lines below dereference the pointer; a missing entry ends the
        // whole test.
        ASSERT_NE(s, nullptr) << c.vk;
        EXPECT_EQ(s->nMin, c.min);
        EXPECT_EQ(s->nMax, c.max);
        EXPECT_STREQ(s->pszProfileKey, c.key);
        EXPECT_STREQ(s->pszCaption, c.caption);
    }
    // A letter without a setting must give null, so callers have to test the result before using
    // it.
    EXPECT_EQ(FindHiddenSetting('K'), nullptr);
    EXPECT_EQ(FindHiddenSetting('X'), nullptr);
}

} // namespace
