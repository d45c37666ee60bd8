// The input pane's side of the merge setup screen (mode 11): its controls wired to the screen's
// handlers, and the checks, lists and counts the screen shows for the selected frame.
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "document/PackedDigits.h"
#include "merge/SimpleMerge.h"
#include "panel/MergeSetupScreen.h"
#include "panel/PaneScreens.h"
#include "platform/core/Crt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/NumericField.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace {

// Stands in while no screen is set, so the forwarding handlers need no null test. One instance
// serves all callers and lives until the program ends.
IMergeSetupScreen& NoMergeScreen()
{
    static IMergeSetupScreen none;
    return none;
}

// Sets a check without running the handler behind it, since the display must not act like a click.
// An id with no control, or one that is not a button, is passed over.
void SetCheck(CInputView* pane, int id, bool on)
{
    if (auto* b = qobject_cast<QAbstractButton*>(pane->Control(id))) {
        const QSignalBlocker block(b);
        // Two radios of a group may both be off: exclusivity is lifted while setting.
        const bool exclusive = b->autoExclusive();
        // Qt refuses to uncheck the checked member of an exclusive group, so this has to come
        // before the change and be put back after it.
        b->setAutoExclusive(false);
        b->setChecked(on);
        b->setAutoExclusive(exclusive);
    }
}

// The signal is blocked because currentIndexChanged also fires for changes made by code, and the
// combo handlers would take the refresh for a choice by the user.
void SetIndex(CInputView* pane, int id, int index)
{
    if (auto* c = qobject_cast<QComboBox*>(pane->Control(id))) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(index);
    }
}

CString Num(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

} // namespace

// The pointer is only stored. Null is allowed and puts the empty screen back in use.
void CInputView::SetMergeSetupScreen(IMergeSetupScreen* pScreen)
{
    m_pMergeScreen = pScreen;
}

// To be run once, after the controls exist: a second run would connect the same buttons again, so
// one click would call its handler twice, and would create the number fields anew.
void CInputView::ConnectMergeControls()
{
    // The pane is the context object of the connection, so Qt drops it when the pane is destroyed
    // and the captured pointer is not used afterwards.
    auto button = [this](int id, void (CInputView::*fn)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
            connect(b, &QAbstractButton::clicked, this, [this, fn] { Guarded([&] { (this->*fn)(); }); });
    };
    button(1007, &CInputView::OnBnClickedMergeSetup);
    button(1026, &CInputView::OnBnClickedFirstRecordNames);
    button(1024, &CInputView::OnBnClickedResetAutoBreak);
    button(1048, &CInputView::OnBnClickedShowItemList);
    button(1040, &CInputView::OnBnClickedMergePrevPage);
    button(1041, &CInputView::OnBnClickedMergeNextPage);
    button(1013, &CInputView::OnBnClickedMergeReload);
    button(1031, &CInputView::OnBnClickedSimpleMergeToggle);
    button(1027, &CInputView::OnBnClickedSplitByLines);
    button(1029, &CInputView::OnBnClickedSplitByChars);
    button(1045, &CInputView::OnBnClickedLinkLineLength);
    // 1022 is the font list's 日本語フォントのみ表示 outside this screen.
    if (auto* b = qobject_cast<QAbstractButton*>(Control(1022)))
        connect(b, &QAbstractButton::clicked, this, [this] {
            Guarded([&] {
                if (m_iMode == 11 && !m_bFontList)
                    OnBnClickedMergeFrame();
            });
        });
    // The overload has to be named because some Qt versions declare this signal with more than one
    // parameter type.
    auto combo = [this](int id, void (CInputView::*fn)()) {
        if (auto* c = qobject_cast<QComboBox*>(Control(id)))
            connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    [this, fn] { Guarded([&] { (this->*fn)(); }); });
    };
    combo(1065, &CInputView::OnCbnSelchangeMergeImagePos);
    combo(1067, &CInputView::OnCbnSelchangeMergeImageSize);

    // Numbers are never typed: the read-outs open the keypad; the spins step through buddies.
    QWidget* sink = Control(1000);
    // The two zeros stand where the split fields below name a buddy and a spin button, so this
    // number changes through the keypad alone.
    auto* itemCount = new NumericField(m_builder, 1012, 0, 0, 1000);
    itemCount->m_onKeypad = [this] { OnEnSetfocusItemCount(); };
    auto* record = new NumericField(m_builder.Get<QLineEdit>(1003), nullptr, nullptr, sink);
    record->m_onKeypad = [this] { OnEnSetfocusRecordNumber(); };
    // Kept in a member, unlike the two fields above, because RefreshMergeControls writes to it and
    // StepSplitField reads its buddy.
    m_pSplitCountField = new NumericField(m_builder, 1032, 1033, 1025, 1000);
    // The lowest position is 1, which is why RefreshMergeControls raises a stored 0 before setting
    // it.
    m_pSplitCountField->SetRange(1, SimpleMergeCode::kMaxCharsPerPiece);
    m_pSplitCountField->m_onKeypad = [this] { OnEnSetfocusSplitCount(); };
    m_pSplitCountField->m_onStep = [this] { OnEnChangeSplitCount(); };
    m_pSplitRowsField = new NumericField(m_builder, 1037, 1038, 1039, 1000);
    m_pSplitRowsField->SetRange(1, SimpleMergeCode::kMaxLinesPerRecord);
    m_pSplitRowsField->m_onKeypad = [this] { OnEnSetfocusSplitRows(); };
    m_pSplitRowsField->m_onStep = [this] { OnEnChangeSplitRows(); };
}

