// The text basics page's handlers: each reads the edit buffer, changes it through the
// document's setters (one undo step per change) and hands the focus back to the input pane.
#include "pages/Page1.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "links/PageViewLink.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/NumericField.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

// Undo steps carry the previous value as text; PushCode uses this to turn a packed code into one.
CString Num(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

// Read-outs may hold thousands separators and a full-width minus, neither of which atoi
// understands: "－1,200" becomes -1200.
int ReadNumber(CString s)
{
    s.Remove(',');
    s.Replace(J("－"), "-");
    return crt::atoi(s);
}

// The slot (1 left, 2 top, 3 width, 4 height) of a position or size read-out; 0 for others.
int GeometrySlot(int nReadout)
{
    // The numbers follow the order in which BuildControls adds the geometry fields, so slot - 1
    // indexes m_geometryFields. Zero lets OnBuddy and OnKeypad test for a geometry field and take
    // its slot in one condition.
    switch (nReadout) {
    case 1058: return 1;
    case 1059: return 2;
    case 1065: return 3;
    case 1066: return 4;
    default: return 0;
    }
}

bool IsChecked(QWidget* w)
{
    // A missing control or one that is not a button counts as unchecked.
    auto* b = qobject_cast<QAbstractButton*>(w);
    return b && b->isChecked();
}

} // namespace

// Runs once, at the end of BuildControls. It uses signals that Qt sends for user actions (clicked,
// activated, actionTriggered), so setting a box, list or bar from code does not start a handler.
void CPage1::ConnectHandlers()
{
    auto click = [this](int id, std::function<void()> fn) {
        auto* b = qobject_cast<QAbstractButton*>(Control(id));
        // The callback is copied into the connection because the local helper is gone when it
        // fires; with the page as context, Qt drops the connection when the page is destroyed.
        QObject::connect(b, &QAbstractButton::clicked, this, [fn] { Guarded(fn); });
    };
    const int radios[3] = {1005, 1006, 1007};
    // The loop index is the stored direction code: 0 automatic, 1 horizontal, 2 vertical, as
    // IsVerticalNow reads it. The order of the ids is therefore significant.
    for (int i = 0; i < 3; ++i) {
        click(radios[i], [this, i, id = radios[i]] {
            if (IsChecked(Control(id)))
                SetTextDirection(i);
            HandBack();
        });
    }
    for (int id : {1114, 1008})
        click(id, [this] {
            if (m_ctx.openFontList)
                m_ctx.openFontList();
        });
    QObject::connect(m_builder.Get<QComboBox>(1003), qOverload<int>(&QComboBox::activated), this,
                     [this] { Guarded([&] { OnFaceSelected(); }); });
    auto* hbar = m_builder.Get<QScrollBar>(1010);
    auto* vbar = m_builder.Get<QScrollBar>(1011);
    // Qt sends this signal before the bar's value changes, which lets OnSpacingBar start from the
    // old value and choose the new position itself.
    QObject::connect(hbar, &QAbstractSlider::actionTriggered, this,
                     [this](int a) { Guarded([&] { OnSpacingBar(true, a); }); });
    QObject::connect(vbar, &QAbstractSlider::actionTriggered, this,
                     [this](int a) { Guarded([&] { OnSpacingBar(false, a); }); });
    for (int id : {1004, 1083})
        QObject::connect(m_builder.Get<QComboBox>(id), qOverload<int>(&QComboBox::activated), this,
                         [this, id] { Guarded([&] { OnAlignment(id); }); });
    const int options[3] = {1074, 1075, 1076};
    // Options are numbered from 1, so list 1076 is option 3 and passes its index as it stands.
    for (int i = 0; i < 3; ++i)
        QObject::connect(m_builder.Get<QComboBox>(options[i]), qOverload<int>(&QComboBox::activated),
                         this, [this, i](int index) {
                             Guarded([&] {
                                 if (!HasTextFrame())
                                     return;
                                 m_ctx.pDoc->SetSpacingOption(i + 1, index);
                                 HandBack();
                             });
                         });
    click(1067, [this] { OnLineLengthCheck(); });
    click(1090, [this] { OnLineCountCheck(); });
    click(1098, [this] { OnAutoBreakCheck(); });
    click(1016, [this] { OnAutoBreakReset(); });
    click(1099, [this] { OnAutoResetCheck(); });
    click(1073, [this] { OnLockCheck(); });
    click(1068, [this] { OnWholePaperCheck(); });
    click(1024, [this] {
        if (!HasTextFrame())
            return;
        m_ctx.pDoc->SetFrameFlag(11, IsChecked(Control(1024)));
        // Fill first, then enable, since the enabling rules read boxes that the fill sets.
        RefreshFromFrame(m_ctx.pDoc->m_iCurFrame);
        UpdateControlStates();
    });
    // Placement buttons kept out of sight: the placement commands.
    struct Place { int id, code; } places[] = {{1017, 12}, {1018, 13}, {1019, 21}, {1020, 22},
                                              {1021, 23}, {1022, 31}, {1023, 41}, {1069, 32},
                                              {1070, 42}, {1071, 33}, {1072, 43}};
    // Going by the buttons' captions, codes 12 to 23 place the frame (12 centre, 13 right edge, 21
    // top edge), while in the thirties and forties the last digit picks the size: 1 the maximum, 2
    // a half, 3 a third.
    for (const Place& p : places)
        click(p.id, [this, code = p.code] { ExecutePlacement(code); });

    // The hidden ＯＫ puts the four fields into the buffer's rectangle without recording; the
    // hidden キャンセル shows the frame again.
    click(1034, [this] {
        CDravinelDoc* doc = m_ctx.pDoc;
        if (!HasTextFrame() || !m_ctx.pView)
            return;
        int v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = m_ctx.pView->MmToDots(1, crt::atoi(m_geometryFields[i]->JoinedText()));
        RECT& rc = doc->m_rcFrame;
        // The move comes first because the right and bottom edges are then measured from the new
        // corner. With left at 10 and fields giving 25 and 200, the rectangle shifts by 15 and
        // ends at 225.
        rc.OffsetRect(v[0] - rc.left, v[1] - rc.top);
        rc.right = rc.left + v[2];
        rc.bottom = rc.top + v[3];
    });
    click(1035, [this] { RefreshFromFrame(m_ctx.pDoc->m_iCurFrame); });

    for (NumericField* f : m_fields) {
        // The read-out's id is captured as the key; OnBuddy and OnKeypad use it to pick the
        // property to change.
        const int readout = ControlId(f->Readout());
        f->m_onStep = [this, readout] { OnBuddy(readout); };
        f->m_onKeypad = [this, readout] { OnKeypad(readout); };
    }
    // These read-outs have no buddy or up-down and stay out of m_fields, so Field() does not find
    // them; their steps come from the scroll bars.
    for (int id : {1012, 1013}) {
        auto* out = new NumericField(m_builder.Get<QLineEdit>(id), nullptr, nullptr, Control(1000));
        out->m_onKeypad = [this, id] { OnSpacingKeypad(id == 1012); };
    }
}

