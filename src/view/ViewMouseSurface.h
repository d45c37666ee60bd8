// What the page view lends its mouse machine: the window picture for the exclusive-or marks,
// cursors, mouse capture, pointer warps, the key and button state of the event being handled,
// and the input pane's pick modes.
#pragma once

#include "view/MouseEditMachine.h"

class CDravinelView;

class ViewMouseSurface : public IMouseSurface {
public:
    explicit ViewMouseSurface(CDravinelView* pView) : m_pView(pView) {}

    QImage* CurrentPicture() override;
    void UpdateRect(const RECT& rc) override;
    void RepaintPage() override;
    void SetCursorKind(int nKind) override;
    void CaptureMouse(BOOL bOn) override;
    BOOL HasCapture() override;
    BOOL WarpPointer(int x, int y) override;
    BOOL IsKeyDown(int vk) override;
    void SetPaneButtonCaption(int nId, const CString& strText) override;
    void LeavePick() override;
    void EndCopyTarget() override;
    void CloseFontList() override;
    void ShowSheetPage(int nPage) override;
    void RenderToClipboard(const RECT& rc) override;
    void ShowDialAngle(int nAngle) override;
    void ApplyArrangement(const CString& strTag) override;
    void ApplyArrangementToTargets(const std::vector<int>& targets) override;

private:
    CDravinelView* m_pView;
};
