// 並べてコピー, 対称位置へコピー, 対称位置に移動, 全枠をページ中心で and １８０度回転: the selected frame
// (or each frame of the multi-selection) copied or moved through the arrangement engine, with
// itself as the reference. Every command is one undo step.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"
#include "view/Arrangement.h"
#include "view/MouseEditMachine.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// One row per menu command: the command id followed by the three arguments ApplySymmetry gets.
// Mode 1 copies and 0 moves the frame itself; angle 1800 asks for the frame's own angle to be
// mirrored as well.
struct SymItem {
    UINT id;
    int axis;
    int mode;
    int angle;
};

constexpr SymItem kSymItems[] = {
    {32983, 1010, 1, 0},    {32984, 1040, 1, 0},    {32985, 1140, 1, 0},
    {33104, 1010, 1, 1800}, {33105, 1040, 1, 1800}, {33106, 1140, 1, 1800},
    {33094, 1010, 0, 0},    {33095, 1040, 0, 0},    {33096, 1140, 0, 0},
    {33097, 1010, 0, 1800}, {33099, 1040, 0, 1800}, {33100, 1140, 0, 1800},
};

bool ShiftHeld()
{
    // Shift counts as held when either source reports it, the key state or Qt's direct query.
    return keystate::IsDown(VK_SHIFT) || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

const char kLimitMessage[] = "枠の数が制限を超えているので、これ以上コピーできません。";

// Joins every step written since nMark into one, the newer parts first, so that Undo restores
// the oldest values last and takes copies off the end of the list first.
void JoinSince(CDravinelDoc& doc, int nMark)
{
    // With a mark of 4 and 7 steps on the list, two joins leave 5. When nothing or one step was
    // written since the mark, the loop does not run. The mark must be taken before the command's
    // first undo record.
    while (int(doc.m_saUndo.GetSize()) > nMark + 1)
        doc.JoinLastUndoSteps(FALSE);
}

// The frame list waits while a command adds or moves many frames; it is refilled at the end.
struct HoldFrameList {
    explicit HoldFrameList(CDravinelDoc& doc) : d(doc), old(doc.m_bHoldFrameList) { d.m_bHoldFrameList = 1; }
    ~HoldFrameList() { d.m_bHoldFrameList = old; }
    CDravinelDoc& d;
    // The value found on entry is put back rather than 0, because holds nest: ApplySymmetry holds
    // the list around calls to CopyFrameArranged, whose own hold must not release the outer one.
    BYTE old;
};

// Finds a frame's present index by its address, for callers that add frames while they work and
// cannot rely on an index taken earlier. Gives -1 when the frame is not in the list.
int IndexOf(const CDravinelDoc& doc, const void* frame)
{
    for (int i = 0; i < doc.m_paFrames.GetSize(); ++i)
        if (doc.m_paFrames[i] == frame)
            return i;
    return -1;
}

} // namespace

void CDravinelView::RegisterSymmetryCommands()
{
    OnCommand(32986, [this] { OnCopyArrangeRight(); });
    OnCommand(32987, [this] { OnCopyArrangeDown(); });
    OnCommand(32988, [this] { OnCopyArrangeRightMulti(); });
    OnCommand(32989, [this] { OnCopyArrangeDownMulti(); });
    for (UINT id : {32986u, 32987u, 32988u, 32989u})
        OnUpdate(id, [this](CCmdUI* ui) { OnUpdateCopyArrange(ui); });
    for (const SymItem& it : kSymItems) {
        // The row is captured by value, so the handler carries its own axis, mode and angle after
        // the loop ends.
        OnCommand(it.id, [this, it] { ApplySymmetry(it.axis, it.mode, it.angle); });
        if (it.axis == 1010)
            OnUpdate(it.id, [this](CCmdUI* ui) { OnUpdateSymLeftRight(ui); });
        else if (it.axis == 1040)
            OnUpdate(it.id, [this](CCmdUI* ui) { OnUpdateSymTopBottom(ui); });
        else
            OnUpdate(it.id, [this](CCmdUI* ui) { OnUpdateSymCenter(ui); });
    }
    OnCommand(33110, [this] { OnRotateAllFrames(); });
    OnCommand(33112, [this] { OnRotateAllFramesAngle(); });
    OnCommand(33111, [this] { OnRotateAllFramesBackAngle(); });
    for (UINT id : {33110u, 33111u, 33112u})
        OnUpdate(id, [this](CCmdUI* ui) { OnUpdateRotateAllFrames(ui); });
    OnCommand(33084, [this] { OnRotateSelection180(); });
    OnUpdate(33084, [this](CCmdUI* ui) { OnUpdateRotateSelection180(ui); });
}

