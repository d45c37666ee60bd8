// The merge setup screen's record buttons: 選択データ印刷 (1030) prints the selected records,
// 全選択 (1044) and 全解除 (1046) mark or unmark every record.
#include "panel/InputView.h"

#include "panel/PaneScreens.h"
#include "platform/gui/EventGuard.h"
#include "view/DravinelView.h"

#include <QAbstractButton>

void CInputView::ConnectRecordButtons()
{
    auto button = [this](int id, void (CInputView::*fn)()) {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(id)))
            connect(b, &QAbstractButton::clicked, this, [this, fn] { Guarded([&] { (this->*fn)(); }); });
    };
    button(1030, &CInputView::OnBnClickedPrintSelected);
    button(1044, &CInputView::OnBnClickedSelectAllRecords);
    button(1046, &CInputView::OnBnClickedDeselectAllRecords);
}

void CInputView::OnBnClickedPrintSelected()
{
    m_pView->OnMergePrintSelected();
    FocusSinkClick();
}

void CInputView::OnBnClickedSelectAllRecords()
{
    MarkAllRecords(TRUE);
}

void CInputView::OnBnClickedDeselectAllRecords()
{
    MarkAllRecords(FALSE);
}

void CInputView::MarkAllRecords(BOOL bOn)
{
    // "0" and one mark per record: selected-only printing is off again.
    m_pView->SelectAllRecords(bOn);
    m_pView->SelectRecord(FALSE, 0);
    static IPaneScreens none;
    (m_pScreens ? m_pScreens : &none)->NavigateMergeData(this, 0);
    FocusSinkClick();
}
