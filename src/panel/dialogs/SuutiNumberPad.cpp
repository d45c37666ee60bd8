#include "panel/dialogs/SuutiNumberPad.h"

#include "platform/core/Prompt.h"

#include <algorithm>

CString SuutiNumberPad::AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial,
                                  int nMin, int nMax, BOOL bDecimal, BOOL* pbCancelled)
{
    CSuuti dlg(m_context ? m_context() : KeypadContext());
    dlg.m_bTwoPlaces = nPlaces == 2 ? 1 : 0;
    dlg.m_strCaption = strCaption;
    dlg.m_strInitial = KeypadHalfForm(strInitial);
    // A range whose minimum lies above its maximum would refuse every value: the minimum
    // is held at the maximum.
    dlg.m_nMin = std::min(nMin, nMax);
    dlg.m_nMax = nMax;
    dlg.m_bDecimal = bDecimal ? 1 : 0;
    const bool ok = dlg.DoModal() == IDOK;
    if (pbCancelled)
        *pbCancelled = ok ? FALSE : TRUE;
    if (!ok)
        return KeypadCancelAnswer(strCaption, strInitial);
    return CompleteKeypadAnswer(KeypadHalfForm(dlg.m_strValue), bDecimal, strCaption);
}
