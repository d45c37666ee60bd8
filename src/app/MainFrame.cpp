#include "app/MainFrame.h"

#include "app/RecentFileList.h"
#include "app/WindowGeometry.h"
#include "document/FolderPaths.h"
#include "document/WorkProcessRecord.h"
#include "panel/MergePaneScreens.h"
#include "panel/MergeScreen.h"
#include "panel/InputView.h"
#include "panel/dialogs/Suuti.h"
#include "platform/core/Profile.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"
#include "platform/gui/KeyLockIndicators.h"
#include "resources/CommandIds.h"
#include "resources/MenuResource.h"
#include "resources/ToolbarResource.h"
#include "view/DravinelView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

CMainFrame::CMainFrame(CDravinelDoc* pDoc, CommandRouter* pRouter, QWidget* parent)
    : QMainWindow(parent), m_pDoc(pDoc), m_pRouter(pRouter)
{
    OnGetMinMaxInfo();
    m_focusTracking = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* w = now; w; w = w->parentWidget()) {
            if (w == m_pPageView || w == m_pInputView) {
                m_pLastFocusPane = w;
                break;
            }
        }
    });
}

CMainFrame::~CMainFrame()
{
    // The windows inside outlive this frame's own part: QWidget's destructor closes the window
    // (moving the focus) and only then deletes them. Nothing of theirs may reach the frame or its
    // members from here on.
    disconnect(m_focusTracking);
    // The splitter's resizes reach the members through the filter: not once they are gone.
    if (m_wndSplit)
        m_wndSplit->removeEventFilter(this);
    if (m_pInputView) {
        m_pInputView->SetPaneHost(nullptr);
        m_pInputView->SetPaneScreens(nullptr);
        m_pInputView->SetMergeSetupScreen(nullptr);
    }
    if (m_pPageView)
        m_pPageView->m_fnPrinterSetup = nullptr;
}

