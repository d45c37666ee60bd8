// The text modes' results: OK with its checks and hand-over, Cancel, the text buttons, restoring
// the last text, the split options, the change handling of the text edit (refused characters,
// decoration bookkeeping), pasted text, and the partial colour of the colour mode.
#include "panel/dialogs/InputDlg.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "panel/dialogs/InputDlgRules.h"
#include "document/DravinelViewState.h"
#include "links/InputPaneLink.h"
#include "panel/dialogs/InputDlgWidgets.h"
#include "platform/core/ColorDialog.h"
#include "platform/core/Crt.h"
#include "platform/core/NumberPad.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextBlock>

#include <algorithm>

namespace {

// Carries the text between the edit widget, which holds LF line ends, and the dialog's strings,
// which use CR LF; SetEditText and EditText convert. OK checks the text and then its split before
// the choices reach the pane, the view and the document. After each accepted edit m_qsPrevious
// keeps the text, so that the next change can be measured against it and the decoration list moved
// along. m_bEditGuard keeps the dialog's own corrections out of that change handling.
const char kModeThreeMessage[] =
    "文字を変更する場合は、メイン画面に戻ってから、「文字編集」を選択して下さい。";

} // namespace

// ---- Helpers ----

int CInputDlg::FrameKindSelected() const
{
    if (!m_pDoc || m_pDoc->m_iCurFrame < 0 || m_pDoc->m_iCurFrame >= m_pDoc->m_paFrames.GetSize())
        return 0;
    return m_pDoc->GetFrameKind(m_pDoc->m_iCurFrame);
}

int CInputDlg::SplitCount() const
{
    auto* spin = m_builder.Get<QSpinBox>(1041);
    return spin ? spin->value() : 1;
}

// The spin box clamps the value to its range, so it is read back before the two line edits are
// filled; all three then agree. Signals are blocked to keep the handlers from answering this
// change.
void CInputDlg::SetSplitCount(int nCount)
{
    if (auto* spin = m_builder.Get<QSpinBox>(1041)) {
        const QSignalBlocker block(spin);
        spin->setValue(nCount);
        nCount = spin->value();
    }
    for (int id : {1058, 1057})
        if (auto* e = m_builder.Get<QLineEdit>(id)) {
            const QSignalBlocker block(e);
            e->setText(QString::number(nCount));
        }
}

// Replaces the whole text without counting it as an edit: the guard makes OnEnChangeText return at
// once. m_bTextChanged is left to the caller.
void CInputDlg::SetEditText(const CString& strText)
{
    QString q = ToQString(strText);
    q.replace("\r\n", "\n");
    m_bEditGuard = 1;
    m_editText->setPlainText(q);
    m_bEditGuard = 0;
    m_iChangeAt = -1;
    m_qsPrevious = m_editText->toPlainText();
}

CString CInputDlg::EditText() const
{
    CString s = FromQString(m_editText->toPlainText());
    s.Replace("\n", "\r\n");
    return s;
}

// ---- OK and Cancel ----

void CInputDlg::OnBnClickedOk()
{
    if (m_bDone)
        return;
    if (m_iMode >= 1 && m_iMode < 10) {
        if (!CheckAndApplyTextOk())
            return;
    } else if (m_iMode == 10) {
        if (!OnOkPrint())
            return;
    } else if (m_iMode == 300 || m_iMode == 500 || (m_iMode >= 1011 && m_iMode <= 1017)) {
        OnOkSettings();
    }
    // Set only after the checks, so a refused text leaves the dialog open for another try.
    m_bDone = 1;
    QDialog::accept();
}

void CInputDlg::OnBnClickedCancel()
{
    if (m_bDone)
        return;
    // The caller may look at the text; nothing else is stored on Cancel.
    if (m_iMode >= 1 && m_iMode < 10)
        m_strText = EditText();
    if (m_iMode == 10)
        OnCancelPrint();
    m_bDone = 1;
    QDialog::reject();
}

