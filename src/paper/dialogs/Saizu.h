// CSaizu: the size and layout dialog, one modal dialog for several small numeric tasks chosen by
// its mode: the card grid of a card sheet (3), joined sheets (6), the user size (9), the roll
// size (7), the label tape (10), the split lines of the page (1), the drop size of images (2),
// the underline position (21), the borderless adjustment values (31, 34, 35) and the blackboard
// size (41). The caller sets the mode and the input members, shows it and reads the members
// after OK.
#pragma once

#include "links/DialogContext.h"
#include "paper/CardGrid.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>

#include <memory>

class CDravinelDoc;
class CDravinelViewState;
class IPrintView;
class NumericField;
class ToolTipTable;
struct PrinterMetrics;

// The joined-sheet page's line of the printer's unprintable lengths:
// "左右合計 %d．%02d ㎜　上下合計 %d．%02d ㎜" (left + right, top + bottom, in 0.01 mm).
CString UnprintableTotalsText(const PrinterMetrics& m);

class CSaizu : public QDialog {
    Q_OBJECT
public:
    // ---- Construction and showing ----
    CSaizu(const DialogContext& context, QWidget* parent = nullptr);
    ~CSaizu() override;
    int DoModal();
    BOOL OnInitDialog();
    QWidget* Control(int id) const { return m_builder.Control(id); }

    // ---- Fields (1..10) ----
    // nValue -1 asks through the keypad; any other value is a spin's new position.
    void EditField(int nField, int nValue);
    void RefreshFields(BOOL bFromCheck = FALSE);
    void ChainKeypad(BOOL bBefore, int nField);
    void OnBnClickedOk();
    void OnBnClickedCancel();

    // ---- Card page (SaizuCard.cpp) ----
    void CardFieldsFromViewUnits();
    int CardRemainder(int nType, int nAxis) const;
    BOOL CheckCardRemainder();
    void CardFieldsToViewUnits();
    void OnCbnSelchangePaperSize();
    void ApplyPaperChoice();
    void OnBnClickedFineAdjustGaps();
    void OnBnClickedClearGapsMargins();
    void OnBnClickedPortrait();
    void OnBnClickedLandscape();
    void OnLinkChecked(int nId);

    // ---- Joined sheets (SaizuJoined.cpp) ----
    void SetupJoinedSheets();
    void RefreshJoinedSheets();
    BOOL CheckJoinedSheetsOk();
    void OnBnClickedOverlapPrint();
    void FillPaperList();

    // ---- Borderless printing on joined sheets (SaizuCutFree.cpp) ----
    void SetupCutFree();
    // The registration shown, the actual size and the controls borderless printing shows.
    void RefreshCutFree();
    // カット不要印刷に設定する: switches a registration on (picked when none is kept) or off.
    void OnBnClickedCutFreePrint();
    // A registration of the sheet's paper from the registration file: the only one, the
    // preferred one (bAuto) or the chooser's; TRUE when one is in use afterwards.
    BOOL PickCutFreeSetting(BOOL bAuto);
    // The record becomes the one in use: its paper, the paper's size with its corrections.
    void UseCutFreeRecord(const CString& strRecord);
    // TRUE while a registration is in use and switched on.
    BOOL IsCutFreeOn() const;
    // One side of a joined sheet in document units: the paper's own size with the corrections
    // of the registration in use, or the user size given in 0.1 mm (paper index 9).
    int JoinedSheetSize(int nPaperIndex, int nTenths, bool bWidth) const;

    // ---- Split lines, drop size, blackboard (SaizuModes.cpp) ----
    void OnBnClickedClearSplitLines();
    void OnRadioChoice(int nKind, int nChoice);
    void OnBnClickedBlockSize(int nId);
    void OnBnClickedKeepDropSize();
    // Width and height in 0.1 mm of a drop-size button's block; false when there is none.
    bool BlockSize(int nId, int* pWidth, int* pHeight) const;

