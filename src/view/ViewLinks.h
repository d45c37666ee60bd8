// The page view as the dialogs see it: adapters that implement the links of src/links on
// CDravinelView, as ViewMouseSurface does for the mouse machine.
#pragma once

#include "links/PrintView.h"

class CDravinelView;

class ViewPrintLink : public IPrintView {
public:
    explicit ViewPrintLink(CDravinelView* pView) : m_pView(pView) {}

    void GetPrinterMetrics(UINT nKind, int* pX, int* pY, CString* pDevice) override;
    void SelectPrinterByName(CString strPrinter, bool bForce) override;
    CString ShowUnprintableMargins(CString strPrinter, CString strChoice, int nWidth, int nLength,
                                   int nPaperCode) override;
    int ApplyPaperToPrinter(int nCode, int nWidth, int nLength, CString strName,
                            bool bCheckOption) override;
    void UpdateOverlapTotal() override;
    int DrawCardCropMarks(CDC* pDC, int nType, int nCropCode, int nOrderCode, int nScale, int nX0,
                          int nY0, double dGapDown, double dGapAcross) override;
    void RefitView() override;
    void RepaintPage() override;
    QRect PageScreenRect() const override;
    bool IsPageVisible() const override;

private:
    CDravinelView* m_pView;
};
