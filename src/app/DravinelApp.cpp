#include "app/DravinelApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "panel/InputView.h"
#include "platform/core/Profile.h"
#include "platform/core/TextCodec.h"
#include "resources/CommandIds.h"
#include "view/DravinelView.h"

static CDravinelApp* g_app = nullptr;

CDravinelApp* AfxGetApp()
{
    return g_app;
}

CDravinelApp::CDravinelApp()
{
    g_app = this;
    SetPrompt(&m_prompt);
}

CDravinelApp::~CDravinelApp()
{
    SetPrompt(nullptr);
    m_frame.reset();
    if (g_app == this)
        g_app = nullptr;
}

bool CDravinelApp::UpdateVersionRecord()
{
    const int recorded = profile::GetInt("Version", 0);
    if (recorded >= kVersion)
        return false;
    if (recorded < 22100) {
        const int scale = profile::GetInt("InsatuSyukusyakuRitu", 10000);
        if (scale >= 1 && scale <= 4000)
            profile::WriteInt("InsatuSyukusyakuRitu", scale * 10);
    }
    profile::WriteInt("Version", kVersion);
    return true;
}

bool CDravinelApp::InitInstance(const QStringList& args)
{
    m_bShowNotice = UpdateVersionRecord() ? 1 : 0;
    m_recentFiles.ReadList();
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });

    m_frame = std::make_unique<CMainFrame>(&m_doc, &m_router);
    m_pMainWnd = m_frame.get();
    m_pMainWnd->PreCreateWindow();
    if (!m_pMainWnd->OnCreate() || !m_pMainWnd->OnCreateClient())
        return false;
    m_prompt.SetParent(m_pMainWnd);
    m_router.SetRoute([this] {
        return std::vector<CCmdTarget*>{m_pMainWnd->ActiveView(), m_pMainWnd, this};
    });
    m_keyFilter.SetHandler([this](int vk, bool shift, bool ctrl) {
        return m_pMainWnd->m_pPageView->HandleKeyDown(vk, shift, ctrl);
    });
    m_keyFilter.Install();

    m_pMainWnd->m_pPageView->OnInitialUpdate();
    m_pMainWnd->m_pInputView->OnInitialUpdate();

    m_pMainWnd->show();
    (void)args;
    SetWindowTitle(J("無題"));
    m_router.UpdateAll();
    return true;
}

void CDravinelApp::SetWindowTitle(const CString& strName)
{
    if (m_pMainWnd)
        m_pMainWnd->setWindowTitle(ToQString(strName + " - " + J("ルポカ")));
}

void CDravinelApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    dlg.exec();
}
