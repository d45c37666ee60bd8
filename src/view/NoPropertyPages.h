// The page view's property pages before the input pane's sheet registers itself: there is no
// page yet, so none is active, none has a control, and nothing is there to fill or enable.
#pragma once

#include "links/PropertyPageLink.h"

class CNoPropertyPages final : public IPropertyPages {
public:
    int GetActiveIndex() const override { return -1; }
    void SetActivePage(int) override {}
    QWidget* GetPage(int) const override { return nullptr; }
    QWidget* GetPageControl(int, int) const override { return nullptr; }
    void RefreshFromFrame(int, int) override {}
    void UpdateControlStates(int) override {}
    void SetExtentRadios(int, int) override {}
    void RepaintSwatches(int) override {}
    void LayoutForFrameType(int) override {}
    void DrawAngleDial(int) override {}
    BOOL GetSpinPos(int, int*) const override { return FALSE; }
    void SetSpinPos(int, int) override {}
    void ExecutePlacement(int) override {}
};
