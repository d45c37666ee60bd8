// CInputDlg: the modal text-entry dialog (新規作成) in its modes: the text of a new frame (1),
// editing a frame's text (2), a partial colour (3), the message display settings (300), the
// behaviour options (500) and the one-time notices (1011-1017); the print mode (10) shares its
// frame. The caller sets m_iMode (and m_strText) and reads the result members after exec().
#pragma once

#include "links/DialogContext.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>
#include <QString>

#include <map>
#include <memory>

class CDravinelDoc;
class CDravinelViewState;
class CPaintArea;
class IInputPaneLink;
class CTextEditBox;
class NumericField;
class QAbstractButton;
class QKeyEvent;
class QPainter;

class CInputDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog works on the context's document, page view state, print view and input pane
    // (any may be absent: then their parts are skipped) and hands the context on to the dialogs
    // it opens; the print view's place on the screen places it.
    CInputDlg(const DialogContext& context, QWidget* parent = nullptr);
    ~CInputDlg() override;

    // ---- Use ----
    // Lays the dialog out for m_iMode and runs it; IDOK or IDCANCEL.
    int DoModal();
    // The initialisation of the mode (DoModal runs it; tests and callers showing the dialog
    // themselves call it once before showing).
    BOOL OnInitDialog();

    // ---- Controls ----
    QWidget* Control(int id) const;
    BOOL IsChecked(int id) const;
    void SetCheck(int id, BOOL bOn);
    // Tool-tip text of control id for the mode ("" for none).
    CString OnTtnNeedText(int id) const;
    // The child control under a point of the dialog (0 for none), as tool tips name it.
    int OnToolHitTest(QPoint point) const;

    // ---- Handlers ----
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedSelectAll();
    void OnBnClickedCopyText();
    void OnBnClickedCutText();
    void OnBnClickedPasteText();
    void OnBnClickedNewLine();
    void OnBnClickedInsertImage();
    void OnBnClickedRestoreText();
    void OnBnClickedCtrlEnterNewLine();
    void OnBnClickedPlacementMode();
    void OnBnClickedSimpleMergeFrame();
    void OnBnClickedSplitKind();
    void OnEnSetfocusSplitCount();
    void OnEnChangeSplitCountSpin();
    void OnBnClickedTextColor();
    void ApplyPartialTextColor();
    // A change of the text edit, after the edit reported it (at nAt, nRemoved units replaced by
    // nAdded; nAt -1 when the report is missing).
    void OnEnChangeText(int nAt, int nRemoved, int nAdded);
    // A paste into the text edit: the pasted text and whether Shift was held.
    void PasteText(const QString& strPasted, bool bShift);
    // The keys of the text edit; TRUE when the key was used here.
    BOOL PreTranslateMessage(QKeyEvent* event);
    // A left press on the sample strip (pixels relative to it).
    void OnLButtonDown(QPoint point);

    // ---- Layout ----
    // The split layout of modes 1 and 2 after 1045, 1046 or 文字復活 changed.
    void ArrangeControls();
    // nShow <= 0 parks the split-count controls; otherwise they follow the checked radio.
    void LayoutSplitControls(int nShow);

    // ---- Print-mode services ----
    void OnBnClickedSelectedDataOnly();

    // ---- Print mode (InputDlgPrint.cpp) ----
    void LayoutPrintMode();
    // The copies row: "印刷部数", or the cards' long caption on a line above the numbers.
    void PlaceCopiesRow(bool bCards);
    void InitPrintMode();
    void FillPrinterList();
    void FillPaperList();
    void ApplyDocumentPaper();
    void OnCbnSelchangePrinter();
    void OnCbnSelchangePaper();
    void OnBnClickedNoMergePrint();
    void UpdatePrintModeStates();
    // 1 the recall code of the controls, 2 the stored code put back (clamped), 3 "変更" when a
    // stored code differs from the controls.
    CString FormatPrintRecall(int nMode);
    void StorePrinterChoice();
    void SyncCopiesWithDriver(int nDirection);
    void OnBnClickedRecall();
    void OnBnClickedDefaultPrinter();
    void OnBnClickedPrintDetails();
    void OnBnClickedPrinterProperties();
    // The fit of the printer's paper to the document's into static 1109 (nothing without a printer).
    void UpdatePaperFitStatus(bool bShow, bool bKeepCombo);
    // The checks of a print with a borderless registration; FALSE keeps the dialog open.
    BOOL CheckBorderlessPrinter();
    // FALSE keeps the dialog open.
    BOOL OnOkPrint();
    void OnCancelPrint();
    class QSpinBox* Spin(int id) const;
    int m_nRecordMin = 1;
    int m_nRecordMax = 1;

    // ---- Print-mode number fields (InputDlgPrint.cpp) ----
    // Start record, end record, start position and copies, each a read-out with its spin (found
    // by the spin's id 1030, 1031, 1028, 1039); a click on a read-out opens the keypad.
    NumericField* PrintField(int nSpin) const;
    int FieldPos(int nSpin) const;
    void SetFieldPos(int nSpin, int nPos);
    void SetFieldRange(int nSpin, int nLow, int nHigh);
    void OnEnSetfocusPrintNumber(int nSpin);
    // The start and end record's keypads, chained to each other with OK 次へ and OK 前へ
    // (nField 0 start, 1 end).
    void StepRecordFocus(int nField);
    // One print number's keypad: the answer, clamped, moves the field's spin.
    void AskPrintNumber(int nSpin, const char* pszCaption, int nMin, int nMax);
    void OnEnSetfocusCopies();
    void OnEnSetfocusStartRecord();
    void OnEnSetfocusEndRecord();
    void OnEnSetfocusStartPosition();
    void OnEnUpdateStartRecordSpin();
    void OnEnUpdateEndRecordSpin();
    void OnEnUpdateStartPositionSpin();
    void OnEnUpdateCopiesSpin();
    void ShowPrintNumber(int nSpin);
    void ConnectPrintFields();
    int* KeypadStep() const;
    std::map<int, std::unique_ptr<NumericField>> m_printFields;

    // ---- Members ----
    CString m_strText;
    CTextEditBox* m_editText = nullptr;
    BYTE m_bTextChanged = 0;
    CString m_strOriginalText;
    CString m_strDecoration;
    int m_iMode = 0;
    int m_iResult = 0;
    BYTE m_bInitializing = 1;
    BYTE m_bPasteNoSel = 0;
    int m_iSelStart = 0;
    int m_iSelEnd = 0;
    int m_nPlaceCount = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and the window's close button are Cancel.
    void reject() override;