// Changes one packed code in the buffer and records its old value, which must be read before the
// write. nCode has to be one that belongs to the member passed in.
void CPage1::PushCode(int* pMember, int nNewValue, int nCode)
{
    const int old = *pMember;
    *pMember = nNewValue;
    m_ctx.pDoc->PushPropertyUndo(nCode, Num(old));
}

// Choosing the direction already stored records nothing. When automatic breaking and its
// recalculation are both on, the line length is worked out again after the new direction is in the
// buffer, and the two steps are joined so that one undo takes back both.
void CPage1::SetTextDirection(int nDirection)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!HasTextFrame() || nDirection == GetDigits(1, 1, doc->m_iTextLayout))
        return;
    PushCode(&doc->m_iTextLayout, SetDigits(doc->m_iTextLayout, nDirection, 1, 1), 401);
    const int ab = doc->m_iAutoBreakCode;
    if (GetDigits(1, 1, ab) == 1 && GetDigits(5, 5, ab) == 1) {
        const int n = doc->CalcAutoBreakLength(doc->m_strText, doc->m_rcFrame);
        // SetDigits takes the high digit before the low one, the reverse of GetDigits. With 10401
        // and a new length of 25 the result is 10251.
        PushCode(&doc->m_iAutoBreakCode, SetDigits(ab, n, 4, 2), 1512);
        doc->JoinLastUndoSteps(TRUE);
    }
}

