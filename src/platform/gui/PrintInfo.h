// CPrintInfo: what a print run tells the page view's print hooks: the page range, the page
// being printed and whether the job goes straight to the printer without the system dialog.
#pragma once

#include "platform/core/Types.h"

class CPrintInfo {
public:
    void SetMinPage(UINT nPage) { m_nMinPage = nPage; }
    void SetMaxPage(UINT nPage) { m_nMaxPage = nPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
    UINT m_nCurPage = 1;
    BOOL m_bDirect = FALSE;    // no print dialog of the system: the current printer, all pages
    BOOL m_bContinuePrinting = TRUE;
};
