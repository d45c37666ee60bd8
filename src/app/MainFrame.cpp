#include "app/MainFrame.h"

#include "app/WindowGeometry.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "resources/ToolbarResource.h"
#include "view/DravinelView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

CMainFrame::CMainFrame(CDravinelDoc* pDoc, CommandRouter* pRouter, QWidget* parent)
    : QMainWindow(parent), m_pDoc(pDoc), m_pRouter(pRouter)
{
    setMinimumSize(500, 500);
    setMaximumSize(3840, 2160);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* w = now; w; w = w->parentWidget()) {
            if (w == m_pPageView || w == m_pInputView) {
                m_pLastFocusPane = w;
                break;
            }
        }
    });
}

void CMainFrame::PreCreateWindow()
{
    const RECT rc = InitialWindowRect(profile::GetInt("left", 0), profile::GetInt("top", 0),
                                      profile::GetInt("width", 1024), profile::GetInt("height", 740));
    move(rc.left, rc.top);
    resize(rc.right - rc.left, rc.bottom - rc.top);
}

bool CMainFrame::OnCreate()
{
    m_wndToolBar = addToolBar(QString::fromUtf8("標準"));
    m_wndToolBar->setObjectName("toolbar128");
    for (const ToolbarButton& b : Toolbar128()) {
        if (b.id == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* a = m_pRouter->Action(b.id);
        if (a->text().isEmpty() || a->text() == QString::number(b.id))
            a->setText(QString::fromUtf8(b.tooltip));
        a->setToolTip(QString::fromUtf8(b.tooltip));
        m_wndToolBar->addAction(a);
    }
    QStatusBar* bar = statusBar();
    for (const char* indicator : {"CAP", "NUM", "SCRL"})
        bar->addPermanentWidget(new QLabel(QString::fromLatin1(indicator)));
    return true;
}

bool CMainFrame::OnCreateClient()
{
    m_wndSplit = new QSplitter(Qt::Horizontal, this);
    m_wndSplit->setChildrenCollapsible(false);
    m_pPageView = new CDravinelView(m_pDoc, m_wndSplit);
    m_pInputView = new CInputView(m_pDoc, m_pPageView, m_wndSplit);
    m_wndSplit->addWidget(m_pPageView);
    m_wndSplit->addWidget(m_pInputView);
    m_wndSplit->setStretchFactor(0, 1);
    m_wndSplit->setStretchFactor(1, 0);
    setCentralWidget(m_wndSplit);
    m_bSplitReady = 1;
    LayoutColumns();
    return true;
}

void CMainFrame::LayoutColumns()
{
    if (!m_bSplitReady)
        return;
    const int dpi = m_pPageView->m_iScreenDpi > 0 ? m_pPageView->m_iScreenDpi : logicalDpiX();
    const SIZE cols = SplitColumnWidths(width(), dpi);
    m_pInputView->setMinimumWidth(10);
    m_wndSplit->setSizes({int(cols.cx), int(cols.cy)});
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayoutColumns();
}

CCmdTarget* CMainFrame::ActiveView() const
{
    if (m_pLastFocusPane == m_pInputView)
        return m_pInputView;
    return m_pPageView;
}

bool CMainFrame::OnClose()
{
    const QRect g = frameGeometry();
    const RECT rc{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    if (MayStoreWindowRect(rc)) {
        profile::WriteInt("left", rc.left);
        profile::WriteInt("top", rc.top);
        profile::WriteInt("width", rc.right - rc.left);
        profile::WriteInt("height", rc.bottom - rc.top);
        profile::Flush();
    }
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (OnClose())
        event->accept();
    else
        event->ignore();
}
