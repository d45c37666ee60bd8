// The paper setup dialog's way out: comparing the working copy with the document, applying it
// with one undo step, storing it as the defaults, the closing buttons and the size dialog visit.
#include "paper/dialogs/Kakudo.h"

#include "paper/dialogs/Saizu.h"
#include "print/dialogs/InsatuSettei.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "paper/PaperTables.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "print/PrinterSelection.h"
#include "document/DravinelViewState.h"
#include "links/PrintView.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

namespace {

// The size and layout dialog on a job of the paper setup; TRUE after OK with the job updated.
BOOL RunSizeDialog(QWidget* pParent, const DialogContext& context, SizeDialogJob* pJob)
{
    // Other modes are refused before a dialog exists, so the job stays untouched and the caller
    // sees the same FALSE as after a cancel.
    if (pJob->nMode != 3 && pJob->nMode != 6 && pJob->nMode != 7 && pJob->nMode != 9 && pJob->nMode != 10)
        return FALSE;
    CSaizu dlg(context, pParent);
    dlg.m_nMode = pJob->nMode;
    dlg.m_nPaperKind = pJob->nPaperKind;
    dlg.m_iPaperCode = pJob->iPaperCode;
    dlg.m_iOrientation = pJob->iOrientation;
    dlg.m_bFromSetupButton = pJob->bFromSetupButton;
    dlg.m_iPaperWidth = pJob->iPaperWidth;
    dlg.m_iPaperLength = pJob->iPaperLength;
    dlg.m_grid = pJob->grid;
    dlg.m_iHorz = pJob->iHorz;
    dlg.m_iVert = pJob->iVert;
    dlg.m_strPrintSetting = pJob->strPrintSetting;
    dlg.m_iOverlapCode = pJob->iOverlapCode;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Results are copied back after OK alone, so a cancelled visit leaves the job as it was. Mode,
    // paper kind and button flag go in but do not come back.
    pJob->iPaperCode = dlg.m_iPaperCode;
    pJob->iOrientation = dlg.m_iOrientation;
    pJob->iPaperWidth = dlg.m_iPaperWidth;
    pJob->iPaperLength = dlg.m_iPaperLength;
    pJob->grid = dlg.m_grid;
    pJob->iHorz = dlg.m_iHorz;
    pJob->iVert = dlg.m_iVert;
    pJob->strPrintSetting = dlg.m_strPrintSetting;
    pJob->iOverlapCode = dlg.m_iOverlapCode;
    // The printer name travels outward alone: the dialog is handed none at the start, and
    // OpenSizeDialog takes this one over for mode 10.
    pJob->strLabelPrinter = dlg.m_strLabelPrinter;
    return TRUE;
}

} // namespace