void CDravinelView::OnCopyArrangeRight()
{
    // Shift changes 630 to 5630; the 5 in the fourth digit from the right makes CopyFrameArranged
    // ask for a gap. The undo size is read here, before anything is recorded, and serves as the
    // mark for joining.
    CopyFrameArranged(ShiftHeld() ? 5630 : 630, 1, 0, int(m_pDoc->m_saUndo.GetSize()));
}
void CDravinelView::OnCopyArrangeDown()
{
    CopyFrameArranged(ShiftHeld() ? 5360 : 360, 1, 0, int(m_pDoc->m_saUndo.GetSize()));
}
void CDravinelView::OnCopyArrangeRightMulti() { CopyFrameRepeated(630, TRUE); }
void CDravinelView::OnCopyArrangeDownMulti() { CopyFrameRepeated(360, TRUE); }
void CDravinelView::OnSymCopyLeftRight() { ApplySymmetry(1010, 1, 0); }
void CDravinelView::OnSymCopyTopBottom() { ApplySymmetry(1040, 1, 0); }
void CDravinelView::OnSymCopyCenter() { ApplySymmetry(1140, 1, 0); }
void CDravinelView::OnSymCopyLeftRightAngle() { ApplySymmetry(1010, 1, 1800); }
void CDravinelView::OnSymCopyTopBottomAngle() { ApplySymmetry(1040, 1, 1800); }
void CDravinelView::OnSymCopyCenterAngle() { ApplySymmetry(1140, 1, 1800); }
void CDravinelView::OnSymMoveLeftRight() { ApplySymmetry(1010, 0, 0); }
void CDravinelView::OnSymMoveTopBottom() { ApplySymmetry(1040, 0, 0); }
void CDravinelView::OnSymMoveCenter() { ApplySymmetry(1140, 0, 0); }
void CDravinelView::OnSymMoveLeftRightAngle() { ApplySymmetry(1010, 0, 1800); }
void CDravinelView::OnSymMoveTopBottomAngle() { ApplySymmetry(1040, 0, 1800); }
void CDravinelView::OnSymMoveCenterAngle() { ApplySymmetry(1140, 0, 1800); }
void CDravinelView::OnRotateAllFrames() { RotateAllFrames(0); }
void CDravinelView::OnRotateAllFramesAngle() { RotateAllFrames(1800); }
void CDravinelView::OnRotateAllFramesBackAngle() { RotateAllFrames(5400); }
void CDravinelView::OnRotateSelection180() { ApplySymmetry(1140, -1, 1800); }

void CDravinelView::OnUpdateCopyArrange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDoc->m_paFrames.GetSize() > 0 && HasSelectedFrame() && !IsCommandBlocked(0));
}

void CDravinelView::OnUpdateSymLeftRight(CCmdUI* pCmdUI)
{
    // A multi-selection is enough here, unlike for the arranged copies, because ApplySymmetry
    // works through the selection frame by frame.
    pCmdUI->Enable(m_pDoc->m_paFrames.GetSize() > 0 && (HasSelectedFrame() || !m_saSelection.IsEmpty())
                   && !IsCommandBlocked(0));
}

void CDravinelView::OnUpdateSymTopBottom(CCmdUI* pCmdUI) { OnUpdateSymLeftRight(pCmdUI); }
void CDravinelView::OnUpdateSymCenter(CCmdUI* pCmdUI) { OnUpdateSymLeftRight(pCmdUI); }

void CDravinelView::OnUpdateRotateAllFrames(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDoc->m_paFrames.GetSize() > 0 && !HasSelectedFrame() && m_saSelection.IsEmpty()
                   && !IsCommandBlocked(0));
}

