// CInputView: the input pane on the right of the main window, a fixed-width form with absolutely
// placed controls. Its operation mode and font-list flag govern what clicks and keys mean.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/gui/Commands.h"
#include "platform/gui/DialogBuilder.h"
#include "pages/Sheet.h"
#include "view/PropertyPages.h"

#include <QScrollArea>

class CDravinelView;
class CDravinelDoc;
class CMainFrame;
class QLabel;
class QMouseEvent;
class CPage1;


class CInputView : public QScrollArea, public CCmdTarget, public IPropertyPages {
    Q_OBJECT
public:
    CInputView(CDravinelDoc* pDoc, CDravinelView* pView, QWidget* parent = nullptr);
    ~CInputView() override;

    // ---- Construction and sizing ----
    // The form's controls and the property sheet; -1 only when the form cannot be made.
    int OnCreate();
    void CreatePropertySheet();
    void OnInitialUpdate();
    // Keeps the pane's column at (390 × dpi + 48) / 96 pixels of the main window's width, ends
    // a pending frame creation or copy destination and refits the page.
    void OnSize();

    // ---- Operation modes ----
    // Places the sheet and the panel for the current mode, shows its notice, then the control
    // states. Called after every change of mode.
    void ApplyModeLayout();
    // The normal screen with sheet page nPage active (other values keep the page); with bGuide
    // the start guide (mode 1).
    void RestoreNormalLayout(int nPage, BOOL bGuide);
    void EndCreationMode(int nMode);
    void EndPlacementMode(int nMode);
    void CancelFrameCreation();
    void CancelCopyRange();

    // ---- Controls ----
    // The normal screen's places and captions.
    void LayoutControls();
    // Enabling of the controls for the screen (filled in with the control-state rules).
    void UpdateControlStates();
    // Gives the keyboard focus back to the focus sink (control 1000) once the current event is
    // done, as the pane does after every command, and clears the pending move.
    void FocusSinkClick();
    // EN_SETFOCUS of the read-only edits 1009, 1014, 1015: the focus goes to the focus sink.
    void OnEnSetfocusDisplayEdit();
    void DoDataExchange(BOOL bSaveAndValidate);
    // The right button's press: the default handling only (its menu opens on release).
    void OnRButtonDown(QMouseEvent* event);

    QWidget* Control(int id) const { return m_builder.Control(id); }
    CString GetButtonCaption(int id) const;
    void SetButtonCaption(int id, const CString& caption);
    // Moves a control to a 96-dpi rectangle scaled to the screen; Park moves it out of sight.
    void PlaceControl(int id, int x, int y, int w, int h);
    void ParkControl(int id);
    int Scaled(int v) const;

    // ---- Members ----
    CSheet* m_pSheet = nullptr;       // the property sheet
    CPage1* m_pPage1 = nullptr;       // 文字基本
    QWidget* m_pPage2 = nullptr;      // 文字飾り
    QWidget* m_pPage3 = nullptr;      // 枠操作
    CString m_strHiddenEdit;
    CString m_strPosition;
    CString m_strUndoCount;
    CString m_strRedoCount;
    QLabel* m_wndPanel = nullptr;     // control 1060, the lower panel
    CStringArray m_saFontNames;
    BYTE m_bFontList = 0;
    int m_nPanelRows = 0;
    int m_iPanelPage = 0;
    int m_iHighlight = 0;
    CStringArray m_saFavourites;
    BYTE m_bRefreshing = 0;
    int m_iCategory = 0;
    BYTE m_bPendingMove = 0;
    int m_iMode = 0;
    BYTE m_bNavByPage = 0;
    int m_iMergePage = 0;
    BYTE m_bSplitInit = 1;
    int m_iFormatSource = 0;
    int m_iKeypadStep = 0;
    CString m_strPlaceSeq;
    int m_iCopyAttrs1 = 0;
    int m_iCopyAttrs2 = 0;

    // ---- Property sheet ----
    // The refresh protocol for the page view: the active page, then the pane's own states.
    void RefreshPropertyPages() override;
    // Opens the font-list screen for the selected text frame (page 1's face read-out and
    // buttons call it); the font-list screen itself is not built yet.
    void OpenFontList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void RegisterCommands();
    CMainFrame* Frame() const;

    CDravinelDoc* m_pDoc;
    CDravinelView* m_pView;
    QWidget* m_pForm;
    DialogBuilder m_builder;
};