// Mode 2 compares and writes nothing, mode 1 stores the working copy as defaults, and other values
// such as 0 apply it to the document and the view. Each path returns the same comparison, made
// before the first write, so the result tells whether the setup differed on entry.
BOOL CKakudo::ApplySetup(int nMode)
{
    CDravinelDoc& d = *m_pDoc;
    CDravinelViewState& v = *m_pView;
    // Takes a document margin through view units and tenths of a millimetre to dots, the unit of
    // the working copy. Both sides of the margin comparison have then been rounded alike, and
    // rounding by itself does not count as a change.
    auto viewMarginOf = [this](int nDoc) { return m_pView->MmToDots(1, Mm10(ToView(nDoc))); };
    const int marginsNow[] = {m_iLayoutTop, m_iLayoutBottom, m_iLayoutLeft, m_iLayoutRight};
    const int marginsDoc[] = {d.m_iLayoutTop, d.m_iLayoutBottom, d.m_iLayoutLeft, d.m_iLayoutRight};
    // The paper size is held twice, in view units and in document units; a difference in either
    // one counts as a new size.
    bool sizeChanged = ToDoc(m_iPaperWidthView) != d.m_iPaperWidth || ToDoc(m_iPaperLengthView) != d.m_iPaperLength
                       || m_iPaperWidth != d.m_iPaperWidth || m_iPaperLength != d.m_iPaperLength;
    bool marginsChanged = false;
    for (int i = 0; i < 4; ++i)
        if (marginsNow[i] != viewMarginOf(marginsDoc[i]))
            marginsChanged = true;
    // The dialog keeps the scale in two parts; the comparison, the stored default and the document
    // all use this sum.
    const int scale = m_iPrintScale + m_iScaleOverflow;
    // Card width and length are compared with their values in the dialog's own start fields, while
    // counts and margins are compared with the view state.
    const BOOL differs = m_iPaperCode != d.m_iPaperCode || m_iOrientation != d.m_iOrientation || sizeChanged
                         || marginsChanged || m_iScalePreset != d.m_iScalePreset || scale != d.m_iPrintScale
                         || m_strPrintSetting != d.m_strPrintSetting || m_iOverlapCode != d.m_iOverlapCode
                         || m_nCardCols != v.m_nCardCols || m_nCardRows != v.m_nCardRows
                         || m_iCardWidth != m_iCardWidthStart || m_iCardLength != m_iCardLengthStart
                         || m_iCardTop != v.m_iCardTop || m_iCardBottom != v.m_iCardBottom
                         || m_iCardLeft != v.m_iCardLeft || m_iCardRight != v.m_iCardRight;
    // The closing buttons use this path as a question, so it has to leave before anything is
    // written.
    if (nMode == 2)
        return differs;
    auto docMargin = [this](int nView, int nDoc) {
        // An unchanged row keeps the document's own value: no round trip through the screen.
        // A changed one goes from the 0.1 mm the user sees straight to document units.
        return nView == m_pView->MmToDots(1, Mm10(ToView(nDoc))) ? nDoc : TenthsMmToDocUnits(Mm10(nView));
    };
    if (nMode == 1) {
        // Margins are stored in document units. An untouched one is written as the document's
        // exact value even though the dialog shows it rounded.
        profile::WriteInt("ReiautoWakuTop", docMargin(m_iLayoutTop, d.m_iLayoutTop));
        profile::WriteInt("ReiautoWakuBottom", docMargin(m_iLayoutBottom, d.m_iLayoutBottom));
        profile::WriteInt("ReiautoWakuLeft", docMargin(m_iLayoutLeft, d.m_iLayoutLeft));
        profile::WriteInt("ReiautoWakuRight", docMargin(m_iLayoutRight, d.m_iLayoutRight));
        profile::WriteInt("InsatuSyukusyakuRitu", scale);
        // The print adjustments have no document value to fall back on here, so they are converted
        // from the shown tenths of a millimetre each time.
        profile::WriteInt("InsatuCyouseiTop", TenthsMmToDocUnits(Mm10(m_iPrintAdjustTop)));
        profile::WriteInt("InsatuCyouseiLeft", TenthsMmToDocUnits(Mm10(m_iPrintAdjustLeft)));
        profile::WriteInt("PaperSize", m_iPaperCode);
        profile::WriteInt("PaperWidth", m_iPaperWidth);
        profile::WriteInt("PaperLength", m_iPaperLength);
        profile::WriteInt("InsatuTeikeiSyukusyaku", m_iScalePreset);
        profile::WriteInt("CardRetuSuu", m_nCardCols);
        profile::WriteInt("CardGyouSuu", m_nCardRows);
        profile::WriteInt("CardWidth", m_iCardWidth);
        profile::WriteInt("CardLength", m_iCardLength);
        profile::WriteInt("CardKaisiLeft", m_iCardLeft);
        profile::WriteInt("CardKaisiTop", m_iCardTop);
        profile::WriteInt("CardYohakuRight", m_iCardRight);
        profile::WriteInt("CardYohakuBottom", m_iCardBottom);
        profile::WriteInt("PaperOrientation", m_iOrientation);
        // The settings file is replaced only when written whole; otherwise the old one stays.
        if (!profile::Flush())
            AfxMessageBox(profile::NotStoredMessage(), MB_OK | MB_ICONEXCLAMATION);
        return differs;
    }

    // Apply.
    const int oldCode = d.m_iPaperCode;
    // Old code and orientation must be saved before the fields are overwritten: the roll scaling
    // and ApplyPageSetupChange below compare against them.
    const int oldOrientation = d.m_iOrientation;
    // This snapshot does two jobs: compared with the one taken after the writes it tells whether
    // an undo step is needed, and it is itself the content of that step. It has to stand before
    // the first write to the document.
    const CString s0 = d.FormatPageSetupSnapshot();
    if (m_strPrintSetting.Left(1) == "@")
        m_strPrintSetting.Empty();
    d.m_strPrintSetting = m_strPrintSetting;
    d.m_iPaperCode = m_iPaperCode;
    d.m_iOrientation = m_iOrientation;
    d.m_iPaperWidth = m_iPaperWidth;
    d.m_iPaperLength = m_iPaperLength;
    // docMargin reads the old document margin as its argument before the assignment replaces it,
    // so each margin is judged against its own previous value.
    d.m_iLayoutTop = docMargin(m_iLayoutTop, d.m_iLayoutTop);
    d.m_iLayoutBottom = docMargin(m_iLayoutBottom, d.m_iLayoutBottom);
    d.m_iLayoutLeft = docMargin(m_iLayoutLeft, d.m_iLayoutLeft);
    d.m_iLayoutRight = docMargin(m_iLayoutRight, d.m_iLayoutRight);
    d.m_iScalePreset = m_iScalePreset;
    d.ClearSingleSheetLayoutRange();
    d.m_iPrintScale = scale;
    d.m_iOverlapCode = m_iOverlapCode;
    // A negative preset stands for automatic scale adjustment, which cannot go together with
    // overlapped seams. With the lowest overlap digit at 1, a preset of -3 becomes 3 and the user
    // is told. This runs before the second snapshot, so the undo comparison sees the final value.
    if (GetDigits(1, 1, d.m_iOverlapCode) == 1 && d.m_iScalePreset < 0) {
        d.m_iScalePreset = -d.m_iScalePreset;
        AfxMessageBox(J("継ぎ目部分の重複印刷を行うので\n印刷縮尺率の自動調整を解除しました。"));
    }
    // At least one column and one row reach the view, so a count of 0 in the working copy becomes
    // 1.
    v.m_nCardCols = std::max(1, m_nCardCols);
    v.m_nCardRows = std::max(1, m_nCardRows);
    v.m_iCardWidth = m_iCardWidth;
    v.m_iCardLength = m_iCardLength;
    v.m_iCardLeft = m_iCardLeft;
    v.m_iCardTop = m_iCardTop;
    v.m_iCardRight = m_iCardRight;
    v.m_iCardBottom = m_iCardBottom;
    const CString s1 = d.FormatPageSetupSnapshot();
    if (s1 != s0) {
        CString record;
        // The record is the five characters 00102 followed by the old snapshot, so the step
        // carries the state to go back to.
        record.Format("%1d%04d", 0, 102);
        d.CommitChange(TRUE, FALSE, TRUE, record + s0);
        // The flag means that a step written just before, such as the one from the print settings,
        // belongs to this change. It is cleared first and then both steps are joined, so one undo
        // takes back both.
        if (d.m_bJoinNextUndo) {
            d.m_bJoinNextUndo = 0;
            d.JoinLastUndoSteps(0);
            // A temporary layout range does not survive a new page setup. Releasing it writes
            // another step, which is joined as well to keep a single undo.
            if (v.m_iTempRange > 0) {
                d.SetTempLayoutRange(true, true, false, false, 0);
                d.JoinLastUndoSteps(1);
            }
        }
    } else {
        // No step was made, so the flag is dropped; left set, it would tie the next unrelated
        // setup change to an older step.
        d.m_bJoinNextUndo = 0;
    }
    if (GetPaperClass(d.m_iPaperCode) == 31) {
        // A roll is laid out at 1/divisor: another divisor scales every frame with it.
        const int divisor = std::max(1, GetDigits(1, 3, d.m_iPaperCode));
        // The document already holds the new code, so the former divisor must come from oldCode.
        // The divisor is the lowest three digits: 100000004 gives 4, and 0 is raised to 1.
        const int oldDivisor = std::max(1, GetDigits(1, 3, oldCode));
        // Frames are scaled only from one roll to another with a different divisor; coming from
        // ordinary paper there is no earlier divisor to scale from.
        if (d.m_iPaperCode != oldCode && GetPaperClass(oldCode) == 31 && divisor != oldDivisor) {
            d.ScaleAllFrames(oldDivisor, divisor);
            CString record;
            // For a change from divisor 2 to 4 the record reads 001034@2: the prefix 00103, the
            // new divisor, then the old one.
            record.Format("%1d%04d%d@%d", 0, 103, divisor, oldDivisor);
            d.CommitChange(TRUE, FALSE, TRUE, record);
            d.JoinLastUndoSteps(0);
            d.m_iCurFrame = -1;
        }
        // The whole roll is the layout range; the switch joins this setup's step when it made one.
        if (!d.m_bNoLayoutRange) {
            m_pPrintView->SetWholePaperLayout(0, TRUE);
            // Without a setup step of its own, a join here would swallow an earlier change of the
            // user's.
            if (s1 != s0)
                d.JoinLastUndoSteps(0);
        }
        m_pPrintView->RefreshPropertyPage();
    }
    // Called for every kind of paper, after the document has its new values; the old code and
    // orientation are passed along because the document no longer has them.
    d.ApplyPageSetupChange(oldOrientation, oldCode, marginsChanged);
    if (sizeChanged)
        v.m_strPrinterChoice = ChoiceForChangedPaper(v.m_strPrinterChoice);
    m_pPrintView->UpdateOverlapTotal();
    return differs;
}

