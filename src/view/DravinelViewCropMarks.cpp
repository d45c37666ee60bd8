// The page view's cutting aids: its state and the document's paper handed to the crop-mark
// routines as plain values.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "paper/PaperTables.h"
#include "platform/gui/DeviceContext.h"
#include "print/CropMarks.h"

// Passes the view's screen dpi as it stands, without the fallback to 96 that DrawCardCropMarks
// uses.
int CDravinelView::LengthToDevice(int nTenthMm, int nScale) const
{
    return cropmarks::LengthToDevice(nTenthMm, nScale, m_iScreenDpi);
}

// Collects the view's card layout and the document's paper into a CardSheet and returns what the
// drawing routine returns; 0 also means no document or a paper that gets no card marks.
int CDravinelView::DrawCardCropMarks(CDC* pDC, int nType, int nCropCode, int nOrderCode, int nScale, int nX0,
                                     int nY0, double dGapDown, double dGapAcross)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return 0;
    cropmarks::CardSheet sheet;
    sheet.paperClass = GetPaperClass(doc->m_iPaperCode);
    // Class 21 belongs to DrawPosterCropMarks and is refused for every type. Other papers must be
    // class 11, except for type 3, which draws on them all.
    if (sheet.paperClass == 21 || (nType != 3 && sheet.paperClass != 11))
        return 0;
    // The settings preview's sample starts the two-sided state afresh.
    if (nType == 3)
        m_iTwoPassState = 0;
    sheet.landscape = doc->m_iOrientation == 2;
    // A negative code means the view's own setting; 0 and above are used as given, so a caller can
    // try out codes without storing them.
    sheet.cropCode = nCropCode < 0 ? m_iCropMarkCode : nCropCode;
    sheet.orderCode = nOrderCode < 0 ? m_iSheetOptions : nOrderCode;
    // Copied after the reset above, so a type 3 call hands over 0.
    sheet.twoPassState = m_iTwoPassState;
    sheet.rows = m_nCardRows;
    sheet.cols = m_nCardCols;
    sheet.cardWidth = m_iCardWidth;
    sheet.cardLength = m_iCardLength;
    sheet.cardLeft = m_iCardLeft;
    sheet.cardTop = m_iCardTop;
    sheet.cardRight = m_iCardRight;
    sheet.cardsPassed = m_iCardOrder;
    sheet.startPosition = m_nStartPosition;
    sheet.color = m_crCropMark;
    sheet.screenDpi = m_iScreenDpi > 0 ? m_iScreenDpi : 96;
    return cropmarks::DrawCard(pDC, sheet, nType, nScale, nX0, nY0, dGapDown, dGapAcross);
}

// Draws for paper class 21 only, the class that DrawCardCropMarks turns away, so one sheet never
// gets both kinds of marks.
void CDravinelView::DrawPosterCropMarks(CDC* pDC, int nScale)
{
    CDravinelDoc* doc = GetDocument();
    if (!doc)
        return;
    cropmarks::PosterSheet sheet;
    sheet.paperClass = GetPaperClass(doc->m_iPaperCode);
    if (sheet.paperClass != 21)
        return;
    sheet.cols = GetPosterColumns(doc->m_iPaperCode);
    sheet.rows = GetPosterRows(doc->m_iPaperCode);
    sheet.overlapCode = doc->m_iOverlapCode;
    sheet.adjustLeft = doc->m_iPrintAdjustLeft;
    sheet.adjustTop = doc->m_iPrintAdjustTop;
    sheet.cropCode = m_iCropMarkCode;
    sheet.color = m_crCropMark;
    sheet.tileCounter = m_nTileCounter;
    sheet.tileStep = m_iTileStep;
    sheet.screenDpi = m_iScreenDpi;
    // On the screen the marks stand where the application's printer puts them.
    if (!pDC->IsPrinting()) {
        // Each call fills one pair of values: paper size, offset, far edge and resolution. When
        // printing, these fields keep what PosterSheet starts with.
        GetPrinterMetrics(1, &sheet.paperWidth, &sheet.paperHeight, nullptr);
        GetPrinterMetrics(2, &sheet.offsetX, &sheet.offsetY, nullptr);
        GetPrinterMetrics(6, &sheet.farX, &sheet.farY, nullptr);
        GetPrinterMetrics(4, &sheet.resX, &sheet.resY, nullptr);
    }
    cropmarks::DrawPoster(pDC, sheet, nScale);
}

void CDravinelView::DrawCornerCropMark(CDC* pDC, int nCorner, int x, int y, int nScale)
{
    cropmarks::DrawCorner(pDC, nCorner, x, y, nScale, m_iScreenDpi);
}
