// CSyousai: the small details dialog with two uses chosen by m_iMode before it runs: 1 the
// double outline of the selected text frame (live on the page, one undo step on OK), 2 the
// magnification for scaling picked frames (handed to the page view on OK).
#pragma once

#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>

#include <functional>
#include <memory>

class CDravinelDoc;
class CDravinelViewState;
class ColorSwatch;
class NumericField;

// What the dialog needs of the page view, without knowing the window that opens it.
struct SyousaiContext {
    CDravinelDoc* pDoc = nullptr;
    CDravinelViewState* pState = nullptr;     // dpi, scroll origin, the arrangement's ratio text
    QWidget* pPageView = nullptr;             // the dialog opens beside it
    std::function<void(int)> beginArrangement;
};

class CSyousai : public QDialog {
public:
    CSyousai(const SyousaiContext& ctx, QWidget* parent = nullptr);
    ~CSyousai() override;

    int m_iMode = 0;
    int m_iSavedCode = 0;
    COLORREF m_crSaved = 0;
    BYTE m_bRefreshing = 0;
    BYTE m_bInitializing = 1;
    COLORREF m_crCurrent = 0;
    // The colour the double outline takes in this dialog: kept here, since a repaint of the
    // page loads the edit buffer from the frame again.
    COLORREF m_crStart = 0;
    int m_iSpinOverflow = 0;
    ColorSwatch* m_wndSwatch = nullptr;   // control 1001

    // ---- Running ----
    // Initialises for m_iMode and runs modally.
    int DoModal();
    void OnInitDialog();
    void LayoutForMode();
    void RefreshFromFrame();
    void UpdateControlStates();

    // ---- Handlers ----
    void OnBnClickedDoubleOutline();
    void OnBnClickedTextPriority();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedOutlineColor();
    void OnEnSetfocusValue();
    void OnEnChangeSpinValue();
    void OnCbnSelchangePreset();
    // The swatch takes the buffer's second outline colour.
    void OnCtlColor();

    // ---- Changes of the frame ----
    void SetOutlineDigits(int nWhich, int nValue);
    void RedrawFrame();
    void ApplyOutlineDetails();

    QWidget* Control(int id) const { return m_builder.Control(id); }

protected:
    void reject() override;

private:
    int Dpi() const;
    void StoreFrame();
    // Mode 2: the value into the up-down through the overflow word.
    void SetMagnification(int nValue);

    SyousaiContext m_ctx;
    DialogBuilder m_builder;
    NumericField* m_pValue = nullptr;

};
