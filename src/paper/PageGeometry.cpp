// Page extent, layout range, page-setup snapshot and the printer choice recorded with a paper
// change.
#include "paper/PageGeometry.h"

#include "document/DravinelDoc.h"
#include "document/PrinterChoice.h"
#include "paper/PaperTables.h"
#include "platform/core/Prompt.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Works on the magnitude because integer division truncates toward zero, then restores the sign.
// Both terms are doubled so that an odd denominator still gets an exact half: 5/2 gives (10 + 2) /
// 4 = 3, and -5/2 gives -3. den must be positive.
std::int64_t RoundHalfAway(std::int64_t num, std::int64_t den)
{
    const std::int64_t mag = (std::llabs(num) * 2 + den) / (den * 2);
    return num < 0 ? -mag : mag;
}

int Dpi(const CDravinelDoc& doc) { return doc.GetView()->m_iScreenDpi; }

bool OverlapOn(const CDravinelDoc& doc) { return GetDigits(1, 1, doc.m_iOverlapCode) == 1; }

} // namespace

// A document unit is 1/600 inch and the factor 10 makes a view unit a tenth of a pixel. A width of
// 4961 at 96 dpi gives 4961 * 960 / 600 = 7937.6, so 7938. The product is formed in 64 bits
// because a long page at a high dpi could overflow int.
int DocToViewUnits(int nValue, int nDpi)
{
    return int(RoundHalfAway(std::int64_t(nValue) * nDpi * 10, 600));
}

bool ShowsOneCard(const CDravinelDoc& doc)
{
    const CDravinelViewState& v = *doc.GetView();
    if (GetPaperClass(doc.m_iPaperCode) != 11)
        return false;
    const int layer = GetDigits(2, 2, v.m_iSheetOptions);
    if (layer == 2 || layer == 4)
        return false;
    return v.m_iCardWidth > 0 && v.m_iCardLength > 0;
}

void GetPageDocUnits(const CDravinelDoc& doc, int* pWidth, int* pLength)
{
    const CDravinelViewState& v = *doc.GetView();
    int w = doc.m_iPaperWidth, l = doc.m_iPaperLength;
    if (ShowsOneCard(doc)) {
        // Card sizes are kept in portrait terms.
        const bool landscape = doc.m_iOrientation == 2;
        w = landscape ? v.m_iCardLength : v.m_iCardWidth;
        l = landscape ? v.m_iCardWidth : v.m_iCardLength;
    } else if (IsPosterCode(doc.m_iPaperCode)) {
        // Both factors are at least 1, so a joined code with a count of 00 still yields one
        // sheet's size.
        w *= GetPosterColumns(doc.m_iPaperCode);
        l *= GetPosterRows(doc.m_iPaperCode);
    }
    *pWidth = w;
    *pLength = l;
}

void GetTempRangePage(CDravinelDoc& doc, int* pWidth, int* pLength)
{
    GetPageDocUnits(doc, pWidth, pLength);
    if (IsPosterCode(doc.m_iPaperCode))
        doc.ApplyOverlapCorrection(2, pWidth, pLength);
}

void CDravinelDoc::GetPageExtent(int* pWidth, int* pLength)
{
    int w = 0, l = 0;
    GetPageDocUnits(*this, &w, &l);
    *pWidth = DocToViewUnits(w, Dpi(*this));
    *pLength = DocToViewUnits(l, Dpi(*this));
    // The correction with divisor 1 is in view units, so it has to come after the conversion
    // above.
    if (IsPosterCode(m_iPaperCode))
        ApplyOverlapCorrection(1, pWidth, pLength);
}

// Takes the seam overlaps off *pX and *pY in place. m_iOverlapTotal packs the down overlap above
// the lowest five digits and the across overlap in them, both in 0.01 mm. With two columns, 500
// across (5 mm), 96 dpi and nDiv 1, 500 * 96 / 254 = 188.98 rounds to 189.
void CDravinelDoc::ApplyOverlapCorrection(int nDiv, int* pX, int* pY)
{
    if (!OverlapOn(*this) || nDiv == 0)
        return;
    const double across = m_iOverlapTotal % 100000;
    const double down = m_iOverlapTotal / 100000;
    const double dpi = Dpi(*this);
    // Sheets in a row share one seam fewer than their number, so an axis with a single sheet loses
    // nothing.
    const int seamsX = GetPosterColumns(m_iPaperCode) - 1;
    const int seamsY = GetPosterRows(m_iPaperCode) - 1;
    *pX -= int(seamsX * across * dpi / 254.0 / nDiv + 0.5);
    *pY -= int(seamsY * down * dpi / 254.0 / nDiv + 0.5);
}

void CDravinelDoc::GetLayoutRect(int* pRight, int* pBottom, int* pLeft, int* pTop)
{
    const int tempRange = GetView()->m_iTempRange;
    // A temporary range overrides the no-range flag, so the margins below still apply while one is
    // set.
    if (m_bNoLayoutRange && tempRange == 0) {
        GetPageExtent(pRight, pBottom);
        *pLeft = 0;
        *pTop = 0;
        return;
    }
    int w = 0, l = 0;
    GetPageDocUnits(*this, &w, &l);
    if (IsPosterCode(m_iPaperCode) && OverlapOn(*this)) {
        // Overlaps are 0.01 mm; (v * 60 + 127) / 254 turns them into document units.
        const int across = (m_iOverlapTotal % 100000 * 60 + 127) / 254;
        const int down = (m_iOverlapTotal / 100000 * 60 + 127) / 254;
        // Here the overlap comes off in document units, before the margins are subtracted and the
        // result converted. 500 (5 mm) becomes 30127 / 254 = 118 units per seam.
        w -= (GetPosterColumns(m_iPaperCode) - 1) * across;
        l -= (GetPosterRows(m_iPaperCode) - 1) * down;
    }
    const int dpi = Dpi(*this);
    *pRight = DocToViewUnits(w - m_iRangeRight, dpi);
    *pBottom = DocToViewUnits(l - m_iRangeBottom, dpi);
    *pLeft = DocToViewUnits(m_iRangeLeft, dpi);
    *pTop = DocToViewUnits(m_iRangeTop, dpi);
}