// Applies the setup, settles which printer is chosen, records that choice for undo, refreshes the
// view and closes. The order matters: ApplySetup may adjust the view's printer choice, and the
// choices made afterwards replace it.
void CKakudo::OnBnClickedOk()
{
    // The length of the undo list before applying is handed to RecordPrinterChoiceChange, which is
    // thereby given the point where this OK began.
    const int steps = m_pDoc->m_saUndo.GetSize();
    ApplySetup(0);
    if (!m_strPrinterChoice.IsEmpty())
        m_pView->m_strPrinterChoice = m_strPrinterChoice;
    // A remaining print setting can name its own printer in item 20. That printer wins over the
    // one chosen in the dialog and is kept with a leading 0, so a printer called ABC is stored as
    // 0ABC.
    if (!m_pDoc->m_strPrintSetting.IsEmpty()) {
        const CString printer = m_pDoc->GetCutFreeItem(20);
        if (!printer.IsEmpty()) {
            m_pPrintView->SelectPrinterByName(printer, false);
            m_pView->m_strPrinterChoice = "0" + printer;
        }
    }
    m_pDoc->RecordPrinterChoiceChange(steps, m_strChoiceAtOpen, m_strPrinterAtOpen,
                                      ThePrinter().Settings().printerName);
    m_pView->UpdateScrollSizes();
    m_pPrintView->RefitView();
    accept();
}

