// The frame operation page's handlers: fill, line, thickness, angle, arrow shape and the check
// boxes. Each change goes through the document's setters as one undo step (spin and scroll
// steps as continuous steps, which coalesce).
#include "pages/Page3.h"

#include "document/ArrowShape.h"
#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "links/PageViewLink.h"
#include "paper/PaperValues.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/CanvasControl.h"
#include "platform/gui/ColorSwatch.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/NumericField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>

namespace {

CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

// Works on its own copy, so the caller's text stays as it is. Grouping commas are dropped and a
// full-width minus becomes "-" before the conversion: "1,200" reads as 1200.
int ReadNumber(CString s)
{
    s.Remove(',');
    s.Replace(J("－"), "-");
    return crt::atoi(s);
}

// "12．3" or "12.3" as tenths (123); a value without decimals counts as whole units.
int ReadTenths(CString s)
{
    s.Replace(J("．"), ".");
    DecimalToScaledText(1, &s);
    return crt::atoi(s);
}

} // namespace

// Needs the controls to exist already: swatches, fields and the position and margin lists are used
// here without a check. The callbacks ask Kind() when they run, so wiring them once is enough and
// they follow the selection from frame to frame.
void CPage3::ConnectHandlers()
{
    // The handler is copied into the connection, so it outlives this local helper, and it runs
    // inside Guarded like the scroll bar handlers below.
    auto click = [this](int id, std::function<void()> fn) {
        auto* b = qobject_cast<QAbstractButton*>(Control(id));
        QObject::connect(b, &QAbstractButton::clicked, this, [fn] { Guarded(fn); });
    };
    click(1022, [this] { OnFillCheck(); });
    click(1023, [this] { OnLineCheck(); });
    // An image frame has a line colour but no fill, so the fill swatch opens for text (slot 31)
    // and arrow boxes (slot 41) only.
    m_pFill->m_canChoose = [this] { return Kind() == 1 || Kind() == 3; };
    m_pFill->m_initial = [this] { return Kind() == 3 ? m_ctx.pDoc->m_crArrowFill : m_ctx.pDoc->m_crFill; };
    m_pFill->m_onChosen = [this](COLORREF cr) { OnColor(Kind() == 3 ? 41 : 31, cr); };
    m_pLine->m_canChoose = [this] { return Kind() != 0; };
    m_pLine->m_initial = [this] { return Kind() == 3 ? m_ctx.pDoc->m_crArrowLine : m_ctx.pDoc->m_crLine; };
    m_pLine->m_onChosen = [this](COLORREF cr) { OnColor(Kind() == 1 ? 32 : Kind() == 2 ? 52 : 42, cr); };
    Field(1010)->m_onStep = [this] { OnThicknessStep(); };
    Field(1010)->m_onKeypad = [this] { OnThicknessKeypad(); };
    Field(1018)->m_onStep = [this] { OnAngleStep(); };
    Field(1018)->m_onKeypad = [this] { OnAngleKeypad(); };
    const int arrowFields[3] = {1032, 1033, 1034};
    const int bars[3] = {1061, 1062, 1065};
    for (int i = 0; i < 3; ++i) {
        // KeypadChain numbers the fields across the page: 1 to 4 for position and size, 5 to 7 for
        // the arrow shape, 9 to 12 for the margins. 8 is not used here.
        Field(arrowFields[i])->m_onKeypad = [this, i] { KeypadChain(TRUE, 5 + i); };
        QObject::connect(m_builder.Get<QScrollBar>(bars[i]), &QAbstractSlider::actionTriggered, this,
                         [this, i](int a) { Guarded([&] { OnArrowBar(i, a); }); });
        // Letting go of the slider is not one of Qt's slider actions, so it is passed on as -1,
        // which OnArrowBar treats as the final value of a drag.
        QObject::connect(m_builder.Get<QScrollBar>(bars[i]), &QAbstractSlider::sliderReleased, this,
                         [this, i] { Guarded([&] { OnArrowBar(i, -1); }); });
    }
    // Slots count from 1 while the list counts from 0; the same slot number gives the spin codes
    // 51 to 54.
    for (int slot = 1; slot <= 4; ++slot) {
        NumericField* f = m_positionFields[slot - 1];
        f->SetOverflow(m_ctx.pSpinOverflow, slot, SplitOverflowValue, JoinOverflowValue);
        f->m_onStep = [this, slot] { ApplyPositionSpin(50 + slot); };
        f->m_onKeypad = [this, slot] { KeypadChain(TRUE, slot); };
    }
    // Maps the list order top, bottom, left, right to SetMargins' side numbers, where 0 is left, 1
    // top, 2 right and 3 bottom. Changing the order of m_marginFields means changing this table
    // too.
    const int sides[4] = {1, 3, 0, 2};
    for (int i = 0; i < 4; ++i) {
        m_marginFields[i]->m_onStep = [this, side = sides[i]] { SetMargins(side); };
        m_marginFields[i]->m_onKeypad = [this, i] { KeypadChain(TRUE, 9 + i); };
    }
    for (int id : {1017, 1030, 1031, 1072, 1139})
        click(id, [this, id] { OnCopyMargin(id); });
    click(1067, [this] { OnPivotCheck(); });
    click(1035, [this] { OnKeepShapeCheck(); });
    click(1037, [this] { OnLockCheck(); });
    click(1038, [this] { OnPrintCheck(); });
    click(1021, [this] { OnWholePaperCheck(); });
    click(1114, [this] {
        if (Kind() == 2 && m_ctx.sizeImageToActual)
            m_ctx.sizeImageToActual(m_ctx.pDoc->m_iCurFrame);
    });
}

