// CMainFrame: the main window with the main menu, the toolbar, the status bar and a split window
// of one row and two columns: the page view on the left, the input pane (390 pixels at 96 dpi)
// on the right. It keeps its place in the profile and runs the close sequence.
#pragma once

#include "platform/core/Types.h"
#include "panel/MergeSetupScreen.h"
#include "panel/PaneHost.h"
#include "platform/gui/Commands.h"

#include <QMainWindow>

#include <memory>

class CDravinelDoc;
class CDravinelView;
class CInputView;
class KeyLockIndicators;
class MergePaneScreens;
struct KeypadContext;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;
class RecentFileList;

class CMainFrame : public QMainWindow, public CCmdTarget, public IPaneHost {
    Q_OBJECT
public:
    CMainFrame(CDravinelDoc* pDoc, CommandRouter* pRouter, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // ---- Creation ----
    // Place and size from the profile ("left", "top", "width", "height"); where a window cannot
    // place itself (Wayland) only the size.
    void PreCreateWindow();
    // Main menu 128, the accelerators, toolbar 128 and the status bar; -1 on failure.
    int OnCreate();
    // The split window and its two views.
    BOOL OnCreateClient();

    // ---- Sizing ----
    // Minimum 500 × 500, maximum 3840 × 2160.
    void OnGetMinMaxInfo();
    // The base sizing, then the input pane keeps its column.
    void OnSize();
    // TRUE while the window must keep its size: the input pane shows the font list, the merge
    // setup screen or the click placement.
    BOOL OnSizing() const;
    // The input pane's column keeps its width for nDpi; the page view takes the rest.
    bool FitSplitColumns(int nDpi) override;

    // ---- Closing ----
    // The close sequence: command guard, save question, clean-up, window rectangle. FALSE when
    // the window stays open.
    BOOL OnClose();

    // ---- Menus ----
    // The recent-file entries of the File menu from the list (the placeholder when it is empty).
    void UpdateRecentFileMenu(const RecentFileList& list);
    QMenu* FileMenu() const { return m_pFileMenu; }

    // The pane the next command goes to first: the one that last had the focus.
    CCmdTarget* ActiveView() const;

    // The numeric keypad's surroundings: this window, the page view's screen rectangle and
    // resolution, the input pane's chaining word and the document.
    KeypadContext GetKeypadContext() const;

    QSplitter* m_wndSplit = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    CInputView* m_pInputView = nullptr;
    CDravinelView* m_pPageView = nullptr;
    BYTE m_bSplitReady = 0;

    // The status bar's lock indicators (CAP, NUM, SCRL).
    KeyLockIndicators* m_pKeyLocks = nullptr;

    // ---- The input pane's merge and click-placement screens (its list panel, navigation) ----
    std::unique_ptr<MergePaneScreens> m_pMergeScreens;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CDravinelDoc* m_pDoc;
    CommandRouter* m_pRouter;
    QWidget* m_pLastFocusPane = nullptr;
    QMetaObject::Connection m_focusTracking;   // follows the focus into the two panes
    QMenu* m_pFileMenu = nullptr;
    bool m_bRestoringSize = false;

    // The merge setup screen the input pane serves in mode 11.
    std::unique_ptr<IMergeSetupScreen> m_pMergeScreen;
};
