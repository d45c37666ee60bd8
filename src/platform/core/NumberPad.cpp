/*
 * Routes each keypad question to the installed pad, or to one that cancels at once when none is
 * installed; the pad is only pointed to, so it must stay alive while installed.
 */
#include "platform/core/NumberPad.h"

namespace {

class CancellingPad : public INumberPad {
public:
    CString AskNumber(int, const CString&, const CString& strInitial, int, int, BOOL,
                      BOOL* pbCancelled) override
    {
        if (pbCancelled)
            *pbCancelled = TRUE;
        return strInitial;
    }
};

CancellingPad g_fallback;
INumberPad* g_pad = nullptr;

} // namespace

void SetNumberPad(INumberPad* pad)
{
    g_pad = pad;
}

INumberPad* GetNumberPad()
{
    return g_pad ? g_pad : &g_fallback;
}

CString AskNumber(int nPlaces, const CString& strCaption, const CString& strInitial, int nMin,
                  int nMax, BOOL bDecimal, BOOL* pbCancelled)
{
    // Starts FALSE for a pad that sets the flag only on cancel; the pad gets a valid pointer even
    // when the caller passes none.
    BOOL cancelled = FALSE;
    const CString answer =
        GetNumberPad()->AskNumber(nPlaces, strCaption, strInitial, nMin, nMax, bDecimal, &cancelled);
    if (pbCancelled)
        *pbCancelled = cancelled;
    return answer;
}
