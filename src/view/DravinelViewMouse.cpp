// The page view's mouse: Qt's events handed to the mouse machine, the cursors, the mouse capture
// (Qt's implicit grab while a button is down, grabMouse for a grab made without one), pointer
// warps, and every way a drag can end early (Escape, focus loss, deactivation).
#include "view/DravinelView.h"

#include "links/AngleDial.h"
#include "links/PropertyPageLink.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CursorResource.h"
#include "view/MouseEditMachine.h"
#include "view/ViewMouseSurface.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

// ---- The surface ----

QImage* ViewMouseSurface::CurrentPicture()
{
    CDravinelView& v = *m_pView;
    if (!v.PictureCurrent()) {
        // Marks are not drawn on a picture of another state; once one was skipped the picture
        // no longer holds the marks remembered, so it is drawn again even if the state returns.
        v.m_pictureKey.reset();
        return nullptr;
    }
    return &v.m_imgPage;
}

void ViewMouseSurface::UpdateRect(const RECT& rc)
{
    if (!m_pView->m_bPainting)
        m_pView->viewport()->update(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
}

void ViewMouseSurface::RepaintPage()
{
    m_pView->InvalidatePicture();
}

void ViewMouseSurface::SetCursorKind(int nKind)
{
    QWidget* w = m_pView->viewport();
    switch (nKind) {
    case kCursorMove: w->setCursor(Qt::SizeAllCursor); break;
    case kCursorNo: w->setCursor(Qt::ForbiddenCursor); break;
    case kCursorHandle: w->setCursor(LoadProgramCursor(1001, w->devicePixelRatioF())); break;
    default: w->setCursor(Qt::ArrowCursor); break;
    }
}

void ViewMouseSurface::CaptureMouse(BOOL bOn)
{
    CDravinelView& v = *m_pView;
    if (bOn) {
        // A drag from a press keeps Qt's implicit grab; one started from the keyboard grabs.
        if (QApplication::mouseButtons() == Qt::NoButton && !(v.m_eventButtons & Qt::LeftButton)
            && !v.m_bMouseGrabbed) {
            v.viewport()->grabMouse();
            v.m_bMouseGrabbed = true;
        }
        if (!v.m_bDragFilter) {
            qApp->installEventFilter(&v);
            v.m_bDragFilter = true;
        }
        return;
    }
    if (v.m_bMouseGrabbed) {
        v.viewport()->releaseMouse();
        v.m_bMouseGrabbed = false;
    }
    if (v.m_bDragFilter) {
        qApp->removeEventFilter(&v);
        v.m_bDragFilter = false;
    }
}

BOOL ViewMouseSurface::HasCapture()
{
    return TRUE;
}

BOOL ViewMouseSurface::WarpPointer(int x, int y)
{
    // Ignored where the platform does not let a program move the pointer (Wayland): the logical
    // drag point is what counts, and no synthetic move is to be skipped then.
    const QPoint global = m_pView->viewport()->mapToGlobal(QPoint(x, y));
    QCursor::setPos(global);
    return QCursor::pos() == global ? TRUE : FALSE;
}

BOOL ViewMouseSurface::IsKeyDown(int vk)
{
    const CDravinelView& v = *m_pView;
    switch (vk) {
    case VK_SHIFT: return (v.m_eventModifiers & Qt::ShiftModifier) ? TRUE : FALSE;
    case VK_CONTROL: return (v.m_eventModifiers & Qt::ControlModifier) ? TRUE : FALSE;
    case VK_MENU: return (v.m_eventModifiers & Qt::AltModifier) ? TRUE : FALSE;
    case VK_LBUTTON: return (v.m_eventButtons & Qt::LeftButton) ? TRUE : FALSE;
    case VK_RBUTTON: return (v.m_eventButtons & Qt::RightButton) ? TRUE : FALSE;
    default: return keystate::IsDown(vk) ? TRUE : FALSE;
    }
}

void ViewMouseSurface::SetPaneButtonCaption(int nId, const CString& strText)
{
    m_pView->m_pDoc->GetHost()->SetButtonCaption(nId, strText);
}

void ViewMouseSurface::LeavePick()
{
    IDocumentHost& host = *m_pView->m_pDoc->GetHost();
    host.CancelFrameCreation();
    host.ClickFocusButton();
}

void ViewMouseSurface::EndCopyTarget()
{
    m_pView->m_pDoc->GetHost()->CancelCopyTarget();
}

void ViewMouseSurface::CloseFontList()
{
    m_pView->m_pDoc->GetHost()->CloseFontList();
}

void ViewMouseSurface::ShowSheetPage(int nPage)
{
    m_pView->m_pDoc->GetHost()->ShowSheetPage(nPage);
}

void ViewMouseSurface::ShowDialAngle(int nAngle)
{
    if (m_pView->m_pAngleDial)
        m_pView->m_pAngleDial->DrawAngleDial(nAngle);
    else
        m_pView->PropertyPages()->DrawAngleDial(nAngle);
}

// ---- The view's side ----

void CDravinelView::InitMouse()
{
    m_pMouseSurface = std::make_unique<ViewMouseSurface>(this);
    m_pMouse = std::make_unique<CMouseEditMachine>(m_pDoc, this, m_pMouseSurface.get());
    viewport()->setMouseTracking(true);
    // X11 sends the context-menu event on the press, which would take the right-press handle
    // grab's place: the menu is opened from the release instead.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    OnCommand(33027, [this] { OnEditMultiSelect(); });
    OnUpdate(33027, [this](CCmdUI* ui) { ui->Enable(m_pMouse->OnUpdateEditMultiSelect()); });
}

void CDravinelView::TakeEventState(const QMouseEvent* event)
{
    m_eventModifiers = event->modifiers();
    m_eventButtons = event->buttons();
}

BOOL CDravinelView::OnSetCursor() { return m_pMouse->OnSetCursor(); }
void CDravinelView::OnLButtonDown(int x, int y) { m_pMouse->OnLButtonDown(x, y); }
void CDravinelView::OnMouseMove(int x, int y) { m_pMouse->OnMouseMove(x, y); }
void CDravinelView::OnLButtonUp(int x, int y) { m_pMouse->OnLButtonUp(x, y); }
void CDravinelView::SelectFrameAtPoint(BOOL bStartDrag, BOOL bForce, int x, int y)
{
    m_pMouse->SelectFrameAtPoint(bStartDrag, bForce, x, y);
}
int CDravinelView::GrabHandleAt(int x, int y) { return m_pMouse->GrabHandleAt(x, y); }
void CDravinelView::UpdateSelectionOutline(int nOldFrame, int nNewFrame, int l, int t, int r, int b)
{
    m_pMouse->UpdateSelectionOutline(nOldFrame, nNewFrame, l, t, r, b);
}
void CDravinelView::DrawSelectionMarks() { m_pMouse->DrawSelectionMarks(); }
void CDravinelView::DrawRubberBand() { m_pMouse->DrawRubberBand(); }
void CDravinelView::ShowRotationHandle(BOOL bShow) { m_pMouse->ShowRotationHandle(bShow); }
void CDravinelView::OnEditMultiSelect() { m_pMouse->OnEditMultiSelect(); }
void CDravinelView::OffsetSelection(int nUndoCode, int dx, int dy) { m_pMouse->OffsetSelection(nUndoCode, dx, dy); }

POINT CDravinelView::CalcFrameHandles()
{
    POINT pivot{}, corners[4];
    m_pMouse->CalcFrameHandles(&pivot, m_pDoc->m_iCurFrame, corners);
    return pivot;
}

void CDravinelView::mousePressEvent(QMouseEvent* event)
{
    TakeEventState(event);
    if (event->button() == Qt::RightButton) {
        const QPoint p = event->position().toPoint();
        Guarded([&] { OnRButtonDown(p.x(), p.y()); });
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    Guarded([&] {
        // The pointer test runs for the press point first, as before every press.
        if (!m_bDragging)
            m_ptDragCur = POINT{p.x(), p.y()};
        OnSetCursor();
        OnLButtonDown(p.x(), p.y());
    });
}

void CDravinelView::mouseMoveEvent(QMouseEvent* event)
{
    TakeEventState(event);
    const QPoint p = event->position().toPoint();
    Guarded([&] {
        OnMouseMove(p.x(), p.y());
        if (!m_pMouse->IsDragActive())
            OnSetCursor();
    });
}

void CDravinelView::mouseReleaseEvent(QMouseEvent* event)
{
    TakeEventState(event);
    if (event->button() == Qt::RightButton) {
        // The menu opens on the release, after the release's own handling, as on Windows.
        const QPoint p = event->position().toPoint();
        const QPoint g = event->globalPosition().toPoint();
        Guarded([&] { OnRButtonUp(p.x(), p.y()); });
        Guarded([&] { OnContextMenu(g.x(), g.y()); });
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    Guarded([&] { OnLButtonUp(p.x(), p.y()); });
}

BOOL CDravinelView::CancelMouseDrag()
{
    return m_pMouse && m_pMouse->CancelDrag();
}

void CDravinelView::focusOutEvent(QFocusEvent* event)
{
    // The user took the focus elsewhere (another window, a menu, a popup): the drag ends. A
    // focus move of the program's own (the input pane's focus sink) leaves a drag alone.
    if (event->reason() != Qt::OtherFocusReason)
        Guarded([&] { CancelMouseDrag(); });
    QAbstractScrollArea::focusOutEvent(event);
}

void CDravinelView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Guarded([&] { CancelMouseDrag(); });
    QAbstractScrollArea::changeEvent(event);
}

bool CDravinelView::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application only while a drag runs: Escape ends the drag before any
    // other key handling sees it.
    if (m_bDragFilter && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        bool done = false;
        Guarded([&] { done = CancelMouseDrag(); });
        if (done)
            return true;
    }
    if (m_bDragFilter && event->type() == QEvent::ApplicationDeactivate)
        Guarded([&] { CancelMouseDrag(); });
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CDravinelView::OnScrollBy()
{
    const BOOL parking = m_pDoc->m_iCurFrame >= 0 && m_iParkedFrame < 0;
    m_pMouse->OnScrollBy();
    if (parking)
        QTimer::singleShot(10, this, [this] { Guarded([this] { RestoreParkedSelection(); }); });
}

void CDravinelView::RestoreParkedSelection()
{
    // Scrolling has ended once no button is held: the parked frame is selected again.
    if (m_iParkedFrame < 0)
        return;
    if (QApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(10, this, [this] { Guarded([this] { RestoreParkedSelection(); }); });
        return;
    }
    CDravinelDoc& doc = *m_pDoc;
    if (m_iParkedFrame < doc.m_paFrames.GetSize()) {
        doc.m_iCurFrame = m_iParkedFrame;
        doc.LoadFrameToBuffer(m_iParkedFrame);
        m_iParkedFrame = -1;
        DrawSelectionMarks();
    } else {
        m_iParkedFrame = -1;
    }
    doc.GetHost()->SetPendingMove(FALSE);
}
