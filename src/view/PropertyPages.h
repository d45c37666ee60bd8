// The property sheet as the page view sees it: the page view's RefreshPropertyPage hands the
// refresh to whoever holds the sheet (the input pane), which fills the active page.
#pragma once

class IPropertyPages {
public:
    virtual ~IPropertyPages() = default;
    // Brings the active page in line with the selection, then the pane's displays and states.
    virtual void RefreshPropertyPages() = 0;
};
