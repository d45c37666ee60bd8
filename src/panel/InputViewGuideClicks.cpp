// Clicks on the input pane's lower panel by mode (start guide links, ■/□ rows of picks, the
// options of frames created with a chosen frame's format, list rows), the click-placement
// controls, and the suspension and resumption of a click placement.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "merge/ListPanel.h"
#include "panel/FavouriteFonts.h"
#include "panel/GuidePanel.h"
#include "panel/PaneScreens.h"
#include "platform/core/Crt.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QApplication>

namespace {

bool IsPlacementMode(int mode)
{
    return mode >= 1200 && mode <= 1299;
}

// Both ends count as inside, unlike the attribute rows in HitTestPanel, whose edges are excluded.
bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// (d + 1) mod 2 of digit nDigit.
int ToggleDigit(int nValue, int nDigit)
{
    // GetDigits takes the low digit first and the value last; SetDigits takes the value first and
    // the high digit before the low. Toggling digit 2 of 101 gives 111, and doing it again gives
    // 101.
    const int d = GetDigits(nDigit, nDigit, nValue);
    return SetDigits(nValue, (d + 1) % 2, nDigit, nDigit);
}

} // namespace

// Turns a click into a number whose meaning depends on the mode: a digit to toggle, an attribute
// code, an option, a zero-based piece or font index, or a one-based record or item. A miss is -1
// in some branches and 0 in others. It also acts by itself, opening a help page in mode 1 and
// toggling a record's selection in mode 11, so call it once per click.
int CInputView::HitTestPanel(int x, int y)
{
    auto s = [this](int v) { return Scaled(v); };
    const CDravinelView& view = *m_pView;
    if (m_iMode == 1) {
        // Shifts y so that the ranges equal the boxes drawn by DrawGuidePanel. Unscaled, y = 334
        // gives 150, the first box, and y = 400 gives 216, the video box.
        const int yy = y - s(184);
        if (x >= s(30) && x <= s(270) && (In(yy, s(140), s(170)) || In(yy, s(200), s(230)))) {
            if (!m_pView->IsCommandBlocked(11)) {
                // The video page is the one the menu's ビデオマニュアル opens.
                const bool video = yy >= s(200);
                m_pView->OpenOnlinePage(video ? "VideoURL" : "ManualBasicUrl", "ヘルプファイルを表示できません。");
            }
        }
        return -1;
    }
    if ((m_iMode == 5 || m_iMode == 6) && GetDigits(5, 8, view.m_iPendingOp) == 3456) {
        // The two heading rows of the attribute panel. In the codes returned, odd means the first
        // group and even the second, while 1101 and 1102 set and 1103 and 1104 clear;
        // OnLButtonDown relies on exactly this.
        if (In(y, s(322), s(342)) || In(y, s(426), s(446))) {
            const int group = y < s(400) ? 1 : 2;
            if (x >= s(210) && x <= s(260))
                return group == 1 ? 1101 : 1102;   // the whole group to ■
            if (x >= s(280) && x <= s(330))
                return group == 1 ? 1103 : 1104;   // the whole group to □
            return -1;
        }
        if (x <= s(41))
            return -1;
        // A code of 0 marks a column the row does not have, and lo[0] is not read. In a code the
        // tens digit is the group and the units digit the decimal digit to toggle. Unscaled, (150,
        // 370) falls in the row at 368, second column, giving 1115.
        struct Row { int top; int codes[3]; int lo[3]; int hi[3]; };
        // Each row: the first column below hi[0]; the others inside (lo, hi), both exclusive.
        static const Row rows[] = {
            {345, {1111, 1112, 1113}, {0, 140, 250}, {110, 210, 305}},
            {368, {1114, 1115, 1116}, {0, 140, 250}, {95, 210, 320}},
            {391, {1117, 1118, 1119}, {0, 140, 250}, {95, 210, 305}},
            {449, {1121, 1122, 0}, {0, 190, 0}, {125, 300, 0}},
            {472, {1123, 1124, 0}, {0, 190, 0}, {180, 300, 0}},
            {495, {1125, 1126, 0}, {0, 190, 0}, {140, 275, 0}},
            {518, {1127, 1128, 0}, {0, 190, 0}, {95, 285, 0}},
            {541, {1129, 0, 0}, {0, 0, 0}, {125, 0, 0}},
            {599, {1138, 1139, 0}, {0, 190, 0}, {115, 260, 0}},
        };
        for (const Row& r : rows) {
            if (y <= s(r.top) || y >= s(r.top + 20))
                continue;
            if (x < s(r.hi[0]))
                return r.codes[0];
            for (int c = 1; c < 3; ++c)
                if (r.codes[c] && x > s(r.lo[c]) && x < s(r.hi[c]))
                    return r.codes[c];
            return -1;
        }
        return -1;
    }
    if (m_iMode == 5 || m_iMode == 6) {
        // A click left of the marks is pulled to 0 and so still counts for its row. The last row
        // may be hit up to 165 instead of 80, as its label is longer.
        const int xx = std::max(0, x - s(44));
        const int yy = y - s(344);
        const bool inside = (xx <= s(80) && In(yy, 0, s(138))) || (xx <= s(165) && yy > s(138) && yy <= s(184));
        if (!inside || yy % s(23) < 5 || yy % s(23) > 20)
            return 0;
        // Unscaled, y = 444 gives yy = 100, whose remainder of 8 lies inside a row; 99 / 23 = 4
        // then picks item 8, ロック枠. Zeros in the table are the blank steps between the groups. Item
        // 10 is returned in mode 6 as well, and the caller ignores it there.
        const int r = (yy - 1) / s(23);
        static const int kItem[] = {1, 2, 3, 0, 8, 9, 0, 10};
        return r >= 0 && r < 8 ? kItem[r] : 0;
    }
    if (m_iMode == 11 || IsPlacementMode(m_iMode)) {
        // The rows as the list panel paints them, below the placement header.
        listpanel::PaneState list;
        list.nMode = m_iMode;
        list.nDpi = view.m_iScreenDpi > 0 ? view.m_iScreenDpi : 96;
        list.nRows = m_nPanelRows;
        const listpanel::Geometry g = listpanel::GetGeometry(list);
        const int rows = g.nRows;
        // RowAt wants coordinates relative to the panel, so the panel's own position is taken off
        // first.
        const int r = listpanel::RowAt(g, x - m_wndPanel->x(), y - m_wndPanel->y());
        if (r < 1)
            return -1;
        if (IsPlacementMode(m_iMode)) {
            // A page advances by rows - 1 entries. With 21 rows, page 2 and row 3 this gives 20 *
            // 2 + 3 - 1 = 42, zero-based; the record and item numbers below omit the - 1 and start
            // at 1.
            const int index = (rows - 1) * m_iPanelPage + r - 1;
            return index < m_pDoc->m_saPlacePieces.GetSize() ? index : -1;
        }
        const int items = view.m_nMergeItems;
        if (HasValidSelection() && m_pDoc->IsCurrentMergeFrame()) {
            // Rounds up so that a partly filled last record counts: 10 cells with 4 items give 13
            // / 4 = 3. With no items the count is 0, which avoids dividing by zero and makes every
            // row a miss.
            const int records = items > 0 ? (m_pDoc->m_saMergeCells.GetSize() + items - 1) / items : 0;
            const int record = (rows - 1) * m_iPanelPage + r;
            if (record > records)
                return -1;
            // The left edge toggles the record's selection, and the record is still returned, so
            // the caller goes on to show it too.
            if (x <= s(30)) {
                m_pView->SelectRecord(!m_pView->IsRecordSelected(record), record);
                RefreshDisplays(m_pDoc->m_iCurFrame);
            }
            return record;
        }
        const int item = (rows - 1) * m_iMergePage + r;
        return item <= items ? item : -1;
    }
    // Reached by the modes not handled above. Without a format source the click is looked up in
    // the font grid, with at least two rows assumed.
    if (m_iFormatSource < 1) {
        // The font list grid, below the panel's top at s(100).
        return favourites::IndexAt(x, y - s(100), m_iPanelPage, std::max(2, m_nPanelRows), s(350), s(25),
                                   m_wndPanel->height());
    }
    // Options of the frame guide, shifted to the y values used by DrawGuidePanel. Items 1 to 3
    // equal the digit stored for the point, but the centre is returned as 4 because 0 already
    // means a miss.
    const int yy = y - s(185);
    if (In(yy, s(160), s(175))) {
        if (In(x, s(80), s(125))) return 1;
        if (In(x, s(155), s(245))) return 3;
    } else if (In(yy, s(185), s(200))) {
        if (In(x, s(80), s(125))) return 4;
        if (In(x, s(155), s(245))) return 2;
    } else if (In(yy, s(265), s(280)) || In(yy, s(345), s(360))) {
        // Shift choices are 6 to 8 and Ctrl choices 11 to 13, so subtracting the base gives the
        // index 0 to 2 that is packed into digit 6.
        const int base = yy < s(300) ? 6 : 11;
        if (In(x, s(50), s(108))) return base;
        if (In(x, s(128), s(205))) return base + 1;
        if (In(x, s(223), s(base == 6 ? 300 : 285))) return base + 2;
    } else if (In(yy, s(65), s(80)) && In(x, s(65), s(268))) {
        return 9;
    }
    return 0;
}

