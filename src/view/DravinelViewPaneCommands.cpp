// The input pane's settings commands as the page view receives them: the pane's message display
// settings and behaviour options, run by the pane itself.
#include "view/DravinelView.h"

#include "resources/CommandIds.h"

void CDravinelView::RegisterPaneCommands()
{
    OnCommand(ID_VIEW_MESSAGE_SETTINGS, [this] { OnViewMessageSettings(); });
    OnCommand(ID_SETTINGS_OPTIONS, [this] { OnSettingsOptions(); });
}

void CDravinelView::OnViewMessageSettings()
{
    if (m_onPaneCommand)
        m_onPaneCommand(ID_VIEW_MESSAGE_SETTINGS);
}

void CDravinelView::OnSettingsOptions()
{
    if (m_onPaneCommand)
        m_onPaneCommand(ID_SETTINGS_OPTIONS);
}
