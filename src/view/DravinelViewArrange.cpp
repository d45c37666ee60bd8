// The page view's pick commands: 今の枠に揃える, 今の枠に並べる, 指定量だけ変更 and format copy.
// A command starts a pick against the selected frame; every frame clicked (or enclosed by a band)
// afterwards is changed relative to it by ApplyArrangement.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/VirtualKeys.h"
#include "view/Arrangement.h"
#include "view/ViewMouseSurface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>

namespace {

// Turns a menu command into a pick and carries that pick out on the selected frame.
// BeginArrangement packs the reference frame and an operation code into m_iPendingOp, asks for an
// amount where the code needs one, and puts the host into its pick mode. ApplyArrangement later
// unpacks the same digits and runs its steps in a fixed order: sizes, positions, image scale or
// ratio, then the joining of undo records. The packed operation, the amount and the exact gap have
// to survive between the two calls, and endPick closes the pick by clearing them.
struct PickItem {
    UINT id;
    // Decimal digits from the right: units select a size step, tens the first position, hundreds
    // the second, and a 5 in the thousands asks for an amount. 430 is position 3 and then position
    // 4; 5010 is position 1 plus an amount. ApplyArrangementToTargets compares 3456 as a whole
    // instead.
    int code;
    int update;   // 0 align, 1 image ratio, 2 change by amount
};

// The On... handlers below repeat these codes, so a code changed here has to change there too.
constexpr PickItem kPickItems[] = {
    {32936, 10, 0},   {32937, 20, 0},   {32938, 30, 0},   {32939, 40, 0},   {32940, 50, 0},
    {32941, 60, 0},   {32942, 1, 0},    {32943, 2, 0},    {32944, 3, 0},    {33016, 250, 0},
    {33042, 4, 1},    {32945, 430, 0},  {32946, 530, 0},  {32947, 630, 0},  {32948, 160, 0},
    {32949, 260, 0},  {32950, 360, 0},  {33019, 730, 0},  {33020, 760, 0},  {32951, 5010, 2},
    {32952, 5040, 2}, {32953, 5001, 2}, {32954, 5002, 2}, {32955, 5003, 2}, {33133, 3456, 0},
};

bool ModifierHeld(int vk, Qt::KeyboardModifier mod)
{
    // Either source is enough, so a key reported by just one of them still counts.
    return keystate::IsDown(vk) || (QGuiApplication::queryKeyboardModifiers() & mod);
}

} // namespace

// Earlier enabled states are not remembered: a call with FALSE enables every top-level menu entry,
// even one that was gray before.
void GrayMenuBar(BOOL bGray)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QMenuBar* bar : top->findChildren<QMenuBar*>()) {
            for (QAction* a : bar->actions())
                a->setEnabled(!bGray);
            bar->update();
        }
    }
}

void CDravinelView::RegisterArrangeCommands()
{
    for (const PickItem& it : kPickItems) {
        OnCommand(it.id, [this, code = it.code] { BeginArrangement(code); });
        if (it.update == 0)
            OnUpdate(it.id, [this](CCmdUI* ui) { OnUpdateAlignCommand(ui); });
        else if (it.update == 1)
            OnUpdate(it.id, [this](CCmdUI* ui) { OnUpdateAlignImageRatio(ui); });
        else
            OnUpdate(it.id, [this](CCmdUI* ui) { OnUpdateChangeByAmount(ui); });
    }
    // 33044 has no row in the table, so this function gives it an enabling rule but no command.
    OnUpdate(33044, [this](CCmdUI* ui) { OnUpdateChangeByAmount(ui); });
}

void CDravinelView::OnAlignLeft() { BeginArrangement(10); }
void CDravinelView::OnAlignHCenter() { BeginArrangement(20); }
void CDravinelView::OnAlignRight() { BeginArrangement(30); }
void CDravinelView::OnAlignTop() { BeginArrangement(40); }
void CDravinelView::OnAlignVCenter() { BeginArrangement(50); }
void CDravinelView::OnAlignBottom() { BeginArrangement(60); }
void CDravinelView::OnAlignWidth() { BeginArrangement(1); }
void CDravinelView::OnAlignHeight() { BeginArrangement(2); }
void CDravinelView::OnAlignSize() { BeginArrangement(3); }
void CDravinelView::OnAlignCenterPoint() { BeginArrangement(250); }
void CDravinelView::OnAlignImageRatio() { BeginArrangement(4); }
void CDravinelView::OnArrangeRightTop() { BeginArrangement(430); }
void CDravinelView::OnArrangeRightMiddle() { BeginArrangement(530); }
void CDravinelView::OnArrangeRightBottom() { BeginArrangement(630); }
void CDravinelView::OnArrangeBelowLeft() { BeginArrangement(160); }
void CDravinelView::OnArrangeBelowCenter() { BeginArrangement(260); }
void CDravinelView::OnArrangeBelowRight() { BeginArrangement(360); }
void CDravinelView::OnArrangeEvenRight() { BeginArrangement(730); }
void CDravinelView::OnArrangeEvenDown() { BeginArrangement(760); }
void CDravinelView::OnShiftByX() { BeginArrangement(5010); }
void CDravinelView::OnShiftByY() { BeginArrangement(5040); }
void CDravinelView::OnResizeWidthBy() { BeginArrangement(5001); }
void CDravinelView::OnResizeHeightBy() { BeginArrangement(5002); }
void CDravinelView::OnResizeBothBy() { BeginArrangement(5003); }
void CDravinelView::OnEditFormatCopy() { BeginArrangement(3456); }

