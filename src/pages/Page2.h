// CPage2: the second tab of the property sheet, 文字飾り. It edits the decoration of the
// selected text frame (colours, bold, italic, outline, strikeout, underline, enclosure,
// background, with their thickness, distance and extent) through the document's setters; it
// keeps no attribute of its own and is refilled from the edit buffer after every change.
#pragma once

#include "links/PageContext.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class ColorSwatch;
class NumericField;
class ToolTipTable;

class CPage2 : public QWidget {
public:
    explicit CPage2(const PageContext& ctx, QWidget* parent = nullptr);
    ~CPage2() override;

    // ---- Construction ----
    void OnInitDialog(int nDpi);

    // ---- Fill and enabling ----
    void RefreshFromFrame(int nFrame);
    // Radio group nGroup (21 background, 22 underline, 23 strikeout, 26 enclosure: units digit;
    // 24 strikeout line: digit 2) from nCode; every radio of the group is cleared first.
    void SetExtentRadios(int nGroup, int nCode);
    void UpdateControlStates();
    void RepaintSwatches();

    // ---- Changes ----
    void SetDecorationExtent(int nGroup, int nExtent);

    // ---- Controls and guards ----
    QWidget* Control(int id) const { return m_builder.Control(id); }
    NumericField* Field(int nReadoutId) const;
    ColorSwatch* Swatch(int nSlot) const;
    CString ToolTipFor(int id) const;
    BYTE m_bNotFilled = 1;
    BYTE m_bUpdating = 0;

private:
    // Page2.cpp
    void BuildControls();
    bool HasTextFrame() const;
    bool IsOn(int id) const;
    void HandBack();
    // Page2Handlers.cpp
    void ConnectHandlers();
    void OnColor(int nSlot, COLORREF cr);
    void OnDecorationCheck(int nFlag, int nCheck);
    void OnExtentRadio(int nGroup, int nExtent, int nRadio);
    void OnThicknessStep(int nKind);
    void OnThicknessKeypad(int nKind);
    void OnDistance(int nKind, bool bKeypad);
    void OnUnderlinePosition();
    void OnOutlineDetails();
    int* ThicknessCode(int nKind) const;

    PageContext m_ctx;
    DialogBuilder m_builder;
    std::unique_ptr<ToolTipTable> m_tips;
    std::map<int, NumericField*> m_fields;    // by read-out id, owned by their read-outs
    std::map<int, ColorSwatch*> m_swatches;   // by colour slot, owned by their swatches
    int m_nDpi = 96;
};
