// The page view's small commands: fitting the main window to the screen so that the whole page
// shows (with two registered positions), the local and online manuals and help, and undo and
// redo with their menu states.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/FolderPaths.h"
#include "platform/core/Crt.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {


// Either source is enough: the key state kept by the platform layer, or the modifiers Qt reports
// at the moment of the call.
bool ShiftHeld()
{
    return keystate::IsDown(VK_SHIFT) || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

} // namespace

// The window commands end in OptimizeWindow, which tells them apart by mode number alone; undo and
// redo get an update handler each besides the command.
void CDravinelView::RegisterWindowFitCommands()
{
    OnCommand(32963, [this] { OnWindowFitLeft(); });
    OnCommand(32964, [this] { OnWindowFitCenter(); });
    OnCommand(32965, [this] { OnWindowFitRight(); });
    OnCommand(32966, [this] { OnWindowFitHeight(); });
    OnCommand(32995, [this] { OnWindowFitStore(); });
    OnCommand(32993, [this] { OnWindowFitRecall1(); });
    OnCommand(32994, [this] { OnWindowFitRecall2(); });
    OnCommand(33002, [this] { OnManualShow(); });
    OnCommand(33003, [this] { OnManualMenuIndex(); });
    OnCommand(33004, [this] { OnManualNewFeatures(); });
    OnCommand(33066, [this] { OnManualCutFreeSteps(); });
    OnCommand(33067, [this] { OnManualReadValues(); });
    OnCommand(33069, [this] { OnManualPosterSetup(); });
    OnCommand(33005, [this] { OnManualOnline(); });
    OnCommand(33025, [this] { OnManualVideo(); });
    OnCommand(33086, [this] { OnManualByPurpose(); });
    OnCommand(32783, [this] { OnHelpLocal(); });
    OnCommand(32784, [this] { OnHelpOnline(); });
    OnCommand(32793, [this] { OnHelpUpgradeInfo(); });
    OnCommand(ID_EDIT_UNDO, [this] { OnEditUndo(); });
    OnCommand(ID_EDIT_REDO, [this] { OnEditRedo(); });
    OnUpdate(ID_EDIT_UNDO, [this](CCmdUI* ui) { OnUpdateEditUndo(ui); });
    OnUpdate(ID_EDIT_REDO, [this](CCmdUI* ui) { OnUpdateEditRedo(ui); });
}

// ---- Window fitting ----

void CDravinelView::OnWindowFitLeft() { OptimizeWindow(1); }
void CDravinelView::OnWindowFitCenter() { OptimizeWindow(2); }
void CDravinelView::OnWindowFitRight() { OptimizeWindow(3); }
void CDravinelView::OnWindowFitHeight() { OptimizeWindow(4); }
void CDravinelView::OnWindowFitStore() { OptimizeWindow(10); }
void CDravinelView::OnWindowFitRecall1() { OptimizeWindow(11); }
void CDravinelView::OnWindowFitRecall2() { OptimizeWindow(12); }

// Gives the left edge as an offset into the free width, so the caller adds the work area's left.
// Modes 1 to 3 name a fixed place; another mode goes by where the window stands now.
int FitWindowLeft(int nMode, int x0, bool bFitted, int nFree)
{
    switch (nMode) {
    case 1: return 0;
    case 2: return nFree / 2;
    case 3: return nFree;
    default: break;
    }
    const int centre = nFree / 2;
    // A window already fitted moves on to the next place in a cycle. With nFree 600, 0 goes to
    // 300, 300 to 600 and 600 back to 0.
    if (bFitted) {
        if (x0 == 0)
            return centre;
        if (x0 == centre)
            return nFree;
        if (x0 == nFree)
            return 0;
    } else if (x0 == centre || x0 == nFree) {
        // Not yet fitted but already at the centre or the right: the place is kept and only the
        // size will change.
        return x0;
    }
    // Elsewhere the nearest place is taken. With nFree 600, offsets below 150 go to 0, 150 to 450
    // to 300, and larger ones to 600.
    if (x0 >= nFree / 4)
        return x0 * 4 > nFree * 3 ? nFree : centre;
    return 0;
}