void CDravinelView::OnUpdateRotateSelection180(CCmdUI* pCmdUI)
{
    // With two or more entries ApplySymmetry takes its selection path, the one that sets the
    // mirror range to the selection's bounds.
    pCmdUI->Enable(m_saSelection.GetSize() >= 2 && !IsCommandBlocked(0));
}

RECT CDravinelView::MirrorRange()
{
    // A range set for the running command wins over the layout rectangle. An empty rectangle means
    // none is set, so whoever sets it has to empty it again afterwards.
    if (!m_rcMirrorRange.IsRectEmpty())
        return m_rcMirrorRange;
    RECT L{};
    m_pDoc->GetLayoutRect(&L.right, &L.bottom, &L.left, &L.top);
    return L;
}

void CDravinelView::CopyFrameRepeated(int nCode, BOOL bAskCount)
{
    if (!HasSelectedFrame())
        return;
    // Shift is read before the count is asked for, since the key may be released while the keypad
    // is open.
    if (ShiftHeld())
        nCode += 5000;
    int count = 1;
    if (bAskCount) {
        BOOL cancelled = FALSE;
        const CString answer = m_pDoc->GetHost()->AskNumber(0, J("コピー数"), "1", 1, 50, FALSE, &cancelled);
        // Cancelling becomes a count of 0 and leaves by the same exit as an unusable answer,
        // before any undo step is written.
        count = cancelled ? 0 : crt::atoi(answer);
        if (count < 1) {
            m_pDoc->GetHost()->ClickFocusButton();
            return;
        }
    }
    CopyFrameArranged(nCode, count, 0, int(m_pDoc->m_saUndo.GetSize()));
}

