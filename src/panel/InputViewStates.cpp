// Enabling of the input pane's controls by screen, mode and selection, and the displays that
// follow the document: counters, list selections, the zoom, the merge items, the card sides.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "panel/FavouriteFonts.h"
#include "panel/GuidePanel.h"
#include "paper/PaperTables.h"
#include "platform/core/TextCodec.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <algorithm>

namespace {

// Gives the index of the first equal name, or -1 for none, which callers test as below zero.
int FindName(const CStringArray& a, const CString& s)
{
    for (int i = 0; i < a.GetSize(); ++i)
        if (a[i] == s)
            return i;
    return -1;
}

// Has to agree with the range used by the layout code, or the pane would be laid out as one screen
// and enabled as another.
bool IsPlacementMode(int mode)
{
    return mode >= 1200 && mode <= 1299;
}

// Ids without a control are passed over, so the lists may name controls that were not built.
void EnableAll(CInputView* pane, std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        if (QWidget* c = pane->Control(id))
            c->setEnabled(on);
}

} // namespace

// Guards reads by the current index: a negative index means no frame, and one past the end can be
// left when the list has shrunk.
BOOL CInputView::HasValidSelection() const
{
    const int cur = m_pDoc->m_iCurFrame;
    return cur >= 0 && cur < m_pDoc->m_paFrames.GetSize() ? TRUE : FALSE;
}