// The one place that chooses between the set screen and the empty one; handlers go through it so
// that they work before a screen is set.
IMergeSetupScreen& CInputView::MergeScreen()
{
    return m_pMergeScreen ? *m_pMergeScreen : NoMergeScreen();
}

// ---- Opening and the merge frames ----

void CInputView::OpenMergeSetup() { MergeScreen().OpenMergeSetup(this); }
// This handler and those like it keep no merge logic in the pane: they pass the pane itself along,
// so the screen object can reach its controls.
void CInputView::OnBnClickedMergeSetup() { MergeScreen().OnBnClickedMergeSetup(this); }
void CInputView::OnBnClickedMergeFrame() { MergeScreen().OnBnClickedMergeFrame(this); }
void CInputView::OnEnSetfocusItemCount() { MergeScreen().OnEnSetfocusItemCount(this); }
int CInputView::ApplyMergeItemCount(CString strInitial) { return MergeScreen().ApplyMergeItemCount(this, strInitial); }
void CInputView::OnBnClickedResetAutoBreak() { MergeScreen().OnBnClickedResetAutoBreak(this); }
void CInputView::OnBnClickedFirstRecordNames() { MergeScreen().OnBnClickedFirstRecordNames(this); }
void CInputView::OnBnClickedShowItemList() { MergeScreen().OnBnClickedShowItemList(this); }
void CInputView::OnCbnSelchangeMergeImagePos() { MergeScreen().OnCbnSelchangeMergeImagePos(this); }
void CInputView::OnCbnSelchangeMergeImageSize() { MergeScreen().OnCbnSelchangeMergeImageSize(this); }

// ---- Records and list pages ----

void CInputView::NavigateMergeScreen(int nCmd)
{
    // Plays the same part as the empty merge screen: with no pane screens set, the command goes to
    // a default object and the pointer is never dereferenced.
    static IPaneScreens none;
    (m_pScreens ? *m_pScreens : none).NavigateMergeData(this, nCmd);
}

// Focus leaves the read-out before the command runs, so it does not stay in a field that is not
// typed into. 1003 also stands on the normal screen and the font list, hence the mode test:
// elsewhere just the focus moves.
void CInputView::OnEnSetfocusRecordNumber()
{
    if (QWidget* sink = Control(1000))
        sink->setFocus(Qt::OtherFocusReason);
    if (m_iMode == 11 || m_iMode == 1201)
        NavigateMergeScreen(5);
}

void CInputView::OnBnClickedMergePrevPage() { NavigateMergeScreen(6); }
void CInputView::OnBnClickedMergeNextPage() { NavigateMergeScreen(7); }

// UpdateControlStates enables this button only while a merge file name is set.
void CInputView::OnBnClickedMergeReload()
{
    m_pView->OnMergeChooseFile(TRUE);
    FocusSinkClick();
}

// ---- Simple merge ----

void CInputView::OnBnClickedSimpleMergeToggle() { MergeScreen().OnBnClickedSimpleMergeToggle(this); }
void CInputView::OnBnClickedSplitByLines() { MergeScreen().OnBnClickedSplitByLines(this); }
void CInputView::OnBnClickedSplitByChars() { MergeScreen().OnBnClickedSplitByChars(this); }
void CInputView::OnEnSetfocusSplitCount() { MergeScreen().OnEnSetfocusSplitCount(this); }
void CInputView::OnEnSetfocusSplitRows() { MergeScreen().OnEnSetfocusSplitRows(this); }
void CInputView::OnBnClickedLinkLineLength() { MergeScreen().OnBnClickedLinkLineLength(this); }

int CInputView::ApplySplitValue(BYTE bLines, int nValue, int nUndoOffset)
{
    return MergeScreen().ApplySplitValue(this, bLines, nValue, nUndoOffset);
}

void CInputView::OnEnChangeSplitCount()
{
    StepSplitField(m_pSplitCountField, FALSE);
}

void CInputView::OnEnChangeSplitRows()
{
    StepSplitField(m_pSplitRowsField, TRUE);
}

