// CSettei: one modal dialog for three tasks, chosen by m_nMode before it is shown: 1 the
// program's default printer, 2 the document's merge data file and merge image folder, 31-33 the
// choices of a new borderless registration, 36-38 renaming one name of a registration.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"
#include "platform/gui/DialogBuilder.h"

#include <QDialog>
#include <QRect>

#include <functional>

class CDravinelDoc;
class CDravinelViewState;
class QComboBox;
class QLineEdit;

// What the dialog needs of the windows around it.
struct SetteiContext {
    QWidget* pParent = nullptr;
    QRect rcPageView;                  // the page view window on the screen (empty: none)
    int nDpi = 96;
    CDravinelDoc* pDoc = nullptr;
    CDravinelViewState* pView = nullptr;
    // The name entry of the registration chooser ("はみ出し量の設定名" or "印刷品質"); "" when
    // cancelled. Without it a free name cannot be entered.
    std::function<CString(const CString& strCaption)> askName;
};

class CSettei : public QDialog {
    Q_OBJECT
public:
    explicit CSettei(const SetteiContext& context);

    // ---- Showing ----
    int DoModal();
    void OnInitDialog();
    QWidget* Control(int id) const { return m_builder.Control(id); }

    // ---- Members, set before showing and read after IDOK ----
    int m_nMode = 0;
    CString m_strDefaultPrinter;   // mode 1: "設定しない" = none
    CString m_strCurrentPrinter;   // mode 1: the printer in use
    CString m_strData1;            // mode 2: stored data file path; registration: the names part
    CString m_strData2;            // mode 2: stored image folder; registration: short paper name
    int m_nPaperIndex = 0;         // registration: paper index
    CString m_strDataPathShown;    // mode 2: the path displays at opening
    CString m_strImagePathShown;
    int m_nMergeSource = 0;        // mode 2: working copies
    BYTE m_bMergeDirty = 0;

    // ---- Mode 1: the three buttons ----
    void OnBnClickedUseCurrent();
    void OnBnClickedNoDefault();
    void OnBnClickedRestore();
    void UpdatePrinterButtons();

    // ---- Mode 2 ----
    void ShowMergePath(int nWhich);
    void UpdateControls();
    void OnBnClickedChooseDataFile();
    void OnBnClickedChooseImageFolder();
    void OnBnClickedDataAbsolute();
    void OnBnClickedImageAbsolute();
    void OnBnClickedDetailedPaths();

    // ---- Registration modes ----
    void ArrangeRegistrationControls();
    void OnBnClickedSwitchMode();
    void OnCbnSelchangeOverflow();
    void OnCbnSelchangeQuality();

    // ---- Closing ----
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int Scaled(int v) const { return ScaleForDpi(v, m_context.nDpi); }
    void Place(int id, int x, int y, int w, int h) const { m_builder.Place(id, x, y, w, h); }
    void ParkAll();
    void Resize96(int w, int h);
    void PlaceOnPageView();
    void InitMode1();
    void InitMode2();
    void InitRegistration();
    void OkMode2();
    void OkRegistration();
    // The text of an edit or static as code page 932; FALSE after a message when a character
    // cannot be held.
    BOOL TakeText(int id, CString* pOut);
    void SetText(int id, const CString& str);
    CString Text(int id) const;
    void FreeNameChosen(int idList, const char* pszCaption);

    SetteiContext m_context;
    DialogBuilder m_builder;
    CString m_strOpeningDefault;   // mode 1: edit 1001 at opening
};
