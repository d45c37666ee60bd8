// CSuuti: the numeric keypad (数値入力), a small modal dialog through which every numeric field
// is entered, with its merge item count and merge item choice modes; chosen by the caption.
#pragma once

#include "panel/dialogs/KeypadLogic.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>
#include <QRect>

class CDravinelDoc;
class QComboBox;
class QKeyEvent;
class QLineEdit;

// What the keypad needs of the windows around it, handed in by whoever opens it.
struct KeypadContext {
    QWidget* pParent = nullptr;     // the window the keypad belongs to
    QRect rcPageView;               // the page view window on the screen (empty: none)
    int nDpi = 96;                  // the screen resolution the dialog scales to
    int* piKeypadStep = nullptr;    // the input pane's chaining word (CInputView::m_iKeypadStep)
    CDravinelDoc* pDoc = nullptr;   // the merge item choice reads its frames and counts
};

// The registration chooser (captions beginning "フチなし") or the name entry of a registration
// ("はみ出し量の設定名", "印刷品質"): the chosen record or the entered name, "" when cancelled.
CString ChooseCutFreeSetting(const KeypadContext& context, int nPaperIndex, CString strCaption,
                             CString strInitial);

// The corrected size of a registration: "width × length" in mm with two places (the paper's size
// plus items 7 and 8); bPrefix puts "　" before each. nPaperIndex 0 takes item 1 of the record.
CString FormatCutFreePaperSize(int nPaperIndex, CString strRecord, bool bPrefix);

class CSuuti : public QDialog {
    Q_OBJECT
public:
    explicit CSuuti(const KeypadContext& context);

    // ---- Showing ----
    // Sets the dialog up for the mode of m_strCaption and runs it; IDOK or IDCANCEL.
    int DoModal();
    void OnInitDialog();
    void InitKeypad();
    KeypadMode Mode() const { return KeypadModeOf(m_strCaption); }
    QWidget* Control(int id) const { return m_builder.Control(id); }

    // ---- Keys of the pad ----
    void OnBnClickedDigit0() { OnBnClickedDigit(0); }
    void OnBnClickedDigit1() { OnBnClickedDigit(1); }
    void OnBnClickedDigit2() { OnBnClickedDigit(2); }
    void OnBnClickedDigit3() { OnBnClickedDigit(3); }
    void OnBnClickedDigit4() { OnBnClickedDigit(4); }
    void OnBnClickedDigit5() { OnBnClickedDigit(5); }
    void OnBnClickedDigit6() { OnBnClickedDigit(6); }
    void OnBnClickedDigit7() { OnBnClickedDigit(7); }
    void OnBnClickedDigit8() { OnBnClickedDigit(8); }
    void OnBnClickedDigit9() { OnBnClickedDigit(9); }
    void OnBnClickedDigit(int nDigit);
    void OnBnClickedMinus();
    void OnBnClickedPoint();
    void OnBnClickedBackspace();
    void OnBnClickedClear();
    // nOp: kKeypadInsert (strKey), kKeypadBackspace, kKeypadClear on the edit's value.
    void EditValue(int nOp, const CString& strCurrent, const CString& strKey);
    void OnBnClickedMinimum();
    void OnBnClickedMaximum();
    void OnBnClickedAdd();
    void OnBnClickedCopyValue();
    void OnBnClickedPasteValue();
    // Every change the user makes in the value edit.
    void OnEnChangeValue();

    // ---- Closing ----
    // Checks the value for the mode; TRUE when the dialog closed with OK.
    BOOL OnBnClickedOk();
    void OnBnClickedOkPrev();
    void OnBnClickedOkNext();
    void OnCancel();
    // A key press anywhere in the dialog: Tab or N runs OK 次へ, Shift+Tab OK 前へ (keypad mode
    // only, even while those buttons are disabled); TRUE when the key was used.
    BOOL PreTranslateMessage(const QKeyEvent* key);

    // ---- Registration chooser (captions beginning "フチなし") ----
    // Refills the lists from nLevel on (0 printers, 1 qualities, 2 overflows, 3 paper names, 4
    // none) and selects the given names where present.
    void FillCutFreeLists(int nLevel, CString strPrinter, CString strQuality, CString strOverflow,
                          CString strPaperName);
    // "" when a list is empty; 1 printer, 2 quality, 3 overflow, 4 paper name, 0 the record.
    CString GetCutFreeSelection(int nWhat);
    void OnCbnSelchangeCutFreePaper();
    void OnLbnSelchangePrinter();
    void OnLbnSelchangeQuality();
    void OnLbnSelchangeOverflow();
    void OnLbnSelchangePaperName();
    void OnBnClickedPriority();
    void OnBnClickedDelete();
    void OnBnClickedNewRegistration();

    // ---- Members, set before showing and read after ----
    CString m_strValue;       // the value in display form ("－", "．"); the chosen item number
    int m_nMin = 0;           // limits, in tenths or hundredths when m_bDecimal is set
    int m_nMax = 0;
    BYTE m_bDecimal = 0;
    CString m_strCaption;     // the item's name; chooses the mode
    BYTE m_bInitializing = 0; // the edit is being filled: its change filter does nothing
    CString m_strInitial;     // the field's value when the keypad opened (half-width)
    BYTE m_bTwoPlaces = 0;
    CString m_strListChoice;  // the registration modes' result
    CString m_strListKey;     // the registration to preselect in the registration modes
    BYTE m_bKeyStep = 0;      // a Tab, Shift+Tab or N key is running a step button

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int Places() const { return KeypadPlaces(m_bDecimal, m_bTwoPlaces); }
    int Scaled(int v) const { return ScaleForDpi(v, m_context.nDpi); }
    // Places the digit keys and the BS, Clear and 加算 row evenly at the screen's resolution.
    void PlaceKeyBlock();
    // Moves the template's controls to the middle of the window, which is wider than the template.
    void CentreTemplate();
    // Room a long caption takes above the value (0 when it fits beside it), in pixels.
    int FitCaptionRows();
    // The edit's text in half-width form, one character per character of the edit.
    CString EditHalfText() const;
    // Shows a filter or key result in the edit and keeps the accepted value.
    void ShowEdit(const KeypadText& result);
    // A button's text put into the value as typed over it, the caret at the end.
    void PutValue(const CString& strText);
    // Places the window: right edge 20 left of the page view's right edge, top 20 below its
    // top, kept on the screen.
    void PlaceBesidePageView();
    void LayoutMergeItemCount();
    void LayoutMergeItemChoice();
    void SetStep(int nStep);
    // The registration chooser (SuutiCutFreeList.cpp).
    void LayoutCutFreeList();
    BOOL OkCutFreeList();
    void LoadCutFreePaper(int nPaperIndex);
    int SelectedCutFreePaper() const;
    // The name entry of a registration name (SuutiCutFreeName.cpp).
    void LayoutCutFreeName();
    BOOL OkCutFreeName();
    // The checks every name mode shares (spaces, separators), then the name is taken.
    BOOL TakeCutFreeName(const CString& name);
    // OK 次へ / OK 前へ: the step is written, OK runs, and a refused value takes it back.
    void RunStep(int nStep);

    KeypadContext m_context;
    DialogBuilder m_builder;
    QLineEdit* m_pEdit = nullptr;
    QComboBox* m_pItemList = nullptr;
    BYTE m_bBesidePageView = 0;
};