// Works out a target for the outer rectangle, then applies it at the end. Mode 10 only registers
// the current rectangle and returns before that; 11 and 12 recall one, 4 changes just the vertical
// fit, and the rest also set width and place.
void CDravinelView::OptimizeWindow(UINT nMode)
{
    QWidget* win = window();
    if (!win)
        return;
    QScreen* screen = win->screen() ? win->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    if (win->isMaximized())
        win->showNormal();
    const QRect outer = win->frameGeometry(), inner = win->geometry();
    // The real frame of the window: what its outer rectangle adds to its client rectangle.
    const int frameW = outer.width() - inner.width(), frameH = outer.height() - inner.height();

    if (nMode == 10) {
        AfxMessageBox(J("現在の位置・サイズを登録します。\n２種類の位置・サイズを登録できます。\n次の数値入力画面で１か２かを入力してください。\n「キャンセル」で登録を中止しします。"));
        BOOL cancelled = FALSE;
        const int n = crt::atoi(m_pDoc->GetHost()->AskNumber(0, J("登録番号"), "1", 1, 2, FALSE, &cancelled));
        if (cancelled || (n != 1 && n != 2))
            return;
        CString value;
        // The outer rectangle is stored as x@y@width@height, the order in which the recall below
        // splits it.
        value.Format("%d@%d@%d@%d", outer.x(), outer.y(), outer.width(), outer.height());
        profile::WriteString(n == 1 ? "SaitekiA" : "SaitekiB", value);
        AfxMessageBox(J("現在の位置・サイズを登録しました。"));
        return;
    }

    QRect target;
    // Shift goes ahead of recall and fitting alike: the fixed rectangle is used without reading
    // the registered data.
    if (ShiftHeld() && nMode != 10) {
        target = QRect(574, 202, 880, 750);
    } else if (nMode == 11 || nMode == 12) {
        const CString value = profile::GetString(nMode == 11 ? "SaitekiA" : "SaitekiB");
        if (value.IsEmpty()) {
            AfxMessageBox(J("位置・サイズは登録されていません。\n「今の位置サイズを登録」\nで登録してください。"));
            return;
        }
        const QStringList f = ToQString(value).split('@');
        bool ok = f.size() == 4;
        int v[4] = {0, 0, 0, 0};
        for (int i = 0; ok && i < 4; ++i)
            v[i] = f[i].toInt(&ok);
        if (!ok || v[2] < 1 || v[3] < 1) {
            AfxMessageBox(J("登録データが不正です。\nもう一度、登録し直してください。"));
            return;
        }
        target = QRect(v[0], v[1], v[2], v[3]);
        // A position recorded on a screen that is no longer there is held to this one.
        if (!QGuiApplication::screenAt(target.center())) {
            // Size is cut before position, since std::clamp needs its lower bound not to exceed
            // the upper. The 1 is added because QRect::right() is left + width - 1.
            target.setWidth(std::min(target.width(), work.width()));
            target.setHeight(std::min(target.height(), work.height()));
            target.moveLeft(std::clamp(target.left(), work.left(), work.right() + 1 - target.width()));
            target.moveTop(std::clamp(target.top(), work.top(), work.bottom() + 1 - target.height()));
        }
    } else {
        int H = work.height(), y = work.top();
        // The bottom edge stays put: with the top at 0, the window runs from -8 to 728.
        if (work.height() == 728) {
            H = 736;
            y = work.top() - 8;
        }
        int pw = 0, pl = 0;
        const double a = m_pDoc->GetPageAspect(&pw, &pl);
        // All that lies between the outer rectangle and the viewport, taken to stay the same after
        // resizing.
        const int nh = outer.height() - viewport()->height();
        const int nw = outer.width() - viewport()->width();
        // The aspect is height over width. With H 1040, nh 140, nw 60 and a 1.5, w is 900 / 1.5 +
        // 60 + 5 = 665.
        int w = a > 0 ? int((H - nh) / a) + nw + 5 : outer.width();
        w = std::min(w, work.width());
        const int free = std::max(0, work.width() - w);
        if (nMode == 4) {
            target = QRect(outer.x(), y, outer.width(), H);
        } else {
            // Only an exact match counts as fitted.
            const bool fitted = outer.width() == w && outer.height() == H && outer.y() == y;
            const int x0 = outer.x() - work.left();
            target = QRect(work.left() + FitWindowLeft(int(nMode), x0, fitted, free), y, w, H);
        }
    }
    // In Qt, move() places the outer frame but resize() sets the inner size, hence the frame is
    // subtracted.
    win->move(target.topLeft());
    win->resize(std::max(1, target.width() - frameW), std::max(1, target.height() - frameH));
    win->update();
}

// ---- Undo and redo ----

void CDravinelView::OnEditUndo() { m_pDoc->Undo(); }
void CDravinelView::OnEditRedo() { m_pDoc->Redo(); }

// The state is read from the undo list at each update, so no flag has to be kept in step.
void CDravinelView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_pDoc->m_saUndo.IsEmpty());
}

void CDravinelView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_pDoc->m_saRedo.IsEmpty());
}