// One branch per situation sets flags, and a single block near the end turns them into enabled
// states. A pending operation is tested first, so it overrides the screen. Two paths return early:
// the pending copy or pick, which sets its controls itself, and a change of merge form, which has
// already run this method again.
void CInputView::UpdateControlStates()
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    const bool placement = IsPlacementMode(m_iMode);
    const bool selected = HasValidSelection();
    // Kind 0 stands for no frame; 1 is a text frame and 2 an image frame in the tests below.
    const int kind = selected ? doc.GetFrameKind(doc.m_iCurFrame) : 0;
    // The page sums below divide by rows - 1, and the panel's row count may not have been worked
    // out yet.
    const int rows = std::max(2, m_nPanelRows);

    // Everything but frame creation starts as off, so a branch names just what it turns on. The
    // names fit the normal screen; on other screens the same flags drive the buttons' other uses.
    bool create = true, text = false, up = false, down = false, undo = false, redo = false;
    bool info = false, general = false, list = false, del = false;
    bool reload = false, prevPage = false, nextPage = false, selectAll = false, firstNames = false;
    bool itemList = false, splitKind = false, splitCounts = false, mergeFrame = false, printSel = false;

    // The other flags do not matter here, because the block near the end disables the remaining
    // controls.
    if (GetButtonCaption(1011) == J("キャンセル") && !placement) {
        create = true;
    } else if ((GetButtonCaption(1010) == J("キャンセル") || doc.m_iPickState == 100000000) && !placement) {
        create = false;
        info = true;   // only the copy button (1010 follows info) is enabled
        EnableAll(this, {1002, 1004, 1016, 1017, 1018, 1019, 1020, 1014, 1021, 1015, 1003, 1009, 1042, 1058,
                         1067, 1065, 1005, 1006, 1036, 1023, 1034, 1035, 1007, 1066, 1008, 1011},
                  false);
        EnableAll(this, {1013, 1040, 1041, 1044, 1046, 1026, 1048, 1027, 1029, 1045, 1103, 1025, 1032, 1033,
                         1022, 1030, 1024},
                  false);
        if (QWidget* c = Control(1010))
            c->setEnabled(true);
        // The counters and lists still follow the document while the operation waits.
        RefreshDisplays(doc.m_iCurFrame);
        return;
    } else if (m_iMode != 11 && !placement && m_bFontList) {
        del = true;
        create = false;
        general = list = true;
        // The page buttons and font actions need a text frame to work on; without one, leaving the
        // screen and the lists remain.
        if (selected && kind == 1) {
            create = text = info = true;
            up = m_iPanelPage > 0;
            down = m_iPanelPage < favourites::LastPage(m_saFontNames.GetSize(), rows);
            mergeFrame = m_iCategory == 3 || m_iCategory == 4;
            auto* nameEdit = qobject_cast<QLineEdit*>(Control(1009));
            const CString shown = nameEdit ? FromQString(nameEdit->text()) : CString();
            // Here undo drives 1020, the favourites button. Adding needs a shown font that is not
            // yet a favourite; removing needs at least one favourite.
            if (GetButtonCaption(1020) == J("お気に入りに追加"))
                undo = !shown.IsEmpty() && FindName(m_saFavourites, shown) < 0;
            else if (GetButtonCaption(1020) == J("お気に入りから削除"))
                undo = !m_saFavourites.IsEmpty();
        }
    } else if (m_iMode != 11 && !placement) {
        undo = !doc.m_saUndo.IsEmpty();
        redo = !doc.m_saRedo.IsEmpty();
        general = list = true;
        if (selected) {
            info = del = true;
            text = kind == 1;
            const int cur = doc.m_iCurFrame;
            // A frame can be moved up or down only among the frames of its own side, so first and
            // end mark that side's part of the list, with end just past it. With 5 frames, 2 of
            // them back frames, frame 1 has the range 0 to 2: it cannot go up but can go down.
            int first = 0, end = doc.m_paFrames.GetSize();
            if (GetDigits(2, 2, view.m_iSheetOptions) == 0) {
                // The stored count is held within the list, so neither end of the range can leave
                // it.
                const int back = std::clamp(view.m_nBackFrames, 0, end);
                if (cur < back)
                    end = back;
                else
                    first = back;
            } else {
                // With a side chosen, the frame's group gives the range: its first index, then its
                // length. A group of 0 leaves the whole list as the range.
                const int group = doc.QueryFrameGroups(0, cur);
                if (group > 0) {
                    first = doc.QueryFrameGroups(group, 0);
                    end = first + doc.QueryFrameGroups(group, group);
                }
            }
            // A higher index means higher in the stack, which is also why the list shows frames in
            // reverse order.
            up = cur < end - 1;
            down = cur > first;
        } else if (!view.m_saSelection.IsEmpty()) {
            // Without a current frame, a marked selection can still be deleted.
            del = !view.m_rcSelection.IsRectEmpty() || !view.m_saSelection.IsEmpty();
        }
    } else {
        info = undo = del = true;
        if (m_iMode == 11) {
            const int items = view.m_nMergeItems;
            const int cells = doc.m_saMergeCells.GetSize();
            // Rounds up so that a last record with missing cells counts: 10 cells with 3 items
            // each give 12 / 3 = 4 records. With no items the count is 0 and the division is
            // skipped.
            const int records = items > 0 ? (cells + items - 1) / items : 0;
            printSel = view.CountSelectedRecords() > 0;
            // Here redo drives 1021, which cancels the merge; it and the file button need a merge
            // file.
            redo = reload = !doc.m_strMergeFile.IsEmpty();
            firstNames = cells > 0;
            const bool mergeSelected = selected && doc.IsCurrentMergeFrame();
            itemList = cells > 0 && mergeSelected;
            if (mergeSelected) {
                if (!m_bNavByPage) {
                    prevPage = m_iPanelPage > 0;
                    up = m_iPanelPage > 0 || view.m_nMergeRecord > 1;
                    // A page takes rows - 1 records, and pages count from 0. With 40 records and
                    // 11 rows the last page is 39 / 10 = 3.
                    nextPage = m_iPanelPage < (records - 1) / (rows - 1);
                    // The step buttons move by record as well as by page, so they still answer on
                    // the last page until the last record is reached.
                    down = nextPage || view.m_nMergeRecord < records;
                    selectAll = true;
                }
            } else {
                // Without a merge frame selected the pages are those of the item list: 25 items
                // and 11 rows give pages 0 to 2.
                up = m_iMergePage > 0;
                down = m_iMergePage < (items - 1) / (rows - 1);
            }
            const bool simple = GetButtonCaption(1031) == J("通常差込へ");
            // In the simple form the list closes once a simple merge frame exists.
            list = !simple || doc.CountMergeFrames(9) < 1;
            mergeFrame = selected && (kind == 1 || (kind == 2 && !simple));
            auto* check1022 = qobject_cast<QAbstractButton*>(Control(1022));
            // 1024 is set directly because no flag in the final block covers it. Its caption
            // follows the frame's kind, as RefreshMergeControls gives its check a different
            // meaning for images.
            if (check1022 && check1022->isChecked() && selected) {
                EnableAll(this, {1024}, true);
                SetButtonCaption(1024, J(kind == 2 ? "差込枠内で最大表示" : "自動改行の再設定"));
                general = true;
            } else {
                EnableAll(this, {1024}, false);
                general = false;
            }
            if (simple)
                splitKind = splitCounts = doc.CountMergeFrames(9) > 0;
            // After a change of form the flags gathered here describe the old one, so applying
            // them would overwrite the fresh states.
            if (ApplyMergeToggle(selected ? kind : 0))
                return;   // laid out again for the other form, states included
        } else {
            const int n = doc.m_saPlacePieces.GetSize();
            // Pages count from 0: 21 pieces with 11 rows give 20 / 10 = 2 as the last page.
            const int last = (n - 1) / (rows - 1);
            if (m_bNavByPage) {
                up = m_iPanelPage > 0;
                down = m_iPanelPage < last;
                SetButtonCaption(1016, J("先頭頁"));
                SetButtonCaption(1017, J("前頁"));
                SetButtonCaption(1018, J("次頁"));
                SetButtonCaption(1019, J("最終頁"));
            } else {
                // The current piece, counted from 0, is held in three digits of the split code.
                // Stepping stays possible while either a piece or a page is left in that
                // direction.
                const int c = GetDigits(3, 5, view.m_iSplitCode);
                down = c < n - 1 || m_iPanelPage < last;
                up = m_iPanelPage > 0 || c > 0;
                prevPage = m_iPanelPage > 0;
                nextPage = m_iPanelPage < last;
            }
            EnableAll(this, {1024}, true);
            general = true;
            splitKind = true;
            // This caption stands for the ordinary form, so the layout code reads placement as not
            // simple.
            SetButtonCaption(1031, J("簡易差込へ"));
        }
    }

    // The order from here on matters: some ids are set from a flag first and then corrected by the
    // special cases that follow.
    EnableAll(this, {1011}, create);
    EnableAll(this, {1002, 1004}, text);
    EnableAll(this, {1016, 1017}, up);
    EnableAll(this, {1018, 1019}, down);
    EnableAll(this, {1020, 1014}, undo);
    EnableAll(this, {1021, 1015}, redo);
    EnableAll(this, {1003, 1009, 1010}, info);
    // The item count of the merge setup screen answers whenever the screen does (a frame
    // creation cancelled before left it grey).
    EnableAll(this, {1012, 1043}, m_iMode == 11 && info);
    EnableAll(this, {1042, 1058, 1067, 1065, 1005, 1006, 1036, 1023, 1034, 1035, 1007}, general);
    EnableAll(this, {1066}, list);
    EnableAll(this, {1008}, del);
    EnableAll(this, {1013}, reload);
    EnableAll(this, {1040}, prevPage);
    EnableAll(this, {1041}, nextPage);
    EnableAll(this, {1044, 1046}, selectAll);
    EnableAll(this, {1026}, firstNames);
    EnableAll(this, {1048}, itemList);
    EnableAll(this, {1027, 1029, 1045}, splitKind);
    EnableAll(this, {1103, 1025, 1032, 1033, 1104, 1037, 1038, 1039}, splitCounts);
    EnableAll(this, {1022}, mergeFrame);
    EnableAll(this, {1030}, printSel);
    // The position list has a use only while the size digit is below 3; ApplyMergeToggle applies
    // the same limit.
    if (m_iMode == 11 && selected && kind == 2)
        EnableAll(this, {1065}, general && GetDigits(3, 3, doc.m_iImageCode) < 3);
    // The flags leave some of these off, but click placement needs them.
    if (m_iMode == 1201)
        EnableAll(this, {1103, 1008, 1050, 1051, 1052, 1053}, true);
    if (m_iMode == 1) {
        EnableAll(this, {1023, 1007}, false);
    }
    if (!create && !m_bFontList)
        EnableAll(this, {1010}, true);
    // Comes after the flags so that it overrides them. 1000 stays enabled because it is the
    // control that takes the focus away from the others.
    if (GetButtonCaption(1011) == J("キャンセル") && !placement) {
        // Only the create button answers while a frame or a pick waits.
        for (int id : m_builder.Ids())
            if (id != 1011 && id != 1000)
                if (QWidget* c = Control(id))
                    c->setEnabled(false);
    }
    RefreshDisplays(doc.m_iCurFrame);
    // Follows the refresh and has the last word: with several frames marked, a row chosen in the
    // list would stand for just one.
    if (!view.m_saSelection.IsEmpty())
        EnableAll(this, {1066}, false);
}

