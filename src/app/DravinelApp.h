// CDravinelApp: the application object. Start-up (profile, version record, services, main
// window, the document named on the command line), the window title, and the application's
// own commands: About box, printer setup and the recent files.
#pragma once

#include "app/RecentFileList.h"
#include "app/WindowHost.h"
#include "document/DravinelDoc.h"
#include "panel/dialogs/SuutiNumberPad.h"
#include "platform/core/CString.h"
#include "platform/gui/Commands.h"
#include "platform/gui/IdleCommandUpdate.h"
#include "platform/gui/ImageSizeReaderQt.h"
#include "platform/gui/QtPrompt.h"
#include "platform/gui/QtServices.h"
#include "platform/gui/VisibleTabFocus.h"
#include "platform/gui/VirtualKeys.h"
#include "view/StartNotice.h"

#include <QStringList>

#include <memory>

class CMainFrame;

class CDravinelApp : public CCmdTarget, public IStartNotice {
public:
    static constexpr int kVersion = 25100;

    // bRealDialogs installs the Qt message boxes, file, keypad and colour dialogs; tests leave
    // them out and install scripted ones.
    explicit CDravinelApp(BOOL bRealDialogs = TRUE);
    ~CDravinelApp() override;

    // Start-up; FALSE ends the program. args are the command-line arguments after the program.
    BOOL InitInstance(const QStringList& args);
    // The command line: an optional document path. FALSE for an option the program does not
    // know (the program then ends).
    BOOL ProcessShellCommand(const QStringList& args, CString* pPath);

    // The main window's caption: strName + " - " + "ルポカ".
    void SetWindowTitle(const CString& strName);

    // Converts print scales stored before 22100 and records this version; TRUE when the
    // one-time manual notice is due.
    static bool UpdateVersionRecord();
    // The page view's question after a paint: m_bShowNotice, cleared.
    bool TakeDueNotice() override;

    // ---- Commands ----
    void OnAppAbout();
    void OnFilePrintSetup();
    // Recent file nID - 57616; an index outside the list is ignored.
    void OnOpenRecentFile(UINT nID);

    CMainFrame* m_pMainWnd = nullptr;
    RecentFileList m_recentFiles;
    CDravinelDoc m_doc;
    CommandRouter m_router;
    BYTE m_bShowNotice = 0;

private:
    void InstallServices();
    void RemoveServices();
    // Opens a document named on the command line; TRUE when it was opened.
    BOOL OpenCommandLineFile(const CString& strPath);

    std::unique_ptr<CMainFrame> m_frame;
    WindowHost m_host;
    QtPrompt m_prompt;
    QtFileDialogs m_fileDialogs;
    SuutiNumberPad m_numberPad;
    QtColorDialog m_colorDialog;
    ImageSizeReaderQt m_imageSizes;
    KeyFilter m_keyFilter;
    VisibleTabFocus m_tabFocus;
    // Update handlers after every input, as the idle update does (toolbar states).
    IdleCommandUpdate m_idleUpdate{&m_router};
    BOOL m_bRealDialogs;
    // The application's printer is made on first use and must go while Qt's print support is
    // still there; one installed before (a test's) is left alone.
    bool m_bOwnsPrinter = false;
};

CDravinelApp* AfxGetApp();
