/*
 * Passes what dialogs ask of the page view through to CDravinelView, and gathers the pointers a
 * dialog needs into one context. Most calls go straight to the view's method of the same name; the
 * repaint and the two window queries are answered from its widget state.
 */
#include "view/ViewLinks.h"

#include "view/DravinelView.h"

void ViewPrintLink::GetPrinterMetrics(UINT nKind, int* pX, int* pY, CString* pDevice)
{
    m_pView->GetPrinterMetrics(nKind, pX, pY, pDevice);
}

void ViewPrintLink::SelectPrinterByName(CString strPrinter, bool bForce)
{
    m_pView->SelectPrinterByName(strPrinter, bForce);
}

CString ViewPrintLink::ShowUnprintableMargins(CString strPrinter, CString strChoice, int nWidth,
                                              int nLength, int nPaperCode)
{
    return m_pView->ShowUnprintableMargins(strPrinter, strChoice, nWidth, nLength, nPaperCode);
}

int ViewPrintLink::ApplyPaperToPrinter(int nCode, int nWidth, int nLength, CString strName,
                                       bool bCheckOption)
{
    return m_pView->ApplyPaperToPrinter(nCode, nWidth, nLength, strName, bCheckOption);
}

void ViewPrintLink::UpdateOverlapTotal()
{
    m_pView->UpdateOverlapTotal();
}

int ViewPrintLink::DrawCardCropMarks(CDC* pDC, int nType, int nCropCode, int nOrderCode, int nScale,
                                     int nX0, int nY0, double dGapDown, double dGapAcross)
{
    return m_pView->DrawCardCropMarks(pDC, nType, nCropCode, nOrderCode, nScale, nX0, nY0, dGapDown,
                                      dGapAcross);
}

void ViewPrintLink::RefitView()
{
    m_pView->RefitView();
}

void ViewPrintLink::RepaintPage()
{
    // Only schedules a paint event, so several requests in a row can end in one repaint.
    m_pView->viewport()->update();
}

QRect ViewPrintLink::PageScreenRect() const
{
    // In screen coordinates: a view at (200, 100) sized 800 by 600 gives right() 999, not 1000.
    return QRect(m_pView->mapToGlobal(QPoint(0, 0)), m_pView->size());
}

bool ViewPrintLink::IsPageVisible() const
{
    return m_pView->isVisible();
}

IPrintView* CDravinelView::PrintView()
{
    // Made on first request and reused; the view keeps ownership, so callers must not delete it.
    if (!m_pPrintLink)
        m_pPrintLink = std::make_unique<ViewPrintLink>(this);
    return m_pPrintLink.get();
}

DialogContext CDravinelView::MakeDialogContext()
{
    DialogContext context;
    context.pDoc = GetDocument();
    context.pView = this;
    // Taken through PrintView(), since the member is null until first asked for.
    context.pPrintView = PrintView();
    context.pPane = m_pPaneLink;
    context.piKeypadStep = m_piKeypadStep;
    return context;
}