// FALSE keeps the dialog open with the focus back in the edit. Placement and the lifted limit are
// separate questions: a simple merge frame split by lines (1046 with 1035) has no limit but is no
// placement, while pane mode 1202 is a placement even without 1045.
BOOL CInputDlg::CheckAndApplyTextOk()
{
    m_strText = EditText();
    const BOOL placement = IsChecked(1045) || m_iPaneMode == 1202;
    const BOOL noLimit = IsChecked(1045) || (IsChecked(1046) && IsChecked(1035));
    const int limit = m_pDoc ? m_pDoc->m_nCharLimit : 0;
    const inputdlg::TextCheck check = inputdlg::CheckEnteredText(m_strText, limit, noLimit);
    if (check != inputdlg::TextCheck::Ok) {
        AfxMessageBox(inputdlg::TextCheckMessage(check, limit, m_strText.GetLength()));
        if (check == inputdlg::TextCheck::OnlyLineBreaks) {
            SetEditText(CString());
            m_strText.Empty();
        }
        m_editText->setFocus(Qt::OtherFocusReason);
        return FALSE;
    }
    int stateCode = -1;
    if (!ValidateSplits(&stateCode)) {
        m_editText->setFocus(Qt::OtherFocusReason);
        return FALSE;
    }

    // Accepted: from here on the choices reach the pane, the page view and the document.
    if (m_pPane)
        m_pPane->SetFormatSource(m_iMode, IsChecked(1068));
    // Result 101 marks an OK for a simple merge frame, either a new one (mode 1 with 1046) or an
    // existing one (mode 2, digit 1 of the merge code is 9).
    const BOOL simpleFrame = m_iMode == 2 && m_pDoc && GetDigits(1, 1, m_pDoc->m_iMergeCode) == 9;
    if (!placement) {
        if ((m_iMode == 1 && IsChecked(1046)) || simpleFrame)
            m_iResult = 101;
        if (stateCode >= 0 && m_pView)
            m_pView->m_iStateCode = stateCode;
        if (m_pPane && m_iPaneMode != m_iPaneModeAtStart)
            m_pPane->SetMode(m_iPaneMode);
        return TRUE;
    }
    if (m_pPane)
        m_pPane->SetMode(m_iPaneMode == 1202 ? 1202 : 1201);
    if (m_pView) {
        // Reset first, because only the split by lines sets it to 1 below; a split by characters
        // leaves 0.
        m_pView->m_iSplitCode = 0;
        // Kind 1 can only come back when there is a document, so m_pDoc needs no test of its own
        // here.
        m_pView->m_iModeFrame = FrameKindSelected() == 1 ? m_pDoc->m_iCurFrame : -1;
    }
    CString header;
    if (IsChecked(1035)) {
        if (m_pView)
            m_pView->m_iSplitCode = 1;
        header = inputdlg::SplitHeader(1, SplitCount());
    } else if (IsChecked(1036)) {
        header = inputdlg::SplitHeader(2, SplitCount());
    }
    // A new text split every 3 lines is kept as "@$%;+&2Gyou  3" and the text, which ParseLastText
    // takes apart again. Mode 2 writes kind 4, which CanRestoreText does not offer.
    if (m_pDoc)
        m_pDoc->m_strLastText = CString(inputdlg::kTextMarker) + (m_iMode == 2 ? "4" : "2") + header + m_strText;
    return TRUE;
}

// Returns FALSE after telling the user that the split gives too many pieces. The state code is
// written only for a simple merge frame with a known split; otherwise the caller's -1 stays and
// the view keeps its code.
BOOL CInputDlg::ValidateSplits(int* pStateCode)
{
    if (!m_pDoc)
        return TRUE;
    const int n = SplitCount();
    const BOOL placement = IsChecked(1045) || m_iPaneMode == 1202;
    // The record split of a simple merge frame is a check here: the records themselves are
    // built when the frame is made or its text stored, so the merge data stay as they are.
    auto checkRecords = [&]() -> BOOL {
        const CStringArray saved = m_pDoc->m_saMergeCells;
        // The result holds the count in thousands: 120000 is reported as 120 records, and with n =
        // 3 the user is asked for at most 300 lines.
        const int r = m_pDoc->SplitTextByLines(1, n, m_strText);
        m_pDoc->m_saMergeCells = saved;
        if (r > 100000) {
            CString s;
            s.Format(J("データが %d あります。\r\n%d 以下になるように\r\n元のデータを %d 行以下にして下さい。"),
                     r / 1000, 100, n * 100);
            AfxMessageBox(s);
            return FALSE;
        }
        *pStateCode = inputdlg::LineMergeStateCode(n);
        return TRUE;
    };
    if (!placement) {
        if (m_iMode == 1 && IsChecked(1046)) {
            if (IsChecked(1035))
                return checkRecords();
            // 20 characters give 120009 + 200 = 120209.
            if (IsChecked(1036))
                *pStateCode = inputdlg::CharMergeStateCode(n);
        } else if (m_iMode == 2 && GetDigits(1, 1, m_pDoc->m_iMergeCode) == 9) {
            // An existing frame keeps its own kind of split, so digit 5 of its merge code decides
            // here and not the checks 1035 and 1036.
            const int kind = GetDigits(5, 5, m_pDoc->m_iMergeCode);
            if (kind == 7 || kind == 8)
                return checkRecords();
            if (kind == 2 || kind == 3)
                *pStateCode = inputdlg::CharMergeStateCode(n);
        }
        return TRUE;
    }
    // Unlike the merge records above, the pieces of an accepted split stay in the document; the
    // copy is put back only when there are too many.
    const CStringArray saved = m_pDoc->m_saPlacePieces;
    if (IsChecked(1035)) {
        const int r = m_pDoc->SplitTextByLines(2, n, m_strText);
        if (r > 300000) {
            m_pDoc->m_saPlacePieces = saved;
            CString s;
            s.Format(J("入力候補が %d あります。\r\n%d 以下になるように\r\n元のデータを %d 行以下にして下さい。"),
                     r / 1000, 300, n * 300);
            AfxMessageBox(s);
            return FALSE;
        }
    } else if (IsChecked(1036)) {
        m_pDoc->SplitTextByWidth(2, m_strText, n);
    }
    return TRUE;
}