void CPage3::OnFillCheck()
{
    const int kind = Kind();
    if (kind == 1)
        m_ctx.pDoc->SetFrameFlag(31, IsOn(1022));
    else if (kind == 3)
        m_ctx.pDoc->SetFrameFlag(41, IsOn(1022));
    UpdateControlStates();
}

void CPage3::OnLineCheck()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const int kind = Kind();
    if (kind == 1) {
        doc->SetFrameFlag(32, IsOn(1023));
    } else if (kind == 3) {
        doc->SetFrameFlag(42, IsOn(1023));
    } else if (kind == 2) {
        // An image keeps the on/off flag in digit 1 of m_iLineCode and the thickness in digits 2
        // to 4, so the whole packed number is changed and its old value goes to the undo step.
        const int old = doc->m_iLineCode;
        int code = SetDigits(old, IsOn(1023) ? 1 : 0, 1, 1);
        // A thickness of 0 is raised to 1, so that a line switched on has a width. Note the
        // argument order: GetDigits takes from, to, value, but SetDigits takes value, new number,
        // to, from.
        if (GetDigits(2, 4, code) == 0)
            code = SetDigits(code, 1, 4, 2);
        doc->m_iLineCode = code;
        doc->PushPropertyUndo(1406, Num(old));
    }
    UpdateControlStates();
    RefreshFromFrame(doc->m_iCurFrame);
}

void CPage3::OnColor(int nSlot, COLORREF cr)
{
    if (Kind() == 0)
        return;
    m_ctx.pDoc->SetFrameColor(nSlot, cr);
    RepaintSwatches();
    UpdateControlStates();
}