// Both spins come here after a step; bLines tells which of the two numbers is meant. The buddy's
// text goes to the read-out first, then the value is applied to the frame.
void CInputView::StepSplitField(NumericField* pField, BYTE bLines)
{
    if (m_bSplitInit)
        return;
    const CString text = pField->BuddyText();
    pField->SetReadoutText(text);
    // RefreshMergeControls moves the spins too, and RefreshDisplays raises this flag around it.
    // Without the test, showing a frame's numbers would write them back as an edit.
    if (!m_bRefreshing)
        ApplySplitValue(bLines, crt::atoi(text.GetString()), 50);
}

// ---- Displays ----

void CInputView::RefreshMergeControls(int nFrame)
{
    // The settings are packed as decimal digits in a few codes, and GetDigits picks out a digit or
    // a run of them. The first half shows the given frame; the second half shows the simple merge
    // frame, which may be another one.
    CDravinelDoc& doc = *m_pDoc;
    const bool valid = nFrame >= 0 && nFrame < doc.m_paFrames.GetSize();
    // The document's own code members describe the current frame, so for another frame the codes
    // count as 0 and its merge checks come out off.
    const bool buffer = valid && nFrame == doc.m_iCurFrame;
    const int kind = valid ? doc.GetFrameKind(nFrame) : 0;
    const bool simple = GetButtonCaption(1031) == J("通常差込へ");
    const int mergeCode = buffer ? doc.m_iMergeCode : 0;
    // A negative code would give meaningless digits, so it is read as 0.
    const int imageCode = buffer ? std::max(doc.m_iImageCode, 0) : 0;
    const int mergeKind = mergeCode > 0 ? GetDigits(1, 1, mergeCode) : 0;

    // The form decides what counts as merged: a text frame needs kind 9 in the simple form and
    // kind 1 in the ordinary one. An image frame can count in the ordinary form alone.
    bool merge = false;
    if (kind == 1)
        merge = simple ? mergeKind == 9 : mergeKind == 1;
    else if (kind == 2)
        merge = !simple && GetDigits(2, 2, imageCode) == 1;
    SetCheck(this, 1022, merge);
    // One check with two meanings: for an image frame it shows whether the size digit is 1, for a
    // text frame whether automatic line breaks are on in an ordinary merge frame.
    SetCheck(this, 1024, kind == 2 ? GetDigits(3, 3, imageCode) == 1 : mergeKind == 1 && GetDigits(5, 5, mergeCode) == 1);
    SetCheck(this, 1026, m_pView->m_bFirstRecordNames != 0);
    if (kind == 2) {
        const int size = GetDigits(3, 3, imageCode);
        const int place = GetDigits(4, 4, imageCode);
        // Stored values start at 1 and list rows at 0, so 3 selects row 2. A size out of range
        // falls back to the first row, a position out of range to row 4, the fifth.
        SetIndex(this, 1067, size >= 1 && size <= 4 ? size - 1 : 0);
        SetIndex(this, 1065, place >= 1 && place <= 9 ? place - 1 : 4);
    }

    // The simple merge frame's split, whichever frame is selected.
    const int frame = doc.QueryKindMergeFrames(FALSE, FALSE);
    int code = 0, lines = 0;
    // For the current frame the codes come from the document's members, for another one from the
    // frame object. With no such frame, or one that is not text, both stay 0.
    if (frame >= 0 && frame == doc.m_iCurFrame) {
        code = doc.m_iMergeCode;
        lines = doc.m_iLineCountCode;
    } else if (const auto* text = frame >= 0 ? dynamic_cast<const CHText*>(static_cast<CHBase*>(doc.m_paFrames[frame])) : nullptr) {
        code = text->m_iMergeCode;
        lines = text->m_iLineCountCode;
    }
    code = std::max(code, 0);
    lines = std::max(lines, 0);
    const int mode = GetDigits(5, 5, code);
    const bool byLines = mode == 7 || mode == 8;
    SetCheck(this, 1027, frame >= 0 && byLines);
    SetCheck(this, 1029, frame >= 0 && !byLines);
    // The length per piece has two homes: modes 3, 7 and 8 keep it in the line count code, the
    // other modes in the merge code.
    const int perPiece = mode == 3 || byLines ? GetDigits(2, 4, lines) : GetDigits(2, 4, code);
    const int perRecord = GetDigits(6, 8, code);
    // The position first: its step handler copies the buddy into the read-out.
    m_pSplitCountField->SetPosition(std::max(perPiece, 1));
    m_pSplitCountField->SetReadoutText(frame >= 0 ? Num(perPiece) : CString());
    m_pSplitRowsField->SetPosition(std::max(perRecord, 1));
    m_pSplitRowsField->SetReadoutText(frame >= 0 ? Num(perRecord) : CString());
    SetButtonCaption(1045, J(byLines ? "一行文字数指定" : "一行文字数を連動"));
    // The check follows its caption: when splitting by lines it shows a digit of the line count
    // code, otherwise whether the mode is 3.
    SetCheck(this, 1045, byLines ? GetDigits(1, 1, lines) == 1 : mode == 3);
}