// Makes the form follow the merge frames in the document. TRUE means the pane was laid out again
// and the caller must stop; FALSE means that the form stands and the caller goes on with its own
// flags.
BOOL CInputView::ApplyMergeToggle(int nKind)
{
    CDravinelDoc& doc = *m_pDoc;
    QWidget* toggle = Control(1031);
    if (!toggle)
        return FALSE;
    const int all = doc.CountMergeFrames(0);
    const int simple = doc.CountMergeFrames(9);
    // With no merge frame yet, the user may choose the form freely.
    if (all < 1) {
        toggle->setEnabled(true);
        return FALSE;
    }
    // Kind 9 marks simple merge frames. Once a merge frame exists the form is bound to its kind,
    // so the toggle is locked.
    const CString wanted = J(simple > 0 ? "通常差込へ" : "簡易差込へ");
    toggle->setEnabled(false);
    if (GetButtonCaption(1031) != wanted) {
        // The caption must change before the layout, which reads the form from it. It also ends
        // the recursion: the nested pass finds the wanted caption already there and lays out
        // nothing.
        SetButtonCaption(1031, wanted);
        LayoutControls();
        RefreshDisplays(doc.m_iCurFrame);
        return TRUE;
    }
    // The simple form has no image controls to swap.
    if (simple > 0)
        return FALSE;
    // The ordinary form: the image controls for an image frame, the text controls otherwise.
    auto moveY = [this](int id, int y) {
        if (QWidget* c = Control(id))
            c->move(c->x(), Scaled(y));
    };
    // Puts back the places an image frame may have changed, such as 1022 from 43 to 53 and 1058
    // from 65 to 80.
    if (nKind != 2) {
        PlaceControl(1036, 189, 39, 156, 92);
        ParkControl(1067);
        ParkControl(1065);
        PlaceControl(1024, 205, 102, 121, 21);
        PlaceControl(1022, 198, 53, 133, 18);
        PlaceControl(1042, 200, 81, 54, 18);
        moveY(1058, 80);
    } else {
        // The size and position lists take the room of the group box and 1024, and the remaining
        // controls move up to make space.
        PlaceControl(1067, 203, 90, 135, 10);
        PlaceControl(1065, 203, 115, 135, 10);
        if (QWidget* c = Control(1065))
            c->setEnabled(GetDigits(3, 3, doc.m_iImageCode) < 3);
        ParkControl(1024);
        ParkControl(1036);
        moveY(1022, 43);
        moveY(1042, 66);
        moveY(1058, 65);
    }
    return FALSE;
}

