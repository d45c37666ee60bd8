// CInputView: the input pane on the right of the main window, a fixed-width form with absolutely
// placed controls. Its operation mode and font-list flag govern what clicks and keys mean.
#pragma once

#include "links/InputPaneLink.h"
#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/gui/Commands.h"
#include "platform/gui/DialogBuilder.h"
#include "pages/Sheet.h"

#include <QScrollArea>

class CDravinelView;
class CDravinelDoc;
class IPaneHost;
class QLabel;
class QMouseEvent;
class CPage1;
class QTabWidget;
class QTimer;
class CGuidePanel;
class QPainter;
class IPaneScreens;
class IMergeSetupScreen;
class NumericField;

// The orientation radios' worker: turns the paper to nOrientation (1 portrait, 2 landscape) as
// one undo step; nothing when the paper already lies so.
void SwapPaperOrientation(int nOrientation, CDravinelDoc& doc, CDravinelView& view);

// The font enumeration's collector: adds a face to the list unless it is a vertical-writing
// ("@") face; returns 1 to go on.
int CollectFontName(const CString& strFace, CStringArray* pList);

// Whether an arrangement, symmetry or copy command may start: none with fewer than nMinFrames
// frames; the symmetry commands (tens digit of nCode 1) with a multi-selection; otherwise with
// bNeedSelection a selected frame, without it neither a selected frame nor a multi-selection.
BOOL CanArrange(int nCode, int nMinFrames, BOOL bNeedSelection, int nFrames, BOOL bSelected, BOOL bMulti);

class CInputView : public QScrollArea, public CCmdTarget, public IInputPaneLink {
    Q_OBJECT
public:
    CInputView(CDravinelDoc* pDoc, CDravinelView* pView, QWidget* parent = nullptr);
    ~CInputView() override;

    // ---- Construction and sizing ----
    // The form's controls and the property sheet; -1 only when the form cannot be made.
    int OnCreate();
    void CreatePropertySheet();
    void OnInitialUpdate();
    // The three pages set up afresh, showing no frame (a document was opened or made new).
    void ClearPropertyPages();
    // Keeps the pane's column at (390 × dpi + 48) / 96 pixels of the main window's width, ends
    // a pending frame creation or copy destination and refits the page.
    void OnSize();

    // ---- What the text-entry dialog and the keypad ask of the pane (IInputPaneLink) ----
    int GetMode() const override { return m_iMode; }
    void SetMode(int nMode) override { m_iMode = nMode; }
    int* KeypadStep() override { return &m_iKeypadStep; }

    // ---- The window that holds the pane ----
    // Set by the main frame once its split window is made; without one OnSize does nothing.
    void SetPaneHost(IPaneHost* pHost);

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

    // ---- Timer, keys and the keyboard nudge (InputViewTimer.cpp) ----
    // Timer 1, every 10 ms from the initial update on: finishes a pending move.
    void StartTimer();
    void OnTimer(UINT nIDEvent);
    // Completes a keyboard, spin or mouse move once the left button and the arrow keys are up
    // (bForce: whatever the button): repaint of the deferred area, page refresh, the end of the
    // continuous change.
    void FinishPendingMove(BOOL bForce);
    // The arrow-key nudge of the selected frame or the multi-selection through page 枠操作's
    // spins: nKey 1 left, 2 up, 3 right, 4 down; with Shift the width or height.
    void StepGeometryByKey(UINT nKey);
    // The page's keys press the create (1011), copy (1010) and text-editing (1002) buttons.
    void PressButtonByKey(int nId);
    // The create button's cancel of a frame creation or a pick on the page.
    void CancelPick();

    // ---- Members ----
    CSheet* m_pSheet = nullptr;       // the property sheet
    CPage1* m_pPage1 = nullptr;       // 文字基本
    QWidget* m_pPage2 = nullptr;      // 文字飾り
    QWidget* m_pPage3 = nullptr;      // 枠操作
    CString m_strHiddenEdit;
    CString m_strPosition;
    CString m_strUndoCount;
    CString m_strRedoCount;
    CGuidePanel* m_wndPanel = nullptr; // control 1060, the lower panel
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


    // ---- Screens: control places, states and displays (InputViewLayout.cpp, InputViewStates.cpp) ----
    // Rows of the list panel for a client height, a panel top and an extra height: at least 2.
    int CalcPanelRows(int nHeight, int nTop, int nExtra) const;
    // Counters, selections, zoom, card-side buttons; nFrame the selected frame (-1 none).
    void RefreshDisplays(int nFrame);
    // nWhat 1 repaints the active page's colour swatches, 2 its control states.
    void RefreshActivePage(int nWhat);
    // The tool tips of the current screen (InputViewTips.cpp); "" for a control without one.
    CString ToolTipText(int id) const;
    void UpdateToolTips();
    // The merge screen's list painter and record navigation, the paper setup dialog: another
    // part of the program installs them; until then they do nothing.
    void SetPaneScreens(IPaneScreens* pScreens);

