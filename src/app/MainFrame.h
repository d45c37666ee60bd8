// CMainFrame: the main window with the toolbar, the status bar and a split window of one row
// and two columns: the page view on the left, the input pane (390 pixels at 96 dpi) on the right.
#pragma once

#include "platform/core/Types.h"
#include "platform/gui/Commands.h"

#include <QMainWindow>

class CDravinelDoc;
class CDravinelView;
class CInputView;
class QSplitter;
class QToolBar;

class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    CMainFrame(CDravinelDoc* pDoc, CommandRouter* pRouter, QWidget* parent = nullptr);

    // Place and size from the profile ("left", "top", "width", "height").
    void PreCreateWindow();
    // Toolbar 128 and the status bar.
    bool OnCreate();
    // The split window and its two views.
    bool OnCreateClient();
    // The close sequence; false when the window stays open.
    bool OnClose();

    // The pane the next command goes to first: the one that last had the focus.
    CCmdTarget* ActiveView() const;

    QSplitter* m_wndSplit = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    CInputView* m_pInputView = nullptr;
    CDravinelView* m_pPageView = nullptr;
    BYTE m_bSplitReady = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Keeps the input pane at its width on every size change.
    void LayoutColumns();

    CDravinelDoc* m_pDoc;
    CommandRouter* m_pRouter;
    QWidget* m_pLastFocusPane = nullptr;
};
