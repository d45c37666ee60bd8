// CInsatuSettei: the print details (印刷位置調整とトンボ設定): the print position adjustment for
// every paper, and for divided sheets the crop marks and their colour, the card order, stack
// alignment and the sides marked; for joined sheets the overlap and the shift of the marks. It
// edits working copies with a live preview and writes them on OK as one undo step.
#pragma once

#include "links/DialogContext.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>

#include <map>
#include <memory>

class CDravinelDoc;
class CDravinelViewState;
class IPrintView;
class CanvasControl;
class NumericField;
class QPainter;
class QSpinBox;

class CInsatuSettei : public QDialog {
    Q_OBJECT
public:
    CInsatuSettei(const DialogContext& context, QWidget* parent = nullptr);
    ~CInsatuSettei() override;

    // ---- Showing ----
    int DoModal();
    void OnInitDialog();
    QWidget* Control(int id) const { return m_builder.Control(id); }

    // ---- Handlers ----
    void OnCbnSelchangeCropMarkKind();
    void OnShowCropMarkPage();
    void OnBnClickedPositionPage();
    void OnBnClickedPrintOrderOption();
    void OnBnClickedStackAlign();
    void OnBnClickedLineColor();
    // The marks' side options of joined and of card sheets: the crop-mark preview follows.
    void OnBnClickedMarksOnOpenEdges();
    void OnBnClickedNoMarksOnBlankCards();
    void OnSpinChanged(int id);
    // A click on a number field's read-out: the keypad, chained over the position fields or
    // over the overlaps and the shift.
    void StepKeypadFocus(int nSpin);
    void OnEnSetfocusDownOffset();
    void OnEnSetfocusRightOffset();
    void OnEnSetfocusHorzOverlap();
    void OnEnSetfocusVertOverlap();
    void OnEnSetfocusShift();
    // The spins' changes: the read-out shows the value, the working value follows.
    void OnEnChangeDownSpin();
    void OnEnChangeRightSpin();
    void OnEnChangeHorzOverlapSpin();
    void OnEnChangeVertOverlapSpin();
    void OnEnChangeShiftSpin();
    // The keypad of one field: the print position (one decimal) or an overlap or the shift (two).
    void AskAdjustment(int nSpin);
    void AskOverlap(int nSpin);
    void OnBnClickedOk();

    // ---- Preview ----
    void DrawPreview(QPainter& p);

    // ---- Members ----
    int m_iPreviewPage = 0;       // 1 print position, 2 crop marks, 3 print order
    int m_iAdjustDown = 0;        // working adjustment, view units
    int m_iAdjustRight = 0;
    BYTE m_bInitializing = 1;
    int m_iPaperCode = 0;         // set by the caller
    COLORREF m_crLine = 0;
    int m_iOverlapCode = 0;       // working overlap code with both amounts halved
    int m_iOverlapH = 0;          // one side's share, 0.01 mm
    int m_iOverlapV = 0;
    int m_iShift = 0;             // crop-mark shift of joined sheets, 0.01 mm
    BYTE m_bNoMerge = 0;          // the print dialog's 差込印刷をしない, set by the caller

private:
    int PaperClass() const;
    void ArrangeControls();
    void SyncFields();
    int CropCodeFromControls() const;
    int SheetOptionsFromControls() const;
    int StartCornerChecked() const;
    BOOL Checked(int id) const;
    void SetChecked(int id, BOOL bOn);
    QSpinBox* Spin(int id) const;
    NumericField* Field(int nSpin) const;
    void AskFieldValue(int nSpin);
    // The read-out of a field from its spin's position, in mm with its decimals.
    void ShowFieldText(int nSpin);
    void ShowPage(int nPage);
    // The crop-mark page on papers without crop marks: which papers have them.
    void DrawPaperKindNote(QPainter& p);
    void DrawJoinedSample(QPainter& p, int w, int h);
    void DrawOrderSample(QPainter& p, int w, int h);

    DialogContext m_context;          // the keypad's chaining word comes with it
    CDravinelDoc* m_pDoc;
    CDravinelViewState* m_pView;
    IPrintView* m_pPrintView;
    DialogBuilder m_builder;
    CanvasControl* m_wndPreview = nullptr;   // 1060
    QWidget* m_editSwatch = nullptr;         // 1013, painted in the working colour
    int m_iHalfHAtOpen = 0;       // the halves as the dialog opened
    int m_iHalfVAtOpen = 0;
    std::map<int, std::unique_ptr<NumericField>> m_fields;   // by spin id
};
