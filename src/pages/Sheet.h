// CSheet: the three-tab property sheet of the input pane (0 文字基本, 1 文字飾り, 2 枠操作). The page
// view reaches the pages through it (IPropertyPages): it fills and enables the active page and
// refreshes a page that becomes active.
#pragma once

#include "links/PageContext.h"
#include "links/PropertyPageLink.h"

#include <QTabWidget>

class CPage1;
class CPage2;
class CPage3;

class CSheet : public QTabWidget, public IPropertyPages {
public:
    // Creates the three pages in their order; page 1 gets ctx (its overflow word is the sheet's).
    CSheet(PageContext ctx, QWidget* parent = nullptr);

    // ---- IPropertyPages ----
    int GetActiveIndex() const override { return currentIndex(); }
    void SetActivePage(int nPage) override;
    QWidget* GetPage(int nPage) const override;
    QWidget* GetPageControl(int nPage, int nId) const override;
    void RefreshFromFrame(int nPage, int nFrame) override;
    void UpdateControlStates(int nPage) override;
    void SetExtentRadios(int nGroup, int nCode) override;
    void RepaintSwatches(int nPage) override;
    void LayoutForFrameType(int nFrame) override;
    void DrawAngleDial(int nAngle) override;
    BOOL GetSpinPos(int nId, int* pPos) const override;
    void SetSpinPos(int nId, int nPos) override;
    void ExecutePlacement(int nCode) override;

    CPage1* Page1() const { return m_pPage1; }
    CPage2* Page2() const { return m_pPage2; }
    CPage3* Page3() const { return m_pPage3; }
    // Spin overflow word of the position and size fields of pages 1 and 3.
    int m_iSpinOverflow = 0;

private:
    void OnActivated(int nIndex);

    PageContext m_ctx;
    CPage1* m_pPage1;
    CPage2* m_pPage2;
    CPage3* m_pPage3;
};