void CPage3::OnThicknessStep()
{
    // The two guards differ: before the page is filled nothing happens at all, while under
    // m_bUpdating the read-out still follows the spin position and only the document is left
    // alone.
    if (m_bNotFilled)
        return;
    NumericField* f = Field(1010);
    const CString text = f->BuddyText();
    f->SetReadoutText(text);
    if (m_bUpdating || Kind() == 0)
        return;
    CDravinelDoc* doc = m_ctx.pDoc;
    const int n = ReadNumber(text);
    if (m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 1;
    const int kind = Kind();
    // Text and image frames share m_iLineCode, but text has its thickness in digits 1 to 3 and an
    // image in digits 2 to 4, after the line flag. Arrow boxes use digits 1 to 3 of their own
    // member.
    int* member = kind == 3 ? &doc->m_iArrowLineWidth : &doc->m_iLineCode;
    const int from = kind == 2 ? 2 : 1, to = kind == 2 ? 4 : 3;
    // These are the keypad's codes 1404 to 1406 plus 50, the form for continuous steps; the angle
    // and arrow handlers add 50 in the same way.
    const int code = kind == 1 ? 1454 : kind == 2 ? 1456 : 1455;
    if (n == GetDigits(from, to, *member)) {
        HandBack();
    } else {
        const int old = *member;
        *member = SetDigits(old, n, to, from);
        doc->PushPropertyUndo(code, Num(old));
    }
    RefreshFromFrame(doc->m_iCurFrame);
}

void CPage3::OnThicknessKeypad()
{
    if (m_bUpdating || Kind() == 0)
        return;
    CDravinelDoc* doc = m_ctx.pDoc;
    const int kind = Kind();
    int* member = kind == 3 ? &doc->m_iArrowLineWidth : &doc->m_iLineCode;
    const int from = kind == 2 ? 2 : 1, to = kind == 2 ? 4 : 3;
    const int code = kind == 1 ? 1404 : kind == 2 ? 1406 : 1405;
    const int max = kind == 1 ? 50 : 30;
    const int current = GetDigits(from, to, *member);
    BOOL cancelled = FALSE;
    const int n = ReadNumber(AskNumber(0, J("線の太さ指定"), Num(current), 1, max, FALSE, &cancelled));
    // The answer is checked against the range again here, and an unchanged number counts as a
    // cancel, so neither leaves an undo step.
    if (cancelled || n == current || n < 1 || n > max) {
        HandBack();
        return;
    }
    const int old = *member;
    *member = SetDigits(old, n, to, from);
    doc->PushPropertyUndo(code, Num(old));
    Field(1010)->SetReadoutText(Num(n));
    // With the flag set, OnThicknessStep would write nothing to the document, so moving the spin
    // cannot add a second undo step. Clearing it to 0 is right because the method returns at the
    // top when it was already set.
    m_bUpdating = 1;
    Field(1010)->SetPosition(n);
    m_bUpdating = 0;
}

void CPage3::OnAngleStep()
{
    if (m_bNotFilled)
        return;
    CDravinelDoc* doc = m_ctx.pDoc;
    NumericField* f = Field(1018);
    if (!m_bUpdating && m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 1;
    const BYTE oldNoRefresh = doc->m_bNoPageRefresh;
    doc->m_bNoPageRefresh = 1;
    const int value = ReadNumber(f->BuddyText());
    const int kind = Kind();
    if (!m_bUpdating && kind != 0) {
        // The spin runs on past the ends of the range: 180.0 to -179.9 (arrows 359.9 to 0).
        if ((kind == 1 || kind == 2) && (value == -1800 || value == 1801)) {
            // A value one step past the end is replaced by the same direction inside the range,
            // 1801 by -1799 for instance, and nothing is stored for the value outside. The refresh
            // flag must be put back here because this path leaves early.
            doc->m_bNoPageRefresh = oldNoRefresh;
            f->SetPosition(value == -1800 ? 1800 : -1799);
            return;
        }
        if (kind == 3 && (value == -1 || value == 3600)) {
            doc->m_bNoPageRefresh = oldNoRefresh;
            f->SetPosition(value == -1 ? 3599 : 0);
            return;
        }
        // The stored angle runs opposite to the displayed one. Text and images store the negative,
        // 900 becoming -900; arrow boxes stay within 0 to 3599, 900 becoming 2700 and 0 staying 0
        // through the remainder.
        if (kind == 1) {
            doc->SetFontField(53, 0, -value);
        } else if (kind == 2) {
            doc->SetFrameAngle(4051, -value);
        } else {
            ++doc->m_nRepeatCount;
            doc->SetArrowParameter(63, Num((3600 - value) % 3600), FALSE);
        }
    }
    f->SetReadoutText(FormatTenths(value));
    doc->m_bNoPageRefresh = 0;
    // Qt's update() only queues the painting, so PaintDial sees the angle assigned just below.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        m_pDial->update();
    m_nDialAngle = value;
}

void CPage3::OnAngleKeypad()
{
    if (m_bUpdating || Kind() == 0)
        return;
    CDravinelDoc* doc = m_ctx.pDoc;
    const int kind = Kind();
    CString initial = Field(1018)->ReadoutText();
    initial.Replace(J("．"), ".");
    BOOL cancelled = FALSE;
    // Text and image frames accept both ways of writing an angle, -90.0 or 270.0; arrow boxes take
    // only 0 to 359.9.
    const int lo = kind == 3 ? 0 : -1799;
    const CString answer = AskNumber(1, J("角度の指定"), initial, lo, 3599, TRUE, &cancelled);
    const int value = ReadTenths(answer);
    if (cancelled || value == ReadTenths(initial) || value < lo || value > 3599) {
        if (m_ctx.pPendingMove)
            *m_ctx.pPendingMove = 1;
        HandBack();
        return;
    }
    // Entries above 180.0 are first brought to the negative side: 2700 becomes -900, which is
    // stored as 900.
    if (kind == 1)
        doc->SetFontField(3, 0, -(value <= 1800 ? value : value - 3600));
    else if (kind == 2)
        doc->SetFrameAngle(4001, -value);
    else
        doc->SetArrowParameter(13, Num((3600 - value) % 3600), FALSE);
    HandBack();
}

void CPage3::OnArrowBar(int nWhich, int nAction)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (Kind() != 3)
        return;
    static const int kBars[3] = {1061, 1062, 1065};
    auto* bar = m_builder.Get<QScrollBar>(kBars[nWhich]);
    const int rc = doc->m_nRepeatCount;
    // The step grows while steps repeat: 1 for the first five, 10 up to a count of 14, then 50. At
    // a count of 7 a page step moves the head angle by 50 tenths, or 5.0 degrees. The shaft ratio,
    // with its short range of 5 to 100, keeps to 1.
    const int a = nWhich == 2 ? 1 : rc < 5 ? 1 : rc < 15 ? 10 : 50;
    // While actionTriggered is being sent, Qt has moved the slider position but not yet the value.
    // Starting from value() therefore replaces Qt's own step, and setSliderPosition below hands
    // the bar the clamped result.
    int pos = bar->value(), offset = 50;
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepAdd: pos += a; break;
    case QAbstractSlider::SliderSingleStepSub: pos -= a; break;
    case QAbstractSlider::SliderPageStepAdd: pos += 5 * a; offset = 55; break;
    case QAbstractSlider::SliderPageStepSub: pos -= 5 * a; offset = 55; break;
    case QAbstractSlider::SliderMove: pos = bar->sliderPosition(); break;
    case -1: pos = bar->sliderPosition(); offset = 0; break;
    case QAbstractSlider::SliderToMinimum: pos = -100; offset = 0; break;
    case QAbstractSlider::SliderToMaximum: pos = 300; offset = 0; break;
    default: return;
    }
    static const int kLo[3] = {100, 100, 5}, kHi[3] = {1700, 900, 100};
    pos = std::clamp(pos, kLo[nWhich], kHi[nWhich]);
    bar->setSliderPosition(pos);
    const int current = nWhich == 0 ? doc->m_iHeadAngle : nWhich == 1 ? doc->m_iBarbAngle : doc->m_iShaftRatio;
    // A release at the value already stored ends here, without another undo step.
    if (m_bUpdating || pos == current)
        return;
    if (offset == 50)
        ++doc->m_nRepeatCount;
    // The offset selects the kind of change: 71 to 73 for single steps and dragging, 76 to 78 for
    // page steps, and 21 to 23, the keypad's codes, for a final value.
    doc->SetArrowParameter(21 + nWhich + offset, Num(pos), FALSE);
}