// Makes nCount copies of the current frame, or moves the frame itself when nCount is below 1;
// ApplySymmetry passes its mode straight in as this count. Each pass records or duplicates, lets
// ApplyArrangement place the frame against its source, mirrors the angle if wanted and stores the
// buffer. Steps written since nUndoMark end up as one.
int CDravinelView::CopyFrameArranged(int nCode, int nCount, int nAngle, int nUndoMark)
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    if (!HasSelectedFrame())
        return 0;
    const int n = std::max(nCount, 1);
    int gap = 0;
    if (GetDigits(4, 4, nCode) == 5) {
        AfxMessageBox(J("次に出てくるウインドゥで間隔を入力して下さい。\n"), MB_OK);
        BOOL cancelled = FALSE;
        CString answer = host.AskNumber(1, J("項目"), "0", -1000, 1000, TRUE, &cancelled);
        // A cancelled keypad copies nothing.
        if (cancelled) {
            host.ClickFocusButton();
            return 0;
        }
        // The answer is scaled before it is read as a whole number; atoi stops at a decimal point,
        // so 2.5 read directly would give 2.
        DecimalToScaledText(1, &answer);
        gap = crt::atoi(answer);
    }
    // Copies that would pass the frame limit are refused whole.
    if (nCount >= 1 && doc.m_paFrames.GetSize() + n > doc.m_nFrameLimit) {
        AfxMessageBox(J(kLimitMessage), MB_OK);
        return 0;
    }
    const int savedRotate = m_iRotateOptions;
    // The lowest digit is cleared only for this run. Nothing returns between here and the
    // restoring line, and a failed duplicate leaves the loop by break, so the saved options come
    // back on that path too.
    m_iRotateOptions = SetDigits(m_iRotateOptions, 0, 1, 1);
    // The fourth digit from the right is 1 in the symmetry codes 1010, 1040 and 1140, but 0 in 630
    // and 5 in 5630.
    const bool mirror = GetDigits(4, 4, nCode) == 1;
    {
        const HoldFrameList hold(doc);
        for (int k = 0; k < n; ++k) {
            int angle = nAngle;
            // 5400 is not an angle but a request to decide per frame: frames of an odd group, the
            // background groups in RotateAllFrames, get 1800 and the others 0. For side 2, group 3
            // is mirrored and group 4 keeps its angle unless Shift is held.
            if (nAngle == 5400)
                angle = doc.QueryFrameGroups(0, doc.m_iCurFrame) % 2 == 1 ? 1800 : 0;
            // The address is kept because the current index and the list may both change when the
            // frame is duplicated.
            const void* source = doc.m_paFrames[doc.m_iCurFrame];
            if (nCount < 1) {
                // The frame itself moves: its angle, rectangle and tip as they are now.
                const RECT rc = doc.m_rcFrame;
                CString v;
                // The old values are recorded before ApplyArrangement changes them. The push comes
                // first and the rectangle, and for the last case the anchor point, are appended to
                // it, so one undo brings them back together.
                if (doc.m_iCurKind == 1) {
                    doc.PushPropertyUndo(603, doc.m_strFontSpec);
                    doc.AppendRectUndo(303, "\t", rc.left, rc.top, rc.right, rc.bottom);
                } else if (doc.m_iCurKind == 2) {
                    v.Format("%d", doc.m_iAngle);
                    doc.PushPropertyUndo(4001, v);
                    doc.AppendRectUndo(303, "\t", rc.left, rc.top, rc.right, rc.bottom);
                } else {
                    v.Format("%d", doc.m_iAngle);
                    doc.PushPropertyUndo(3013, v);
                    doc.AppendRectUndo(302, "\t", rc.left, rc.top, rc.right, rc.bottom);
                    v.Format("%d@%d", int(doc.m_ptAnchor.x), int(doc.m_ptAnchor.y));
                    doc.AppendPropertyUndo(3001, v, "\t");
                }
            } else {
                const int frames = doc.m_paFrames.GetSize();
                doc.DuplicateFrame(doc.m_iCurFrame, 0, 0, TRUE, FALSE, 0, 0);
                // An unchanged frame count means no copy was made. Going on would arrange the
                // original instead, with no record of where it stood.
                if (doc.m_paFrames.GetSize() == frames)
                    break;
            }
            const int ref = IndexOf(doc, source);
            m_iSplitCode = gap;
            m_bExactGap = 0;
            // The code goes into decimal digits 5 to 9 above the reference index: index 12 with
            // code 1010 gives 10100012. The index therefore has to stay below 10000.
            m_iPendingOp = SetDigits(ref, nCode, 9, 5);
            ApplyArrangement("zz");
            if (mirror && (ShiftHeld() || angle == 1800))
                MirrorFrameAngle(nCode);
            // The arrangement worked on the buffer; without this store, the next frame loaded by
            // ApplySymmetry would overwrite the result.
            doc.StoreBufferToFrame(doc.m_iCurFrame);
        }
    }
    // The copy run ends any pick it went through.
    m_iPendingOp = 0;
    m_iSplitCode = 0;
    m_iRotateOptions = savedRotate;
    JoinSince(doc, nUndoMark);
    doc.FillFrameListBox();
    host.RefreshPropertyPage();
    InvalidatePicture();
    return 0;
}

// Mirrors the current frame's own angle, in tenths of a degree, after its position has been
// mirrored. Each kind keeps its angle elsewhere, and an angle that the mirroring leaves unchanged
// is not written.
void CDravinelView::MirrorFrameAngle(int nAxis)
{
    CDravinelDoc& doc = *m_pDoc;
    if (doc.m_iCurKind == 1) {
        const int a = doc.FontField(doc.m_strFontSpec, 2);
        const int mirrored = arrange::TextAngle(arrange::MirrorAngle(nAxis, a));
        if (mirrored != a)
            doc.SetFontField(3, FALSE, mirrored);
    } else if (doc.m_iCurKind == 2) {
        const int mirrored = arrange::MirrorAngle(nAxis, doc.m_iAngle);
        // The stored angle may be negative and the remainder keeps its sign, so it is brought into
        // 0 to 3599 before comparing: -900 becomes 2700.
        if (mirrored != (doc.m_iAngle % 3600 + 3600) % 3600)
            doc.SetFrameAngle(4001, mirrored);
    } else if (doc.m_iCurKind == 3) {
        const int mirrored = arrange::MirrorAngle(nAxis, doc.m_iAngle);
        if (mirrored == (doc.m_iAngle % 3600 + 3600) % 3600)
            return;
        // The mirrored outline has the bounds the unturned copy was given: it goes back there.
        const RECT placed = ArrangeBox(doc.m_iCurFrame, nullptr, nullptr);
        CString s;
        s.Format("%d", mirrored);
        doc.SetArrowParameter(13, s, FALSE);
        const RECT turned = ArrangeBox(doc.m_iCurFrame, nullptr, nullptr);
        // Turning shifts the bounds, so the difference of the top left corners is stepped back:
        // placed at 100 and turned to 130 gives a step of -30.
        StepArrowBox(placed.left - turned.left, placed.top - turned.top, CString());
    }
}