    // ---- Command buttons (InputViewButtons.cpp, InputViewButtonsPage.cpp) ----
    void OnBnClickedUndo();
    void OnBnClickedRedo();
    void OnBnClickedBringToFront();
    void OnBnClickedBringForward();
    void OnBnClickedSendBackward();
    void OnBnClickedSendToBack();
    void OnBnClickedDelete();
    void OnEditDelete();
    void OnBnClickedCopy();
    void OnBnClickedPreview();
    void OnBnClickedSelectionLines();
    void OnBnClickedPaperSetup();
    void OnFilePaperSetup();
    void OnBnClickedPortrait();
    void OnBnClickedLandscape();
    void OnCbnSelchangeZoom();
    void OnLbnSelchangeFrameList();
    void BeginImageInsert(BOOL bNameMode);
    void OnBnClickedDoubleSided();
    void OnBnClickedBackLayer();
    void RestoreButtonFocus();
    // The stacking buttons' shared worker: nOp 1 top, 2 up, 3 down, 4 bottom.
    void StackingButton(int nOp);
    // The buttons the page view presses (its context menu, the double click): 1 opens the
    // font list, the others are the button ids.
    void PressButtonForView(int nId);
    // The merge screen's toggle 1031 follows the merge frames (forced captions re-lay the screen
    // out: TRUE then) and the image controls follow the selected frame's kind nKind.
    BOOL ApplyMergeToggle(int nKind);
    // A frame is selected and its index names a frame of the list.
    BOOL HasValidSelection() const;

    // ---- Merge record buttons (InputViewRecordButtons.cpp) ----
    void ConnectRecordButtons();
    // 選択データ印刷 (1030), 全選択 (1044), 全解除 (1046).
    void OnBnClickedPrintSelected();
    void OnBnClickedSelectAllRecords();
    void OnBnClickedDeselectAllRecords();
    void MarkAllRecords(BOOL bOn);

    // ---- Guide panel, click options, suspended placement (InputViewGuide*.cpp) ----
    void OnPaint(QPainter& painter);
    void DrawPanel();
    void DrawGuidePanel(QPainter& painter, UINT nType);
    void DrawSuspendBanner(QPainter& painter);
    int HitTestPanel(int x, int y);
    void OnLButtonDown(UINT nFlags, QPoint point);
    void OnBnClickedLeftMidpoint();
    void OnBnClickedTopMidpoint();
    void OnBnClickedWhiteText();
    void OnBnClickedSuspend();
    void SuspendMode();
    void ResumeMode();
    // A suspended placement dropped with everything it held (a mode change, a new document).
    void DiscardSuspendedStates();

    // ---- Font list and favourite fonts (InputViewFontList.cpp) ----
    void OpenFontList();
    void ShowFontCategory(int nCategory);
    void EnumerateFonts(int nWidth);
    // -1: frames the document's current face (none when the list lacks it); an index: erases the
    // frame around that face.
    void HighlightFontName(int nIndex);
    void ReadFavouriteFonts();
    void WriteFavouriteFonts();
    // The font list's pop-up menu at a screen point; returns the command chosen (0 none).
    UINT OnContextMenu(QPoint ptScreen);
    void OnFontListCommand(UINT nId);
    // The favourites file: the settings folder + "lupooki.lof".
    CString FavouritesPath() const;
    void DrawFontList(QPainter& painter);
    void OnFontListAddFavourite();
    BYTE m_bHighlightShown = 0;        // the highlight frame is drawn around m_iHighlight
    // ---- Text-entry dialog: the buttons and commands that open it ----
    // 枠作成 (1011): the new-text dialog, then frame creation or click placement; while it reads
    // "キャンセル" it ends the pending creation or pick.
    void OnBnClickedCreateFrame();
    // 文字編集 (1002): the selected text frame's text in the edit-text dialog.
    void OnBnClickedEditText();
    // 部分飾り (1004): the partial colour dialog on the selected text frame.
    void OnBnClickedPartialDeco();
    // 表示/メッセージ表示設定 and 設定/オプション: the dialog in its settings modes.
    void OnMessageDisplaySettings();
    void OnSettingsOptions();
    // The next frame takes the selected text frame's format (new-text mode with bInherit only).
    void SetFormatSource(int nMode, BOOL bInherit) override;
    // ---- Poster print setup (InputViewPoster.cpp) ----
    // ポスター印刷設定 with the pane focused: the page view's command.
    void OnPosterPrintSettings();
    // The page view's update handler of the poster, registration, paper setup and paste items.
    void OnUpdateNotBusy(CCmdUI* pCmdUI);

