// The page view as the dialogs and the property pages see it: adapters that implement the links
// CDravinelView, as ViewMouseSurface does for the mouse machine.
#pragma once

#include "links/PageViewLink.h"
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
    void SetWholePaperLayout(int nUnused, BOOL bWhole) override;
    void RefreshPropertyPage() override;
    QRect PageScreenRect() const override;
    bool IsPageVisible() const override;

private:
    CDravinelView* m_pView;
};

class ViewPageLink : public IPageViewLink {
public:
    explicit ViewPageLink(CDravinelView* pView) : m_pView(pView) {}

    void InvalidatePicture() override;
    void RefreshPropertyPage() override;
    QWidget* PageWindow() override;
    POINT CalcFrameHandles() override;
    void ShowRotationHandle(BOOL bShow) override;
    void DrawRotatedOutline(int nAngle) override;
    void SetAngleDial(IAngleDial* pDial) override;
    IAngleDial* AngleDial() const override;
    void SetWholePaperLayout(int nUnused, BOOL bWhole) override;
    void PlaceFrame(int nAxis, UINT nType) override;
    BOOL PlaceUnrotatedFrame(int nType, int nArg) override;

private:
    CDravinelView* m_pView;
};