// The first matching branch takes the click and returns, so the order sets the priority: the
// suspended banner, the font list, then the modes, and last the format options.
void CInputView::OnLButtonDown(UINT, QPoint point)
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    const int x = point.x(), y = point.y();
    if (m_iMode == 0 && !m_bFontList && m_strPlaceSeq.GetLength() >= 15) {
        // Only the top left corner resumes the placement; other clicks are swallowed while the
        // banner is up.
        if (x < 100 && y < 100)
            ResumeMode();
        return;
    }
    if (m_bFontList && m_iMode == 0) {
        if (!HasValidSelection() || doc.GetFrameKind(doc.m_iCurFrame) != 1)
            return;
        const int index = HitTestPanel(x, y);
        if (index < 0 || index >= m_saFontNames.GetSize())
            return;
        const CString face = m_saFontNames[index];
        // Needs the old index, so it has to come before m_iHighlight is replaced.
        HighlightFontName(m_iHighlight);
        m_iHighlight = index;
        m_bHighlightShown = 1;
        // Choosing the font already in use leaves the undo list alone. On a change the new name is
        // stored first, and the old one is handed to the undo entry.
        if (face != doc.m_strFontName) {
            const CString old = doc.m_strFontName;
            doc.m_strFontName = face;
            doc.PushPropertyUndo(2, old);
        }
        RefreshDisplays(doc.m_iCurFrame);
        UpdateControlStates();
        m_wndPanel->update();
        return;
    }
    if (m_iMode == 1) {
        HitTestPanel(x, y);
        return;
    }
    if (m_iMode == 11) {
        static IPaneScreens none;
        IPaneScreens& screens = m_pScreens ? *m_pScreens : none;
        const int hit = HitTestPanel(x, y);
        // With a merge frame selected the rows are records and the click moves to that record.
        // Otherwise they are items, and the click jumps to a frame found to use the item.
        if (HasValidSelection() && doc.IsCurrentMergeFrame()) {
            if (hit > 0) {
                view.m_nMergeRecord = hit;
                screens.NavigateMergeData(this, 0);
                doc.GetHost()->Invalidate(FALSE);
            }
            return;
        }
        if (hit < 0)
            return;
        const int frame = doc.FindMergeFrame(-1, hit, 0);
        if (frame < 0) {
            AfxMessageBox(J("この項目のデータは使われていません"));
            return;
        }
        // The frame is made current and loaded before the calls below, which refresh the screens
        // from it.
        doc.m_iCurFrame = frame;
        doc.LoadFrameToBuffer(frame);
        screens.NavigateMergeData(this, 0);
        RefreshDisplays(frame);
        doc.GetHost()->Invalidate(FALSE);
        return;
    }
    if (m_iMode == 5 || m_iMode == 6) {
        const int hit = HitTestPanel(x, y);
        // Digit 10 is worth 1000000000 and an int ends at 2147483647, so it is switched by adding
        // or subtracting that amount. Its sense is reversed: 0 is shown as ■.
        if (hit == 10 && m_iMode == 5)
            view.m_iStateCode = GetDigits(10, 10, view.m_iStateCode) == 1 ? view.m_iStateCode - 1000000000
                                                                            : view.m_iStateCode + 1000000000;
        else if (hit >= 1 && hit <= 9)
            view.m_iStateCode = ToggleDigit(view.m_iStateCode, hit);
        else if (hit >= 1101 && hit <= 1104)
            (hit % 2 ? m_iCopyAttrs1 : m_iCopyAttrs2) = hit <= 1102 ? 111111111 : 0;
        else if (hit >= 1111 && hit <= 1139) {
            // 1126 splits into digit 6 and group 2, toggling 行間付加. Group 3 is the pair 1138 and
            // 1139, which go to digits 8 and 9 of the state code instead of a copy attribute.
            const int digit = hit % 10;
            const int group = (hit / 10) % 10;
            if (group == 1)
                m_iCopyAttrs1 = ToggleDigit(m_iCopyAttrs1, digit);
            else if (group == 2)
                m_iCopyAttrs2 = ToggleDigit(m_iCopyAttrs2, digit);
            else if (group == 3)
                view.m_iStateCode = ToggleDigit(view.m_iStateCode, digit);
        }
        m_wndPanel->update();
        return;
    }
    if (IsPlacementMode(m_iMode)) {
        const int index = HitTestPanel(x, y);
        // The chosen piece sits in digits 3 to 5, leaving room for indexes up to 999, and digit 2
        // is set to 1 with it. From a code of 0, index 12 gives 1210. Clicking the piece already
        // chosen changes nothing.
        if (index >= 0 && index != GetDigits(3, 5, view.m_iSplitCode)) {
            view.m_iSplitCode = SetDigits(view.m_iSplitCode, 1, 2, 2);
            view.m_iSplitCode = SetDigits(view.m_iSplitCode, index, 5, 3);
        }
        m_wndPanel->update();
        return;
    }
    if (m_iFormatSource >= 1) {
        const int item = HitTestPanel(x, y);
        int& split = view.m_iSplitCode;
        // Each half of the rule is replaced while the other is kept. From 5, item 7 gives 3 * 1 +
        // 1 = 4, and item 13 gives 3 * 2 + 2 = 8.
        const int rule = GetDigits(6, 6, split);
        if (item >= 1 && item <= 3)
            split = SetDigits(split, item, 1, 1);
        else if (item == 4)
            split = SetDigits(split, 0, 1, 1);
        else if (item >= 6 && item <= 8)
            split = SetDigits(split, 3 * (rule / 3) + item - 6, 6, 6);
        else if (item >= 11 && item <= 13)
            split = SetDigits(split, 3 * (item - 11) + rule % 3, 6, 6);
        else if (item == 9)
            split = ToggleDigit(split, 2);
        else
            QApplication::beep();
        m_wndPanel->update();
    }
}