void CPage3::OnArrowKeypad(int nWhich)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (m_bUpdating || Kind() != 3)
        return;
    static const int kFields[3] = {1032, 1033, 1034};
    int lo = 5, hi = 100;
    const char* caption = "胴の割合";
    if (nWhich == 0) {
        // The lowest head angle depends on the arrow's present length and width, but is at least
        // 10.0 degrees.
        lo = std::max(100, CalcArrowHeadAngle(doc->m_iArrowLength, doc->m_iArrowWidth));
        hi = 1700;
        caption = "先頭の角度";
    } else if (nWhich == 1) {
        // The barb angle may not go below half the head angle: a head of 900 gives 450. Even the
        // widest head, 1700, gives 850, so the range up to 900 is not empty.
        lo = std::max(100, doc->m_iHeadAngle / 2);
        hi = 900;
        caption = "羽根の角度";
    }
    const bool decimal = nWhich != 2;
    CString initial = Field(kFields[nWhich])->ReadoutText();
    initial.Replace(J("．"), ".");
    BOOL cancelled = FALSE;
    const CString answer = AskNumber(decimal ? 1 : 0, J(caption), initial, lo, hi, decimal, &cancelled);
    const int value = decimal ? ReadTenths(answer) : ReadNumber(answer);
    const int current = nWhich == 0 ? doc->m_iHeadAngle : nWhich == 1 ? doc->m_iBarbAngle : doc->m_iShaftRatio;
    if (cancelled || value == current || value < lo || value > hi)
        return;
    doc->SetArrowParameter(21 + nWhich, Num(value), FALSE);
}