    // ---- Members (units as the modes use them) ----
    int m_nMode = 0;
    int m_iHorz = 0;
    int m_iVert = 0;
    int m_iSplitCode = 0;
    int m_iPaperCode = 0;
    int m_iOrientation = 1;
    int m_iPaperWidth = 0;        // mode 3: 0.1 mm, portrait terms; mode 6: document units, as
                                  // laid out; mode 9: 0.1 mm
    int m_iPaperLength = 0;
    int m_nPaperKind = 0;
    int m_iOverflowDigits = 0;
    CString m_strPrintSetting;
    int m_iOverlapCode = 0;
    CardGrid m_grid;              // mode 3, in 0.1 mm while the dialog is open
    CardLinks m_links;
    BOOL m_bFineAdjustPreset = FALSE;
    BOOL m_bFineAdjustOff = FALSE;
    BOOL m_bFromSetupButton = FALSE;
    BOOL m_bInitialising = TRUE;
    BOOL m_bUpdating = FALSE;
    BOOL m_bUnderlineChanged = FALSE;   // mode 21: an undo step for the underline position was pushed
    int m_iUnderlineAtStart = 0;

    // ---- Label tape (SaizuLabel.cpp) ----
    CString m_strLabelPrinter;          // mode 10 result: "8" + the chosen label printer
    void FillTapeList();
    void OnCbnSelchangeTapeSize();
    void OnCbnSelchangeTapeMaker();
    void OnBnClickedStoreTapeDefault();
    void OnBnClickedStoreLabelPrinter();

    // ---- Tool tips ----
    // What a tool-tip request of control id shows in this mode ("" for none).
    CString OnTtnNeedText(int id) const;

protected:
    void reject() override;

private:
    friend struct SaizuModeTable;
    int FieldValue(int nField) const;
    void StoreField(int nField, int nValue);
    void FieldRange(int nField, int* pMin, int* pMax) const;
    int FieldDecimals(int nField) const;
    bool FieldUsed(int nField) const;
    CString FieldCaption(int nField) const;
    void ShowField(int nField, bool bShow);
    // The card page's line that presents field nField (the same field in portrait; in landscape
    // as the turned sheet lies), the field a line presents, and the placing of the fields.
    int CardLine(int nField) const;
    int FieldOnCardLine(int nLine) const;
    void ArrangeControls();
    // The sheet as it lies, in 0.1 mm (the card page keeps it in portrait terms).
    void SheetAsItLies(int* pWidth, int* pLength) const;
    void SetupMode();
    void SetupSmallMode(int* pHeight);
    void RefreshCard();
    void RefreshSmall();
    bool IsChecked(int id) const;
    void SetChecked(int id, bool bOn);
    void SetText(int id, const CString& text);
    int Dpi() const;
    static constexpr int kNoteId() { return 3100; }
    static constexpr int kMakerCaptionId() { return 3101; }
    static constexpr int kPrinterCaptionId() { return 3102; }
    // The field value that asks through the keypad (-1 is a value of the adjustment pages).
    int AskMarker() const { return IsAdjustMode() ? -100000000 : -1; }
    // Label tape and adjustment pages (SaizuLabel.cpp, SaizuAdjust.cpp).
    void SetupLabelTape(int* pHeight);
    CString SelectedLabelPrinter() const;
    bool IsAdjustMode() const;
    void SetupAdjustValues(int* pHeight);
    int HeldAdjustValue(int nField, int nValue) const;
    void SetupToolTips();

    DialogContext m_context;          // handed on to the dialogs this one opens
    CDravinelViewState* m_pView;
    IPrintView* m_pPrintView;
    CDravinelDoc* m_pDoc;
    DialogBuilder m_builder;
    std::unique_ptr<NumericField> m_fields[11];
    BOOL m_bRefreshing = FALSE;
    std::unique_ptr<ToolTipTable> m_tips;
};
