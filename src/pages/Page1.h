// CPage1: the first tab of the property sheet, 文字基本. It shows and edits how the selected text
// frame's text is laid out (direction, face, spacing, alignment, characters per line, line
// count, automatic breaking, lock) and its position and size; it also holds the placement engine
// that the placement commands use (Page1Placement.cpp). It keeps no attribute of its own: it
// reads the document's edit buffer and changes it through the document's setters.
#pragma once

#include "links/PageContext.h"
#include "paper/Placement.h"
#include "platform/core/CString.h"
#include "platform/gui/DialogBuilder.h"

#include <QWidget>

#include <memory>

class NumericField;
class QAbstractButton;
class QComboBox;
class QScrollBar;
class ToolTipTable;

class CPage1 : public QWidget {
public:
    explicit CPage1(const PageContext& ctx, QWidget* parent = nullptr);
    ~CPage1() override;

    // ---- Construction ----
    // Lays the page out at dpi, sets ranges and lists, disables the frame controls.
    void OnInitDialog(int nDpi);

    // ---- Fill and enabling ----
    void RefreshFromFrame(int nFrame);
    void UpdateControlStates();
    // Check box 1068 follows the document's whole-paper flag (also with nothing selected).
    void ShowWholePaper();
    // Selects strFace in the hidden face list, adding it when missing (FALSE then, and for "").
    BOOL SelectFontInList(CString strFace);
    // Empties the hidden face list (a document is read or saved anew).
    void ResetFontList();

    // ---- Changes ----
    void SetTextDirection(int nDirection);

    // ---- Position, size and placement (Page1Placement.cpp) ----
    void ExecutePlacement(int nCode);
    void PlaceSelectedFrame(int nCommand, int nOption);
    void ApplyGeometryText(int nCode, CString strValue, CString strCurrent);
    void GetGeometryText(RECT* pBounds, CString& strLabel, CString& strValue, int* pMin, int* pMax,
                         int nWhat, int nAngle, BOOL bLayout);
    int GetFittingMaxSize(int nWhat);
    CString StepFrameGeometry(int nAxis, int nValue, CString strTag);
    void ApplyGeometryKeypad(int nWhat, CString strValue);
    void ApplyPositionSpin(int nSlot);
    void ChainGeometryKeypad(BOOL bOpening, int nField);
    // The geometry inputs of the selected frame at nAngle (bLayout FALSE: mode W may apply).
    placement::Frame GeometryOf(int nAngle) const;
    placement::Range LayoutRange(bool bWhole) const;

    // ---- Controls and guards ----
    QWidget* Control(int id) const { return m_builder.Control(id); }
    NumericField* Field(int nReadoutId) const;
    CString ToolTipFor(int id) const;
    BYTE m_bUpdating = 1;
    BYTE m_bNotFilled = 1;

private:
    // Page1.cpp
    void BuildControls();
    void ConnectHandlers();
    void FillAlignmentLists(bool bVertical);
    bool IsVerticalNow() const;
    bool HasTextFrame() const;
    void HandBack();
    void FillGeometryFields();
    // Page1Handlers.cpp
    void OnSpacingBar(bool bHorizontal, int nAction);
    void OnSpacingKeypad(bool bHorizontal);
    void OnAlignment(int nCombo);
    void OnLineLengthCheck();
    void OnLineCountCheck();
    void OnAutoBreakCheck();
    void OnAutoBreakReset();
    void OnAutoResetCheck();
    void OnWholePaperCheck();
    void OnLockCheck();
    void OnFaceSelected();
    void OnKeypad(int nReadout);
    void OnBuddy(int nReadout);
    void PushCode(int* pMember, int nNewValue, int nCode);

    PageContext m_ctx;
    DialogBuilder m_builder;
    std::unique_ptr<ToolTipTable> m_tips;
    std::vector<NumericField*> m_fields;   // owned by their read-outs
    std::vector<NumericField*> m_geometryFields;
    int m_nDpi = 96;
};
