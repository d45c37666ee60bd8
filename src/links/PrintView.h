// IPrintView: what the paper and print dialogs and the print mode of the text-entry dialog ask
// of the page view: the printer, the paper on it, the crop marks of card sheets, refitting and
// repainting the page, and where the page view lies on the screen. The page view implements it
// through an adapter (view/ViewLinks).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <QRect>

class CDC;

class IPrintView {
public:
    virtual ~IPrintView() = default;

    // ---- The printer ----
    virtual void GetPrinterMetrics(UINT nKind, int* pX, int* pY, CString* pDevice) = 0;
    // Makes the named printer the application's printer; the same printer again only with bForce.
    virtual void SelectPrinterByName(CString strPrinter, bool bForce) = 0;
    // Shows and returns a printer's unprintable margins for a paper (sizes in 1/600 inch).
    virtual CString ShowUnprintableMargins(CString strPrinter, CString strChoice, int nWidth,
                                           int nLength, int nPaperCode) = 0;
    // The document's paper on the printer (choice string "0..."), as the print dialog applies it.
    virtual int ApplyPaperToPrinter(int nCode, int nWidth, int nLength, CString strName,
                                    bool bCheckOption) = 0;
    // The joined-sheet overlap total from the overlap code and the printer's unprintable lengths.
    virtual void UpdateOverlapTotal() = 0;

    // ---- Card sheets ----
    virtual int DrawCardCropMarks(CDC* pDC, int nType, int nCropCode, int nOrderCode, int nScale,
                                  int nX0, int nY0, double dGapDown, double dGapAcross) = 0;

    // ---- The page ----
    // The zoom and scroll sizes fitted again after the paper changed.
    virtual void RefitView() = 0;
    // The page's picture painted again.
    virtual void RepaintPage() = 0;
    // The page view's window on the screen, and whether it is shown.
    virtual QRect PageScreenRect() const = 0;
    virtual bool IsPageVisible() const = 0;
};
