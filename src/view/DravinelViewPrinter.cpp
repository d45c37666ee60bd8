// The page view's printer services: choosing the printer a document names, putting its paper on
// that printer, the unprintable-margin report and the overlap total of joined sheets.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "print/PrinterSelection.h"

void CDravinelView::SelectPrinterByName(CString strPrinter, bool bForce)
{
    CString current;
    GetPrinterMetrics(0, nullptr, nullptr, &current);
    PrinterBackend& printer = ThePrinter();
    if (!printer.HasPrinter())
        current.Empty();
    if (current == strPrinter && !bForce)
        return;
    if (!printer.SelectPrinter(strPrinter)) {
        AfxMessageBox(J("ファイルで指定されているプリンタ\n") + strPrinter
                          + J("\n　　　への変更ができませんでした。\n\nメニューの「ファイル」→「プリンタの設定」で\n指定のプリンタがあるか確認してください。"),
                      MB_OK);
    }
}

namespace {

// The paper put on the printer for a sheet of code nSheetCode and nSheetWidth x nSheetLength
// (document units, as laid out), the size a user size, roll or label tape is given as.
int PutPaper(CDravinelView& view, int nCode, int nWidth, int nLength, const CString& strName, bool bCheckOption,
             int nSheetCode, int nSheetWidth, int nSheetLength)
{
    PaperOnPrinter paper;
    paper.nCode = nCode;
    paper.nWidth = nWidth;
    paper.nLength = nLength;
    paper.strName = strName;
    paper.nSheetWidth = nSheetWidth;
    paper.nSheetLength = nSheetLength;
    paper.nSheetCode = nSheetCode;
    paper.nOrientation = view.GetDocument() ? view.GetDocument()->m_iOrientation : 1;
    paper.nOptions1 = view.m_iOptions1;
    paper.bCheckOption = bCheckOption;
    return PutPaperOnPrinter(ThePrinter(), &view.m_strPrinterChoice, paper);
}

} // namespace

int CDravinelView::ApplyPaperToPrinter(int nCode, int nWidth, int nLength, CString strName, bool bCheckOption)
{
    // A tape is looked for by its code alone (no size); the printer still takes the document's own.
    return PutPaper(*this, nCode, nWidth, nLength, strName, bCheckOption, m_pDoc ? m_pDoc->m_iPaperCode : 0,
                    m_pDoc ? m_pDoc->m_iPaperWidth : 0, m_pDoc ? m_pDoc->m_iPaperLength : 0);
}

CString CDravinelView::ApplyDocumentPrinter()
{
    CDravinelDoc* doc = GetDocument();
    if (IsPendingPrinterChoice(m_strPrinterChoice)) {
        // A choice that names no printer (a document that keeps none, no default printer)
        // leaves the current printer as it is.
        if (m_strPrinterChoice.GetLength() > 1)
            SelectPrinterByName(m_strPrinterChoice.Mid(1), false);
        m_strPrinterChoice = ChoiceReadyForPaper(m_strPrinterChoice);
    }
    if (doc && m_strPrinterChoice.Left(1) == "0") {
        const int result = ApplyPaperToPrinter(doc->m_iPaperCode, DocUnitsToTenthsMm(doc->m_iPaperWidth),
                                               DocUnitsToTenthsMm(doc->m_iPaperLength), CString(), false);
        if (result == -1)
            AfxMessageBox(J("指定の用紙を選択できません。\nプリンタのプロパティで\n用紙の設定を確認して下さい"), MB_OK);
    }
    return m_strPrinterChoice;
}

CString CDravinelView::ShowUnprintableMargins(CString strPrinter, CString strChoice, int nWidth, int nLength,
                                              int nPaperCode)
{
    CString back = strPrinter;
    if (back.IsEmpty())
        GetPrinterMetrics(0, nullptr, nullptr, &back);
    const CString savedChoice = m_strPrinterChoice;
    if (IsPendingPrinterChoice(m_strPrinterChoice)) {
        const CString name = !strChoice.IsEmpty() ? strChoice.Mid(1) : m_strPrinterChoice.Mid(1);
        if (!name.IsEmpty())
            SelectPrinterByName(name, false);
        m_strPrinterChoice = ChoiceReadyForPaper(m_strPrinterChoice);
    }
    // The paper is measured as it would print: the choice string reads "0" while it goes on.
    m_strPrinterChoice = ChoiceReadyForPaper(m_strPrinterChoice);
    // The paper being set up, which need not be the document's yet.
    PutPaper(*this, nPaperCode, DocUnitsToTenthsMm(nWidth), DocUnitsToTenthsMm(nLength), CString(), false,
             nPaperCode, nWidth, nLength);
    int offX = 0, offY = 0, farX = 0, farY = 0, resX = 0, resY = 0;
    CString name;
    GetPrinterMetrics(2, &offX, &offY, &name);
    GetPrinterMetrics(6, &farX, &farY, nullptr);
    GetPrinterMetrics(4, &resX, &resY, nullptr);
    if (!ThePrinter().HasPrinter())
        offX = offY = farX = farY = 0;
    const CString text = FormatUnprintableMargins(name, PrinterDotsToMm(offY, resX, 10), PrinterDotsToMm(farY, resX, 10),
                                                  PrinterDotsToMm(offX, resX, 10), PrinterDotsToMm(farX, resX, 10));
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    if (!back.IsEmpty())
        SelectPrinterByName(back, false);
    m_strPrinterChoice = ChoiceReadyForPaper(m_strPrinterChoice);
    ApplyDocumentPrinter();
    if (m_strPrinterChoice != savedChoice)
        m_strPrinterChoice = savedChoice;
    return text;
}

void CDravinelView::UpdateOverlapTotal()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    int offX = 0, offY = 0, farX = 0, farY = 0, resX = 600, resY = 600;
    if (ThePrinter().HasPrinter()) {
        GetPrinterMetrics(2, &offX, &offY, nullptr);
        GetPrinterMetrics(6, &farX, &farY, nullptr);
        GetPrinterMetrics(4, &resX, &resY, nullptr);
    }
    doc->m_iOverlapTotal = OverlapTotalFor(doc->m_iOverlapCode, offX, offY, farX, farY, resX);
    // The same lengths keep text off the seams; the printer's horizontal resolution serves both.
    auto toDoc = [resX](int nDots) { return resX > 0 ? MulDivRound(nDots, 600, resX) : 0; };
    m_seamEdges = seam::PrinterEdges{toDoc(offX), toDoc(offY), toDoc(farX), toDoc(farY)};
}
