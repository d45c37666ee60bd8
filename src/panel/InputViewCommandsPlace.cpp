// The 枠の配置 commands as the input pane runs them: a multi-selection and an unturned text or
// image frame are placed by the page view, a turned frame or an arrow box by page 文字基本; the
// pane centres a multi-selection itself.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "pages/Page1.h"
#include "platform/gui/VirtualKeys.h"
#include "view/DravinelView.h"
#include "view/MouseEditMachine.h"

#include <QGuiApplication>

namespace {

bool ShiftHeld()
{
    return keystate::IsDown(VK_SHIFT) || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

bool AltHeld()
{
    return keystate::IsDown(VK_MENU) || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
}

// v / 2 rounded half away from zero.
int HalfRounded(int v)
{
    return v >= 0 ? (v + 1) / 2 : -((-v + 1) / 2);
}

// Axis a (1 horizontal, 2 vertical) and type t (1 start edge, 2 centre, 3 far edge).
void MoveTo(CInputView& pane, CDravinelView& view, CPage1* page, int a, int t)
{
    if (!view.m_saSelection.IsEmpty()) {
        view.PlaceFrame(a, UINT(t));
        return;
    }
    // A locked frame, or one the command guard keeps, is never placed.
    if (!pane.HasValidSelection() || view.IsPlacementBlocked(a) || view.PlaceUnrotatedFrame(a, t) || !page)
        return;
    page->PlaceSelectedFrame(10 * a + t, ShiftHeld() ? 3 : 0);
    view.InvalidatePicture();
}

} // namespace

void CInputView::OnMoveToLeft() { MoveTo(*this, *m_pView, m_pPage1, 1, 1); }
void CInputView::OnMoveToHCenter() { MoveTo(*this, *m_pView, m_pPage1, 1, 2); }
void CInputView::OnMoveToRight() { MoveTo(*this, *m_pView, m_pPage1, 1, 3); }
void CInputView::OnMoveToTop() { MoveTo(*this, *m_pView, m_pPage1, 2, 1); }
void CInputView::OnMoveToVCenter() { MoveTo(*this, *m_pView, m_pPage1, 2, 2); }
void CInputView::OnMoveToBottom() { MoveTo(*this, *m_pView, m_pPage1, 2, 3); }

void CInputView::OnMoveToCenter()
{
    CDravinelView& view = *m_pView;
    if (view.m_saSelection.IsEmpty()) {
        // Axis 1 asks only for a selected, unlocked frame outside the guard; a turned frame
        // or an arrow box goes on to the page view's centring.
        if (!view.IsPlacementBlocked(1) && !view.PlaceUnrotatedFrame(0, 2))
            view.OnMoveToCenter();
        return;
    }
    RECT s{};
    view.Mouse().GetSelectionBounds(&s);
    int r = 0, b = 0, l = 0, t = 0;
    m_pDoc->GetLayoutRect(&r, &b, &l, &t);
    int dx = 0, dy = 0;
    if (ShiftHeld()) {
        dx = l - s.left;
        dy = t - s.top;
    } else {
        // The range's centre rounded, the selection's centre by integer division.
        dx = HalfRounded(r - l) + l - (s.left + s.right) / 2;
        dy = HalfRounded(b - t) + t - (s.top + s.bottom) / 2;
    }
    if (dx == 0 && dy == 0)
        return;
    view.OffsetSelection(0, dx, dy);
    view.InvalidatePicture();
}

void CInputView::OnSizeWidthMax() { ResizeSelectedFrame(3, 1); }
void CInputView::OnSizeWidthHalf() { ResizeSelectedFrame(3, 2); }
void CInputView::OnSizeWidthThird() { ResizeSelectedFrame(3, 3); }
void CInputView::OnSizeHeightMax() { ResizeSelectedFrame(4, 1); }
void CInputView::OnSizeHeightHalf() { ResizeSelectedFrame(4, 2); }
void CInputView::OnSizeHeightThird() { ResizeSelectedFrame(4, 3); }

void CInputView::ResizeSelectedFrame(int nAxis, int nType)
{
    CDravinelView& view = *m_pView;
    if (!HasValidSelection() || view.IsPlacementBlocked(nAxis))
        return;
    // The page view's own sizing: the direct one of an unturned frame, else page 文字基本's,
    // with the follow-up placement of a frame turned by a quarter, as one undo step.
    view.PlaceFrame(nAxis, UINT(nType));
}

void CInputView::OnSizeBothMax() { m_pView->MaximizeFrame(ShiftHeld(), AltHeld()); }
void CInputView::OnSizeImageOverflow() { m_pView->MaximizeFrame(ShiftHeld(), TRUE); }
