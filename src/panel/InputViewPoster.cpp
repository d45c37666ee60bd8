// The poster print setup with the input pane focused: the pane hands the command and the
// enabling of its menu items to the page view.
#include "panel/InputView.h"

#include "resources/CommandIds.h"
#include "view/DravinelView.h"

void CInputView::RegisterPosterCommands()
{
    OnCommand(32896, [this] { OnPosterPrintSettings(); });
    for (UINT id : {32896u, ID_CUTFREE_REGISTER_NEW, ID_CUTFREE_FIX_POSITION, ID_CUTFREE_FIX_SIZE, ID_FILE_PAGE_SETUP,
                    ID_EDIT_PASTE})
        OnUpdate(id, [this](CCmdUI* ui) { OnUpdateNotBusy(ui); });
}

void CInputView::OnPosterPrintSettings()
{
    m_pView->OnPosterPrintSettings();
    FocusSinkClick();
}

void CInputView::OnUpdateNotBusy(CCmdUI* pCmdUI)
{
    m_pView->OnUpdateNotBusy(pCmdUI);
}