// Two frames are the minimum: the selected one serves as the reference, and another has to be
// there to pick.
void CDravinelView::OnUpdateAlignCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDoc->m_paFrames.GetSize() >= 2 && HasSelectedFrame() && !IsCommandBlocked(0));
}

void CDravinelView::OnUpdateAlignImageRatio(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDoc->m_paFrames.GetSize() >= 2 && HasSelectedFrame() && m_pDoc->m_iCurKind == 2
                   && !IsCommandBlocked(0));
}

// Nothing may be selected here, so BeginArrangement stores 9999 and each picked frame is changed
// relative to itself. One frame is therefore enough.
void CDravinelView::OnUpdateChangeByAmount(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDoc->m_paFrames.GetSize() >= 1 && !HasSelectedFrame() && m_saSelection.IsEmpty()
                   && !IsCommandBlocked(0));
}

void CDravinelView::BeginArrangement(int nCode)
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    if (host.IsFontListShown())
        return;
    // A pick that is already pending keeps its packed reference and code, because this block is
    // skipped.
    if (m_iPendingOp == 0) {
        m_iSplitCode = 0;
        m_bExactGap = 0;
        const bool shift = ModifierHeld(VK_SHIFT, Qt::ShiftModifier);
        // Shift turns a plain code into its form with an amount, 10 into 5010 or 430 into 5430.
        // Codes 250, 730 and 760 are left out, and codes above 999 pass unchanged.
        if (shift && nCode >= 1 && nCode <= 999 && nCode != 250 && nCode != 730 && nCode != 760)
            nCode += 5000;
        const int frame = HasSelectedFrame() ? doc.m_iCurFrame : 9999;
        // The code goes into digits 5 to 9, above the four digits of the frame number: frame 12
        // with code 430 gives 4300012. 9999 in the low digits stands for no reference.
        m_iPendingOp = SetDigits(frame, nCode, 9, 5);
        if (GetDigits(8, 8, m_iPendingOp) == 5) {
            AfxMessageBox(J("次に出てくるウインドゥで値を入力して下さい。\n"), MB_OK);
            BOOL cancelled = FALSE;
            CString answer = host.AskNumber(1, J("項目"), "0", -1000, 1000, TRUE, &cancelled);
            DecimalToScaledText(1, &answer);
            // The amount is held in tenths of a millimetre. Cancel and a typed 0 are treated
            // alike: the pick is dropped before the layout or input mode changes.
            const int amount = cancelled ? 0 : crt::atoi(answer);
            if (amount == 0) {
                m_iPendingOp = 0;
                m_iSplitCode = 0;
                host.ClickFocusButton();
                return;
            }
            m_iSplitCode = amount;
        }
        host.RestoreNormalLayout(-1, FALSE);
        host.SetInputMode(5);
        // endPick compares against this caption before it presses the button, so the two texts
        // have to stay equal.
        host.SetButtonCaption(1011, J("キャンセル"));
        host.ApplyModeLayout();
    }
    if (nCode == 3456) {
        host.SetCopyAttrs(1, 111111111);
        host.SetCopyAttrs(2, 111111111);
        m_iStateCode = 10000001;
    } else {
        m_iStateCode = 10000111;
    }
    InvalidatePicture();
}

int CDravinelView::PickAmountDots() const
{
    // An evenly spaced band supplies its gap in dots, which is used as it is. Going through tenths
    // of a millimetre would round it: at 600 dpi one tenth is about 2.4 dots.
    return m_bExactGap ? m_iExactGap : MmToDots(1, m_iSplitCode);
}