// ---- Text buttons ----

void CInputDlg::OnBnClickedSelectAll()
{
    // The print mode shares this button, as it does those for pasting and text colour.
    if (m_iMode == 10) {
        OnBnClickedPrinterProperties();
        return;
    }
    m_editText->setFocus(Qt::OtherFocusReason);
    m_editText->selectAll();
}

void CInputDlg::OnBnClickedCopyText()
{
    m_editText->setFocus(Qt::OtherFocusReason);
    m_editText->copy();
}

void CInputDlg::OnBnClickedCutText()
{
    m_editText->setFocus(Qt::OtherFocusReason);
    m_editText->cut();
}

void CInputDlg::OnBnClickedPasteText()
{
    if (m_iMode == 10) {
        OnBnClickedRecall();
        return;
    }
    m_editText->setFocus(Qt::OtherFocusReason);
    m_editText->paste();
}

void CInputDlg::OnBnClickedNewLine()
{
    m_editText->setFocus(Qt::OtherFocusReason);
    m_editText->insertPlainText("\n");
}

// Accepts directly, past the checks of OnBnClickedOk and without taking the edit's text into
// m_strText; result 200 tells the caller why the dialog closed.
void CInputDlg::OnBnClickedInsertImage()
{
    m_iResult = 200;
    m_bDone = 1;
    QDialog::accept();
}

void CInputDlg::OnBnClickedRestoreText()
{
    if (!m_pDoc || m_iMode != 1)
        return;
    const inputdlg::RestoredText r = inputdlg::ParseLastText(m_pDoc->m_strLastText);
    SetEditText(r.strText);
    // A placement text also brings back its mode and split: a header "Gyou  3" ticks 1035 and sets
    // the count to 3. A text of another kind changes the edit alone.
    if (r.bPlacement) {
        SetCheck(1045, TRUE);
        m_iPaneMode = m_iMode == 2 ? 1202 : 1201;
        ArrangeControls();
        if (r.nSplitKind == 1 || r.nSplitKind == 2) {
            SetCheck(1035, r.nSplitKind == 1);
            SetCheck(1036, r.nSplitKind == 2);
            SetSplitCount(r.nCount);
            LayoutSplitControls(1);
        }
    }
    QTextCursor c = m_editText->textCursor();
    c.movePosition(QTextCursor::End);
    m_editText->setTextCursor(c);
    m_editText->setFocus(Qt::OtherFocusReason);
    if (m_iMode == 2)
        m_bTextChanged = 1;
}

void CInputDlg::OnBnClickedCtrlEnterNewLine()
{
    if (m_iMode != 1 && m_iMode != 2)
        return;
    // With the check ticked a line break needs Ctrl+Enter, so the edit gives up the plain Enter
    // key. This acts on the open dialog; the stored option is not touched here.
    SetWantsReturn(!IsChecked(1025));
    m_editText->setFocus(Qt::OtherFocusReason);
}

// ---- Split options ----

void CInputDlg::OnBnClickedPlacementMode()
{
    if (m_iMode != 1 && m_iMode != 2)
        return;
    m_iPaneMode = IsChecked(1045) ? (m_iMode == 1 ? 1201 : 1202) : 0;
    ArrangeControls();
}

void CInputDlg::OnBnClickedSimpleMergeFrame()
{
    ArrangeControls();
}

void CInputDlg::OnBnClickedSplitKind()
{
    LayoutSplitControls(1);
}