// Applies one symmetry to the current frame, or to each frame of the multi-selection. The
// selection is first turned into frame addresses and common bounds; then each frame is loaded into
// the buffer and handed to CopyFrameArranged, and at the end the selection is dropped.
void CDravinelView::ApplySymmetry(int nAxis, int nMode, int nAngle)
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const int mark = int(doc.m_saUndo.GetSize());
    if (m_saSelection.IsEmpty()) {
        CopyFrameArranged(nAxis, nMode, nAngle, mark);
        return;
    }
    std::vector<const void*> frames;
    RECT bounds{};
    for (const CString& s : m_saSelection) {
        const int i = crt::atoi(s);
        // Selection entries are indexes held as text; one that no longer fits the list is passed
        // over.
        if (i < 0 || i >= doc.m_paFrames.GetSize())
            continue;
        const RECT b = ArrangeBox(i, nullptr, nullptr);
        bounds = frames.empty() ? b : UnionRect(bounds, b);
        frames.push_back(doc.m_paFrames[i]);
    }
    // The whole selection is counted beforehand. Left to the test in CopyFrameArranged, the limit
    // could be reached halfway and only some of the frames copied.
    if (nMode == 1 && doc.m_paFrames.GetSize() + int(frames.size()) > doc.m_nFrameLimit) {
        AfxMessageBox(J(kLimitMessage), MB_OK);
        return;
    }
    // The half turn in place mirrors in the selection's own rectangle; the layout range stays.
    if (nMode == -1 && nAxis == 1140)
        m_rcMirrorRange = bounds;
    {
        const HoldFrameList hold(doc);
        for (const void* f : frames) {
            const int i = IndexOf(doc, f);
            if (i < 0)
                continue;
            doc.m_iCurFrame = i;
            doc.LoadFrameToBuffer(i);
            // Each frame gets a fresh mark, so its own steps are joined first; the join after the
            // loop then merges these into one from the command's mark.
            CopyFrameArranged(nAxis, nMode, nAngle, int(doc.m_saUndo.GetSize()));
        }
    }
    m_rcMirrorRange = RECT{};
    JoinSince(doc, mark);
    m_pMouse->DropMultiSelection();
    doc.m_iCurFrame = -1;
    InvalidatePicture();
    host.RefreshPropertyPage();
    doc.FillFrameListBox();
}

// Replaces the multi-selection with nCount frames from nStart, or rebuilds the present one when
// nStart is -1, and leaves no single frame current.
int CDravinelView::SelectFrameRange(int nStart, int nCount)
{
    CDravinelDoc& doc = *m_pDoc;
    CStringArray old;
    // Copied before the drop, because the -1 case reads the old entries afterwards.
    old.Copy(m_saSelection);
    m_pMouse->DropMultiSelection();
    std::vector<int> list;
    if (nStart == -1) {
        for (const CString& s : old)
            list.push_back(crt::atoi(s));
    } else {
        for (int i = nStart; i < nStart + nCount; ++i)
            list.push_back(i);
    }
    RECT bounds{};
    for (int i : list) {
        if (i < 0 || i >= doc.m_paFrames.GetSize())
            continue;
        CString s;
        s.Format("%d", i);
        m_saSelection.Add(s);
        RECT b;
        m_pMouse->GetFrameSelectionBounds(&b, i);
        bounds = m_saSelection.GetSize() == 1 ? b : UnionRect(bounds, b);
    }
    // The buffer has to be stored while m_iCurFrame still names its frame; the next line clears
    // that index.
    if (HasSelectedFrame())
        doc.StoreBufferToFrame(doc.m_iCurFrame);
    doc.m_iCurFrame = -1;
    m_rcSelection = bounds;
    if (!m_saSelection.IsEmpty())
        m_pMouse->DrawRubberBand();
    doc.GetHost()->RefreshPropertyPage();
    return 0;
}