// The question appears only when the comparison finds a difference. Every answer except Yes keeps
// the dialog open with the working copy intact.
void CKakudo::OnBnClickedCancel()
{
    if (ApplySetup(2)
        && AfxMessageBox(J("設定が変更されていますが\n反映せずに閉じてもいいですか。"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    QDialog::reject();
}

// After a confirmation the working copy goes to the stored defaults through mode 1; the document
// is not changed and the dialog stays open.
void CKakudo::OnBnClickedStoreAsDefault()
{
    if (AfxMessageBox(J("この設定をシステムに記憶しもいいですか。"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ApplySetup(1);
    AfxMessageBox(J("システムに記憶しました。"));
}

void CKakudo::OnBnClickedPrinterSetup()
{
    // With changes pending there are three ways on: Cancel stays here, Yes applies them and
    // refreshes the view, No lets them go. The last two go on to close the dialog.
    if (ApplySetup(2)) {
        const int answer = AfxMessageBox(
            J("プリンタの設定画面を呼び出すと、用紙設定の変更が破棄されます。\r\n用紙設定の変更を反映しますか。"),
            MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES) {
            ApplySetup(0);
            m_pView->UpdateScrollSizes();
            m_pPrintView->RefitView();
        }
    }
    // The opener runs the main window's printer setup once this dialog has closed.
    m_bPrinterSetupAfter = TRUE;
    // Closing directly through QDialog avoids a second question from OnBnClickedCancel about
    // changes already decided on here.
    QDialog::reject();
}

void CKakudo::OnBnClickedCheckPrintableArea()
{
    // The working copy is passed, not the document's values, so the check answers for the paper
    // now chosen in the dialog, even before it is applied.
    m_pPrintView->ShowUnprintableMargins(CString(), m_strPrinterChoice, m_iPaperWidth, m_iPaperLength, m_iPaperCode);
}

void CKakudo::OnBnClickedPrintSettings()
{
    // Cleared first so that a leftover flag cannot make the coming paper step join something older
    // than this visit.
    m_pDoc->m_bJoinNextUndo = 0;
    CInsatuSettei dlg(m_context, this);
    dlg.m_iPaperCode = m_iPaperCode;
    if (dlg.DoModal() != IDOK)
        return;
    // The print settings wrote their own step (joined by the paper step that follows) and may
    // have changed the overlap code.
    if (m_pDoc->m_iOverlapCode != m_iOverlapCode)
        m_iOverlapCode = m_pDoc->m_iOverlapCode;
    // OK in the print settings also applies the paper setup and closes this dialog, which brings
    // both changes into one go.
    OnBnClickedOk();
}

// TRUE saves the sizes, card grid and layout margins, FALSE puts them back, so a save must have
// come first. Paper code, orientation, overlap and print setting are not included; OpenSizeDialog
// resets the code itself.
void CKakudo::KeepWorkingCopy(BOOL bSave)
{
    Kept& k = m_kept;
    if (bSave) {
        // The values are matched to the members of Kept by position, so this order must follow its
        // declaration; a swapped pair would still compile.
        k = {m_iPaperWidth, m_iPaperLength, m_iPaperWidthView, m_iPaperLengthView, m_nCardCols, m_nCardRows,
             m_iCardWidth, m_iCardLength, m_iCardTop, m_iCardBottom, m_iCardLeft, m_iCardRight,
             m_iLayoutTop, m_iLayoutBottom, m_iLayoutLeft, m_iLayoutRight};
        return;
    }
    m_iPaperWidth = k.w;
    m_iPaperLength = k.l;
    m_iPaperWidthView = k.wv;
    m_iPaperLengthView = k.lv;
    m_nCardCols = k.cols;
    m_nCardRows = k.rows;
    m_iCardWidth = k.cw;
    m_iCardLength = k.cl;
    m_iCardTop = k.ct;
    m_iCardBottom = k.cb;
    m_iCardLeft = k.cleft;
    m_iCardRight = k.cright;
    m_iLayoutTop = k.lt;
    m_iLayoutBottom = k.lb;
    m_iLayoutLeft = k.ll;
    m_iLayoutRight = k.lr;
}

// Fills a job from the working copy in the units its mode expects, runs the size dialog and
// converts the answer back. A cancel restores the kept values and the lists. Only the working copy
// is changed here; the document follows when OnBnClickedOk applies it.
void CKakudo::OpenSizeDialog(BOOL bFromButton)
{
    if (QWidget* ok = Control(1))
        ok->setFocus();
    QComboBox* kinds = Control(1066) ? static_cast<QComboBox*>(Control(1066)) : nullptr;
    QComboBox* sizes = static_cast<QComboBox*>(Control(1065));
    const int position = kinds->currentIndex();
    const int kind = PaperKindFromListPosition(position);
    SizeDialogJob job;
    job.iPaperCode = m_iPaperCode;
    job.iOrientation = m_iOrientation;
    job.nPaperKind = kind;
    job.bFromSetupButton = bFromButton;
    const bool landscape = m_iOrientation == 2;
    const int w10 = DocUnitsToTenthsMmRounded(m_iPaperWidth), l10 = DocUnitsToTenthsMmRounded(m_iPaperLength);
    switch (kind) {
    case 3: case 4: case 5: {
        job.nMode = 3;
        // The grid in portrait terms; one column (row) spans the paper between its margins.
        CardGridDoc g{m_nCardCols, m_nCardRows, m_iCardWidth, m_iCardLength, m_iCardLeft, m_iCardTop, m_iCardRight,
                      m_iCardBottom};
        // Local copies are turned, so the working copy keeps the page as it lies while the grid is
        // calculated on the upright sheet.
        int pw = m_iPaperWidth, pl = m_iPaperLength;
        if (landscape)
            std::swap(pw, pl);
        g.nCols = std::max(1, g.nCols);
        g.nRows = std::max(1, g.nRows);
        // With one column the width follows from the paper: 1000 units with margins of 50 and 50
        // give a card of 900, whatever width was stored.
        if (g.nCols == 1)
            g.iCardWidth = pw - g.iCardLeft - g.iCardRight;
        if (g.nRows == 1)
            g.iCardLength = pl - g.iCardTop - g.iCardBottom;
        // A grid that overfills the paper: the cards share what the margins leave (only with two
        // or more columns is there a gap to spread the rest over).
        if (g.nCols >= 2 && pw - g.nCols * g.iCardWidth - g.iCardLeft - g.iCardRight < 0)
            g.iCardWidth = (pw - g.iCardLeft - g.iCardRight) / g.nCols;
        // Three rows of 320 on a length of 1000 with margins of 50 and 50 need 1060, so each card
        // shrinks to 900 / 3 = 300. Integer division may leave a small remainder.
        if (g.nRows >= 2 && pl - g.nRows * g.iCardLength - g.iCardTop - g.iCardBottom < 0)
            g.iCardLength = (pl - g.iCardTop - g.iCardBottom) / g.nRows;
        job.iPaperWidth = DocUnitsToTenthsMmRounded(pw);
        job.iPaperLength = DocUnitsToTenthsMmRounded(pl);
        job.grid = CardGridFromDocUnits(g, job.iPaperWidth, job.iPaperLength);
        break;
    }
    case 6:
        job.nMode = 6;
        job.iPaperWidth = m_iPaperWidth;     // joined sheets: document units, as laid out
        job.iPaperLength = m_iPaperLength;
        job.iHorz = GetPosterColumns(m_iPaperCode);
        job.iVert = GetPosterRows(m_iPaperCode);
        job.iOverlapCode = m_iOverlapCode;
        job.strPrintSetting = m_strPrintSetting;
        break;
    case 7: {
        job.nMode = 7;
        // Paper that is not yet a roll counts with divisor 1, so its size is taken as the real
        // size.
        const int divisor = GetPaperClass(m_iPaperCode) == 31 ? std::max(1, GetDigits(1, 3, m_iPaperCode)) : 1;
        job.iHorz = RollRealLengthMm(m_iPaperWidth, divisor);
        job.iVert = RollRealLengthMm(m_iPaperLength, divisor);
        // On a landscape page the roll's width lies along the page's length, so the two are
        // crossed to hand over the roll's own measures.
        if (landscape)
            std::swap(job.iHorz, job.iVert);
        break;
    }
    case 9:
        // The user size is shown and taken as the page lies.
        job.nMode = 9;
        job.iPaperWidth = w10;
        job.iPaperLength = l10;
        break;
    case 10:
        // The tape by its own width and length: on a landscape page its width runs down.
        job.nMode = 10;
        job.iPaperWidth = landscape ? l10 : w10;
        job.iPaperLength = landscape ? w10 : l10;
        break;
    default:
        // Kinds without a size page end here with the working copy unchanged.
        return;
    }
    const BOOL ok = RunSizeDialog(this, m_context, &job);
    if (!ok) {
        KeepWorkingCopy(FALSE);
        // The two lowest digits of the list memory hold the kind's position and the next two the
        // size's, as of the last accepted visit.
        const int memKind = GetDigits(1, 2, m_iListMemory);
        {
            // Setting the list back must not look like a choice by the user, which would start the
            // kind's change handling again.
            const QSignalBlocker block(kinds);
            kinds->setCurrentIndex(memKind);
        }
        m_iPaperCode = m_iCodeBefore;
        FillSizeList(PaperKindFromListPosition(memKind), GetDigits(3, 4, m_iListMemory));
        RefreshValueRows();
        if (m_pDoc->m_bCutFreeRequest) {
            // The joined-sheet page asked for a new borderless registration: this dialog closes
            // and its opener starts the registration.
            m_pDoc->m_bCutFreeRequest = 0;
            m_bRegistrationAfter = TRUE;
            OnBnClickedCancel();
        }
        return;
    }
    // Kind position 5 and size position 12 are packed as 1205. A list without a selection gives
    // -1, which is stored as 0 to keep the digits valid.
    m_iListMemory = SetDigits(SetDigits(m_iListMemory, std::max(0, position), 2, 1), std::max(0, sizes->currentIndex()), 4, 3);
    m_iCodeBefore = m_iPaperCode;
    const int docCode = m_pDoc->m_iPaperCode;
    bool ofKind = true;
    switch (job.nMode) {
    case 3: {
        const int a = GetDigits(5, 5, m_iPaperCode), b = GetDigits(5, 5, docCode);
        ofKind = a == b && (a == 0 || a == 2 || a == 4) && docCode >= kSheetCodeFirst;
        break;
    }
    case 6: ofKind = IsPosterCode(docCode); break;
    case 7: ofKind = GetPaperClass(docCode) == 31; break;
    case 9: ofKind = docCode == 257; break;
    case 10: ofKind = GetPaperClass(docCode) == 41; break;
    default: break;
    }
    if (!ofKind)
        m_iPaperCode = CodeFromSelection();
    m_iPaperCode = job.iPaperCode;
    // Any orientation other than 2 becomes 1, so the working copy holds one of these two values.
    m_iOrientation = job.iOrientation == 2 ? 2 : 1;
    const bool turned = m_iOrientation == 2;
    switch (job.nMode) {
    case 3: {
        int pw = TenthsMmToDocUnits(job.iPaperWidth), pl = TenthsMmToDocUnits(job.iPaperLength);
        // The grid is converted against the upright sheet, the terms in which it was handed over,
        // so the paper sides may be exchanged only afterwards.
        const CardGridDoc g = CardGridToDocUnits(job.grid, pw, pl);
        if (turned)
            std::swap(pw, pl);
        m_iPaperWidth = pw;
        m_iPaperLength = pl;
        m_nCardCols = g.nCols;
        m_nCardRows = g.nRows;
        m_iCardWidth = g.iCardWidth;
        m_iCardLength = g.iCardLength;
        m_iCardLeft = g.iCardLeft;
        m_iCardTop = g.iCardTop;
        m_iCardRight = g.iCardRight;
        m_iCardBottom = g.iCardBottom;
        break;
    }
    case 6:
        // Joined sheets went in as document units and come back the same way; a conversion here
        // would change the size.
        m_iPaperWidth = job.iPaperWidth;
        m_iPaperLength = job.iPaperLength;
        m_iOverlapCode = job.iOverlapCode;
        m_strPrintSetting = job.strPrintSetting;
        break;
    case 7: {
        // The dialog holds the roll's own width and length (it was handed them crossed back from
        // a landscape page); the page is turned only once, below.
        const int divisor = LongPrintDivisorForLength(job.iVert * 10);
        // Lengths are in millimetres and the message shows tenths: with divisor 4, a roll of 200
        // by 3000 mm gives 500 and 7500, shown as 50.0 and 750.0.
        const int dw = job.iHorz * 10 / divisor, dl = job.iVert * 10 / divisor;
        CString text;
        text.Format(J("画面上では\n幅%d.%dミリ　長さ%d.%dミリに\n設定しています。\n%d倍すると、実際の長さになります。"),
                    dw / 10, dw % 10, dl / 10, dl % 10, divisor);
        AfxMessageBox(text);
        // The page is the roll's own size / divisor to the document unit, so that the roll's
        // size comes back whole from it (for the list, this dialog and the printer).
        int pw = RollLaidOutLength(job.iHorz, divisor), pl = RollLaidOutLength(job.iVert, divisor);
        if (turned)
            std::swap(pw, pl);
        m_iPaperWidth = pw;
        m_iPaperLength = pl;
        // The divisor is stored in the low digits of the code, where ApplySetup and the next visit
        // read it back: 4 gives 100000004.
        m_iPaperCode = 100000000 + divisor;
        m_pPrintView->RefitView();
        break;
    }
    case 9:
    case 10: {
        int pw = TenthsMmToDocUnits(job.iPaperWidth), pl = TenthsMmToDocUnits(job.iPaperLength);
        // The tape was handed over by its own width and length and has to be crossed back; the
        // user size went in as the page lies and must not be turned.
        if (turned && job.nMode == 10)
            std::swap(pw, pl);
        m_iPaperWidth = pw;
        m_iPaperLength = pl;
        if (job.nMode == 9)
            m_iPaperCode = 257;
        else
            m_strPrinterChoice = job.strLabelPrinter;
        break;
    }
    default: break;
    }
    // Both forms of the size are brought into line again, since ApplySetup compares each of them
    // with the document.
    m_iPaperWidthView = ToView(m_iPaperWidth);
    m_iPaperLengthView = ToView(m_iPaperLength);
    int k = -1;
    // The result may belong to another list entry than the one opened, so kind and size are found
    // anew from the working copy before the list is filled.
    const int index = GetKindAndSize(&k);
    FillSizeList(k, index);
    RefreshValueRows();
    // From the setup button, OK in the size dialog also applies the whole setup and closes;
    // otherwise the user goes on in this dialog.
    if (bFromButton)
        OnBnClickedOk();
}