// Stores 5 as the point in digit 1, a value for which the guide's option box draws no dot. Nothing
// is written while m_bRefreshing is set.
void CInputView::OnBnClickedLeftMidpoint()
{
    if (!m_bRefreshing)
        m_pView->m_iSplitCode = SetDigits(m_pView->m_iSplitCode, 5, 1, 1);
}

void CInputView::OnBnClickedTopMidpoint()
{
    if (!m_bRefreshing)
        m_pView->m_iSplitCode = SetDigits(m_pView->m_iSplitCode, 6, 1, 1);
}

void CInputView::OnBnClickedWhiteText()
{
    if (m_bRefreshing || m_strPlaceSeq.GetLength() < 14)
        return;
    // Characters 5 to 13 are swapped between two marks of equal length, nine characters, so the
    // positions after them stay valid. The tail is carried over unchanged.
    const CString head = m_strPlaceSeq.Left(5);
    const CString tail = m_strPlaceSeq.Mid(14);
    m_strPlaceSeq = head + (m_strPlaceSeq.Mid(5, 9) == "123456789" ? "12345Siro" : "123456789") + tail;
    m_pView->UpdateAngleDisplay();
}

void CInputView::OnBnClickedSuspend()
{
    SuspendMode();
}

// Packs the running placement into m_strPlaceSeq and returns the pane to mode 0, where OnPaint
// shows the banner and a click can resume. Outside a placement, or with a sequence shorter than
// 14, it does nothing.
void CInputView::SuspendMode()
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    if (!IsPlacementMode(m_iMode) || m_strPlaceSeq.GetLength() < 14)
        return;
    RestoreNormalLayout(doc.m_iPickState, FALSE);
    SetButtonCaption(1011, J("キャンセル"));
    CString state;
    // ResumeMode reads these fields by position, so their order must match there. They have to be
    // saved before the lines below reset them.
    state.Format("@%4d@%4d@%d@%d@%d@%d@%d@%d", doc.m_iCurFrame, doc.m_saUndo.GetSize(), view.m_iSplitCode,
                 view.m_iModeFrame, m_iPanelPage, m_bNavByPage ? 1 : 0, m_iMode, m_iFormatSource);
    m_strPlaceSeq += state;
    view.m_iSplitCode = 0;
    view.m_iModeFrame = -1;
    m_iPanelPage = 0;
    m_bNavByPage = 0;
    m_iMode = 0;
    m_iFormatSource = 0;
    doc.m_bRangePick = 0;
    doc.GetHost()->Invalidate(FALSE);
    GrayMenuBar(TRUE);
    LayoutControls();
    ApplyModeLayout();
    m_wndPanel->update();
}

