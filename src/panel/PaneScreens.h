// What the input pane asks of the screens and dialogs that other parts of the program bring:
// the merge screen's list painter, its record navigation and its file settings. The defaults
// do nothing, so the pane works before those parts are installed.
#pragma once

#include "platform/core/Types.h"

class CInputView;
class QPainter;

class IPaneScreens {
public:
    virtual ~IPaneScreens() = default;
    // Steps the merge records or the placement pieces: nCmd 0 refresh, 1 first, 2 previous,
    // 3 next, 4 last.
    virtual void NavigateMergeData(CInputView* pPane, int nCmd) {}
    // Paints the merge data list or the click-placement pieces into the panel.
    virtual void DrawListPanel(CInputView* pPane, QPainter& painter) {}
    // The merge file settings (mode 2) and the release of the merge file.
    virtual void ShowMergeSettings(CInputView* pPane) {}
};
