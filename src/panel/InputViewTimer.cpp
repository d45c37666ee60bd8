// The input pane's 10 ms timer that completes a pending move, the buttons the page's keys
// press, and the arrow-key nudge of the selected frame.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "panel/GuidePanel.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/VirtualKeys.h"
#include "view/DravinelView.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace {

bool AnyArrowDown()
{
    for (int vk = VK_LEFT; vk <= VK_DOWN; ++vk)
        if (keystate::IsDown(vk))
            return true;
    return false;
}

const char kLastTextMark[] = "@$%;+&";

} // namespace

void CInputView::StartTimer()
{
    if (m_pTimer)
        return;
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(10);
    connect(m_pTimer, &QTimer::timeout, this, [this] { Guarded([this] { OnTimer(1); }); });
    m_pTimer->start();
    // Leaving the application ends a move at once: no continuous change outlives it.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            Guarded([this] {
                keystate::Clear();
                FinishPendingMove(TRUE);
            });
    });
}

void CInputView::OnTimer(UINT)
{
    // Cheap while nothing waits.
    if (!m_bPendingMove && m_pDoc->m_nRepeatCount == 0)
        return;
    FinishPendingMove(FALSE);
}

void CInputView::FinishPendingMove(BOOL bForce)
{
    CDravinelDoc& doc = *m_pDoc;
    const bool released = (bForce || !m_pView->IsLeftButtonDown()) && !AnyArrowDown();
    if (!m_bPendingMove) {
        // A continuous change that never marked a pending move still ends with its input, so
        // the next change is a step of its own; the refreshes it held back (the arrow-shape
        // scroll bars' runs hold the pages and the pane's counts) are made now.
        if (released) {
            doc.m_nRepeatCount = 0;
            if (doc.m_bNoPageRefresh) {
                doc.m_bNoPageRefresh = 0;
                m_pView->RefreshPropertyPage();
            }
        }
        return;
    }
    if (m_pView->m_iParkedFrame >= 0) {
        const int parked = m_pView->m_iParkedFrame;
        m_pView->m_iParkedFrame = -1;
        if (parked < doc.m_paFrames.GetSize()) {
            doc.m_iCurFrame = parked;
            doc.LoadFrameToBuffer(parked);
        }
        m_pView->DrawSelectionMarks();
        m_bPendingMove = 0;
        return;
    }
    if (!released)
        return;
    m_bPendingMove = 0;
    doc.GetHost()->InvalidateRect(doc.m_rcDeferredArea, TRUE);
    doc.m_rcDeferredArea = RECT{};
    doc.m_bNoPageRefresh = 0;
    m_pView->RefreshPropertyPage();
    doc.m_nRepeatCount = 0;
    FocusSinkClick();
    IPropertyPages& pages = *m_pView->PropertyPages();
    if (pages.GetActiveIndex() == 2)
        if (QWidget* page = pages.GetPage(2))
            page->update();
}

void CInputView::StepGeometryByKey(UINT nKey)
{
    if (m_bFontList || nKey < 1 || nKey > 4)
        return;
    if (!m_pView->HasSelectedFrame() && m_pView->m_saSelection.IsEmpty())
        return;
    const bool size = keystate::IsDown(VK_SHIFT);
    IPropertyPages& pages = *m_pView->PropertyPages();
    if (pages.GetActiveIndex() != 2)
        pages.SetActivePage(2);
    static const int kSpin[2][5] = {{0, 1025, 1026, 1025, 1026}, {0, 1027, 1028, 1027, 1028}};
    const int id = kSpin[size ? 1 : 0][nKey];
    const int step = nKey <= 2 ? -1 : 1;
    int pos = 0;
    if (pages.GetSpinPos(id, &pos)) {
        pages.SetSpinPos(id, int(int16_t(pos + step)));
        return;
    }
    NudgeWithoutPage(int(nKey), size);
}

void CInputView::NudgeWithoutPage(int nKey, bool bSize)
{
    CDravinelDoc& doc = *m_pDoc;
    const int unit = std::max(1, m_pView->MmToDots(1, 1));   // 0.1 mm, one step of a spin
    const int d = nKey <= 2 ? -unit : unit;
    const bool across = nKey == 1 || nKey == 3;
    const int dx = across ? d : 0;
    const int dy = across ? 0 : d;
    if (!m_pView->HasSelectedFrame()) {
        // A multi-selection moves as one; it has no one width or height.
        if (!bSize) {
            // The first nudge of a hold records the frames' places as one step; the further
            // ones repeat it until the move is finished.
            const bool first = doc.m_nRepeatCount == 0;
            doc.GetHost()->OffsetSelection(across ? 51 : 52, dx, dy);
            doc.m_nRepeatCount = first ? 2 : doc.m_nRepeatCount + 1;
            m_bPendingMove = 1;
        }
        return;
    }
    const int kind = doc.GetFrameKind(doc.m_iCurFrame);
    const RECT old = doc.m_rcFrame;
    RECT rc = old;
    if (bSize) {
        if (kind == 3)
            return;   // an arrow's size follows its shape values
        rc.right += dx;
        rc.bottom += dy;
        if (rc.right - rc.left < 1 || rc.bottom - rc.top < 1)
            return;   // a frame keeps at least one unit
    } else {
        rc.OffsetRect(dx, dy);
    }
    // One step of a continuous change, as a drag makes it.
    ++doc.m_nRepeatCount;
    doc.m_bDeferCommit = 1;
    doc.m_nDeferredCommits = 0;
    doc.CommitChange(FALSE, FALSE, FALSE, CString());
    doc.m_bDeferCommit = 0;
    if (kind == 3) {
        const POINT tip = doc.m_ptAnchor;
        doc.m_rcFrame = rc;
        doc.m_ptAnchor.x += dx;
        doc.m_ptAnchor.y += dy;
        const int code = across ? 52 : 53;
        doc.PushRectUndo(code + 300, old.left, old.top, old.right, old.bottom);
        CString oldTip;
        oldTip.Format("%d@%d", int(tip.x), int(tip.y));
        doc.AppendPropertyUndo(code + 3000, oldTip, "\t");
    } else {
        doc.SetFrameRect(51, rc.left, rc.top, rc.right, rc.bottom);
    }
    // The commit gave the focus back and ended the pending move; the move goes on.
    m_bPendingMove = 1;
}

void CInputView::PressButtonByKey(int nId)
{
    if (nId == 1011) {
        OnBnClickedCreateFrame();   // starts a frame, or cancels the pick it waits for
    } else if (nId == 1010 && GetButtonCaption(1010) == J("キャンセル")) {
        CancelCopyRange();
        m_pView->RefreshPropertyPage();
    } else if (nId == 1002) {
        OnBnClickedEditText();
    }
}

void CInputView::CancelPick()
{
    // A suspended click placement ends with the creation it waits in.
    DiscardSuspendedStates();
    if (GetButtonCaption(1011) != J("キャンセル"))
        return;
    if (m_iMode >= 4 && m_iMode <= 7) {
        m_pView->m_iPendingOp = 0;
        m_pView->m_iSplitCode = 0;
        m_pView->m_strCutFreeJob.Empty();
        CancelFrameCreation();
        return;
    }
    CancelFrameCreation();
    m_iFormatSource = 0;
    // The remembered text is marked as one of a cancelled creation (a mark it had is replaced).
    CString& last = m_pDoc->m_strLastText;
    if (last.Left(6) == kLastTextMark)
        last = last.Mid(7);
    last = CString(kLastTextMark) + "1" + last;
    FocusSinkClick();
}