void CInputDlg::OnEnSetfocusSplitCount()
{
    // The focus moves on before the number pad opens; otherwise it would return to this field when
    // the pad closes and open the pad again.
    if (QWidget* spin = Control(1041))
        spin->setFocus(Qt::OtherFocusReason);
    auto* edit = m_builder.Get<QLineEdit>(1057);
    const CString initial = edit ? FromQString(edit->text()) : CString("1");
    BOOL cancelled = FALSE;
    const CString value = ::AskNumber(1, J("分割文字数"), initial, 1, 200, FALSE, &cancelled);
    // An empty or non-numeric answer becomes 0 and fails the range test, so the old count stays.
    const int n = ::atoi(value);
    if (!cancelled && n >= 1 && n <= 200)
        SetSplitCount(n);
}

void CInputDlg::OnEnChangeSplitCountSpin()
{
    if (m_bInitializing)
        return;
    auto* buddy = m_builder.Get<QLineEdit>(1058);
    auto* edit = m_builder.Get<QLineEdit>(1057);
    if (buddy && edit) {
        const QSignalBlocker block(edit);
        edit->setText(buddy->text());
    }
}

// ---- Changes of the text edit ----

void CInputDlg::RefuseUnencodable(int nAt, int* pAdded)
{
    // Looks at the inserted units only and writes the kept length back, because the caller
    // measures the edit with it: 5 units with 2 refused leave *pAdded at 3. The replacement runs
    // under the guard, or it would be handled as a further edit.
    const QString now = m_editText->toPlainText();
    const QString inserted = now.mid(nAt, *pAdded);
    const QString bad = FirstUnencodable(inserted);
    if (bad.isEmpty())
        return;
    const QString kept = RemoveUnencodable(inserted);
    m_bEditGuard = 1;
    QTextCursor c(m_editText->document());
    c.setPosition(nAt);
    c.setPosition(nAt + *pAdded, QTextCursor::KeepAnchor);
    c.insertText(kept);
    m_editText->setTextCursor(c);
    m_bEditGuard = 0;
    *pAdded = int(kept.size());
    AfxMessageBox(UnencodableMessage(bad));
}

void CInputDlg::OnEnChangeText(int nAt, int nRemoved, int nAdded)
{
    if (m_bInitializing || m_bEditGuard)
        return;
    if (m_iMode == 3) {
        AfxMessageBox(J(kModeThreeMessage));
        SetEditText(m_pDoc ? m_pDoc->m_strText : m_strText);
        return;
    }
    if (nAt < 0) {
        // No usable report: the common start and end of the two texts give the change.
        const QString now = m_editText->toPlainText();
        int head = 0;
        while (head < m_qsPrevious.size() && head < now.size() && m_qsPrevious.at(head) == now.at(head))
            ++head;
        // The tail may not reach into the head. For "aa" becoming "aaa" the head is 2 and the tail
        // stays 0, giving 0 removed and 1 added at 2; without the bound the removed count would be
        // negative.
        int tail = 0;
        while (tail < m_qsPrevious.size() - head && tail < now.size() - head &&
               m_qsPrevious.at(m_qsPrevious.size() - 1 - tail) == now.at(now.size() - 1 - tail))
            ++tail;
        nAt = head;
        nRemoved = int(m_qsPrevious.size()) - head - tail;
        nAdded = int(now.size()) - head - tail;
    }
    // The document's own report can run one past the text's end (its closing block).
    const int length = int(m_editText->toPlainText().size());
    nAdded = std::max(0, std::min(nAdded, length - nAt));
    nRemoved = std::max(0, std::min(nRemoved, int(m_qsPrevious.size()) - nAt));
    RefuseUnencodable(nAt, &nAdded);
    // Read again, since refused characters may just have been taken out.
    const QString now = m_editText->toPlainText();

    if (m_iMode == 2 && m_strOriginalText.IsEmpty() && !m_bTextChanged)
        m_strOriginalText = m_strText;
    if (m_iMode == 2) {
        // The first change starts from the document's list and later ones build on the dialog's
        // copy, so this test has to run before m_bTextChanged is set below.
        if (!m_bTextChanged)
            m_strDecoration = m_pDoc ? m_pDoc->m_strPartDeco : CString();
        // Positions skip line breaks and start at 1: an X typed before the c of "ab\ncd" gives
        // position 3 with 1 added, and an entry on the d moves from 4 to 5.
        const inputdlg::EditSpan span = inputdlg::CountEditSpan(m_qsPrevious, now, nAt, nRemoved, nAdded);
        m_strDecoration = inputdlg::FollowDecorations(m_strDecoration, span);
        m_strOriginalText = EditText();
    }
    m_bTextChanged = 1;
    m_qsPrevious = now;
}