private:
    // Construction and layout (InputDlg.cpp, InputDlgLayout.cpp).
    void BuildControls();
    void Connect();
    int Dpi() const;
    void Place(int id, int x, int y, int w, int h);
    void Park(int id);
    void Hide(int id);
    void SetCaption(int id, const char* utf8);
    void LayoutTextMode();
    void PlaceOnPageView(int nHeight);
    // The page view's centre on the screen (the print view must be there).
    QPoint PageViewCenter() const;
    void LayoutSettingsMode();
    void LayoutNoticeMode();
    void UpdatePrintControlStates();
    void SetWantsReturn(BOOL bOn);
    // The plain layout of the new-text mode; bReturning when it comes back from a split layout.
    void RestorePlainLayout(BOOL bReturning);

    // Text modes (InputDlgText.cpp).
    int SplitCount() const;
    void SetSplitCount(int nCount);
    void SetEditText(const CString& strText);
    CString EditText() const;
    BOOL CheckAndApplyTextOk();
    BOOL ValidateSplits(int* pStateCode);
    void RefuseUnencodable(int nAt, int* pAdded);
    int FrameKindSelected() const;

    // Settings and notice modes (InputDlgSettings.cpp).
    void InitSettingsChecks();
    void OnOkSettings();
    void PaintSample(QPainter& p);
    void PaintNotice(QPainter& p);

    DialogContext m_context;
    CDravinelDoc* m_pDoc;
    CDravinelViewState* m_pView;
    IInputPaneLink* m_pPane;
    DialogBuilder m_builder;
    CPaintArea* m_pPaintArea = nullptr;   // control 1060
    int m_iPaneMode = 0;                  // the input pane's mode as the dialog's choices set it
    int m_iPaneModeAtStart = 0;
    BYTE m_bWantsReturn = 0;              // Enter breaks the line
    BYTE m_bEditGuard = 0;                // the dialog itself is changing the edit
    BYTE m_bPasteShift = 0;               // Shift was held at the recorded Ctrl+V
    QString m_qsPrevious;                 // the edit's text before the change being handled
    int m_iChangeAt = -1;                 // the edit's own report of that change (-1 none)
    int m_iChangeRemoved = 0;
    int m_iChangeAdded = 0;
    BYTE m_bDone = 0;                     // the dialog has ended
};

// Shows notice nNotice (1011-1017) unless its digit of the page view's message-display word is
// 0; TRUE when it was shown and closed with anything but OK.
BOOL ShowNoticeOnce(int nNotice, const DialogContext& context, QWidget* parent);