// Works on the current frame, which the caller must already have loaded into the edit buffer. An
// empty tag marks a user's pick; only then are undo records joined, the property page refreshed
// and the cancel button pressed.
int CDravinelView::ApplyArrangement(CString strTag)
{
    CDravinelDoc& doc = *m_pDoc;
    IDocumentHost& host = *doc.GetHost();
    const bool user = strTag.IsEmpty();
    // Keys of the pick's own mouse event while the mouse machine hands it over.
    auto held = [this](int vk, Qt::KeyboardModifier mod) {
        if (m_iPickDrag == 1)
            return m_pMouseSurface->IsKeyDown(vk) != FALSE;
        return ModifierHeld(vk, mod);
    };
    auto endPick = [&]() {
        m_iPendingOp = 0;
        m_iSplitCode = 0;
        m_bExactGap = 0;
        if (user && host.GetButtonCaption(1011) == J("キャンセル"))
            host.PressPaneButton(1011);
    };
    if (!HasSelectedFrame()) {
        endPick();
        return 0;
    }
    const int target = doc.m_iCurFrame;
    // Alt moves nothing: the clicked frame overwrites the reference in digits 1 to 4, and the pick
    // goes on.
    if (user && held(VK_MENU, Qt::AltModifier)) {
        m_iPendingOp = SetDigits(m_iPendingOp, target, 4, 1);
        return 0;
    }
    // Taken before the first pass, since the joining loop below folds everything above this count
    // into one record.
    const int before = int(doc.m_saUndo.GetSize());
    int ref = GetDigits(1, 4, m_iPendingOp);
    // A number beyond the frame list counts as no reference, and the target then serves as its
    // own. With 5010 that turns aligning into a plain shift by the amount.
    if (ref >= doc.m_paFrames.GetSize())
        ref = 9999;
    const arrange::OpDigits op = arrange::SplitOpCode(GetDigits(5, 9, m_iPendingOp));
    const int amount = PickAmountDots();
    const int refFrame = ref == 9999 ? target : ref;

    // Pass 0: sizes.
    if (op.variant == 5 && op.size >= 1 && op.size <= 3)
        ChangeSizeByAmount(op.size, refFrame);
    else if (op.size >= 1 && op.size <= 3 && refFrame != target)
        SizeFrameToReference(refFrame, target);

    // Pass 1: positions.
    if (op.variant == 1) {
        MirrorFrame(op.primary, op.secondary, refFrame, strTag);
    } else {
        CString tag = strTag;
        // Boxes are measured anew on each call, because the size pass or the first placement may
        // already have altered the target.
        auto place = [&](int nPass, int nKind, int nAmount) {
            int w = 0, h = 0, axis = 0;
            const RECT T = ArrangeBox(target, &w, &h);
            const RECT R = ArrangeBox(refFrame, nullptr, nullptr);
            const int c = CalcAlignedCoord(nPass, nKind, &axis, R, T, w, h) + nAmount;
            // For an arrow the result is a step along the reported axis; for the other kinds it is
            // the absolute left or top edge.
            if (doc.m_iCurKind == 3)
                StepArrowBox(axis == 1 ? c : 0, axis == 2 ? c : 0, tag);
            else
                MoveFrameToCoord(nKind, c, tag);
            tag = "zz";
        };
        // The amount goes into the first placement alone. 5430 thus shifts the frame sideways by
        // the amount and leaves its vertical alignment exact.
        if (op.primary >= 1 && op.primary <= 6)
            place(1, op.primary, amount);
        if (op.secondary >= 1 && op.secondary <= 7) {
            if (op.secondary <= 6)
                place(2, op.secondary, 0);
            // The target becomes the next reference, so frames picked in turn form a chain:
            // starting from frame 3, picking 7 and then 9 places 7 against 3 and 9 against 7. A
            // hundreds digit of 7 has no second placement but still chains.
            m_iPendingOp = SetDigits(m_iPendingOp, target, 4, 1);
        }
    }
    if (op.size == 4 && doc.m_iCurKind == 2 && refFrame != target)
        MatchImageScale(refFrame);
    if (op.size == 5)
        ScaleFrameByRatio();

    // A user's pick is one undo step, however many records its passes wrote.
    if (user)
        while (int(doc.m_saUndo.GetSize()) > before + 1)
            doc.JoinLastUndoSteps(TRUE);
    if (user)
        host.RefreshPropertyPage();
    InvalidatePicture();

    // Ctrl keeps the pick open for a further click. It must also stay open while m_iPickDrag is 1,
    // because ApplyArrangementToTargets stops as soon as m_iPendingOp is 0.
    if (!(held(VK_CONTROL, Qt::ControlModifier) || m_iPickDrag == 1))
        endPick();
    return 0;
}

void ViewMouseSurface::ApplyArrangement(const CString& strTag)
{
    m_pView->ApplyArrangement(strTag);
}

void ViewMouseSurface::ApplyArrangementToTargets(const std::vector<int>& targets)
{
    m_pView->ApplyArrangementToTargets(targets);
}
