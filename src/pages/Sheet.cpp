/*
 * Builds the three tabs and passes calls from the page view on to the page they concern. Calls
 * with a page number go to that page, and a number outside 0 to 2 is ignored or gives a null
 * pointer. The others have a fixed target: placement goes to the first page, extent radios to the
 * second, and frame layout, angle dial and spin positions to the third. Bringing a tab to the
 * front asks the link for a refresh and then gives the focus back.
 */
#include "pages/Sheet.h"

#include "document/DravinelDoc.h"
#include "links/PageViewLink.h"
#include "pages/Page1.h"
#include "pages/Page2.h"
#include "pages/Page3.h"
#include "platform/gui/EventGuard.h"

CSheet::CSheet(PageContext ctx, QWidget* parent) : QTabWidget(parent), m_ctx(ctx)
{
    // Must be set before the pages are constructed, because they receive m_ctx with this pointer
    // in it.
    m_ctx.pSpinOverflow = &m_iSpinOverflow;
    m_pPage1 = new CPage1(m_ctx);
    m_pPage2 = new CPage2(m_ctx);
    m_pPage3 = new CPage3(m_ctx);
    addTab(m_pPage1, QString::fromUtf8("文字基本"));
    addTab(m_pPage2, QString::fromUtf8("文字飾り"));
    addTab(m_pPage3, QString::fromUtf8("枠操作"));
    // Connected after the tabs are added: the first addTab already emits currentChanged, which
    // would otherwise run OnActivated during construction.
    QObject::connect(this, &QTabWidget::currentChanged, this,
                     [this](int i) { Guarded([&] { OnActivated(i); }); });
}

void CSheet::SetActivePage(int nPage)
{
    // A real change of tab emits currentChanged and so runs OnActivated; choosing the tab already
    // in front does not.
    if (nPage >= 0 && nPage <= 2)
        setCurrentIndex(nPage);
}

QWidget* CSheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage <= 2 ? widget(nPage) : nullptr;
}

QWidget* CSheet::GetPageControl(int nPage, int nId) const
{
    if (nPage == 0)
        return m_pPage1->Control(nId);
    if (nPage == 1)
        return m_pPage2->Control(nId);
    if (nPage == 2)
        return m_pPage3->Control(nId);
    return nullptr;
}

void CSheet::RefreshFromFrame(int nPage, int nFrame)
{
    if (nPage == 0)
        m_pPage1->RefreshFromFrame(nFrame);
    else if (nPage == 1)
        m_pPage2->RefreshFromFrame(nFrame);
    else if (nPage == 2)
        m_pPage3->RefreshFromFrame(nFrame);
}

void CSheet::UpdateControlStates(int nPage)
{
    if (nPage == 0)
        m_pPage1->UpdateControlStates();
    else if (nPage == 1)
        m_pPage2->UpdateControlStates();
    else if (nPage == 2)
        m_pPage3->UpdateControlStates();
}

void CSheet::SetExtentRadios(int nGroup, int nCode)
{
    m_pPage2->SetExtentRadios(nGroup, nCode);
}

void CSheet::RepaintSwatches(int nPage)
{
    if (nPage == 1)
        m_pPage2->RepaintSwatches();
    else if (nPage == 2)
        m_pPage3->RepaintSwatches();
}

void CSheet::LayoutForFrameType(int nFrame)
{
    m_pPage3->LayoutForFrameType(nFrame);
}

void CSheet::DrawAngleDial(int nAngle)
{
    m_pPage3->DrawAngleDial(nAngle);
}

BOOL CSheet::GetSpinPos(int nId, int* pPos) const
{
    return m_pPage3->GetSpinPos(nId, pPos);
}

void CSheet::SetSpinPos(int nId, int nPos)
{
    m_pPage3->SetSpinPos(nId, nPos);
}

void CSheet::ExecutePlacement(int nCode)
{
    m_pPage1->ExecutePlacement(nCode);
}

void CSheet::OnActivated(int nIndex)
{
    // Page 1 waits for its first fill from a frame before it refreshes on activation.
    if (!(nIndex == 0 && m_pPage1->m_bNotFilled) && m_ctx.pLink)
        m_ctx.pLink->RefreshPropertyPage();
    // Done even when the refresh above was skipped.
    if (m_ctx.focusHandBack)
        m_ctx.focusHandBack();
}