// Copies the document's state into the controls of the current screen without setting off their
// handlers. It has no early return on purpose of its flag: leaving midway would keep m_bRefreshing
// set, and steps of the split spins would no longer be applied.
void CInputView::RefreshDisplays(int nFrame)
{
    CDravinelDoc& doc = *m_pDoc;
    CDravinelView& view = *m_pView;
    m_bRefreshing = 1;
    m_bSplitInit = 0;
    const bool placement = IsPlacementMode(m_iMode);
    const int count = doc.m_paFrames.GetSize();
    const bool valid = nFrame >= 0 && nFrame < count;
    auto* list = qobject_cast<QListWidget*>(Control(1066));

    if (m_bFontList) {
        if (valid) {
            if (auto* name = qobject_cast<QLineEdit*>(Control(1009))) {
                const QSignalBlocker block(name);
                name->setText(ToQString(doc.m_strFontName));
            }
        }
        // The same lower limit of two rows as in UpdateControlStates, so the page shown and the
        // page buttons agree.
        const int rows = std::max(2, m_nPanelRows);
        m_strPosition.Format("%d / %d ", m_iPanelPage + 1, favourites::PageCount(m_saFontNames.GetSize(), rows));
        HighlightFontName(m_iHighlight);
        HighlightFontName(-1);
    } else if (placement) {
        auto check = [this](int id, bool on) {
            if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) {
                const QSignalBlocker block(b);
                // Exclusivity is lifted so that each radio can be set on its own. 1052 is an
                // independent check, so it stays outside the group afterwards.
                b->setAutoExclusive(false);
                b->setChecked(on);
                b->setAutoExclusive(id != 1052);
            }
        };
        // One digit holds the click point: 0 is the frame's centre and 1 its top left, with 5 and
        // 6 for the other two radios.
        const int point = GetDigits(1, 1, view.m_iSplitCode);
        check(1029, point == 0);
        check(1027, point == 1);
        check(1051, point == 5);
        check(1053, point == 6);
        // The mark sits in nine characters from index 5, so a sequence shorter than 14 characters
        // cannot match.
        check(1052, m_strPlaceSeq.Mid(5, 9) == "12345Siro");
    } else if (m_iMode == 11) {
        if (auto* items = qobject_cast<QComboBox*>(Control(1058))) {
            const QSignalBlocker block(items);
            // Rebuilt on every refresh because the number of items can change. There is always at
            // least one entry, and the number is padded to two digits: item 3 reads 項目03.
            items->clear();
            for (int i = 1; i <= std::max(1, view.m_nMergeItems); ++i)
                items->addItem(QString::fromUtf8("項目") + QString("%1").arg(i, 2, 10, QChar('0')).right(2));
            if (valid) {
                const int kind = doc.GetFrameKind(nFrame);
                const int item = kind == 2 ? GetDigits(5, 7, doc.m_iImageCode) : GetDigits(2, 4, doc.m_iMergeCode);
                // Item numbers start at 1 and rows at 0; a frame with item 0 gives -1, which
                // selects nothing.
                items->setCurrentIndex(item - 1);
            }
        }
        if (auto* c = qobject_cast<QLineEdit*>(Control(1012))) {
            const QSignalBlocker block(c);
            c->setText(QString::number(view.m_nMergeItems));
        }
        // The count of the records marked for printing, beside 全選択 and 全解除.
        if (auto* c = qobject_cast<QLineEdit*>(Control(1028))) {
            const int marked = view.CountSelectedRecords();
            const QSignalBlocker block(c);
            // With no record marked the field is left empty and shows no zero.
            c->setText(marked > 0 ? QString::number(marked) + QString::fromUtf8(" 件") : QString());
        }
        if (list) {
            const QSignalBlocker block(list);
            // The last frame stands in the first row: in a list of 5, frame 0 is row 5 - 0 - 1 =
            // 4.
            list->setCurrentRow(valid ? list->count() - nFrame - 1 : -1);
        }
        // Must run while m_bRefreshing is set, since it moves the split spins.
        RefreshMergeControls(nFrame);
    } else {
        if (!valid) {
            m_strPosition.Empty();
            m_strHiddenEdit.Empty();
            if (list) {
                const QSignalBlocker block(list);
                // The current row and the selection are separate in Qt, so both are cleared.
                list->setCurrentRow(-1);
                list->clearSelection();
            }
        } else {
            const int side = GetDigits(2, 2, view.m_iSheetOptions);
            int before = 0, total = count;
            // A side covers two neighbouring frame groups. For side 3, the frames of groups 1 to 4
            // come before it and those of groups 5 and 6 make its total.
            if (side >= 1 && side <= 4) {
                before = side == 1 ? 0 : doc.QueryFrameGroups(1, 2 * side - 2);
                total = doc.QueryFrameGroups(2 * side - 1, 2 * side);
            }
            // The position counts within the side: with 4 frames before it, frame 6 has index 2
            // and reads as number 3.
            const int index = nFrame - before;
            m_strPosition.Format(J("%d ／ %d").GetString(), index + 1, total);
            if (list) {
                const QSignalBlocker block(list);
                const int row = list->count() - index - 1;
                // The list may not yet match the document, so a row outside it selects nothing.
                list->setCurrentRow(row >= 0 && row < list->count() ? row : -1);
            }
        }
        if (auto* zoom = qobject_cast<QComboBox*>(Control(1058))) {
            const int side = GetDigits(2, 2, view.m_iSheetOptions);
            // Sides 2 and 4 are the back sides and keep a zoom of their own.
            const int index = side == 2 || side == 4 ? doc.m_iZoomIndex2 : doc.m_iZoomIndex;
            const QSignalBlocker block(zoom);
            // An index outside the list leaves the shown zoom as it is.
            if (index >= 0 && index < zoom->count())
                zoom->setCurrentIndex(index);
        }
    }

    // Card-side buttons: only on card sheets in the normal screen.
    const bool cards = GetPaperClass(doc.m_iPaperCode) == 11 && m_iMode == 0 && !m_bFontList;
    if (!cards) {
        for (int id : {1047, 1049, 1105, 1106})
            if (QWidget* c = Control(id))
                c->setGeometry(c->x(), c->y(), 0, 0);
    } else if (m_strPlaceSeq.GetLength() < 15) {
        const int top = Control(1011) ? Control(1011)->y() : Scaled(11);
        // Makes room above for two rows of card controls. The bottom edge does not move: the
        // table's 11 + 141 and the new 54 + 98 both end at 152.
        if (list)
            list->setGeometry(Scaled(97), top + Scaled(43), Scaled(153), Scaled(98));
        // The first digit tells which extra sides exist: 1 a back, 2 a reverse face, 3 both. The
        // second tells which side is being edited.
        const int a = GetDigits(1, 1, view.m_iSheetOptions);
        const int b = GetDigits(2, 2, view.m_iSheetOptions);
        auto place = [&](int id, int x, int y, int w) {
            if (QWidget* c = Control(id))
                c->setGeometry(Scaled(x), y, Scaled(w), Scaled(20));
        };
        auto label = [&](int id, const char* text) {
            if (auto* l = qobject_cast<QLabel*>(Control(id)))
                l->setText(QString::fromUtf8(text));
        };
        if (a == 1 || a == 3) {
            place(1049, 185, top, 60);
            place(1106, 185, top + Scaled(23), 70);
            // The button names the side to go to and the label the side being edited. For side 3
            // they read 背面へ and カード編集中, while the other pair reads 表面へ and うら面編集中.
            const bool card = b == 1 || b == 3;
            SetButtonCaption(1049, J(card ? "背面へ" : "カードへ"));
            label(1106, card ? "カード編集中" : "背面編集中");
        } else {
            // With no back yet, the button offers to insert one, and the label loses its size
            // since there is nothing to tell apart.
            place(1049, 185, top, 70);
            SetButtonCaption(1049, J("背面挿入"));
            if (QWidget* c = Control(1106))
                c->setGeometry(c->x(), c->y(), 0, 0);
        }
        // The same pattern for the two faces, independent of the back: sides 1 and 2 are the
        // front, 3 and 4 the reverse.
        if (a == 2 || a == 3) {
            place(1047, 105, top, 60);
            place(1105, 105, top + Scaled(23), 70);
            const bool front = b == 1 || b == 2;
            SetButtonCaption(1047, J(front ? "うら面へ" : "表面へ"));
            label(1105, front ? "表面編集中" : "うら面編集中");
        } else {
            place(1047, 105, top, 60);
            SetButtonCaption(1047, J("両面設定"));
            if (QWidget* c = Control(1105))
                c->setGeometry(c->x(), c->y(), 0, 0);
        }
        // UpdateControlStates has no flag for these two, so they are enabled here.
        for (int id : {1047, 1049})
            if (QWidget* c = Control(id))
                c->setEnabled(true);
    }

    m_strUndoCount.Format("%d", doc.m_saUndo.GetSize());
    m_strRedoCount.Format("%d", doc.m_saRedo.GetSize());
    // Comes after the position and count texts are set, because it carries them to the controls,
    // and before the flag is cleared, so that it counts as part of the refresh.
    DoDataExchange(FALSE);
    m_bRefreshing = 0;
}

// nWhat 1 repaints the swatches, which applies to pages 1 and 2; nWhat 2 updates the states of
// whichever page is active. With no active page the index is negative and nothing happens.
void CInputView::RefreshActivePage(int nWhat)
{
    // The pages repaint and re-enable themselves through the page view's link.
    if (!m_pView)
        return;
    IPropertyPages& pages = *m_pView->PropertyPages();
    const int active = pages.GetActiveIndex();
    if (nWhat == 1 && (active == 1 || active == 2))
        pages.RepaintSwatches(active);
    else if (nWhat == 2 && active >= 0)
        pages.UpdateControlStates(active);
}
