// CDravinelApp: the application object. Start-up (profile, version record, main window, the
// document named on the command line), the window title, and the application's own commands.
#pragma once

#include "app/RecentFileList.h"
#include "document/DravinelDoc.h"
#include "platform/core/CString.h"
#include "platform/gui/Commands.h"
#include "platform/gui/QtPrompt.h"
#include "platform/gui/VirtualKeys.h"

#include <QStringList>

#include <memory>

class CMainFrame;

class CDravinelApp : public CCmdTarget {
public:
    static constexpr int kVersion = 25100;

    CDravinelApp();
    ~CDravinelApp() override;

    // Start-up; false ends the program. args are the command-line arguments after the program.
    bool InitInstance(const QStringList& args);

    // The main window's caption: strName + " - " + "ルポカ".
    void SetWindowTitle(const CString& strName);

    // Converts print scales stored before 22100 and records this version; TRUE when the
    // one-time manual notice is due.
    static bool UpdateVersionRecord();

    // ID_APP_ABOUT: the About box.
    void OnAppAbout();

    CMainFrame* m_pMainWnd = nullptr;
    RecentFileList m_recentFiles;
    CDravinelDoc m_doc;
    CommandRouter m_router;
    BYTE m_bShowNotice = 0;

private:
    std::unique_ptr<CMainFrame> m_frame;
    QtPrompt m_prompt;
    KeyFilter m_keyFilter;
};

CDravinelApp* AfxGetApp();