void CInputDlg::PasteText(const QString& strPasted, bool bShift)
{
    if (m_iMode == 3) {
        AfxMessageBox(J(kModeThreeMessage));
        return;
    }
    const bool shift = bShift || m_bPasteShift;
    QString clean = strPasted;
    const QString bad = FirstUnencodable(clean);
    // Characters without a code are dropped before FromQString converts the text, while they can
    // still be named in the message.
    if (!bad.isEmpty()) {
        AfxMessageBox(UnencodableMessage(bad));
        clean = RemoveUnencodable(clean);
    }
    CString piece = FromQString(clean);
    QTextCursor cursor = m_editText->textCursor();
    m_iSelStart = cursor.selectionStart();
    m_iSelEnd = cursor.selectionEnd();

    if (shift && m_pDoc &&
        (m_pDoc->QueryKindMergeFrames(0, 0) == -1 ||
         (m_iMode == 2 && GetDigits(1, 1, m_pDoc->m_iMergeCode) == 9))) {
        // Has to be counted while the TABs are still there. A table of 3 columns and 2 rows gives
        // 3; NormalizePastedPiece then turns its cells into 6 lines, and a split every 3 lines
        // makes each row one record again.
        m_nPlaceCount = inputdlg::CountFirstLineCells(piece);
        QWidget* merge = Control(1046);
        if (m_iMode == 1 && merge && merge->isEnabled() && !IsChecked(1045)) {
            SetCheck(1046, TRUE);
            ArrangeControls();
            SetCheck(1035, TRUE);
            SetCheck(1036, FALSE);
            SetSplitCount(m_nPlaceCount);
            LayoutSplitControls(1);
        }
    }
    piece = inputdlg::NormalizePastedPiece(piece, shift ? TRUE : FALSE);
    if (inputdlg::EndsWithLineBreak(piece) &&
        AfxMessageBox(J("最後の行は改行だけです。\n削除しますか。"), MB_YESNO) == IDYES)
        piece = inputdlg::DropLastLineBreak(piece);
    if (piece.Find('"') >= 0 &&
        AfxMessageBox(J("半角の \" が含まれています。\n削除しますか。"), MB_YESNO) == IDYES)
        piece = inputdlg::RemoveHalfWidthQuotes(piece);

    m_bPasteNoSel = 0;
    QString text = ToQString(piece);
    text.replace("\r\n", "\n");
    // Replaces the selection, if there is one. The guard is not set, so the change handling counts
    // the paste like typing.
    cursor.insertText(text);
    m_editText->setTextCursor(cursor);
}

// ---- Partial colour ----

void CInputDlg::OnBnClickedTextColor()
{
    if (m_iMode == 10) {
        OnBnClickedDefaultPrinter();
        return;
    }
    if (m_iMode == 3)
        ApplyPartialTextColor();
}

void CInputDlg::ApplyPartialTextColor()
{
    if (!m_pDoc)
        return;
    const QTextCursor c = m_editText->textCursor();
    const QString text = m_editText->toPlainText();
    m_editText->setFocus(Qt::OtherFocusReason);
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    // The whole text belongs to the frame's basic decoration. An empty text is let through to the
    // next test, which asks for a selection.
    if (start == 0 && end >= int(text.size()) && !text.isEmpty()) {
        AfxMessageBox(J("すべての文字に飾りを付ける場合は、基本の枠飾りから行って下さい。"));
        return;
    }
    if (start == end) {
        AfxMessageBox(J(" 部分飾りを付ける範囲を選択してから実行して下さい。"));
        return;
    }
    COLORREF cr = m_pDoc->m_crText;
    // Leaving the colour choice unconfirmed ends here, before the document is touched.
    if (!AskColor(m_pDoc->m_crText, &cr))
        return;
    const CString old = m_pDoc->m_strPartDeco;
    m_pDoc->m_strPartDeco = InsertDecorationRange(old, inputdlg::PartialColorEntry(text, start, end, cr));
    // Undo receives the list from before the change, hence the copy in old. Storing the buffer
    // afterwards lets the current frame take the new list.
    m_pDoc->PushPropertyUndo(1301, old);
    if (m_pDoc->m_iCurFrame >= 0)
        m_pDoc->StoreBufferToFrame(m_pDoc->m_iCurFrame);
    // Closes without OnBnClickedOk, which would run the text checks because mode 3 lies within 1
    // to 9.
    m_bDone = 1;
    QDialog::accept();
}