void CPage3::OnPivotCheck()
{
    CDravinelViewState* view = m_ctx.pView;
    IPageViewLink* link = m_ctx.pLink;
    if (!view || !link)
        return;
    // Read before the handle is hidden, since the last step needs to know whether to show it
    // again. The handle is off the page while the pivot option changes.
    const bool shown = GetDigits(5, 5, view->m_iMouseState) == 1;
    if (shown)
        link->ShowRotationHandle(FALSE);
    view->m_iRotateOptions = SetDigits(view->m_iRotateOptions, IsOn(1067) ? 1 : 0, 1, 1);
    HandBack();
    if (shown)
        link->ShowRotationHandle(TRUE);
}

void CPage3::OnKeepShapeCheck()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    const int kind = Kind();
    // Text and image frames have separate switches for this box, written directly with no undo
    // step; for an arrow box nothing is stored.
    if (kind == 1)
        doc->m_bGrowPending = IsOn(1035) ? 1 : 0;
    else if (kind == 2)
        doc->m_bGrowWithMargins = IsOn(1035) ? 1 : 0;
    RefreshFromFrame(doc->m_iCurFrame);
    HandBack();
}

void CPage3::OnLockCheck()
{
    if (Kind() == 0)
        return;
    m_ctx.pDoc->SetFrameLock(IsOn(1037));
    UpdateControlStates();
    // PaintDial shows a lock notice in place of the gauge, so the dial must be redrawn when the
    // lock changes.
    m_pDial->update();
    HandBack();
}

void CPage3::OnPrintCheck()
{
    const int kind = Kind();
    if (kind == 0)
        return;
    // Gives flag 61 for text, 62 for an image and 63 for an arrow box, so it relies on Kind()'s
    // numbering.
    m_ctx.pDoc->SetFrameFlag(60 + kind, IsOn(1038));
    if (m_ctx.pLink)
        m_ctx.pLink->InvalidatePicture();
    UpdateControlStates();
    HandBack();
}

// Has no check of Kind(), unlike the lock and print boxes, because the setting belongs to the
// paper and also applies with no frame selected.
void CPage3::OnWholePaperCheck()
{
    if (m_ctx.pLink)
        m_ctx.pLink->SetWholePaperLayout(0, IsOn(1021));
    RefreshFromFrame(m_ctx.pDoc->m_iCurFrame);
    HandBack();
}
