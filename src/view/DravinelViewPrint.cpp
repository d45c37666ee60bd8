// The page view's print hooks and printer queries: page count of a run, the run's end, the
// application printer's metrics and resolution, pen widths on a printer, and the print loop
// that draws every page with OnDraw.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/NumericHelpers.h"
#include "document/PackedDigits.h"
#include "paper/PaperTables.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/PrinterBackend.h"
#include "print/PrintLayout.h"
#include "view/PrintImageStore.h"

#include <algorithm>
#include <cmath>

BOOL CDravinelView::OnPreparePrinting(CPrintInfo* pInfo)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return FALSE;
    if (pInfo)
        pInfo->m_bDirect = TRUE;
    const int cards = CardCount(m_nCardCols) * CardCount(m_nCardRows);
    m_iCardOrder = 0;
    const int code = doc->m_iPaperCode;
    const bool poster = IsPosterCode(code);

    PrintRunInput in;
    in.cards = cards;
    in.cardSheet = GetPaperClass(code) == 11;
    in.poster = poster;
    in.tileCols = GetPosterColumns(code);
    in.tileRows = GetPosterRows(code);
    in.mergeLoaded = m_bMergeLoaded;
    in.noMergePrint = m_bPrintPending;
    in.startPosition = m_nStartPosition;
    m_iTileStep = 1;
    if (m_bMergeLoaded) {
        if (m_nMergeLastRecord == 0) {
            // No range chosen (the preview): every record, as the print dialog offers them;
            // the item-name row is no card of its own.
            m_nMergeLastRecord = GetMergeRecordCount();
            m_nMergeRecord = m_bFirstRecordNames && m_nMergeLastRecord >= 2 ? 2 : 1;
        }
        in.firstRecord = m_nMergeRecord;
        in.lastRecord = m_nMergeLastRecord;
        // Data without a record: the range 1 .. 0 would count two pages; the layout prints once.
        if (m_nMergeLastRecord < 1)
            in.firstRecord = in.lastRecord = 0;
        if (m_strRecordSelection.Left(1) == "1")
            in.selectedRecords = CountSelectedRecords();
        m_nRunFirstRecord = m_nMergeRecord;
        // Stacked cutting lays the run's own records out over the sheets, the item-name row never.
        const int stack = GetDigits(4, 4, m_iSheetOptions);
        if (in.cardSheet && (stack == 1 || stack == 2) && m_nMergeLastRecord >= 1)
            in.runRecords = StackedRunRecords();
        m_nTileCounter = 0;
    } else if (poster) {
        if (m_nMergeLastRecord != 0) {
            in.firstTile = m_nMergeRecord;
            in.lastTile = m_nMergeLastRecord;
            m_iTileStep = m_nMergeLastRecord < m_nMergeRecord ? -1 : 1;
            m_nTileCounter = m_nMergeRecord - 1;
            m_nMergeLastRecord = 0;
        } else {
            m_nTileCounter = 0;
        }
    } else {
        if (m_nEndPosition == 0)
            m_nEndPosition = cards;
        in.endPosition = m_nEndPosition;
    }
    const int sides = GetDigits(1, 1, m_iSheetOptions);
    if (sides == 2 || sides == 3) {
        m_iTwoPassState = 1;
        in.twoSided = true;
    }
    if (pInfo) {
        pInfo->SetMinPage(1);
        pInfo->SetMaxPage(UINT(CountPrintPages(in)));
    }
    return DoPreparePrinting(pInfo);
}

BOOL CDravinelView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // The program's own print dialog has run: the job needs no printer choice of its own.
    return pInfo != nullptr;
}

void CDravinelView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CDravinelView::OnEndPrinting(CDC*, CPrintInfo* pInfo)
{
    CDravinelDoc* doc = GetDocument();
    if (pInfo)
        pInfo->m_bDirect = FALSE;
    m_bPrintPending = 0;
    m_nEndPosition = CardCount(m_nCardCols) * CardCount(m_nCardRows);
    m_nStartPosition = 1;
    m_nMergeRecord = m_bFirstRecordNames ? 2 : 1;
    m_nMergeLastRecord = 0;
    m_nRunFirstRecord = 0;
    if (doc && doc->m_bShowMergeSource)
        m_nMergeRecord = 0;
    if (m_strRecordSelection.Left(1) == "1")
        m_strRecordSelection = "0" + m_strRecordSelection.Mid(1);
    m_nTileCounter = 0;
    m_iTileStep = 1;
    // The screen reads these as the front side at rest.
    m_iTwoPassState = 0;
    m_iCardOrder = 0;
}

void CDravinelView::GetPrinterMetrics(UINT nKind, int* pX, int* pY, CString* pDevice)
{
    if (!GetDocument())
        return;
    // Without any printer the backend answers 600 dpi on A4, so no caller divides by 0.
    const PrinterBackend& printer = ThePrinter();
    const PrinterSettings& s = printer.Settings();
    const PrinterMetrics m = printer.Metrics();
    if (pDevice)
        *pDevice = s.printerName;
    int x = 0, y = 0;
    switch (nKind) {
    case 0: x = s.paper; y = s.orientation; break;
    case 1: x = m.physicalWidth; y = m.physicalHeight; break;
    case 2: x = m.offsetX; y = m.offsetY; break;
    case 3: x = m.printableWidth; y = m.printableHeight; break;
    case 4: x = m.dpiX; y = m.dpiY; break;
    case 5: x = s.copies; y = s.collate ? 1 : 0; break;
    case 6:
        x = m.physicalWidth - m.printableWidth - m.offsetX;
        y = m.physicalHeight - m.printableHeight - m.offsetY;
        break;
    default: return;
    }
    if (pX)
        *pX = x;
    if (pY)
        *pY = y;
}