    // ---- Menu commands while the pane has the focus (InputViewCommands*.cpp) ----
    // Most hand the command to the page view or the document; the arrangement, symmetry and
    // borderless-registration commands go on to the page view by their id, and their items are
    // enabled only while the page view has a handler for them.
    void RegisterMenuCommands();
    void ForwardToView(UINT nId);
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnEditCut();
    void OnEditCopyAsImage();
    void OnInsertImage();
    void OnInsertImageAbsolute();
    void OnImageDropSize();
    void OnViewSplitLines();
    void OnFrameSetBackground();
    void OnSeamByCharacter();
    void OnSeamByLine();
    void OnTempLayoutFrame();
    void OnTempRangeSplitBlock();
    void OnTempRangeClear();
    void OnBlackboardNormal();
    void OnBlackboardOn();
    void OnBlackboardTempOff();
    void OnBlackboardCreate();
    void OnWindowFitLeft();
    void OnWindowFitCenter();
    void OnWindowFitRight();
    void OnWindowFitHeight();
    void OnWindowFitRecall1();
    void OnWindowFitRecall2();
    void OnWindowFitStore();
    void OnManualShow();
    void OnManualMenuIndex();
    void OnManualNewFeatures();
    void OnManualCutFreeSteps();
    void OnManualReadValues();
    void OnManualPosterSetup();
    void OnManualOnline();
    void OnManualByPurpose();
    void OnManualVideo();
    void OnHelpLocal();
    void OnHelpOnline();
    void OnHelpUpgradeInfo();
    // Placement: the page view's own placement for a multi-selection and an unturned frame,
    // else page 文字基本's.
    void OnMoveToLeft();
    void OnMoveToHCenter();
    void OnMoveToRight();
    void OnMoveToTop();
    void OnMoveToVCenter();
    void OnMoveToBottom();
    void OnMoveToCenter();
    void OnSizeWidthMax();
    void OnSizeWidthHalf();
    void OnSizeWidthThird();
    void OnSizeHeightMax();
    void OnSizeHeightHalf();
    void OnSizeHeightThird();
    // nAxis 3 width, 4 height; nType 1 the whole range, 2 half, 3 a third.
    void ResizeSelectedFrame(int nAxis, int nType);
    void OnSizeBothMax();
    void OnSizeImageOverflow();
    // Handed to the page view by id.
    void OnCutFreeRegisterNew();
    void OnCutFreeRegisterQuick();
    void OnCutFreeFixPosition();
    void OnCutFreeFixSize();
    void OnCutFreeRenameQuality();
    void OnCutFreeRenameOverflow();
    void OnCutFreeRenamePaper();
    void OnAlignLeft();
    void OnAlignHCenter();
    void OnAlignRight();
    void OnAlignTop();
    void OnAlignVCenter();
    void OnAlignBottom();
    void OnAlignWidth();
    void OnAlignHeight();
    void OnAlignSize();
    void OnAlignCenterPoint();
    void OnAlignImageRatio();
    void OnArrangeRightTop();
    void OnArrangeRightMiddle();
    void OnArrangeRightBottom();
    void OnArrangeBelowLeft();
    void OnArrangeBelowCenter();
    void OnArrangeBelowRight();
    void OnArrangeEvenRight();
    void OnArrangeEvenDown();
    void OnShiftByX();
    void OnShiftByY();
    void OnResizeWidthBy();
    void OnResizeHeightBy();
    void OnResizeBothBy();
    void OnEditFormatCopy();
    void OnSymCopyLeftRight();
    void OnSymCopyTopBottom();
    void OnSymCopyCenter();
    void OnSymCopyLeftRightAngle();
    void OnSymCopyTopBottomAngle();
    void OnSymCopyCenterAngle();
    void OnSymMoveLeftRight();
    void OnSymMoveTopBottom();
    void OnSymMoveCenter();
    void OnSymMoveLeftRightAngle();
    void OnSymMoveTopBottomAngle();
    void OnSymMoveCenterAngle();
    void OnRotateSelection180();
    void OnRotateAllFrames();
    void OnRotateAllFramesAngle();
    void OnRotateAllFramesBackAngle();
    void OnCopyArrangeRight();
    void OnCopyArrangeDown();
    void OnCopyArrangeRightMulti();
    void OnCopyArrangeDownMulti();
    // Update handlers (InputViewCommandsUpdate.cpp): they only disable, check or re-caption.
    void RegisterMenuUpdates();
    void OnUpdateEditCopyDelete(CCmdUI* pCmdUI);
    void OnUpdateMoveFrame(CCmdUI* pCmdUI);
    void OnUpdateSizeFrame(CCmdUI* pCmdUI);
    void OnUpdateSizeBothMax(CCmdUI* pCmdUI);
    void OnUpdateSizeImageOverflow(CCmdUI* pCmdUI);
    void OnUpdateAlignCommand(CCmdUI* pCmdUI);
    void OnUpdateAlignImageRatio(CCmdUI* pCmdUI);
    void OnUpdateChangeByAmount(CCmdUI* pCmdUI);
    void OnUpdateScaleByRatio(CCmdUI* pCmdUI);
    void OnUpdateSymLeftRight(CCmdUI* pCmdUI);
    void OnUpdateSymTopBottom(CCmdUI* pCmdUI);
    void OnUpdateSymCenter(CCmdUI* pCmdUI);
    void OnUpdateCopyArrange(CCmdUI* pCmdUI);
    void OnUpdateRotateSelection180(CCmdUI* pCmdUI);
    void OnUpdateRotateAllFrames(CCmdUI* pCmdUI);
    void OnUpdateEditMultiSelect(CCmdUI* pCmdUI);
    void OnUpdateEditFormatCopy(CCmdUI* pCmdUI);
    void OnUpdateSeamText(CCmdUI* pCmdUI);
    void OnUpdateFrameSetBackground(CCmdUI* pCmdUI);
    void OnUpdateBlackboardNormal(CCmdUI* pCmdUI);
    void OnUpdateBlackboardOn(CCmdUI* pCmdUI);
    void OnUpdateBlackboardTempOff(CCmdUI* pCmdUI);
    void OnUpdateTempLayoutFrame(CCmdUI* pCmdUI);
    void OnUpdateTempRangeFromFrame(CCmdUI* pCmdUI);
    void OnUpdateTempRangeSplitBlock(CCmdUI* pCmdUI);
    void OnUpdateTempRangeClear(CCmdUI* pCmdUI);
    // The face control 1009 shows (the font list's current face).
    CString ShownFontName() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RegisterCommands();
    // Screens and buttons.
    void LayoutNormalScreen();
    void LayoutFontListScreen();
    void LayoutMergeScreen();
    void PlaceTable(const void* pTable, int nCount);
    void FitCaptions();
    int PanelClientHeight() const;
    void ConnectButtons();
    void HideRotationHandle();
    IPaneScreens* m_pScreens = nullptr;
    // The screen the controls were last laid out for: 0 normal, 1 font list, 2 merge or placement.
    int ScreenKind() const;
    int m_iLaidOutScreen = -1;
    void RegisterTextEntryCommands();
    void RegisterPosterCommands();
    // The nudge made on the frame itself while page 枠操作 has no spins.
    void NudgeWithoutPage(int nKey, bool bSize);
    QTimer* m_pTimer = nullptr;