void CMainFrame::PreCreateWindow()
{
    const RECT rc = InitialWindowRect(profile::GetInt("left", 0), profile::GetInt("top", 0),
                                      profile::GetInt("width", 1024), profile::GetInt("height", 740));
    resize(rc.right - rc.left, rc.bottom - rc.top);
    // A Wayland client cannot place its window; elsewhere the place is restored when it lies on
    // a screen, so that a window stored on a screen now gone comes back into sight.
    if (QGuiApplication::platformName().startsWith("wayland"))
        return;
    const QRect stored(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    bool onScreen = QGuiApplication::screens().isEmpty();
    for (QScreen* s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().intersects(stored);
    if (onScreen)
        move(rc.left, rc.top);
}

void CMainFrame::OnGetMinMaxInfo()
{
    setMinimumSize(500, 500);
    setMaximumSize(3840, 2160);
}

int CMainFrame::OnCreate()
{
    BuildMenuBar(menuBar(), Menu128(), *m_pRouter);
    for (QAction* a : menuBar()->actions()) {
        if (a->menu() && a->text() == QString::fromUtf8("ファイル(&F)")) {
            m_pFileMenu = a->menu();
            break;
        }
    }
    // Accelerators: one action per id carries all its keys; the window holds them so that the
    // commands without a menu item (cut) work too.
    std::map<unsigned, QList<QKeySequence>> keys;
    for (const Accelerator& acc : Accelerators128())
        keys[acc.id] << QKeySequence(QString::fromLatin1(acc.keys));
    for (const auto& entry : keys) {
        QAction* a = m_pRouter->Action(entry.first);
        a->setShortcuts(entry.second);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    m_wndToolBar = addToolBar(QString::fromUtf8("標準"));
    if (!m_wndToolBar)
        return -1;
    m_wndToolBar->setObjectName("toolbar128");
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_wndToolBar->setIconSize(QSize(16, 16));
    for (const ToolbarButton& b : Toolbar128()) {
        if (b.id == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* a = m_pRouter->Action(b.id);
        if (a->text().isEmpty() || a->text() == QString::number(b.id))
            a->setText(QString::fromUtf8(b.tooltip));
        if (a->icon().isNull()) {
            a->setIcon(ToolbarIcon(b.id));
            a->setIconVisibleInMenu(false);
        }
        a->setToolTip(QString::fromUtf8(b.tooltip));
        a->setStatusTip(QString::fromUtf8(b.tooltip));
        m_wndToolBar->addAction(a);
    }
    m_wndStatusBar = statusBar();
    if (!m_wndStatusBar)
        return -1;
    m_pKeyLocks = new KeyLockIndicators(m_wndStatusBar);
    // Every id of the tables exists as an action, so that one without a handler is disabled.
    for (unsigned id : AllCommandIds())
        m_pRouter->Action(id);
    return 0;
}

BOOL CMainFrame::OnCreateClient()
{
    m_wndSplit = new QSplitter(Qt::Horizontal, this);
    m_wndSplit->setChildrenCollapsible(false);
    m_pPageView = new CDravinelView(m_pDoc, m_wndSplit);
    m_pInputView = new CInputView(m_pDoc, m_pPageView, m_wndSplit);
    // What the page view's dialogs reach of the frame: its printer setup command, the input
    // pane's keypad chaining word and the pane itself through its link.
    m_pPageView->m_fnPrinterSetup = [this] { m_pRouter->Execute(ID_FILE_PRINT_SETUP); };
    m_pPageView->m_piKeypadStep = &m_pInputView->m_iKeypadStep;
    m_pPageView->m_pPaneLink = m_pInputView;
    m_pPageView->setMinimumWidth(10);
    m_pInputView->setMinimumWidth(10);
    m_wndSplit->addWidget(m_pPageView);
    m_wndSplit->addWidget(m_pInputView);
    m_wndSplit->setStretchFactor(0, 1);
    m_wndSplit->setStretchFactor(1, 0);
    const int w = width();
    m_wndSplit->setSizes({std::max(10, w - 390), 390});
    setCentralWidget(m_wndSplit);
    // A dragged split bar resizes the panes: the input pane takes its column back and the page
    // is fitted again, as after any other size change.
    connect(m_wndSplit, &QSplitter::splitterMoved, this, [this] { Guarded([this] { OnSize(); }); });
    // The split window also changes size without the frame: a toolbar docked at another side.
    m_wndSplit->installEventFilter(this);
    m_bSplitReady = 1;
    m_pInputView->SetPaneHost(this);
    m_pMergeScreens = std::make_unique<MergePaneScreens>(m_pDoc, m_pPageView);
    m_pInputView->SetPaneScreens(m_pMergeScreens.get());
    m_pMergeScreen = std::make_unique<CMergeSetupScreen>(m_pDoc, m_pPageView);
    m_pInputView->SetMergeSetupScreen(m_pMergeScreen.get());
    return TRUE;
}

void CMainFrame::OnSize()
{
    if (m_pInputView)
        m_pInputView->OnSize();
}

bool CMainFrame::FitSplitColumns(int nDpi)
{
    if (!m_bSplitReady || !m_wndSplit)
        return false;
    const SIZE cols = SplitColumnWidths(width(), nDpi);
    // The splitter's handle comes out of the page view's column, so the pane keeps its width.
    m_wndSplit->setSizes({std::max(10, int(cols.cx) - m_wndSplit->handleWidth()), int(cols.cy)});
    return true;
}

BOOL CMainFrame::OnSizing() const
{
    if (!m_bSplitReady || !m_pInputView)
        return FALSE;
    const int mode = m_pInputView->m_iMode;
    return (m_pInputView->m_bFontList || mode == 11 || (mode >= 1200 && mode <= 1299)) ? TRUE : FALSE;
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A window manager resizes before telling us; while the size is locked the old one is put
    // back at once.
    if (!m_bRestoringSize && OnSizing() && event->oldSize().isValid() && event->oldSize() != event->size()) {
        const QSize old = event->oldSize();
        m_bRestoringSize = true;
        QTimer::singleShot(0, this, [this, old] {
            resize(old);
            m_bRestoringSize = false;
        });
        return;
    }
    Guarded([this] { OnSize(); });
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_wndSplit && event->type() == QEvent::Resize && !m_bRestoringSize && !OnSizing())
        Guarded([this] { OnSize(); });
    return QMainWindow::eventFilter(watched, event);
}

CCmdTarget* CMainFrame::ActiveView() const
{
    if (m_pLastFocusPane == m_pInputView)
        return m_pInputView;
    return m_pPageView;
}

KeypadContext CMainFrame::GetKeypadContext() const
{
    KeypadContext context;
    context.pParent = const_cast<CMainFrame*>(this);
    context.pDoc = m_pDoc;
    if (m_pPageView) {
        context.rcPageView = QRect(m_pPageView->mapToGlobal(QPoint(0, 0)), m_pPageView->size());
        context.nDpi = m_pPageView->m_iScreenDpi;
    }
    if (m_pInputView)
        context.piKeypadStep = &m_pInputView->m_iKeypadStep;
    return context;
}

void CMainFrame::UpdateRecentFileMenu(const RecentFileList& list)
{
    if (!m_pFileMenu)
        return;
    QAction* placeholder = m_pRouter->Action(kRecentFilePlaceholder);
    // The entries after the first: remove those shown before.
    for (UINT id = kRecentFilePlaceholder + 1; id <= ID_FILE_MRU_FILE1 + 15; ++id)
        if (m_pRouter->HasAction(id))
            m_pFileMenu->removeAction(m_pRouter->Action(id));
    if (list.GetSize() == 0) {
        placeholder->setText(QString::fromUtf8("最近使ったファイル"));
        return;
    }
    const QList<QAction*> actions = m_pFileMenu->actions();
    const int at = int(actions.indexOf(placeholder));
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
    for (int i = 0; i < list.GetSize(); ++i) {
        QAction* a = m_pRouter->Action(ID_FILE_MRU_FILE1 + UINT(i));
        const QString path = ToQString(list[i]);
        a->setText(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setStatusTip(path);
        if (i > 0)
            m_pFileMenu->insertAction(before, a);
    }
}

BOOL CMainFrame::OnClose()
{
    if (m_pPageView->IsCommandBlocked(11))
        return FALSE;
    if (m_pPageView->QuerySaveChanges(TRUE))
        return FALSE;
    // The work files go even when the copy file could not be reset; then the mark of this run.
    m_pPageView->CleanupWorkFiles();
    UnregisterWorkProcess(WorkFolderPath());
    // The place with the border (what move() takes), the size without it (what resize() takes):
    // a window manager's border then neither moves nor grows the window from one run to the next.
    const QPoint at = pos();
    const RECT rc{at.x(), at.y(), at.x() + width(), at.y() + height()};
    if (MayStoreWindowRect(rc)) {
        profile::WriteInt("left", rc.left);
        profile::WriteInt("top", rc.top);
        profile::WriteInt("width", rc.right - rc.left);
        profile::WriteInt("height", rc.bottom - rc.top);
    }
    // Settings changed during the run are written now at the latest; the user hears of a failure
    // rather than finding them gone at the next start.
    if (!profile::Flush())
        AfxMessageBox(profile::NotStoredMessage(), MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    BOOL bClose = FALSE;
    if (!Guarded([&] { bClose = OnClose(); }))
        bClose = FALSE;
    if (bClose)
        event->accept();
    else
        event->ignore();
}