void CDravinelView::ReadPrinterResolution()
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    const PrinterBackend& printer = ThePrinter();
    if (!printer.HasPrinter()) {
        doc->m_iPrinterDpiX = doc->m_iPrinterDpiY = 300;
        return;
    }
    const PrinterMetrics m = printer.Metrics();
    doc->m_iPrinterDpiX = m.dpiX;
    doc->m_iPrinterDpiY = m.dpiY;
}

int CDravinelView::ScalePenWidth(CDC* pDC, int nWidth, int nBaseDpi)
{
    int w = nWidth;
    const CDravinelDoc* doc = GetDocument();
    if (pDC && pDC->IsPrinting() && nBaseDpi > 0) {
        const int dpi = doc && doc->m_iPrinterDpiX > 0 ? doc->m_iPrinterDpiX : 600;
        const double v = double(nWidth) / nBaseDpi * dpi;
        w = int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
    }
    return std::max(w, 1);
}

namespace {

// One OnDraw per page of the prepared run on the job, then the job's end; false when the job
// is missing or any page failed (the job is then aborted).
bool RunPrintPages(CDravinelView& view, PrintJob* job, CPrintInfo& info)
{
    if (!job)
        return false;
    // The run's images, decoded at their printed size, handed to the drawing for its pages
    // and gone with the run.
    PrintImageStore images;
    struct Handed {
        CDravinelView& view;
        ~Handed() { view.m_pPrintImages = nullptr; }
    } handed{view};
    view.m_pPrintImages = &images;
    bool ok = true;
    view.OnBeginPrinting(nullptr, &info);
    for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && ok; ++page) {
        CDC* dc = job->StartPage();
        if (!dc) {
            ok = false;
            break;
        }
        info.m_nCurPage = page;
        try {
            view.OnDraw(dc);
        } catch (...) {
            ok = false;
        }
        if (!job->EndPage())
            ok = false;
        // The page's images go with it.
        images.EndPage();
    }
    images.Clear();
    if (ok)
        ok = job->EndDoc();
    else
        job->AbortDoc();
    return ok;
}

// A stopped queue takes the job and holds it until the queue is resumed, which the user may
// not be allowed to do: the user goes on (the job waits) or stops here to choose another
// printer. True to go on.
bool GoOnWithStoppedQueue(const CString& strPrinter, const CString& strReason)
{
    CString text = J("プリンタ\n") + strPrinter + J("\n　　　は停止しています。\n\n印刷はプリンタが再開されるまで待機します。");
    if (!strReason.IsEmpty())
        text += J("\n\n理由：") + strReason;
    text += J("\n\nこのまま印刷する場合は「OK」を\n印刷をやめる場合は「キャンセル」を押して下さい。");
    return AfxMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON1) == IDOK;
}

} // namespace

void CDravinelView::ShowPrintRefusal(const CString& strPrinter, const CString& strReason)
{
    const CString reason = strReason.IsEmpty() ? J("印刷を受け付けない状態になっています。") : strReason;
    AfxMessageBox(J("プリンタ\n") + strPrinter + J("\n　　　は印刷を受け付けませんでした。\n\n理由：") + reason
                      + J("\n\nプリンタの状態を確認してから印刷して下さい。"),
                  MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDravinelView::PrintDocument(const QString& pdfPath)
{
    if (!GetDocument())
        return FALSE;
    PrinterBackend& printer = ThePrinter();
    if (pdfPath.isEmpty() && !printer.HasPrinter()) {
        AfxMessageBox(J("プリンタが見つかりません。\r\nプリンタを設定してから印刷して下さい。"),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return FALSE;
    // A queue that takes no jobs is told before anything is drawn; one that refuses the job
    // when it is handed over tells at its end. Either way the run ends as after a print. A
    // stopped queue is asked about at the same point: its job would wait there.
    CString refusal;
    if (pdfPath.isEmpty() && printer.RefusesJobs(&refusal)) {
        OnEndPrinting(nullptr, &info);
        ShowPrintRefusal(printer.Settings().printerName, refusal);
        return FALSE;
    }
    if (pdfPath.isEmpty() && printer.IsStopped(&refusal)
        && !GoOnWithStoppedQueue(printer.Settings().printerName, refusal)) {
        OnEndPrinting(nullptr, &info);
        return FALSE;
    }
    if (!ConfirmPrintImages()) {
        OnEndPrinting(nullptr, &info);
        return FALSE;
    }
    const CString title = m_strDocName.IsEmpty() ? J("無題") : m_strDocName;
    std::unique_ptr<PrintJob> job = printer.StartJob(title, pdfPath);
    const bool ok = RunPrintPages(*this, job.get(), info);
    OnEndPrinting(nullptr, &info);
    if (!ok) {
        refusal = job ? job->Refusal() : CString();
        if (!refusal.IsEmpty())
            ShowPrintRefusal(printer.Settings().printerName, refusal);
        else
            AfxMessageBox(J("印刷できませんでした。"), MB_OK | MB_ICONEXCLAMATION);
    }
    return ok ? TRUE : FALSE;
}

BOOL CDravinelView::PrintOnPrinter(QPrinter* printer)
{
    if (!GetDocument() || !printer)
        return FALSE;
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return FALSE;
    std::unique_ptr<PrintJob> job = MakeQtPrintJob(printer);
    const bool ok = RunPrintPages(*this, job.get(), info);
    OnEndPrinting(nullptr, &info);
    return ok ? TRUE : FALSE;
}
