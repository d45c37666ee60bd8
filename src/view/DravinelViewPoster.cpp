// ポスター印刷設定: the document put on joined sheets (or its joined sheets changed) through the
// size dialog's joined-sheet page, as one undo step; and the update handler that greys the
// poster, registration, paper setup and paste items while the page view refuses commands.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/DocumentHost.h"
#include "paper/PaperTables.h"
#include "paper/SheetCodes.h"
#include "paper/dialogs/Saizu.h"
#include "platform/core/Prompt.h"
#include "platform/gui/PrinterBackend.h"
#include "resources/CommandIds.h"

namespace {

constexpr UINT kPosterSettings = 32896;
// The registration items (32971-32973) are enabled by the registration commands' own handler,
// with the same rule.
const UINT kNotBusyItems[] = {kPosterSettings, ID_FILE_PAGE_SETUP, ID_EDIT_PASTE};

} // namespace

void CDravinelView::RegisterPosterCommands()
{
    OnCommand(kPosterSettings, [this] { OnPosterPrintSettings(); });
    for (UINT id : kNotBusyItems)
        OnUpdate(id, [this](CCmdUI* ui) { OnUpdateNotBusy(ui); });
}

void CDravinelView::OnUpdateNotBusy(CCmdUI* pCmdUI)
{
    // An item nobody handles yet stays grey as the router leaves it.
    pCmdUI->Enable(HasCommand(pCmdUI->m_nID) && !IsCommandBlocked(0));
}

void CDravinelView::OnPosterPrintSettings()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || IsCommandBlocked(11))
        return;
    const int oldOrientation = doc->m_iOrientation;
    const int oldCode = doc->m_iPaperCode;
    // The choice and printer as they were: the dialog's OK already puts the paper on again.
    const CString choiceBefore = m_strPrinterChoice;
    const CString printerBefore = ThePrinter().Settings().printerName;

    CSaizu dlg(MakeDialogContext(), window());
    dlg.m_nMode = 6;
    dlg.m_nPaperKind = 6;
    const bool wasPoster = IsPosterCode(oldCode);
    if (wasPoster) {
        dlg.m_iPaperCode = oldCode;
        dlg.m_iHorz = GetPosterColumns(oldCode);
        dlg.m_iVert = GetPosterRows(oldCode);
    } else {
        dlg.m_iPaperCode = PosterStartCode(oldCode);
        dlg.m_iHorz = dlg.m_iVert = 1;
    }
    // The sheet goes in and comes back in document units: no round trip through the screen.
    dlg.m_iPaperWidth = doc->m_iPaperWidth;
    dlg.m_iPaperLength = doc->m_iPaperLength;
    dlg.m_iOrientation = oldOrientation;
    dlg.m_iOverlapCode = doc->m_iOverlapCode;
    // A registration kept but switched off is not offered.
    dlg.m_strPrintSetting = doc->m_strPrintSetting.Left(1) == "@" ? CString() : doc->m_strPrintSetting;
    const bool noMargins = doc->m_iLayoutTop == 0 && doc->m_iLayoutBottom == 0 && doc->m_iLayoutLeft == 0
                           && doc->m_iLayoutRight == 0;
    const CString before = doc->FormatPageSetupSnapshot();

    if (dlg.DoModal() != IDOK) {
        if (doc->m_bCutFreeRequest) {
            // The chooser asked for a new registration: the registration starts now.
            doc->m_bCutFreeRequest = 0;
            DispatchCommand(ID_CUTFREE_REGISTER_NEW);
        }
        return;
    }

    doc->m_strPrintSetting = dlg.m_strPrintSetting;
    doc->m_iPaperCode = dlg.m_iPaperCode;
    doc->m_iOrientation = dlg.m_iOrientation == 2 ? 2 : 1;
    doc->m_iPaperWidth = dlg.m_iPaperWidth;
    doc->m_iPaperLength = dlg.m_iPaperLength;
    bool resetRange = false;
    if (wasPoster || noMargins) {
        doc->ClearSingleSheetLayoutRange();
    } else {
        // The whole poster becomes the layout range.
        doc->m_iLayoutTop = doc->m_iLayoutBottom = doc->m_iLayoutLeft = doc->m_iLayoutRight = 0;
        doc->m_iRangeTop = doc->m_iRangeBottom = doc->m_iRangeLeft = doc->m_iRangeRight = 0;
        resetRange = true;
    }
    doc->m_iScalePreset = 1;
    doc->m_iPrintScale = 10000;
    doc->m_iOverlapCode = dlg.m_iOverlapCode;
    UpdateScrollSizes();
    RefitView();

    CString record;
    record.Format("%1d%04d", 0, 102);
    const int stepsBefore = doc->m_saUndo.GetSize();
    doc->CommitChange(TRUE, FALSE, TRUE, record + before);
    doc->ApplyPageSetupChange(oldOrientation, oldCode, resetRange);
    doc->GetHost()->CheckOrientationButtons(doc->m_iOrientation);

    if (doc->m_strPrintSetting.Left(1) == "1") {
        const CString printer = doc->GetCutFreeItem(20);
        SelectPrinterByName(printer, false);
        m_strPrinterChoice = "0" + printer;
    }
    doc->RecordPrinterChoiceChange(stepsBefore, choiceBefore, printerBefore, ThePrinter().Settings().printerName);
    if (m_iTempRange > 0) {
        const int steps = doc->m_saUndo.GetSize();
        doc->SetTempLayoutRange(true, true, false, false, 0);
        // Joined only to a step that was really pushed, never to an older one.
        if (doc->m_saUndo.GetSize() > steps)
            doc->JoinLastUndoSteps(1);
    }
    // The sheet's paper goes on the printer now, so that its unprintable lengths are the ones
    // the overlap total adds.
    if (m_strPrinterChoice.Left(1) == "0")
        ApplyDocumentPrinter();
    UpdateOverlapTotal();
    InvalidatePicture();
}
