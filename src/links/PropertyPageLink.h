// IPropertyPages: what the page view and the input pane ask of the property sheet and its three
// pages (index 0 文字基本, 1 文字飾り, 2 枠操作). The sheet implements every call and registers
// itself with CDravinelView::SetPropertyPages; until then the page view has no pages
// (view/NoPropertyPages.h).
#pragma once

#include "platform/core/Types.h"

class QWidget;

class IPropertyPages {
public:
    virtual ~IPropertyPages() = default;

    // ---- The sheet ----
    // Index of the active page (0-2), -1 while there is no sheet.
    virtual int GetActiveIndex() const = 0;
    // Makes page nPage (0-2) active; other values leave the active page.
    virtual void SetActivePage(int nPage) = 0;
    // Page nPage itself, and its control nId (radios, checks, focus targets, swatches);
    // nullptr when there is none.
    virtual QWidget* GetPage(int nPage) const = 0;
    virtual QWidget* GetPageControl(int nPage, int nId) const = 0;

    // ---- Filling and enabling ----
    // Fills page nPage from the edit buffer of frame nFrame; page 2 with -1 shows the layout
    // range. Page 0 counts its refreshes here.
    virtual void RefreshFromFrame(int nPage, int nFrame) = 0;
    // Enabling and captions of page nPage for the current selection.
    virtual void UpdateControlStates(int nPage) = 0;

    // ---- Page 文字飾り ----
    // One radio group from digit 1 of nCode (group 24: the outline's double/single pair).
    virtual void SetExtentRadios(int nGroup, int nCode) = 0;
    // The colour swatches of page nPage (1 or 2) repaint.
    virtual void RepaintSwatches(int nPage) = 0;

    // ---- Page 枠操作 ----
    // Lays the page out for the kind of frame nFrame.
    virtual void LayoutForFrameType(int nFrame) = 0;
    // Sets the angle spin and, while the page shows, draws the dial at nAngle (0.1 degree).
    virtual void DrawAngleDial(int nAngle) = 0;
    // The spin controls 1025 (left), 1026 (top), 1027 (width), 1028 (height). GetSpinPos is
    // FALSE when the spin is not there; SetSpinPos applies the new value to the selected frame
    // as the page's own change (a continuous one, which marks the pane's pending move).
    virtual BOOL GetSpinPos(int nId, int* pPos) const = 0;
    virtual void SetSpinPos(int nId, int nPos) = 0;

    // ---- Placement ----
    // Page 文字基本 places the selected frame by placement code 10 × axis + type.
    virtual void ExecutePlacement(int nCode) = 0;
};
