/*
 * Splits large dialog values into a spin part and a ten-thousands count packed in a shared word,
 * joins them again, and holds adjustment values to whole document units. Split and join must use
 * the same slot and word, or the count is lost. Snapping and stepping share one pair of unit
 * conversions, so both land on the same grid.
 */
#include "paper/PaperValues.h"

#include "document/DravinelViewState.h"
#include "document/PackedDigits.h"
#include "document/ShiftJisText.h"
#include "platform/core/Arrays.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"

#include <cstdlib>

int SplitOverflowValue(int nSlot, int nValue, int* pPacked)
{
    const long long magnitude = std::llabs(static_cast<long long>(nValue));
    // 34567 gives (34567 - 10001) / 10000 = 2 and a part of 14567; 20000 still gives 0, so a part
    // with a count lies in 10001 to 20000.
    long long n = (magnitude - 10001) / 10000;
    if (n < 0)
        n = 0;
    if (n > 99 || nSlot < 1 || nSlot > 4)
        return nValue;
    if (pPacked && GetDigits(9, 9, *pPacked) == 0)
        *pPacked = SetDigits(*pPacked, int(n), 2 * nSlot, 2 * nSlot - 1);
    const int part = int(magnitude - n * 10000);
    return nValue < 0 ? -part : part;
}

CString JoinOverflowValue(int nSlot, CString strText, int* pPacked)
{
    strText.Remove(',');
    strText.Replace(J("－"), "-");
    const int v = crt::atoi(strText);
    const int count = pPacked && nSlot >= 1 && nSlot <= 4
                          ? GetDigits(2 * nSlot - 1, 2 * nSlot, *pPacked) : 0;
    CString s;
    // The count extends the value away from zero: -14567 with count 2 gives -34567.
    s.Format("%lld", v + (v < 0 ? -1LL : 1LL) * 10000LL * count);
    return s;
}

CString GetSeparatedItemChecked(int nIndex, CString strText, CString strSeparator)
{
    CStringArray items;
    SplitString(&items, strText, strSeparator);
    if (nIndex >= 0 && nIndex < items.GetSize())
        return items[nIndex];
    AfxMessageBox(J("指定した項目の番号が大きすぎます"), MB_OK);
    return CString();
}

namespace {

// 0.01 mm to tenths of a document unit (through the view's units) and back.
int AdjustToDocTenths(const CDravinelViewState& view, int nValue)
{
    // MmToDots(1, ...) is fed 0.1 mm elsewhere; passing 0.01 mm makes the result ten times larger,
    // hence tenths of a unit.
    return view.ConvertDocUnits(TRUE, view.MmToDots(1, nValue));
}

int DocTenthsToAdjust(const CDravinelViewState& view, int nTenths)
{
    const int dots = view.ConvertDocUnits(FALSE, nTenths);
    const int dpi = view.m_iScreenDpi > 0 ? view.m_iScreenDpi : 96;
    const int mag = int(std::abs(double(dots)) / dpi * 25.4 + 0.5);
    return dots < 0 ? -mag : mag;
}

int WholeUnits(int nTenths)
{
    const int mag = (std::abs(nTenths) + 5) / 10 * 10;
    return nTenths < 0 ? -mag : mag;
}

} // namespace

int SnapAdjustValue(const CDravinelViewState& view, int nValue)
{
    return DocTenthsToAdjust(view, WholeUnits(AdjustToDocTenths(view, nValue)));
}

int StepAdjustValue(const CDravinelViewState& view, int nOld, int nNew)
{
    const int oldUnits = WholeUnits(AdjustToDocTenths(view, nOld));
    int newUnits = WholeUnits(AdjustToDocTenths(view, nNew));
    // With both on 10 tenths, a step up takes 20, which comes back as 8 at 96 dpi.
    if (newUnits == oldUnits && nNew != nOld)
        newUnits = oldUnits + (nNew > nOld ? 10 : -10);
    return DocTenthsToAdjust(view, newUnits);
}
