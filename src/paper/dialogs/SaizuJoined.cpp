// The joined-sheet page of the size and layout dialog: sheets across and down within the
// document's limit, the seam overlap (one side shown), the sheet's paper (document units, as
// laid out) and orientation, and the seam question at OK.
#include "paper/dialogs/Saizu.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "paper/CutFreeRecord.h"
#include "paper/PaperTables.h"
#include "paper/SheetCodes.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "print/PrinterSelection.h"
#include "document/DravinelViewState.h"
#include "links/PrintView.h"

#include <QAbstractButton>

#include <algorithm>

CString UnprintableTotalsText(const PrinterMetrics& m)
{
    // Printer dots to 0.01 mm with the horizontal resolution for both totals, truncated.
    const int dpi = m.dpiX > 0 ? m.dpiX : 600;
    const int across = int(std::max(0LL, (long long)(m.physicalWidth - m.printableWidth)) * 2540 / dpi);
    const int down = int(std::max(0LL, (long long)(m.physicalHeight - m.printableHeight)) * 2540 / dpi);
    CString text;
    text.Format(J("左右合計 %d．%02d ㎜　上下合計 %d．%02d ㎜"), across / 100, across % 100, down / 100, down % 100);
    return text;
}

void CSaizu::SetupJoinedSheets()
{
    setWindowTitle(QString::fromUtf8("連結用紙設定"));
    for (int f = 5; f <= 10; ++f)
        ShowField(f, false);
    for (int id : {1126, 1127, 1068, 1073, 1074, 1075, 1084, 1090, 1044})
        m_builder.Park(id);
    SetText(1106, J("連結用紙の枚数設定"));
    SetText(1108, J("横の連結枚数"));
    SetText(1107, J("縦の連結枚数"));
    SetText(1109, J("横の重複長さ"));
    SetText(1110, J("縦の重複長さ"));
    m_iHorz = GetPosterColumns(m_iPaperCode);
    m_iVert = GetPosterRows(m_iPaperCode);
    if (!IsPosterCode(m_iPaperCode))
        m_iPaperCode = JoinedSheetCode(4, 1, 1);
    const int limit = m_pDoc->m_nJoinLimit > 0 ? m_pDoc->m_nJoinLimit : 99;
    CString note;
    note.Format(J("※　横枚数 × 縦枚数 が %d 以下で設定"), limit);
    SetText(kNoteId(), note);
    m_builder.Place(kNoteId(), 20, 72, 380, 20);
    SetText(1021, J("継ぎ目部分を重複して印刷する"));
    m_builder.Place(1021, 20, 176, 390, 20);
    m_builder.Place(1067, 20, 200, 390, 20);
    m_builder.Place(1069, 20, 224, 150, 22);
    // The current printer's unprintable lengths, both sides of each direction together.
    SetText(1084, UnprintableTotalsText(ThePrinter().Metrics()));
    m_builder.Place(1084, 180, 226, 230, 18);
    SetChecked(1021, GetDigits(1, 1, m_iOverlapCode) == 1);
    SetChecked(1067, m_iOverlapCode >= 1000000000);
    FillPaperList();
    SetChecked(1005, m_iOrientation != 2);
    SetChecked(1027, m_iOrientation == 2);
    auto click = [this](int id, std::function<void()> fn) {
        if (auto* b = m_builder.Get<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, std::move(fn));
    };
    click(1005, [this] { OnBnClickedPortrait(); });
    click(1027, [this] { OnBnClickedLandscape(); });
    click(1021, [this] { OnBnClickedOverlapPrint(); });
    click(1067, [this] { RefreshFields(TRUE); });
    click(1069, [this] {
        const int code = PaperCodeFromCutFreeIndex(GetDigits(6, 7, m_iPaperCode), CString());
        // The printer of the registration in use, else the current one.
        const CString printer = IsCutFreeOn() ? m_pDoc->GetCutFreeItem(20, m_strPrintSetting) : CString();
        if (m_pPrintView)
            m_pPrintView->ShowUnprintableMargins(printer, CString(), m_iPaperWidth, m_iPaperLength, code > 0 ? code : 9);
    });
    SetupCutFree();
}

void CSaizu::OnBnClickedOverlapPrint()
{
    m_iOverlapCode = SetOverlapPrinting(m_iOverlapCode, IsChecked(1021));
    SetChecked(1067, IsChecked(1021) && !IsCutFreeOn());
    RefreshFields(TRUE);
}

void CSaizu::RefreshJoinedSheets()
{
    for (int f = 1; f <= 2; ++f) {
        int lo = 0, hi = 0;
        FieldRange(f, &lo, &hi);
        CString label;
        label.Format(J("枚 （1 ～ %d）"), hi);
        SetText(f == 1 ? 1105 : 1104, label);
    }
    SetText(1111, J("㎜　（0 ～ 49.99）"));
    SetText(1112, J("㎜　（0 ～ 49.99）"));
    SetText(1125, IsChecked(1067) ? J("印刷不可部分を除く重複量（左右・上下の片方だけの値）") : J("用紙端からの重複量"));
    if (QWidget* w = Control(1067))
        w->setEnabled(IsChecked(1021) && !IsCutFreeOn());
    RefreshCutFree();
}

BOOL CSaizu::CheckJoinedSheetsOk()
{
    const bool poster = GetPaperClass(m_pDoc->m_iPaperCode) == 21;
    const bool overlap = IsChecked(1021);
    const bool borderless = IsCutFreeOn();
    const CString yesNo = J("プリンタの印刷不可長さを\n重複する設定にしました");
    int code = SetOverlapAddsUnprintable(m_iOverlapCode, IsChecked(1067));
    if (!poster && !overlap && !borderless) {
        if (AfxMessageBox(J("余白をカットしてつなぎ合わせる場合には\n継ぎ目部分を重複して印刷する必要があります。\n\n継ぎ目部分を重複して印刷しますか。"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
            code = 1000000001;
            AfxMessageBox(yesNo);
        } else {
            code = 0;
        }
    } else if (overlap && !IsChecked(1067) && code != m_pDoc->m_iOverlapCode && !poster && !borderless
               && GetDigits(2, 5, code) == 0 && GetDigits(6, 9, code) == 0) {
        // Overlap printing on, but no amount given: the printer's unprintable lengths or an amount.
        if (AfxMessageBox(J("「継ぎ目部分を重複して印刷する」にチェックがありますが\n重複量が指定されていません。\nプリンタの印刷不可長さを重複しますか"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
            code = 1000000001;
            AfxMessageBox(yesNo);
        } else if (AfxMessageBox(J("重複量を変更しますか。"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            AfxMessageBox(J("重複量を入力してください。"));
            return FALSE;
        }
    }
    m_iOverlapCode = code;
    // Only now that the dialog really closes: the paper goes on the printer at the next print.
    m_pView->m_strPrinterChoice = ChoiceForChangedPaper(m_pView->m_strPrinterChoice);
    return TRUE;
}
