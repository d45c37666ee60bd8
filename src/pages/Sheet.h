// CSheet: the three-tab property sheet of the input pane (0 文字基本, 1 文字飾り, 2 枠操作). It
// fills the active page for the selection (the refresh protocol's page part) and refreshes a
// page that becomes active.
#pragma once

#include "pages/PageContext.h"

#include <QTabWidget>

class CPage1;

class CSheet : public QTabWidget {
public:
    // Creates the three pages in their order; page 1 gets ctx (its overflow word is the sheet's).
    CSheet(PageContext ctx, QWidget* parent = nullptr);

    // ---- Refresh protocol ----
    // Steps 2-4: fills the active page from the edit buffer (with nothing selected only the
    // document-wide check box); step 5's last part: the active page's enabling.
    void RefreshForSelection();
    void UpdateActivePageStates();

    CPage1* Page1() const { return m_pPage1; }
    QWidget* Page2() const { return m_pPage2; }
    QWidget* Page3() const { return m_pPage3; }
    // Spin overflow word of the position and size fields of pages 1 and 3.
    int m_iSpinOverflow = 0;

private:
    void OnActivated(int nIndex);

    PageContext m_ctx;
    CPage1* m_pPage1;
    QWidget* m_pPage2;
    QWidget* m_pPage3;
};
