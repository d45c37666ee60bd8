// CPage3: the third tab of the property sheet, 枠操作. It edits what every frame kind has (fill,
// line, angle with its dial, lock, exclusion from printing) and the arrow box's shape, the
// rotation pivot, the keep-shape options and the whole-paper flag, and it carries the rows of
// position, size and text margins. Like the other pages it keeps no attribute of its own.
#pragma once

#include "links/PageContext.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"
#include "links/AngleDial.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class CanvasControl;
class ColorSwatch;
class NumericField;
class QMouseEvent;
class QPainter;
class ToolTipTable;

class CPage3 : public QWidget, public IAngleDial {
public:
    explicit CPage3(const PageContext& ctx, QWidget* parent = nullptr);
    ~CPage3() override;

    // ---- Construction ----
    void OnInitDialog(int nDpi);

    // ---- Fill, layout and enabling (Page3.cpp) ----
    void RefreshFromFrame(int nFrame);
    void LayoutForFrameType(int nFrame);
    void UpdateControlStates();
    void RepaintSwatches();

    // ---- Angle dial (Page3Dial.cpp) ----
    // nAngle: the display angle; draws only while this page is the active one.
    void DrawAngleDial(int nAngle) override;
    // x, y from the dial's top-left corner; bCommit applies the angle, bNoFeedback skips the
    // turned outline on the page.
    void SetAngleFromPoint(BOOL bCommit, BOOL bNoFeedback, int x, int y);
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    BYTE m_bDialDrag = 0;

    // ---- Arrow geometry (Page3Arrow.cpp) ----
    // Label and limits of nWhat (2 head x, 3 head y, 11 length, 12 width) of the selected arrow
    // box, in 0.1 mm (view units with bViewUnits); *pBox the arrow polygon's bounding box.
    void GetArrowGeometryText(RECT* pBox, int nWhat, int* pMin, int* pMax, CString* pLabel,
                              int nMode, BOOL bViewUnits, BOOL bForceRange);
    // One arrow-shape control pair follows a value the document set: scroll bar nScrollId
    // (1061, 1062, 1065) takes nPos, its read-out nTextId (1032-1034) strText.
    void ShowArrowShape(int nScrollId, int nPos, int nTextId, const CString& strText);

    // ---- Position, size and margin rows (Page3Rows.cpp) ----
    // The up-down position for nValue in slot nSlot of the sheet's overflow word.
    int SplitSpinValue(int nSlot, int nValue);
    void ApplyPositionSpin(int nCode);
    void SetMargins(int nSide);
    void EditMarginKeypad(int nSide);
    int ComputeMarginMax(int nSide);
    void KeypadChain(BOOL bBefore, int nField);

    // ---- Controls and guards ----
    QWidget* Control(int id) const { return m_builder.Control(id); }
    NumericField* Field(int nReadoutId) const;
    ColorSwatch* Swatch(int nId) const;
    CString ToolTipFor(int id) const;
    // The spin controls 1025-1028 as the page view's key steps reach them.
    BOOL GetSpinPos(int nId, int* pPos) const;
    void SetSpinPos(int nId, int nPos);
    BYTE m_bUpdating = 1;
    BYTE m_bNotFilled = 1;
    int DialAngle() const { return m_nDialAngle; }

private:
    // Page3.cpp
    void BuildControls();
    int Kind() const;   // 1 text, 2 image, 3 arrow box of the selected frame; 0 none
    bool IsOn(int id) const;
    void HandBack();
    int Dpi() const;
    void FillRows();
    // Page3Handlers.cpp
    void ConnectHandlers();
    void OnFillCheck();
    void OnLineCheck();
    void OnColor(int nSlot, COLORREF cr);
    void OnThicknessStep();
    void OnThicknessKeypad();
    void OnAngleStep();
    void OnAngleKeypad();
    void OnArrowKeypad(int nWhich);
    void OnArrowBar(int nWhich, int nAction);
    void OnPivotCheck();
    void OnKeepShapeCheck();
    void OnLockCheck();
    void OnPrintCheck();
    void OnWholePaperCheck();
    void OnCopyMargin(int nButton);
    // Page3Dial.cpp
    void PaintDial(QPainter& p);
    void OnDialMouse(QMouseEvent* e);

    PageContext m_ctx;
    DialogBuilder m_builder;
    std::unique_ptr<ToolTipTable> m_kindTips[3];   // text, image, arrow box
    std::map<int, NumericField*> m_fields;   // by read-out id
    std::vector<NumericField*> m_positionFields;
    std::vector<NumericField*> m_marginFields;   // top, bottom, left, right
    ColorSwatch* m_pFill = nullptr;
    ColorSwatch* m_pLine = nullptr;
    CanvasControl* m_pDial = nullptr;
    int m_nDialAngle = 0;
    int m_nDpi = 96;
};