// Reverses SuspendMode. The state starts at f[2], which means that the 14-character sequence must
// itself split into two fields, and the eight saved values bring the total to the ten required.
void CInputView::ResumeMode()
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    if (m_strPlaceSeq.IsEmpty())
        return;
    CStringArray f;
    SplitString(&f, m_strPlaceSeq, "@");
    // Without a whole suspended state there is nothing to resume.
    if (f.GetSize() < 10)
        return;
    // The padding from %4d is harmless, since atoi skips leading blanks.
    const int frame = crt::atoi(f[2]);
    view.m_iSplitCode = crt::atoi(f[4]);
    view.m_iModeFrame = crt::atoi(f[5]);
    m_iPanelPage = crt::atoi(f[6]);
    m_bNavByPage = crt::atoi(f[7]) != 0 ? 1 : 0;
    m_iMode = crt::atoi(f[8]);
    m_iFormatSource = crt::atoi(f[9]);
    // Frames may have been removed during the suspension; an index that no longer fits leaves no
    // frame current.
    if (frame >= 0 && frame < doc.m_paFrames.GetSize()) {
        doc.m_iCurFrame = frame;
        doc.LoadFrameToBuffer(frame);
    } else {
        doc.m_iCurFrame = -1;
    }
    // Dropping the saved state is what ends the suspension, as the length falls below 15 again.
    m_strPlaceSeq = m_strPlaceSeq.Left(14);
    doc.GetHost()->Invalidate(FALSE);
    if (IsPlacementMode(m_iMode)) {
        RestoreNormalLayout(doc.m_iPickState, FALSE);
        ApplyModeLayout();
        LayoutControls();
        DrawPanel();
        m_pView->RefreshPropertyPage();
    }
    doc.m_bRangePick = 1;
    GrayMenuBar(FALSE);
}

// Gives up a suspended placement instead of resuming it. SuspendMode has already reset the mode
// and the split code, so only the sequence, the pieces, the range pick, the button and the menus
// remain. A running placement, with its shorter sequence, is left alone.
void CInputView::DiscardSuspendedStates()
{
    if (m_strPlaceSeq.GetLength() < 15)
        return;
    // The placement ends for good: no piece is left half-made and the menus come back.
    m_strPlaceSeq.Empty();
    m_pDoc->m_saPlacePieces.RemoveAll();
    m_pDoc->m_bRangePick = 0;
    // Only the caption set by SuspendMode is replaced; a different one is kept.
    if (GetButtonCaption(1011) == J("キャンセル"))
        SetButtonCaption(1011, J("枠作成"));
    GrayMenuBar(FALSE);
    LayoutControls();
    ApplyModeLayout();
}
