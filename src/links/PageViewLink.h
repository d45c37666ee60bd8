// IPageViewLink: what the property sheet, its three pages and the details dialog ask of the page
// view beyond its plain state: repainting, refreshing the pages, the rotation handle and the
// turned outline of the dial, the angle dial itself, the whole-paper layout range and the
// placement of frames. The page view implements it through an adapter (view/ViewLinks).
#pragma once

#include "platform/core/Types.h"

class IAngleDial;
class QWidget;

class IPageViewLink {
public:
    virtual ~IPageViewLink() = default;

    // ---- The page ----
    // The page shown again after a change: drawn afresh where what it shows changed.
    virtual void InvalidatePicture() = 0;
    // The active property page and the input pane's displays brought in line with the selection.
    virtual void RefreshPropertyPage() = 0;
    // The page view's window: the details dialog opens beside it.
    virtual QWidget* PageWindow() = 0;

    // ---- Turning the selected frame ----
    // Pivot of the selected frame in client pixels.
    virtual POINT CalcFrameHandles() = 0;
    virtual void ShowRotationHandle(BOOL bShow) = 0;
    // The selected frame's outline drawn turned to nAngle (tenths of a degree) while the dial drags.
    virtual void DrawRotatedOutline(int nAngle) = 0;
    // The angle dial the page view feeds (nullptr: none), and the one it feeds now.
    virtual void SetAngleDial(IAngleDial* pDial) = 0;
    virtual IAngleDial* AngleDial() const = 0;

    // ---- Layout range and placement ----
    // 用紙全体を使用: the whole page becomes (or stops being) the layout range.
    virtual void SetWholePaperLayout(int nUnused, BOOL bWhole) = 0;
    // The selected frame or the multi-selection placed by axis and type.
    virtual void PlaceFrame(int nAxis, UINT nType) = 0;
    // The direct placement of an unturned text or image frame; FALSE when not handled.
    virtual BOOL PlaceUnrotatedFrame(int nType, int nArg) = 0;
};