int CDravinelView::RotateAllFrames(int nAngle)
{
    CDravinelDoc& doc = *m_pDoc;
    int side = GetDigits(2, 2, m_iSheetOptions);
    if (side < 1 || side > 4)
        side = 1;
    // The side's background group and frame group, one after the other.
    const int first = doc.QueryFrameGroups(2 * side - 1, 0);
    // Side 3 uses groups 5 and 6; the first call gives where they start and this one how many
    // frames they hold together.
    const int count = doc.QueryFrameGroups(2 * side - 1, 2 * side);
    if (count <= 0)
        return 0;
    const int mark = int(doc.m_saUndo.GetSize());
    SelectFrameRange(first, count);
    // The whole page is the range of the move.
    const int savedTemp = m_iTempRange;
    const BYTE savedWhole = doc.m_bNoLayoutRange;
    m_iTempRange = 0;
    doc.m_bNoLayoutRange = 1;
    RECT page{};
    doc.GetLayoutRect(&page.right, &page.bottom, &page.left, &page.top);
    // Both settings are put back as soon as the page is measured, since the range is needed again
    // below for turning the split-line block.
    m_iTempRange = savedTemp;
    doc.m_bNoLayoutRange = savedWhole;
    m_rcMirrorRange = page;
    // The selection made above sends this down the multi-selection path, and mode 0 keeps the page
    // as mirror range instead of the selection's bounds.
    ApplySymmetry(1140, 0, nAngle);
    m_rcMirrorRange = RECT{};

    // The margins turn round with the frames.
    CString record;
    // The old values are written before the swaps. The prefix has a fixed five characters, 00110,
    // and the first value follows it without a separator: top 20 and bottom 30 begin the record as
    // 0011020@30.
    record.Format("%1d%04d%d@%d@%d@%d@%d@%d@%d@%d", 0, 110, doc.m_iLayoutTop, doc.m_iLayoutBottom,
                  doc.m_iLayoutLeft, doc.m_iLayoutRight, doc.m_iRangeTop, doc.m_iRangeBottom,
                  doc.m_iRangeLeft, doc.m_iRangeRight);
    // After a half turn the left margin lies on the right and the top one at the bottom: 20 left
    // and 50 right become 50 left and 20 right.
    std::swap(doc.m_iLayoutLeft, doc.m_iLayoutRight);
    std::swap(doc.m_iLayoutTop, doc.m_iLayoutBottom);
    std::swap(doc.m_iRangeLeft, doc.m_iRangeRight);
    std::swap(doc.m_iRangeTop, doc.m_iRangeBottom);
    doc.CommitChange(TRUE, FALSE, FALSE, record);
    // A range given as a block of split-line cells turns round within the grid.
    const int block = arrange::MirrorSplitBlock(m_iTempRange, std::max(1, GetDigits(2, 4, m_iSplitLines)),
                                                std::max(1, GetDigits(5, 7, m_iSplitLines)));
    // A block that maps onto itself needs neither a change nor an undo record.
    if (block != m_iTempRange) {
        CString rangeRecord;
        rangeRecord.Format("%1d%04d%d", 0, 1812, m_iTempRange);
        m_iTempRange = block;
        doc.CommitChange(TRUE, FALSE, FALSE, rangeRecord);
    }
    // Applied even when the block stayed the same, because the margins have been swapped by now.
    if (m_iTempRange != 0)
        doc.SetTempLayoutRange(false, false, false, true, m_iTempRange);
    // Takes in the margin and range records written after ApplySymmetry did its own joining, so
    // one undo reverses frames, margins and range together.
    JoinSince(doc, mark);
    InvalidatePicture();
    return 0;
}