void CPage1::OnFaceSelected()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!HasTextFrame())
        return;
    const CString face = FromQString(m_builder.Get<QComboBox>(1003)->currentText());
    if (face == doc->m_strFontName)
        return;
    // Done by hand because PushCode handles integer members only; the old name is saved before it
    // is overwritten.
    const CString old = doc->m_strFontName;
    doc->m_strFontName = face;
    doc->PushPropertyUndo(2, old);
}

void CPage1::OnSpacingBar(bool bHorizontal, int nAction)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    auto* bar = m_builder.Get<QScrollBar>(bHorizontal ? 1010 : 1011);
    int pos = bar->value();
    // Held long enough to pass a repeat count of 4, the horizontal bar moves ten times as fast: 10
    // for a single step and 50 for a page.
    const int step = bHorizontal && doc->m_nRepeatCount > 4 ? 10 : 1;
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepAdd: pos += step; break;
    case QAbstractSlider::SliderSingleStepSub: pos -= step; break;
    case QAbstractSlider::SliderPageStepAdd: pos += 5 * step; break;
    case QAbstractSlider::SliderPageStepSub: pos -= 5 * step; break;
    case QAbstractSlider::SliderToMinimum: pos = bHorizontal ? -100 : -300; break;
    case QAbstractSlider::SliderToMaximum: pos = bHorizontal ? 300 : 100; break;
    case QAbstractSlider::SliderMove: pos = bar->sliderPosition(); break;
    default: return;
    }
    pos = bHorizontal ? std::clamp(pos, -100, 300) : std::clamp(pos, -300, 100);
    // RefreshFromFrame narrows a bar's range when it stands for character spacing, so the fixed
    // limits above are not enough: going to the minimum gives -100, which becomes -50 on such a
    // bar.
    pos = std::clamp(pos, bar->minimum(), bar->maximum());
    // Qt copies the slider position into the value once this signal has been handled, so this
    // position replaces the one Qt had worked out.
    bar->setSliderPosition(pos);
    if (m_bUpdating || !HasTextFrame())
        return;
    auto* out = m_builder.Get<QLineEdit>(bHorizontal ? 1012 : 1013);
    const int shown = bHorizontal ? pos : -pos;
    // An action that leaves the number unchanged, such as a step at the end of the bar, records no
    // change.
    if (ReadNumber(FromQString(out->text())) == shown)
        return;
    out->setText(QString::number(shown));
    // Both calls pass minus the ratio shown, as the buffer keeps it: a shown 20 is position 20 on
    // the horizontal bar and -20 on the vertical one, and -20 is passed for either.
    if (bHorizontal)
        doc->SetSpacingRatio(51, -pos);
    else
        doc->SetSpacingRatio(52, pos);
}

void CPage1::OnSpacingKeypad(bool bHorizontal)
{
    if (m_bUpdating || !HasTextFrame())
        return;
    const bool vertical = IsVerticalNow();
    // The bar along the lines shows character spacing for the writing direction.
    const bool charSpacing = bHorizontal != vertical;
    const CString caption = J(charSpacing ? "文字間比率" : "行間比率");
    const int lo = charSpacing ? -50 : -100;
    auto* out = m_builder.Get<QLineEdit>(bHorizontal ? 1012 : 1013);
    const CString initial = FromQString(out->text());
    BOOL cancelled = FALSE;
    const CString answer = AskNumber(0, caption, initial, lo, 300, FALSE, &cancelled);
    const int value = ReadNumber(answer);
    if (!cancelled)
        m_ctx.pDoc->SetSpacingRatio(bHorizontal ? 1 : 2, -value);
    HandBack();
}

void CPage1::OnAlignment(int nCombo)
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!HasTextFrame())
        return;
    const int index = m_builder.Get<QComboBox>(nCombo)->currentIndex();
    // List 1004 lives in digits 2 and 3 of the layout code and 1083 in digits 4 and 5: index 5 in
    // 1083 turns a layout of 1 into 5001. A cleared list (-1) or an unchanged index records
    // nothing.
    const int from = nCombo == 1004 ? 2 : 4;
    if (index >= 0 && index != GetDigits(from, from + 1, doc->m_iTextLayout))
        PushCode(&doc->m_iTextLayout, SetDigits(doc->m_iTextLayout, index, from + 1, from), 402);
    HandBack();
}

