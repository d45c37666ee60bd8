// CKakudo: the paper setup dialog (用紙設定). The user picks the paper kind and size, the base
// layout-range margins, the print scale and position; card sheets, joined sheets, rolls, user
// sizes and label tapes open the size and layout dialog. It edits a working copy that OK applies
// to the document and the page view as one undo step.
#pragma once

#include "links/DialogContext.h"
#include "paper/CardGrid.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>

#include <functional>
#include <memory>

class CDravinelDoc;
class CDravinelViewState;
class IPrintView;
class NumericField;
class QComboBox;

// What the paper setup hands the size and layout dialog, and what comes back on OK. Lengths of
// the card grid in 0.1 mm; the paper in 0.1 mm (modes 3, 9, 10), document units as laid out
// (mode 6: a registration's corrections are finer than 0.1 mm) or whole mm (mode 7).
struct SizeDialogJob {
    int nMode = 0;
    int nPaperKind = 0;
    int iPaperCode = 0;
    int iOrientation = 1;
    BOOL bFromSetupButton = FALSE;
    int iPaperWidth = 0;
    int iPaperLength = 0;
    CardGrid grid;
    int iHorz = 0;
    int iVert = 0;
    int iOverlapCode = 0;
    CString strPrintSetting;
    CString strLabelPrinter;
};

class CKakudo : public QDialog {
    Q_OBJECT
public:
    // ---- Construction and showing ----
    CKakudo(const DialogContext& context, QWidget* parent = nullptr);
    ~CKakudo() override;
    // IDOK or IDCANCEL; m_bPrinterSetupAfter asks the opener for the printer setup command.
    int DoModal();
    BOOL OnInitDialog();
    QWidget* Control(int id) const { return m_builder.Control(id); }

    // ---- Lists and value rows ----
    int CodeFromSelection();
    int GetKindAndSize(int* pKind);
    void FillSizeList(int nKind, int nSizeIndex);
    void RefreshValueRows();
    void UpdateScaleControls();
    void OnValueSpinChanged(int nRow);
    // The value rows' own handlers: a row's spin moved (rows 1-7 in order) ...
    void OnEnChangeTopMarginSpin();
    void OnEnChangeBottomMarginSpin();
    void OnEnChangeLeftMarginSpin();
    void OnEnChangeRightMarginSpin();
    void OnEnChangeScaleSpin();
    void OnEnChangePrintTopSpin();
    void OnEnChangePrintLeftSpin();
    // ... or its read-out was clicked or focused: the keypad with chaining.
    void OnEnSetfocusTopMargin();
    void OnEnSetfocusBottomMargin();
    void OnEnSetfocusLeftMargin();
    void OnEnSetfocusRightMargin();
    void OnEnSetfocusScale();
    void OnEnSetfocusPrintTop();
    void OnEnSetfocusPrintLeft();
    void EditValueByKeypad(int nRow);
    void ChainKeypad(BOOL bBefore, int nRow);
    void OnCbnSelchangePaperKind();
    void OnCbnSelchangePaperSize();
    void OnCbnSelchangeScalePreset();
    void OnBnClickedAutoScale();
    void OnBnClickedCopyToAll();
    void OnBnClickedCopyTopToBottom();
    void OnBnClickedCopyBottomToLeft();
    void OnBnClickedCopyLeftToRight();
    void OnBnClickedChangeAllMargins();
    void OnBnClickedChangeLayout();

    // ---- Leaving the dialog (KakudoApply.cpp) ----
    BOOL ApplySetup(int nMode);
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedStoreAsDefault();
    void OnBnClickedPrinterSetup();
    void OnBnClickedCheckPrintableArea();
    void OnBnClickedPrintSettings();
    void OpenSizeDialog(BOOL bFromButton);
    void KeepWorkingCopy(BOOL bSave);

    // ---- Working copy (lengths in view units unless told) ----
    int m_iPaperCode = 0;
    int m_iOrientation = 1;
    int m_iPaperWidth = 0;          // document units, as laid out
    int m_iPaperLength = 0;
    int m_iPaperWidthView = 0;
    int m_iPaperLengthView = 0;
    // The card grid is kept in document units and handed to the size dialog in 0.1 mm, so that
    // it is converted once each way whatever the screen's resolution.
    int m_nCardCols = 1;
    int m_nCardRows = 1;
    int m_iCardWidth = 0;
    int m_iCardLength = 0;
    int m_iCardTop = 0;
    int m_iCardBottom = 0;
    int m_iCardLeft = 0;
    int m_iCardRight = 0;
    int m_iLayoutTop = 0;
    int m_iLayoutBottom = 0;
    int m_iLayoutLeft = 0;
    int m_iLayoutRight = 0;
    int m_iScalePreset = 0;
    int m_iPrintScale = 10000;
    int m_iScaleOverflow = 0;
    int m_iPrintAdjustTop = 0;
    int m_iPrintAdjustLeft = 0;
    int m_iCardWidthStart = 0;
    int m_iCardLengthStart = 0;
    int m_iOverlapCode = 0;
    CString m_strPrintSetting;
    CString m_strPrinterChoice;
    // The page view's printer choice and the printer in use as the dialog opened: a size page
    // opened from here may already change the choice.
    CString m_strChoiceAtOpen;
    CString m_strPrinterAtOpen;
    int m_iListMemory = 0;          // digits 1-2 kind list position, 3-4 size list position
    int m_iCodeBefore = 0;
    BOOL m_bInitialising = TRUE;
    BOOL m_bRefreshing = FALSE;
    BOOL m_bPrintSettingsLocked = FALSE;
    BOOL m_bPrinterSetupAfter = FALSE;
    BOOL m_bRegistrationAfter = FALSE;   // the opener starts a full borderless registration

protected:
    // Escape and the title bar's close button go the way of キャンセル.
    void reject() override;

private:
    int Dpi() const;
    int ToView(int nDoc) const;     // document units -> view units
    int ToDoc(int nView) const;     // view units -> document units
    int Mm10(int nView) const;      // view units -> 0.1 mm
    int MarginMaximum(int nRow) const;
    // The document's joined sheets print with overlaps or a borderless registration: the scale
    // is fixed, its controls are off.
    bool IsScaleLocked() const;
    QComboBox* Combo(int id) const;
    bool IsChecked(int id) const;
    void SetChecked(int id, bool bOn);
    void SetRowValue(int nRow, int nValue);   // a working value, then the row's spin

    DialogContext m_context;          // handed on to the dialogs this one opens
    CDravinelViewState* m_pView;
    IPrintView* m_pPrintView;
    CDravinelDoc* m_pDoc;
    DialogBuilder m_builder;
    std::unique_ptr<NumericField> m_rows[8];   // rows 1..7
    struct Kept {
        int w, l, wv, lv, cols, rows, cw, cl, ct, cb, cleft, cright, lt, lb, ll, lr;
    } m_kept{};
};
