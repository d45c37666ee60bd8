// The page view's 枠の配置 commands: the selected frame, or the whole multi-selection, moved to
// an edge or the centre of the layout range, or sized to a fraction of it. Unturned text and
// image frames are placed here; turned frames and arrow boxes go through the text basics page.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "platform/gui/VirtualKeys.h"
#include "view/MouseEditMachine.h"

#include <QGuiApplication>

namespace {

// num / den rounded half away from zero (den > 0).
int RoundDiv(long long num, long long den)
{
    // Integer division truncates toward zero, so a negative numerator is negated, rounded and
    // negated back: -5 / 2 gives -((5 + 1) / 2) = -3, the mirror of 5 / 2 = 3.
    return int(num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den));
}

bool ShiftHeld()
{
    return keystate::IsDown(VK_SHIFT) || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

bool CtrlHeld()
{
    return keystate::IsDown(VK_CONTROL) || (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
}

// The smallest drawn frame: its extents plus this many layout units.
constexpr int kMinSize = 100;

// One menu command. The axis is 0 for both directions, 1 horizontal, 2 vertical, 3 width and 4
// height. For moves the type is 1 start edge, 2 centre, 3 end edge; for sizes it is the divisor,
// so {32845, 4, 2} means half the height.
struct PlacementItem {
    int id;
    int axis;
    int type;
};

constexpr PlacementItem kMoveItems[] = {
    {32834, 1, 1}, {32835, 1, 2}, {32836, 1, 3}, {32837, 2, 1},
    {32838, 2, 2}, {32839, 2, 3}, {32841, 0, 2},
};
constexpr PlacementItem kSizeItems[] = {
    {32833, 3, 1}, {32842, 3, 2}, {32843, 3, 3}, {32844, 4, 1}, {32845, 4, 2}, {32846, 4, 3},
};

} // namespace

void CDravinelView::RegisterPlacementCommands()
{
    for (const PlacementItem& it : kMoveItems) {
        // The both-axes item has its own handler because turned frames need two page commands
        // joined into one undo step, which PlaceFrame does not do.
        if (it.axis == 0)
            OnCommand(it.id, [this] { OnMoveToCenter(); });
        else
            OnCommand(it.id, [this, it] { PlaceFrame(it.axis, UINT(it.type)); });
        OnUpdate(it.id, [this](CCmdUI* ui) { OnUpdateMoveFrame(ui); });
    }
    for (const PlacementItem& it : kSizeItems) {
        OnCommand(it.id, [this, it] { PlaceFrame(it.axis, UINT(it.type)); });
        OnUpdate(it.id, [this](CCmdUI* ui) { OnUpdateSizeFrame(ui); });
    }
    OnCommand(32847, [this] { OnSizeBothMax(); });
    OnUpdate(32847, [this](CCmdUI* ui) { OnUpdateSizeBothMax(ui); });
    OnCommand(33114, [this] { OnSizeImageOverflow(); });
    OnUpdate(33114, [this](CCmdUI* ui) { OnUpdateSizeImageOverflow(ui); });
}

void CDravinelView::OnMoveToLeft() { PlaceFrame(1, 1); }
void CDravinelView::OnMoveToHCenter() { PlaceFrame(1, 2); }
void CDravinelView::OnMoveToRight() { PlaceFrame(1, 3); }
void CDravinelView::OnMoveToTop() { PlaceFrame(2, 1); }
void CDravinelView::OnMoveToVCenter() { PlaceFrame(2, 2); }
void CDravinelView::OnMoveToBottom() { PlaceFrame(2, 3); }
void CDravinelView::OnSizeWidthMax() { PlaceFrame(3, 1); }
void CDravinelView::OnSizeWidthHalf() { PlaceFrame(3, 2); }
void CDravinelView::OnSizeWidthThird() { PlaceFrame(3, 3); }
void CDravinelView::OnSizeHeightMax() { PlaceFrame(4, 1); }
void CDravinelView::OnSizeHeightHalf() { PlaceFrame(4, 2); }
void CDravinelView::OnSizeHeightThird() { PlaceFrame(4, 3); }

BOOL CDravinelView::IsMultiSelection() const
{
    return m_saSelection.GetSize() > 1;
}

// Angles are in tenths of a degree. An arrow box (kind 3) counts as turned only off the quarter
// turns: 1800 is unturned, 450 is turned. For the other kinds any nonzero angle counts, 900
// included.
BOOL CDravinelView::IsSelectedFrameRotated() const
{
    const CDravinelDoc& doc = *m_pDoc;
    if (doc.m_iCurKind == 3)
        return doc.m_iAngle % 900 != 0;
    int angle = 0;
    doc.GetBufferAngle(&angle);
    return angle != 0;
}

BOOL CDravinelView::IsPlacementBlocked(int nAxis)
{
    // Codes from 10 up pass for a multi-selection before the single-frame checks are reached.
    if (nAxis >= 10 && IsMultiSelection())
        return FALSE;
    if (!HasSelectedFrame() || m_pDoc->m_bLocked || IsCommandBlocked(0))
        return TRUE;
    // Axis 0 also reports turned frames and arrow boxes as blocked, although OnMoveToCenter still
    // handles them by its own route.
    if (nAxis == 0 && (IsSelectedFrameRotated() || m_pDoc->m_iCurKind == 3))
        return TRUE;
    if ((nAxis == 3 || nAxis == 4) && m_pDoc->m_iCurKind == 3 && m_pDoc->m_iAngle % 900 != 0)
        return TRUE;
    return FALSE;
}

void CDravinelView::PlaceSelection(int nAxis, UINT nType)
{
    if (nAxis < 0 || nAxis > 2)
        return; // sizes leave a multi-selection as it is
    RECT s{};
    m_pMouse->GetSelectionBounds(&s);
    int lr = 0, lb = 0, ll = 0, lt = 0;
    // The results come in the order right, bottom, left, top.
    m_pDoc->GetLayoutRect(&lr, &lb, &ll, &lt);
    const bool shift = ShiftHeld();
    // Where the selection's start edge goes along one axis, as a shift from where it is.
    auto shiftFor = [&](int s0, int s1, int l0, int l1) {
        // Without Shift an edge or the midpoint is lined up. In a range of 0 to 1000 a selection
        // at 100 to 300 is centred by 500 - 200 = 300, which puts it at 400 to 600.
        if (!shift) {
            if (nType == 1)
                return l0 - s0;
            if (nType == 3)
                return l1 - s1;
            return l0 + RoundDiv(l1 - l0, 2) - RoundDiv(s0 + s1, 2);
        }
        if (nType == 0 || nAxis == 0)
            return l0 - s0;
        // With Shift the start edge goes to a quarter, a third or half of the range for types 1, 2
        // and 3: 250, 333 or 500 in a range of 0 to 1000. Larger types are held at 3 to stay
        // inside the table.
        static const int kDiv[4] = {1, 4, 3, 2};
        return l0 + RoundDiv(l1 - l0, kDiv[nType > 3 ? 3 : nType]) - s0;
    };
    const int dx = nAxis == 0 || nAxis == 1 ? shiftFor(s.left, s.right, ll, lr) : 0;
    const int dy = nAxis == 0 || nAxis == 2 ? shiftFor(s.top, s.bottom, lt, lb) : 0;
    if (dx == 0 && dy == 0)
        return;
    OffsetSelection(0, dx, dy);
    InvalidatePicture();
}

// Tries the direct route first. PlaceUnrotatedFrame returns TRUE when it has dealt with the
// command, even if nothing moved; FALSE sends the command on to the text basics page.
void CDravinelView::PlaceFrame(int nAxis, UINT nType)
{
    if (IsMultiSelection()) {
        PlaceSelection(nAxis, nType);
        return;
    }
    if (!HasSelectedFrame() || IsPlacementBlocked(nAxis) || PlaceUnrotatedFrame(nAxis, int(nType)))
        return;
    const int before = int(m_pDoc->m_saUndo.GetSize());
    // The page takes axis and type as one two-digit code: half width (3, 2) becomes 32.
    m_pPages->ExecutePlacement(10 * nAxis + int(nType));
    PlaceTurnedAfterResize(nAxis, nType, before);
    InvalidatePicture();
}

// After the page has resized a frame on its side, this also moves it to the range's start: to the
// top after a width change at 2700, to the left after a height change at 900. The nested
// PlaceFrame call uses axis 1 or 2, which the first test here turns away, so the recursion ends
// after one level.
void CDravinelView::PlaceTurnedAfterResize(int nAxis, UINT nType, int nStepsBefore)
{
    if ((nAxis != 3 && nAxis != 4) || nType < 1 || nType > 3 || !HasSelectedFrame())
        return;
    int angle = 0;
    m_pDoc->GetBufferAngle(&angle);
    // Brings negative and over-full angles into 0 to 3599: -900 becomes 2700.
    angle = (angle % 3600 + 3600) % 3600;
    if (angle != (nAxis == 3 ? 2700 : 900))
        return;
    const int mid = int(m_pDoc->m_saUndo.GetSize());
    if (nAxis == 3)
        PlaceFrame(2, 1);
    else
        PlaceFrame(1, 1);
    // Joins only if the resize and the move each pushed a step, for example counts of 5, 6 and 7.
    // Otherwise the join would take in an older, unrelated step.
    if (mid > nStepsBefore && int(m_pDoc->m_saUndo.GetSize()) > mid)
        m_pDoc->JoinLastUndoSteps(TRUE);
}

void CDravinelView::OnMoveToCenter()
{
    if (IsMultiSelection()) {
        // Type 0 with Shift puts both start edges at the range's corner instead of centring.
        PlaceSelection(0, ShiftHeld() ? 0 : 2);
        return;
    }
    // IsPlacementBlocked(0) is also true for turned frames and arrow boxes, so the general reasons
    // are tested again to let those two through.
    if (IsPlacementBlocked(0) && (!HasSelectedFrame() || m_pDoc->m_bLocked || IsCommandBlocked(0)))
        return;
    if (PlaceUnrotatedFrame(0, 2))
        return;
    // A turned frame or an arrow box: both axes through the page, joined into one step.
    const int before = int(m_pDoc->m_saUndo.GetSize());
    m_pPages->ExecutePlacement(ShiftHeld() ? 10 : 12);
    const int mid = int(m_pDoc->m_saUndo.GetSize());
    m_pPages->ExecutePlacement(ShiftHeld() ? 20 : 22);
    if (mid > before && int(m_pDoc->m_saUndo.GetSize()) > mid)
        m_pDoc->JoinLastUndoSteps(TRUE);
    InvalidatePicture();
}

// Here nType is what the callers call the axis, with 5 added for both sizes at once, and nArg is
// the position or divisor. FALSE means the frame or command does not belong here; TRUE means it is
// finished, changed or not.
BOOL CDravinelView::PlaceUnrotatedFrame(int nType, int nArg)
{
    CDravinelDoc& doc = *m_pDoc;
    if (!HasSelectedFrame() || (doc.m_iCurKind != 1 && doc.m_iCurKind != 2) || IsSelectedFrameRotated())
        return FALSE;
    int Lr = 0, Lb = 0, Ll = 0, Lt = 0;
    doc.GetLayoutRect(&Lr, &Lb, &Ll, &Lt);
    int el = 0, er = 0, et = 0, eb = 0;
    // The extents lie outside the stored rectangle, so positions are worked out for the drawn
    // edges and then set inward by them.
    doc.GetEffectExtents(doc.m_iCurFrame, &el, &er, &et, &eb, 0);
    const RECT old = doc.m_rcFrame;
    const bool shift = ShiftHeld();
    const bool ctrl = CtrlHeld();
    int l = old.left, t = old.top, r = old.right, b = old.bottom;

    // One axis: the start and end of the stored span, its extents and the range's span.
    auto position = [&](int& a0, int& a1, int e0, int e1, int R0, int R1) {
        int start = a0;
        if (!shift) {
            if (nArg == 1)
                start = R0 + e0;
            else if (nArg == 2)
                start = R0 + e0 + RoundDiv((long long)R1 - R0 - (a1 - a0) - e0 - e1, 2);
            else if (nArg == 3)
                start = R1 - e1 - (a1 - a0);
        } else {
            static const int kDiv[4] = {1, 4, 3, 2};
            start = R0 + e0;
            if (!(nType == 0 && nArg == 2) && nArg >= 1 && nArg <= 3)
                start += RoundDiv((long long)R1 - R0, kDiv[nArg]);
        }
        const int d = start - a0;
        a0 += d;
        a1 += d;
    };
    // One axis sized to 1/n; FALSE when the room is too small for a frame.
    auto size = [&](int& a0, int& a1, int e0, int e1, int R0, int R1) {
        const int n = nArg < 1 ? 1 : nArg;
        // Shift with Ctrl grows the frame backward: the old start becomes the end and the new
        // start goes to the range's start, whatever the divisor. Ctrl alone changes nothing.
        if (shift && ctrl) {
            if (a0 - (R0 + e0) < kMinSize)
                return false;
            a1 = a0;
            a0 = R0 + e0;
        } else if (shift) {
            // Shift keeps the start and divides the room from the drawn start to the range's end.
            // With start 210, extents of 10 each, range end 1000 and n = 2, the drawn span is 400
            // and the stored end is 590.
            const int span = RoundDiv((long long)R1 - (a0 - e0), n);
            if (span - e0 - e1 < kMinSize)
                return false;
            a1 = a0 + span - e0 - e1;
        } else {
            a0 = R0 + e0;
            a1 = R0 + (R1 - R0 + n / 2) / n - e1;
        }
        return true;
    };

    switch (nType) {
    case 0:
        position(l, r, el, er, Ll, Lr);
        position(t, b, et, eb, Lt, Lb);
        break;
    case 1:
        position(l, r, el, er, Ll, Lr);
        break;
    case 2:
        position(t, b, et, eb, Lt, Lb);
        break;
    case 3:
        if (!size(l, r, el, er, Ll, Lr))
            return TRUE;
        break;
    case 4:
        if (!size(t, b, et, eb, Lt, Lb))
            return TRUE;
        break;
    case 5:
        // Both sizes work on local copies, so a height that does not fit also drops the new width
        // and the frame stays as it was.
        if (!size(l, r, el, er, Ll, Lr) || !size(t, b, et, eb, Lt, Lb))
            return TRUE;
        break;
    default:
        return FALSE;
    }
    if (l != old.left || t != old.top || r != old.right || b != old.bottom) {
        doc.SetFrameRect(3, l, t, r, b);
        doc.GetHost()->RefreshPropertyPage();
        InvalidatePicture();
    }
    return TRUE;
}

void CDravinelView::OnUpdateMoveFrame(CCmdUI* pCmdUI)
{
    if (IsMultiSelection()) {
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->Enable(HasSelectedFrame() && !m_pDoc->m_bLocked && !IsCommandBlocked(0));
}

void CDravinelView::OnUpdateSizeFrame(CCmdUI* pCmdUI)
{
    // The same arrow box rule as in IsPlacementBlocked for axes 3 and 4; the two must change
    // together.
    const BOOL offAxisArrow = m_pDoc->m_iCurKind == 3 && m_pDoc->m_iAngle % 900 != 0;
    pCmdUI->Enable(HasSelectedFrame() && !m_pDoc->m_bLocked && !IsCommandBlocked(0) && !offAxisArrow);
}

void CDravinelView::OnSizeBothMax()
{
    MaximizeFrame(ShiftHeld(), keystate::IsDown(VK_MENU)
                                   || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier));
}

void CDravinelView::OnSizeImageOverflow()
{
    MaximizeFrame(ShiftHeld(), TRUE);
}

// Text frames fill the range on both axes; images keep their proportions, either fitting inside
// the room or covering it when bOverflow is set. bShift must match the real key, because
// PlaceUnrotatedFrame reads the keyboard again.
void CDravinelView::MaximizeFrame(BOOL bShift, BOOL bOverflow)
{
    CDravinelDoc& doc = *m_pDoc;
    if (IsMultiSelection() || IsPlacementBlocked(3) || doc.m_iCurKind == 3 || IsSelectedFrameRotated())
        return;
    if (doc.m_iCurKind == 1) {
        PlaceUnrotatedFrame(5, 1);
        return;
    }
    if (doc.m_iCurKind != 2)
        return;
    const RECT old = doc.m_rcFrame;
    const int w = old.right - old.left, h = old.bottom - old.top;
    // Both ratios below divide by these lengths, so an empty frame or a range without room ends
    // the command here.
    if (w <= 0 || h <= 0)
        return;
    int Lr = 0, Lb = 0, Ll = 0, Lt = 0;
    doc.GetLayoutRect(&Lr, &Lb, &Ll, &Lt);
    const int roomW = bShift ? Lr - old.left : Lr - Ll;
    const int roomH = bShift ? Lb - old.top : Lb - Lt;
    if (roomW <= 0 || roomH <= 0)
        return;
    const double c = double(w) / h;
    const double d = double(roomW) / roomH;
    const int first = int(doc.m_saUndo.GetSize());
    auto round = [](double v) { return int(v >= 0 ? v + 0.5 : v - 0.5); };
    // Picks the axis that is filled. A 400 x 200 image in a 1000 x 800 room has ratios 2 and 1.25:
    // fitting sets the width to 1000 and the height to 500, while overflow sets the height to 800
    // and the width to 1600.
    if (bOverflow ? c < d : c > d) {
        PlaceUnrotatedFrame(3, 1);
        const RECT& rc = doc.m_rcFrame;
        const int nh = round((rc.right - rc.left) / c);
        if (rc.bottom - rc.top != nh)
            doc.SetFrameRect(1, rc.left, rc.top, rc.right, rc.top + nh);
        // Skipped with Shift, where the top left corner stays put; PlaceUnrotatedFrame would then
        // read argument 2 as a third of the range, not as the centre.
        if (!bShift)
            PlaceUnrotatedFrame(2, 2);
    } else {
        PlaceUnrotatedFrame(4, 1);
        const RECT& rc = doc.m_rcFrame;
        const int nw = round((rc.bottom - rc.top) * c);
        if (rc.right - rc.left != nw)
            doc.SetFrameRect(1, rc.left, rc.top, rc.left + nw, rc.bottom);
        if (!bShift)
            PlaceUnrotatedFrame(1, 2);
    }
    // One step: the first record holds the whole rectangle from before the command.
    const int now = int(doc.m_saUndo.GetSize());
    // With 5 records before and 8 now, this removes the 2 records from index 6 and keeps the one
    // at index 5.
    if (now > first + 1)
        doc.m_saUndo.RemoveAt(first + 1, now - first - 1);
    doc.GetHost()->RefreshPropertyPage();
    InvalidatePicture();
}

void CDravinelView::OnUpdateSizeBothMax(CCmdUI* pCmdUI)
{
    const int kind = m_pDoc->m_iCurKind;
    pCmdUI->Enable(!IsMultiSelection() && HasSelectedFrame() && !m_pDoc->m_bLocked && !IsCommandBlocked(0)
                   && (kind == 1 || kind == 2) && !IsSelectedFrameRotated());
}

void CDravinelView::OnUpdateSizeImageOverflow(CCmdUI* pCmdUI)
{
    // Tests less than the command does: lock, turning and blocking are checked in MaximizeFrame,
    // which then returns without a change.
    pCmdUI->Enable(!IsMultiSelection() && HasSelectedFrame() && m_pDoc->m_iCurKind == 2);
}