void CPage1::OnLineLengthCheck()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!HasTextFrame())
        return;
    if (IsChecked(Control(1067))) {
        doc->SetLinkedLineLength(TRUE);
    } else {
        doc->SetLinkedLineLength(FALSE);
        // Unticking also moves the fifth digit of the merge code from 3 back to 2; joining the
        // steps makes one undo restore both.
        if (GetDigits(5, 5, doc->m_iMergeCode) == 3) {
            PushCode(&doc->m_iMergeCode, SetDigits(doc->m_iMergeCode, 2, 5, 5), 1703);
            doc->JoinLastUndoSteps(TRUE);
        }
    }
    HandBack();
}

void CPage1::OnLineCountCheck()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!HasTextFrame())
        return;
    CStringArray lines;
    SplitString(&lines, doc->m_strText, "\r\n");
    int code = doc->m_iLineCountCode;
    if (IsChecked(Control(1090))) {
        // A count is proposed only when none is stored: two lines of text give 4, so a code of 0
        // becomes 400000 and, with the flag in digit 5, 410000. Unticking clears only the flag, so
        // the old count returns at the next tick.
        if (code / 100000 == 0) {
            const int count = GetDigits(1, 1, doc->m_iMergeCode) == 9 ? 1 : lines.GetSize() + 2;
            code = code % 100000 + count * 100000;
        }
        code = SetDigits(code, 1, 5, 5);
    } else {
        code = SetDigits(code, 0, 5, 5);
    }
    doc->SetLineBreakCode(23, code);
    HandBack();
}

void CPage1::OnAutoBreakCheck()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!HasTextFrame())
        return;
    int ab = doc->m_iAutoBreakCode;
    if (IsChecked(Control(1098))) {
        // The length is calculated only if none is stored, so one chosen earlier survives
        // switching off and on. The work is done on the local copy, which keeps it to a single
        // undo step: 0 with a length of 24 is stored as 241.
        if (GetDigits(2, 4, ab) == 0)
            ab = SetDigits(ab, doc->CalcAutoBreakLength(doc->m_strText, doc->m_rcFrame), 4, 2);
        PushCode(&doc->m_iAutoBreakCode, SetDigits(ab, 1, 1, 1), 1513);
    } else {
        if (MaxLineChars(doc->m_strText) > 150
            && AfxMessageBox(J("１行の文字数が多いので、自動改行をしないと\n文字が読み取れなくなり、処理が遅くなることがあります\n自動改行を解除しますか？"),
                             MB_YESNO | MB_ICONQUESTION)
                   == IDNO) {
            // After a No, the box is already unticked by the click and has to be ticked again by
            // hand; the buffer was not changed, so nothing is recorded.
            auto* b = qobject_cast<QAbstractButton*>(Control(1098));
            const QSignalBlocker block(b);
            b->setChecked(true);
            HandBack();
            return;
        }
        PushCode(&doc->m_iAutoBreakCode, SetDigits(ab, 0, 1, 1), 1513);
    }
    HandBack();
}

void CPage1::OnAutoBreakReset()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!HasTextFrame())
        return;
    const int n = doc->CalcAutoBreakLength(doc->m_strText, doc->m_rcFrame);
    // Replaces just the length in digits 2 to 4; the two flags around it stay as they are.
    PushCode(&doc->m_iAutoBreakCode, SetDigits(doc->m_iAutoBreakCode, n, 4, 2), 1512);
    HandBack();
}

void CPage1::OnAutoResetCheck()
{
    CDravinelDoc* doc = m_ctx.pDoc;
    if (!HasTextFrame())
        return;
    const bool on = IsChecked(Control(1099));
    PushCode(&doc->m_iAutoBreakCode, SetDigits(doc->m_iAutoBreakCode, on ? 1 : 0, 5, 5), 1512);
    if (on) {
        const int n = doc->CalcAutoBreakLength(doc->m_strText, doc->m_rcFrame);
        // Starts from the member again, which by now holds the new flag: 401 became 10401, and a
        // length of 32 makes it 10321. Building on an earlier copy would lose the flag.
        PushCode(&doc->m_iAutoBreakCode, SetDigits(doc->m_iAutoBreakCode, n, 4, 2), 1512);
        doc->JoinLastUndoSteps(FALSE);
    }
    HandBack();
}

void CPage1::OnLockCheck()
{
    if (!HasTextFrame())
        return;
    m_ctx.pDoc->SetFrameLock(IsChecked(Control(1073)));
    // The lock decides whether the position and size controls are enabled.
    UpdateControlStates();
    HandBack();
}