    CDravinelDoc* m_pDoc;
    CDravinelView* m_pView;
    IPaneHost* m_pHost = nullptr;
    QWidget* m_pForm;
    DialogBuilder m_builder;

    // ---- Merge setup screen, mode 11 (InputViewMerge.cpp) ----
public:
    // The screen's own handlers: another part of the program installs them; until then the
    // controls below do nothing.
    void SetMergeSetupScreen(IMergeSetupScreen* pScreen);
    void OpenMergeSetup();
    void OnBnClickedMergeSetup();
    void OnBnClickedMergeFrame();
    void OnEnSetfocusItemCount();
    int ApplyMergeItemCount(CString strInitial);
    void OnBnClickedResetAutoBreak();
    void OnBnClickedFirstRecordNames();
    void OnEnSetfocusRecordNumber();
    void OnBnClickedMergePrevPage();
    void OnBnClickedMergeNextPage();
    void OnBnClickedShowItemList();
    void OnBnClickedMergeReload();
    void OnCbnSelchangeMergeImagePos();
    void OnCbnSelchangeMergeImageSize();
    void OnBnClickedSimpleMergeToggle();
    void OnBnClickedSplitByLines();
    void OnBnClickedSplitByChars();
    void OnEnSetfocusSplitCount();
    void OnEnChangeSplitCount();
    void OnEnSetfocusSplitRows();
    void OnEnChangeSplitRows();
    int ApplySplitValue(BYTE bLines, int nValue, int nUndoOffset);
    void OnBnClickedLinkLineLength();
    // The list screens' navigation of the merge records or items (nCmd 0 refresh .. 7).
    void NavigateMergeScreen(int nCmd);
    // The screen's checks, lists, counts and split settings from frame nFrame (the selected one).
    void RefreshMergeControls(int nFrame);

private:
    void ConnectMergeControls();
    IMergeSetupScreen& MergeScreen();
    // A spin step of a split field: its buddy into the read-out, then the value applied.
    void StepSplitField(NumericField* pField, BYTE bLines);
    IMergeSetupScreen* m_pMergeScreen = nullptr;
    NumericField* m_pSplitCountField = nullptr;   // 1032 with buddy 1033 and spin 1025
    NumericField* m_pSplitRowsField = nullptr;    // 1037 with buddy 1038 and spin 1039
};