// Returns length divided by width and also hands back both sizes in document units, before any
// overlap is removed. A zero width gives 0.0 instead of a division by zero.
double CDravinelDoc::GetPageAspect(int* pWidth, int* pLength)
{
    GetPageDocUnits(*this, pWidth, pLength);
    return *pWidth != 0 ? double(*pLength) / double(*pWidth) : 0.0;
}

// Returns the position of the far edge of the layout range, not its width: the near margin is not
// subtracted. Axis 1 is across, and any other value is down. At 96 dpi an extent of 4961 gives
// 7938 and a far margin of 150 gives 240, so the result is 7698.
int CDravinelDoc::GetLayoutSpan(int nAxis, int* pNear, int* pFar)
{
    int w = 0, l = 0;
    GetPageDocUnits(*this, &w, &l);
    const std::int64_t dpi = Dpi(*this);
    const bool across = nAxis == 1;
    const std::int64_t extent = across ? w : l;
    int nearMargin = across ? m_iRangeLeft : m_iRangeTop;
    int farMargin = across ? m_iRangeRight : m_iRangeBottom;
    if (m_bNoLayoutRange && GetView()->m_iTempRange == 0)
        nearMargin = farMargin = 0;
    *pNear = int((dpi * nearMargin + 30) * 10 / 600);
    *pFar = int((dpi * farMargin + 30) * 10 / 600);
    return int((dpi * extent * 5 + 150) / 300) - *pFar;
}

// Joins the settings with '@' in a fixed order, so a reader must split them by position. The print
// setting text comes last, and its tabs become double newlines in a local copy; m_strPrintSetting
// itself keeps them.
CString CDravinelDoc::FormatPageSetupSnapshot()
{
    const CDravinelViewState& v = *GetView();
    CString record = m_strPrintSetting;
    record.Replace("\t", "\n\n");
    CString s;
    // Items 9 and 10 carry the print adjustments, which the page-setup undo puts back.
    s.Format("%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%d@%s", m_iPaperCode,
             m_iPaperWidth, m_iPaperLength, m_iLayoutTop, m_iLayoutBottom, m_iLayoutLeft,
             m_iLayoutRight, m_iPrintScale, m_iPrintAdjustTop, m_iPrintAdjustLeft,
             m_iScalePreset, v.m_nCardCols, v.m_nCardRows, v.m_iCardWidth, v.m_iCardLength,
             v.m_iCardLeft, v.m_iCardTop, v.m_iCardRight, v.m_iCardBottom, m_iOverlapCode,
             m_iOrientation, record.GetString());
    return s;
}

void CDravinelDoc::RecordPrinterChoiceChange(int nStepsBefore, const CString& strChoiceBefore,
                                             const CString& strPrinterBefore, const CString& strPrinterAfter)
{
    const CString now = GetView()->m_strPrinterChoice;
    // A change that only puts its paper on the printer again is undone by the paper's own record.
    if (m_saUndo.GetSize() <= nStepsBefore || now == ChoiceForChangedPaper(strChoiceBefore))
        return;
    // Both choices, so that Redo puts back the printer this change chose, whatever was printed
    // between.
    CString record;
    // The prefix comes out as "00111". The earlier choice follows it, then a newline and the new
    // choice.
    record.Format("%1d%04d", 0, 111);
    m_saUndo.Add(record + ChoiceToRestore(strChoiceBefore, strPrinterBefore) + "\n"
                 + ChoiceToRestore(now, strPrinterAfter));
    // Has to follow the Add above, which makes the new record the last one.
    JoinLastUndoSteps(0);
}

void CDravinelDoc::ClearSingleSheetLayoutRange()
{
    bool across = false, down = false;
    // Digits 3-4 hold the column count. With a width of 4961 the limit is 4546, so left and right
    // margins totalling 4547 or more are cleared. The layout and range margins are reset together
    // so that they cannot disagree.
    if (GetDigits(3, 4, m_iPaperCode) == 1 && m_iPaperWidth - 415 < m_iLayoutLeft + m_iLayoutRight) {
        m_iLayoutLeft = m_iLayoutRight = m_iRangeLeft = m_iRangeRight = 0;
        across = true;
    }
    // The same test for the row count in digits 1-2, with 416 instead of 415. At a length of 7016,
    // margins totalling 6601 or more are cleared.
    if (GetDigits(1, 2, m_iPaperCode) == 1 && m_iPaperLength - 416 < m_iLayoutTop + m_iLayoutBottom) {
        m_iLayoutTop = m_iLayoutBottom = m_iRangeTop = m_iRangeBottom = 0;
        down = true;
    }
    // The message appears only when at least one axis was actually reset.
    if (!across && !down)
        return;
    const CString side = across && down ? J("横と縦の") : across ? J("横の") : J("縦の");
    AfxMessageBox(side + J("レイアウト範囲を解除しました。\n\n") + side
                      + J("連結枚数が１になったことで\nレイアウト範囲が不正になるため。"),
                  MB_OK);
}