void CPage1::OnWholePaperCheck()
{
    if (m_ctx.pLink)
        m_ctx.pLink->SetWholePaperLayout(0, IsChecked(Control(1068)));
    // Runs without a text frame too. It sets the box from the document's flag again and, for a
    // text frame, recomputes the geometry limits, which depend on the range in use.
    RefreshFromFrame(m_ctx.pDoc->m_iCurFrame);
    HandBack();
}

// Receives each step of an up-down. Geometry fields go to ApplyPositionSpin before the m_bUpdating
// test; for the others the read-out follows the buddy even during a fill, and only a step made by
// the user reaches the document.
void CPage1::OnBuddy(int nReadout)
{
    if (m_bNotFilled)
        return;
    NumericField* f = Field(nReadout);
    CDravinelDoc* doc = m_ctx.pDoc;
    if (const int slot = GeometrySlot(nReadout)) {
        ApplyPositionSpin(slot);
        return;
    }
    const CString text = f->BuddyText();
    f->SetReadoutText(text);
    if (m_bUpdating || !HasTextFrame())
        return;
    const int v = ReadNumber(text);
    const int lc = doc->m_iLineCountCode;
    switch (nReadout) {
    case 1057:
        doc->SetSpacingRatio(53, v);
        break;
    case 1079:
        doc->SetSpacingOption(54, v);
        break;
    case 1063:
        // Keeps digit 5 and above, then writes the length and sets its flag: 510201 with 25
        // becomes 510251.
        doc->SetLineBreakCode(1, lc / 10000 * 10000 + v * 10 + 1);
        break;
    case 1089:
        // Keeps the lower four digits, sets the flag in digit 5 and puts the count above it:
        // 510201 with 6 becomes 610201.
        doc->SetLineBreakCode(21, v * 100000 + lc % 10000 + 10000);
        break;
    case 1097:
        PushCode(&doc->m_iAutoBreakCode, SetDigits(doc->m_iAutoBreakCode, v, 4, 2), 1561);
        break;
    default:
        return;
    }
    // Steps may follow one another, so the focus is not handed back here; the flag is raised
    // instead.
    if (m_ctx.pPendingMove)
        *m_ctx.pPendingMove = 1;
}

// Opens the number entry for a read-out. Geometry fields go to ChainGeometryKeypad, which takes
// over from there; the others look up their caption and limits in the table and build the same
// packed codes as OnBuddy.
void CPage1::OnKeypad(int nReadout)
{
    if (m_bUpdating)
        return;
    if (const int field = GeometrySlot(nReadout)) {
        ChainGeometryKeypad(TRUE, field);
        return;
    }
    if (!HasTextFrame())
        return;
    struct Pad { int id; const char* caption; int lo, hi; } pads[] = {
        {1057, "半角間比率", -300, 100}, {1079, "空白行比率", 0, 400}, {1063, "一行文字数", 1, 200},
        {1089, "行間文字数指定", 2, 100}, {1097, "自動改行文字数", 1, 300},
    };
    CDravinelDoc* doc = m_ctx.pDoc;
    for (const Pad& p : pads) {
        if (p.id != nReadout)
            continue;
        const CString initial = Field(nReadout)->ReadoutText();
        BOOL cancelled = FALSE;
        const CString answer = AskNumber(0, J(p.caption), initial, p.lo, p.hi, FALSE, &cancelled);
        const int v = ReadNumber(answer);
        // The answer is checked against the limits again, so a number outside them is dropped like
        // a cancelled entry; the focus goes back in either case.
        if (!cancelled && v >= p.lo && v <= p.hi) {
            const int lc = doc->m_iLineCountCode;
            switch (nReadout) {
            case 1057: doc->SetSpacingRatio(3, v); break;
            case 1079: doc->SetSpacingOption(4, v); break;
            case 1063: doc->SetLineBreakCode(2, lc / 10000 * 10000 + v * 10 + 1); break;
            case 1089: doc->SetLineBreakCode(22, v * 100000 + lc % 10000 + 10000); break;
            case 1097:
                PushCode(&doc->m_iAutoBreakCode, SetDigits(doc->m_iAutoBreakCode, v, 4, 2), 1512);
                break;
            default: break;
            }
        }
        HandBack();
        return;
    }
}
