// The borderless registration commands of the ポスター印刷 menu: a new registration (full, with
// the measurement sheet printed and read, or provisional), the correction of a registration's
// position or size values, and the renaming of its names.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "paper/CutFreeRecord.h"
#include "paper/dialogs/Saizu.h"
#include "panel/dialogs/Suuti.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "print/CutFreeWizard.h"
#include "print/PrinterSelection.h"
#include "print/dialogs/PrinterProperties.h"
#include "print/dialogs/Settei.h"
#include "resources/CommandIds.h"

namespace {

constexpr int kKeep = 100000000;   // keep marker of the record's signed values
// EditCutFreeSetting compares item 22 of the corrected record with this text, and a match after a
// position or size correction makes it give the record a name of its own.
const char* const kProvisionalName = "△取りあえずの新規登録";

// Every record of the registration file (none when it is missing).
CStringArray AllRecords(CDravinelDoc* doc)
{
    CStringArray lines;
    doc->QueryCutFreeFile(1, 0, CString(), CString(), CString(), &lines);
    return lines;
}

// Tells that the registration file was not written; the writer has said why.
void TellNotWritten()
{
    AfxMessageBox(J("設定情報をファイルに書き込めなかったので\n登録は完了していません。"), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Binds the seven commands of this menu. The lambdas hold a bare pointer to the view, so the
// bindings must not outlive it.
void CDravinelView::RegisterCutFreeCommands()
{
    OnCommand(ID_CUTFREE_REGISTER_NEW, [this] { OnCutFreeRegisterNew(); });
    OnCommand(ID_CUTFREE_REGISTER_QUICK, [this] { OnCutFreeRegisterQuick(); });
    OnCommand(ID_CUTFREE_FIX_POSITION, [this] { OnCutFreeFixPosition(); });
    OnCommand(ID_CUTFREE_FIX_SIZE, [this] { OnCutFreeFixSize(); });
    OnCommand(ID_CUTFREE_RENAME_QUALITY, [this] { OnCutFreeRenameQuality(); });
    OnCommand(ID_CUTFREE_RENAME_OVERFLOW, [this] { OnCutFreeRenameOverflow(); });
    OnCommand(ID_CUTFREE_RENAME_PAPER, [this] { OnCutFreeRenamePaper(); });
    // The commands share one enabling rule; a command added above needs its id in this list too,
    // or it is left without that rule.
    for (UINT id : {ID_CUTFREE_REGISTER_NEW, ID_CUTFREE_REGISTER_QUICK, ID_CUTFREE_FIX_POSITION,
                    ID_CUTFREE_FIX_SIZE, ID_CUTFREE_RENAME_QUALITY, ID_CUTFREE_RENAME_OVERFLOW,
                    ID_CUTFREE_RENAME_PAPER})
        OnUpdate(id, [this](CCmdUI* pCmdUI) { OnUpdateCutFree(pCmdUI); });
}

// The argument is the kind of registration: 1 prints the measurement sheet and asks for its
// values, 2 writes the record without measuring.
void CDravinelView::OnCutFreeRegisterNew() { RegisterCutFreeSetting(1); }
void CDravinelView::OnCutFreeRegisterQuick() { RegisterCutFreeSetting(2); }
// The codes 34 to 38 choose the dialog mode, the caption and the branch taken in
// EditCutFreeSetting, so they must stay consecutive and in the order of its caption table.
void CDravinelView::OnCutFreeFixPosition() { EditCutFreeSetting(34); }
void CDravinelView::OnCutFreeFixSize() { EditCutFreeSetting(35); }
void CDravinelView::OnCutFreeRenameQuality() { EditCutFreeSetting(36); }
void CDravinelView::OnCutFreeRenameOverflow() { EditCutFreeSetting(37); }
void CDravinelView::OnCutFreeRenamePaper() { EditCutFreeSetting(38); }

void CDravinelView::OnUpdateCutFree(CCmdUI* pCmdUI)
{
    // This is only the state of the menu item. The handlers test again with code 11 before they
    // touch the document.
    pCmdUI->Enable(GetDocument() && !IsCommandBlocked(0));
}

BOOL CDravinelView::ShowPrinterProperties()
{
    // The leading :: reaches the free function; without it the name lookup would stop at this
    // member.
    return ::ShowPrinterProperties(this);
}

KeypadContext CDravinelView::CutFreeKeypadContext()
{
    KeypadContext context;
    context.pParent = window();
    // The view's rectangle is given in screen coordinates, because mapToGlobal turns its top left
    // corner into a global position.
    context.rcPageView = QRect(mapToGlobal(QPoint(0, 0)), size());
    context.nDpi = m_iScreenDpi;
    context.piKeypadStep = m_piKeypadStep;
    context.pDoc = m_pDoc;
    return context;
}

// Runs the names dialog in the given mode. pNames is both the initial text and the result; both
// outputs are written only on IDOK, so a cancel leaves the caller's strings as they were.
// pShortPaper may be null.
int CDravinelView::RunCutFreeSettei(int nMode, CString* pNames, CString* pShortPaper)
{
    SetteiContext context;
    context.pParent = window();
    context.rcPageView = QRect(mapToGlobal(QPoint(0, 0)), size());
    context.nDpi = m_iScreenDpi;
    context.pDoc = m_pDoc;
    context.pView = this;
    const KeypadContext keypad = CutFreeKeypadContext();
    // The keypad context is captured by value, so the callback does not depend on this function's
    // local variable.
    context.askName = [keypad](const CString& strCaption) {
        return ChooseCutFreeSetting(keypad, 0, strCaption, CString());
    };
    CSettei dlg(context);
    dlg.m_nMode = nMode;
    dlg.m_strData1 = *pNames;
    if (dlg.DoModal() != IDOK)
        return IDCANCEL;
    *pNames = dlg.m_strData1;
    if (pShortPaper)
        *pShortPaper = dlg.m_strData2;
    return IDOK;
}

// Takes a registration from the first question to the written record. The record is built in two
// steps, once from the printer's normal metrics and once from its borderless ones, and reaches the
// file only at the end: directly for mode 2, through EnterCutFreeValues for mode 1.
void CDravinelView::RegisterCutFreeSetting(int nMode)
{
    CDravinelDoc* doc = GetDocument();
    // The order matters: the document is reset only when there is one and the command is not
    // blocked, and a nonzero result from the reset ends the command.
    if (!doc || IsCommandBlocked(11) || ResetToNewDocument(TRUE) != 0)
        return;
    if (AfxMessageBox(J("使用するプリンタでは\n登録したい用紙のフチなし印刷が\nできることを確認していますか。"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES) {
        AfxMessageBox(J("フチなし印刷が可能なら\n再度実行してください。"), MB_OK);
        return;
    }

    // The printer, the paper and the names.
    CString names, shortPaper;
    if (RunCutFreeSettei(nMode == 2 ? 33 : 32, &names, &shortPaper) != IDOK) {
        AfxMessageBox(J("登録を中断します。"), MB_OK);
        return;
    }
    CString name[4];
    // The four parts are needed further on: the first selects the printer, the second and fourth
    // go into the instructions shown to the user.
    if (!cutfree::SplitNames(names, name)) {
        AfxMessageBox(J("登録を中断します。"), MB_OK);
        return;
    }
    const int paperCode = PaperCodeFromCutFreeIndex(0, shortPaper);
    const int paperIndex = GetCutFreePaperInfo(paperCode, 0);
    int width = 0, length = 0;
    cutfree::SheetSizeOf(paperCode, doc->m_iOrientation, &width, &length);
    // The document gets the poster form of the chosen paper, while its width and length are those
    // of the single sheet.
    doc->m_iPaperCode = cutfree::PosterCodeOf(paperIndex);
    doc->m_iPaperWidth = width;
    doc->m_iPaperLength = length;
    // With preset 1 OnDraw takes m_iPrintScale as it stands, and 10000 is full size there.
    doc->m_iScalePreset = 1;
    doc->m_iPrintScale = 10000;
    RefitView();
    m_strPrinterChoice = "0" + name[0];
    SelectPrinterByName(name[0], true);
    // A result of -1 means that the printer did not take the paper; the document has already been
    // changed by then, so it is reset before leaving.
    if (ApplyPaperToPrinter(doc->m_iPaperCode, DocUnitsToTenthsMm(width), DocUnitsToTenthsMm(length), CString(),
                            false) == -1) {
        AfxMessageBox(J("指定の用紙を選択できません。\n指定のプリンタで指定の用紙が使えるか確認してください。"), MB_OK);
        ResetToNewDocument(FALSE);
        return;
    }

    // The printer at normal printing: its resolution and offsets.
    const CString cancelled = J("キャンセルが押されたので、登録を中断します。");
    AfxMessageBox(cutfree::NormalPrintingText(name[3]), MB_OK);
    if (!ShowPrinterProperties()) {
        AfxMessageBox(cancelled, MB_OK);
        return;
    }
    int dpiX = 0, dpiY = 0, offX = 0, offY = 0;
    GetPrinterMetrics(4, &dpiX, &dpiY, nullptr);
    GetPrinterMetrics(2, &offX, &offY, nullptr);
    // This first build must come before the second properties dialog, because OffsetsLookNormal
    // compares the later offsets with the ones recorded here. Position and size are passed as
    // kKeep since nothing has been measured yet.
    doc->m_strPrintSetting = doc->BuildCutFreeRecord("113", paperIndex, dpiX, 0, kKeep, kKeep, kKeep, kKeep, offX,
                                                     offY, TRUE, CString(), CString());
    // OnDraw looks at the first ten characters of this text to decide whether a printed page also
    // gets the measurement sheet, so it must be set before OnFilePrint.
    m_strCutFreeJob = cutfree::JobTextOf(paperCode, name[0]);

    // The printer at borderless printing: its offsets must have moved.
    AfxMessageBox(cutfree::BorderlessPrintingText(name[1], name[3]), MB_OK);
    // Repeats the properties dialog until the offsets differ from the normal ones or the user
    // chooses to go on regardless. Cancelling the dialog ends the registration.
    for (;;) {
        if (!ShowPrinterProperties()) {
            AfxMessageBox(cancelled, MB_OK);
            return;
        }
        // Both metrics are read again in each round, since the dialog may have changed them.
        GetPrinterMetrics(4, &dpiX, &dpiY, nullptr);
        GetPrinterMetrics(2, &offX, &offY, nullptr);
        if (!cutfree::OffsetsLookNormal(doc->m_strPrintSetting, offX, offY))
            break;
        if (AfxMessageBox(J("フチなし印刷になっていない可能性があります。") +
                              J("\n\n設定を確認する場合は「はい」を\nこのまま印刷する場合は「いいえ」を押して下さい。"),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            break;
    }
    // The second build puts the borderless resolution in the argument after the one that held the
    // normal resolution, and adds the names. The offsets go in as kKeep, so the borderless ones
    // serve only for the check above.
    doc->m_strPrintSetting = doc->BuildCutFreeRecord("113", 0, 0, dpiX, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep,
                                                     TRUE, names, CString());
    if (doc->m_strPrintSetting.IsEmpty()) {
        AfxMessageBox(J("登録を中断します。"), MB_OK);
        return;
    }

    if (nMode == 2) {
        CStringArray lines = AllRecords(doc);
        // A nonzero result means failure. The last argument is empty for a new record; corrections
        // and renamings pass the record they started from.
        if (WriteCutFreeFile(&lines, doc->m_strPrintSetting, CString())) {
            TellNotWritten();
            return;
        }
    } else {
        if (AfxMessageBox(J("測定シートを印刷します。\nこの設定で使用する用紙をセットして下さい。\n\n「はい」を押すと印刷を開始します"),
                          MB_YESNO | MB_ICONQUESTION) != IDYES) {
            AfxMessageBox(J("登録を中断します。"), MB_OK);
            return;
        }
        // The merge record range is set to the number of sheet pages before the print command
        // starts.
        m_nMergeRecord = 1;
        m_nMergeLastRecord = cutfree::SheetPagesOf(paperIndex);
        OnFilePrint();
        // Measured values are of use only if the lines reach the paper's edges, so a No stops here
        // with nothing written to the file.
        if (AfxMessageBox(J("用紙の上下左右にある斜線や目盛りの線は\n全て用紙の端まで印刷されていますか。"),
                          MB_YESNO | MB_ICONQUESTION) != IDYES) {
            AfxMessageBox(J("フチなしでの印刷ができていないようなので\n設定情報の登録は中断しました。\n\nお使いのプリンタでの\nフチなし印刷を確認してください。"),
                          MB_OK);
            ResetToNewDocument(TRUE);
            return;
        }
        AfxMessageBox(J("印刷したシートを切取線で切り分けて\n読み取った値を入力して下さい。"), MB_OK);
        // Code 31 asks for position and size together. The call also writes the file, so no
        // separate write follows in this branch.
        const int entered = EnterCutFreeValues(31);
        if (entered == 1) {
            AfxMessageBox(J("登録を中断しました"), MB_OK);
            ResetToNewDocument(FALSE);
            return;
        }
        if (entered != 0) {
            TellNotWritten();
            return;
        }
    }
    // Both kinds of registration arrive here only after their record has been written.
    AfxMessageBox(cutfree::RegisteredReport(names), MB_OK);
    ResetToNewDocument(FALSE);
}

// Lets the user enter the measured values and writes the resulting record. Returns 0 when written,
// 1 when the dialog was left without OK, and 2 when the record could not be built or written.
int CDravinelView::EnterCutFreeValues(int nCode)
{
    CDravinelDoc* doc = GetDocument();
    CSaizu dlg(MakeDialogContext(), window());
    dlg.m_nMode = nCode;
    // The dialog opens with the values of the record in force, so a field left alone keeps its
    // number.
    dlg.m_iHorz = crt::atoi(doc->GetCutFreeItem(5));
    dlg.m_iVert = crt::atoi(doc->GetCutFreeItem(6));
    dlg.m_iPaperWidth = crt::atoi(doc->GetCutFreeItem(7));
    dlg.m_iPaperLength = crt::atoi(doc->GetCutFreeItem(8));
    if (dlg.DoModal() != IDOK)
        return 1;
    const CString kept = doc->m_strPrintSetting;
    // Code 34 changes only the position and 35 only the size. With 34, for example, the width and
    // length below go in as kKeep, whatever the dialog holds for them.
    const bool position = nCode == 31 || nCode == 34, size = nCode == 31 || nCode == 35;
    const CString record = doc->BuildCutFreeRecord(
        "113", 0, 0, 0, position ? dlg.m_iHorz : kKeep, position ? dlg.m_iVert : kKeep,
        size ? dlg.m_iPaperWidth : kKeep, size ? dlg.m_iPaperLength : kKeep, kKeep, kKeep, FALSE, CString(), CString());
    if (record.IsEmpty())
        return 2;
    CStringArray lines = AllRecords(doc);
    if (WriteCutFreeFile(&lines, record, nCode == 31 ? CString() : kept))
        return 2;
    // The document takes the new record only after the file has it, so a failed write leaves the
    // old one in force.
    doc->m_strPrintSetting = record;
    return 0;
}

// Changes the names of the record in force and writes it back, with the same return codes as
// EnterCutFreeValues: 0 written, 1 cancelled, 2 failed.
int CDravinelView::RenameCutFreeSetting(int nCode)
{
    CDravinelDoc* doc = GetDocument();
    const CString old = doc->m_strPrintSetting;
    // The names start one character after the fixed-length code part of the record.
    CString names = old.Mid(kCutFreeCodeLength + 1);
    // The character at index 4 is saved before the rebuild; a record shorter than five characters
    // gives '3' instead.
    const char mark = old.GetLength() > 4 ? old[4] : '3';
    if (RunCutFreeSettei(nCode, &names, nullptr) != IDOK)
        return 1;
    CString record = doc->BuildCutFreeRecord("113", 0, 0, 0, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, FALSE, names,
                                             CString());
    if (record.IsEmpty())
        return 2;
    // Puts the old character back over whatever the rebuild wrote there, so that a renaming
    // changes names only.
    record.SetAt(4, mark);
    CStringArray lines = AllRecords(doc);
    if (WriteCutFreeFile(&lines, record, old))
        return 2;
    doc->m_strPrintSetting = record;
    return 0;
}

// Lets the user choose a registered record, then corrects its values or names according to the
// code. The chosen record becomes the document's setting first, since both helpers work on that
// setting and replace it on success.
void CDravinelView::EditCutFreeSetting(int nCode)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc || IsCommandBlocked(11) || ResetToNewDocument(TRUE) != 0)
        return;
    // A negative answer means there is no record to choose from.
    if (doc->QueryCutFreeFile(0, 0, CString(), CString(), CString(), nullptr) < 0) {
        AfxMessageBox(J("設定情報が登録されていません"), MB_OK);
        return;
    }
    static const char* const kCaptions[] = {"フチなし印刷位置変更", "フチなし用紙寸法変更", "フチなし印刷品質名称変更",
                                            "フチなしはみ出し量名称変更", "フチなし用紙識別名変更"};
    // Guards the caption table: 34 takes entry 0 and 38 takes entry 4.
    if (nCode < 34 || nCode > 38)
        return;
    doc->m_strPrintSetting = ChooseCutFreeSetting(CutFreeKeypadContext(), 0, J(kCaptions[nCode - 34]), CString());
    const CString kept = doc->m_strPrintSetting;
    if (kept.IsEmpty())
        return;
    const int result = nCode <= 35 ? EnterCutFreeValues(nCode) : RenameCutFreeSetting(nCode);
    // Only result 2 is reported; 1 is the user's own cancel and needs no message.
    if (result != 0) {
        if (result == 2)
            TellNotWritten();
        ResetToNewDocument(FALSE);
        return;
    }
    // The helpers store the rebuilt record even when it equals the old one, so equality here means
    // that the user confirmed without changing anything.
    if (doc->m_strPrintSetting == kept) {
        AfxMessageBox(J("設定が完了しましたが\n何も変更されていません。"), MB_OK);
        ResetToNewDocument(TRUE);
        return;
    }
    const CString current = doc->m_strPrintSetting;
    // A provisional record whose position or size has now been corrected loses its provisional
    // name. Renaming commands do not come this way, as they set the name themselves.
    if (nCode <= 35 && doc->GetCutFreeItem(22) == J(kProvisionalName)) {
        const CString names = current.Mid(kCutFreeCodeLength + 1);
        const int paper = crt::atoi(doc->GetCutFreeItem(1));
        // The callback tells whether a candidate name is already found for the same paper, so that
        // a free one can be picked.
        const CString name = cutfree::ProvisionalFixName(names, [doc, paper](const CString& candidate) {
            return doc->QueryCutFreeFile(9, paper, CString(), CString(), candidate, nullptr) > 0;
        });
        const CString record = doc->BuildCutFreeRecord("113", 0, 0, 0, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, FALSE,
                                                       cutfree::WithPaperName(names, name), CString());
        CStringArray lines = AllRecords(doc);
        // The file already holds the corrected record from the first write, so this one passes
        // current, not kept, as the record it starts from. An empty record never reaches the
        // writer.
        if (record.IsEmpty() || WriteCutFreeFile(&lines, record, current)) {
            TellNotWritten();
            ResetToNewDocument(FALSE);
            return;
        }
        doc->m_strPrintSetting = record;
        AfxMessageBox(cutfree::ProvisionalRenamedReport(name, nCode), MB_OK);
        ResetToNewDocument(TRUE);
        return;
    }
    AfxMessageBox(J("設定が完了しました。"), MB_OK);
    ResetToNewDocument(TRUE);
}
